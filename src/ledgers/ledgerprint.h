#pragma once
// What the ledger text prints share: their heads, a total between rules, the lines of
// TmpTrail read one at a time, and the lines of a print for a caller that wants them listed.
//
//   TrailCursor trail(db);
//   writeSomeLedger(out, [&](TmpTrailLine& line) { return trail.next(line); });

#include "common/money.h"
#include "ledgers/tmptrail.h"
#include "platform/db.h"
#include "print/nextrow.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace bahi {

class PagedText;

// Fills the next line of a ledger and says whether there was one.
using NextTrailLine = NextRow<TmpTrailLine>;

// The lines of TmpTrail in the order written, read one at a time (the table is created when
// it is missing, and then has no line).
class TrailCursor {
public:
    explicit TrailCursor(Database& db);
    bool next(TmpTrailLine& line);

private:
    Statement lines_;
};

// A line's debit, credit and running balance, read exactly.
struct LineAmounts {
    Money debit = 0;
    Money credit = 0;
    Money balance = 0;
};
LineAmounts lineAmounts(const TmpTrailLine& line);
// The debits and credits of the lines added up.
struct DebitCreditTotals {
    Money debit = 0;
    Money credit = 0;
    void add(const LineAmounts& amounts) {
        debit += amounts.debit;
        credit += amounts.credit;
    }
};

// The lines of a print written into a writer of its own without a page sink, the last one
// included when it is open.
QStringList printedLines(const std::function<void(PagedText&)>& write);

// The text without the blanks (only blanks) at either end.
QString trimBlanks(const QString& text);

// The open line closed, then the rule, the text and the rule, each ending a line of its own.
void totalBetweenRules(PagedText& out, const QString& rule, const QString& text);

// The heads of a ledger's text prints: the company's name in capitals after 20 blanks, in wide
// and condensed print; the page number from column 61; the column heads.
QString ledgerCompanyLine(const QString& companyName);
QString ledgerPageNoLine(int pageNo);
QString ledgerColumnHeads();

}  // namespace bahi
