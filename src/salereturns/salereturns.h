#pragma once
// Sale returns: goods a customer sends back, under one of the two sale types (1 VAT, 2 retail).
// A return is a header in SaleReturn and its item lines in SaleReturnPart, numbered per sale
// type like the sale bills, and posted to the Ledger as VrType 6 ("SR") with BookType = the sale
// type. Its rows mirror a sale bill's: the customer (or, for a cash return, the cash head 6 in
// group 3) is credited with the net; the sale head and the VAT head of every tax class in the
// lines are debited with the lines' values and VAT; other expenses (slot 3) are debited and the
// cash discount (slot 2) credited. A return has no freight, labour or round-off.
//
// The family is saleReturnFamily() of the bill core. The lines are the entry's draft until the
// save moves them into the return; the save works the totals out from them, writes the header
// and replaces the Ledger rows under one TrNo, in one unit of work. A missing party or posting
// head, or rows that would not balance, refuse it. Every function works on the data file given.

#include "bills/billfamily.h"
#include "bills/billlines.h"
#include "bills/salelike.h"
#include "common/result.h"

#include <QDate>
#include <QString>

#include <optional>

namespace bahi {

// The field a refusal is about.
enum class SaleReturnField {
    None,
    Number,
    Date,
    PayMode,
    Party,
    DiscountPercent,
    Lines,
    GrNo,
    DiscountAmount,
    OtherExpenses
};

enum SaleReturnPayMode { ReturnCash = 1, ReturnCredit = 2 };

// ---- item lines ----------------------------------------------------------------------------

// A return line has the columns of a sale bill line.
using SaleReturnLine = SaleLine;

// The rate basis a return line is priced by: its product's (1 rate per quantity, 2 rate per
// weight; a product without one, or a missing product, per weight).
int saleReturnRateBasis(Database& db, qint64 productId);
// The line worked out from its rate with VAT: the gross value is the rate times the quantity
// (basis 1) or the weight (basis 2), two places; the VAT is taken out of it at taxPer.
SaleReturnLine computeSaleReturnLine(Database& db, qint64 productId, double quantity, double weight, double rate,
                                     double taxPer);

// The line OK's fields as typed.
using SaleReturnLineInput = TypedSaleLine;
// The line OK's checks in order ("Invalid Account of.", "Invalid Product Name.", "Invalid
// Qunitity.", "Invalid Weight.", "Invalid Rate.", "Invalid Amount."); every number is read
// strictly. ok: `line` holds the line worked out from the fields.
SaveResult<SaleLineField> checkSaleReturnLine(Database& db, const SaleReturnLineInput& in, SaleReturnLine& line);
QList<SaleReturnLine> saleReturnLines(Database& db, const BillRef& ret);

// True when the party has a details row whose first address line is empty: the party pick then
// asks for the address ("ADDRESS OF PARTY"). A head without details is not asked.
bool partyAddressMissing(Database& db, qint64 headCode);

// ---- the return ----------------------------------------------------------------------------

struct SaleReturn : SaleLikeHeader {
    qint64 taxId = 0;  // the tax class of the lines (the one of the largest value)
};

// The goods receipt number as typed: a whole number, an empty box 0; anything else is refused
// with "Invalid Gr. No.".
SaveResult<SaleReturnField> readSaleReturnGrNo(const QString& text, qint64& grNo);
// The discount amount and other expenses as typed, read into the return (grouping allowed, an
// empty field is 0: typedAmount); the first that does not read is refused, nothing read:
// "Invalid Discount.", "Invalid Other Exp." ("Warning ...").
SaveResult<SaleReturnField> readSaleReturnAmounts(const QString& discAmt, const QString& otherExp, SaleReturn& ret);

std::optional<SaleReturn> loadSaleReturn(Database& db, const BillRef& ret);
bool saleReturnPrinted(Database& db, const BillRef& ret);
void markSaleReturnPrinted(Database& db, const BillRef& ret);

// The totals of a return from the sums of its lines (cost: the values without VAT, taxAmount:
// their VAT) and its discount and other expenses, each taken to two places: the net is cost -
// discount + other expenses + VAT, not rounded to whole units. The one formula of the screen's
// running figures and of the save.
struct SaleReturnTotals {
    double cost = 0, taxAmount = 0, netAmt = 0;
};
SaleReturnTotals saleReturnTotals(double cost, double taxAmount, double discAmt, double otherExp);

// Saves the entry's return: the checks in order ("Invalid Date." also for a date outside the
// run's financial year, "Invalid Pay Mode.", "Invalid Discount %.", "Invalid SaleReturn." when
// the entry has no line, "Invalid Account of." when no existing party is chosen), the edit right
// for an edit, then in one unit of work: the entry's lines moved into the return, the totals
// worked out from them (written back into `ret`), the header inserted (new) or updated (refused
// when it is no longer stored), and the VrType 6 rows replaced under one TrNo. ok with key = the
// TrNo; the entry is then finished.
SaveResult<SaleReturnField> saveSaleReturn(Database& db, SaleReturn& ret, BillEntry& entry);
// Saves a stored return again with its saved lines.
SaveResult<SaleReturnField> saveSaleReturn(Database& db, SaleReturn& ret);
// The Ledger rows of a stored return, from its header and lines (inside the caller's save).
SaveResult<SaleReturnField> postSaleReturn(Database& db, const SaleReturn& ret);

// Deletes the return with its lines and Ledger rows; refused without the delete right.
SaveResult<> deleteSaleReturn(Database& db, const BillRef& ret);

// ---- the printed return --------------------------------------------------------------------

inline const QString kSaleReturnPrintFile = QStringLiteral("DosPt.txt");

// The text of the printed return of the party shown (HeadCode), CR LF line ends: 35 lines per
// page, a title with the company's TIN, the heading, the party block (when the return has a
// stored line and its party has its details with a station), 15 item lines and the closing
// remark; empty when no party is shown. A return of more than 15 lines continues on a next page (a form feed and the
// same layout with the next lines).
QString saleReturnBillText(Database& db, const BillRef& ret, qint64 party);

}  // namespace bahi
