#pragma once
// The prints of the ledger of one head: the paged text (ledger.txt, written from TmpTrail)
// and the rows of the formatted report ledger.rpt.

#include "ledgers/tmptrail.h"
#include "platform/reportfill.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace bahi {

class Database;
class PagedText;

struct LedgerTextHeader {
    QString companyName;
    QDate from;  // the period in the pickers
    QDate to;
    QString account;  // the account label
    QString station;  // the station label
};

// The lines of ledger.txt (without line ends) for the lines of TmpTrail: a header, two lines per
// entry (the entry, then "[" and its particulars) and, for a purchase or sale bill whose party
// is not the account shown, a line with that party and its station; a new page when 78 lines
// are counted; the debit and credit totals (the opening included) and the closing rules.
// The party of a sale bill is looked up among the bills of the line's own sale type.
QStringList ledgerTextLines(Database& db, const LedgerTextHeader& header, const QList<TmpTrailLine>& lines);
// The same print written into `out` from TmpTrail read line by line.
void writeLedgerText(PagedText& out, Database& db, const LedgerTextHeader& header);

// The report ledger.rpt reads the ledger of one head from the work table Ledger_Query, which
// is private to the connection: the opening line first (LineNo 0), then the rows in the
// ledger's order with debit, credit and running balance. Empties and fills it for the ledger.
void fillLedgerReportRows(Database& db, const HeadLedger& ledger);
inline constexpr const char* kLedgerReportTemplate = "ledger.rpt";
inline constexpr const char* kLedgerReportSource = "Ledger_Query";

// The seven values the report is given, in this order: Dtfro, dtto (the period as dd/MM/yyyy),
// pname (the account text), CompName, vill (the party's first address line), station, cst
// (always empty).
ReportFormulas ledgerReportFormulas(const QDate& from, const QDate& to, const QString& account,
                                    const QString& companyName, const QString& address, const QString& station);

}  // namespace bahi
