#pragma once
// The period ledger: the head is chosen on the screen from a group list, a find box and a head
// list; its ledger for any period is shown, printed as text (ledger.txt, 96 columns, a subtotal
// block after every 41 rows) and through ledger.rpt.

#include "common/money.h"
#include "ledgers/ledgerprint.h"
#include "ledgers/tmptrail.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace bahi {

class Database;
class PagedText;

// The group list's first entry and its item data.
inline const QString kAllGroups = QStringLiteral("All Group");
inline constexpr qint64 kAllGroupsCode = 9999999;

struct GroupEntry {
    QString name;
    qint64 code = 0;
};
// "All Group" first, then every group in the order of its name; nothing when there is no group.
QList<GroupEntry> ledgerGroups(Database& db);

struct PeriodHead {
    QString text;  // HeadName, " , " and the party's destination (empty when none)
    qint64 gpCode = 0;
    qint64 headCode = 0;
    double opnBalance = 0;  // 0 when Null
};
// The heads of a group (kAllGroupsCode: of every group) in the order of the name; with a find
// text, only those whose name begins with it (literally, ignoring case).
QList<PeriodHead> periodHeads(Database& db, qint64 group, const QString& findText = {});

struct PeriodTextHeader {
    QString companyName;
    QString fromText;  // the period shown, as the screen writes it (dd/mm/yy)
    QString toText;
    QString account;  // the account text shown
};
// The period ledger's ledger.txt: the header, the opening line (the first line `next` gives,
// with the head's opening balance of the year beside it), one line per further line each after
// an empty line, a block of rules and running totals after every 41st of them and at the end.
// Without lines (no `next`, no head shown yet) only the header and the closing block.
void writePeriodLedgerText(PagedText& out, const PeriodTextHeader& header, double yearOpening,
                           const NextTrailLine& next);
// The same for a built ledger (none: no head shown), as its lines.
QStringList periodLedgerTextLines(const PeriodTextHeader& header, const HeadLedger* ledger);

// "##,##,##,##,###.00": two decimals with grouping, nothing before the point under 1 (".50").
QString subtotalNumber(Money value);

}  // namespace bahi
