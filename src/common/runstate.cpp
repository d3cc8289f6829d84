/*
 * Defines the run-wide state and hand-over values, each starting as empty text, 0, false, an
 * invalid QVariant or no handle. Also provides the helpers that put them all back, reread FinID
 * from the register and read FinID as a year.
 */
#include "common/runstate.h"

namespace bahi {

DbPtr CompInfoDb;
DbPtr DataDb;
QString CompanyName;
int Company_id = 0;
QString FinYr;
QString FinID;
QVariant FinYearSlno;
QString DataFileName;
int UserId = 0;
QString UserCaption;
QVariant EditRight;
bool DeleteRight = false;

qint64 PickedHeadCode = 0;
QString SearchText;
int HeadGroupSet = 0;
bool VATFilter = false;
qint32 PromptChoice = 0;
bool PasswordOk = false;
bool ChangeCompanyMode = false;
int ListMode = 0;
qint32 SelectedId = 0;
QString DosPrintFile;
bool BatchForPurchase = false;
bool BatchForSale = false;
qint32 BatchChoice = 0;
int SaleType = 0;
QString MasterTable;
bool FromLedger = false;
QVariant LedgerVrNo;
qint64 MonthlyHeadCode = 0;
bool MonthlyFromTrial = false;
bool FromTrial = false;
QString LedgerAccount;
int TrialGpCode = 0;
bool TrialGroupWise = false;
int StockReportMode = 0;

double StockQty = 0;
double StockWeight = 0;
int RateBasis = 0;

// Each variable defined above is put back here; a new run value must be added to this list too, or
// it keeps its old value across a reset.
void resetRunState() {
    // Dropping the handles releases this file's references to the register and the data file. A
    // RecordKeys built without a handle then throws on its next query.
    CompInfoDb.reset();
    DataDb.reset();
    CompanyName.clear();
    Company_id = 0;
    FinYr.clear();
    FinID.clear();
    FinYearSlno = QVariant();
    DataFileName.clear();
    UserId = 0;
    UserCaption.clear();
    EditRight = QVariant();
    DeleteRight = false;
    PickedHeadCode = 0;
    SearchText.clear();
    HeadGroupSet = 0;
    VATFilter = false;
    PromptChoice = 0;
    PasswordOk = false;
    ChangeCompanyMode = false;
    ListMode = 0;
    SelectedId = 0;
    DosPrintFile.clear();
    BatchForPurchase = false;
    BatchForSale = false;
    BatchChoice = 0;
    SaleType = 0;
    MasterTable.clear();
    FromLedger = false;
    LedgerVrNo = QVariant();
    MonthlyHeadCode = 0;
    MonthlyFromTrial = false;
    FromTrial = false;
    LedgerAccount.clear();
    TrialGpCode = 0;
    TrialGroupWise = false;
    StockReportMode = 0;
    StockQty = 0;
    StockWeight = 0;
    RateBasis = 0;
}

bool rereadFinId() {
    if (!CompInfoDb) return false;
    // The chosen year's slno is bound as a parameter and the query reads only FinID from that
    // register row.
    const QVariant id = CompInfoDb->scalar(QStringLiteral("SELECT FinID FROM finyear WHERE slno = ?"), {FinYearSlno});
    if (!id.isValid() || id.isNull()) return false;
    FinID = id.toString();
    return true;
}

int finIdYear() {
    bool ok = false;
    const int year = FinID.toInt(&ok);
    // Both a successful integer parse and exactly four characters are needed: "2007" gives 2007,
    // "207" gives 0 (three characters) and "20a7" gives 0 (no parse).
    return ok && FinID.size() == 4 ? year : 0;
}

}  // namespace bahi
