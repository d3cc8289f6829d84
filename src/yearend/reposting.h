#pragma once
// Ledger reposting: the Ledger rows of one book rebuilt for a date range from the voucher tables
// as they are stored, each voucher posted by the same posting its own screen saves with, so that
// a reposted voucher's rows equal a freshly saved one's (balanced, the journal's JurSrno, the
// screens' groups and heads). The voucher tables are not changed, except that a purchase bill is
// saved again as its screen saves it (its totals worked out from its stored lines).
//
// A book is one unit of work: its rows of the range are deleted and every voucher of the range
// posted again, or, when one voucher cannot be posted, nothing changes and the refusal names it.
// A reposting runs under the reposting lock of the run's company: while another copy reposts any
// book of the company, it is refused with a message that says so, and nothing changes.

#include "common/result.h"
#include "platform/db.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

namespace bahi {

// The books of the list: for user 1 "Cash", "Journal", "Purchase", "Sale", "Receipt"; for any
// other user also "DebitNote", "CreditNote" and the empty type 12. Each with its VrType.
struct RepostingBook {
    int vrType = 0;
    QString name;
};
QList<RepostingBook> repostingBooks(int userId);

// Whether a book has a reposting (cash 1, journal 3, purchase 4, sale 5).
bool bookReposts(int vrType);

inline const QString kRepostingTitle = QStringLiteral("Warning ...");
inline const QString kInvalidType = QStringLiteral("Invalid Type.");
inline const QString kCheckAllEntry = QStringLiteral("Check All Entry due the date.");
inline const QString kNoRepostingRight = QStringLiteral("You have no right to repost the books.");

// What the screen follows: the bar's maximum once the vouchers are counted, then its value
// before each voucher.
struct RepostingProgress {
    std::function<void(int maximum)> start;
    std::function<void(int value)> value;
};

// Reposts the book for the range, both dates included. Needs the edit and the delete right (it
// deletes Ledger rows and saves vouchers again). ok with key = the number of vouchers reposted,
// a journal voucher being the lines of one date and number (0 for a book without a reposting);
// refused with the cause, nothing changed: a voucher that cannot be posted, another copy's save
// that keeps the unit of work from starting in time, or a statement that fails.
SaveResult<> repostBook(Database& db, int vrType, const QDate& from, const QDate& to,
                        const RepostingProgress& progress = {});

// What a run of the book did, shown before kCheckAllEntry: "Cash: 2 vouchers were reposted."
QString repostedText(int vrType, qint64 vouchers);

}  // namespace bahi
