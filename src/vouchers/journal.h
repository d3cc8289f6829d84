#pragma once
// Journal vouchers: lines that move amounts between any heads. A voucher is the lines of one
// (VrDate, VrNo); there is no header. Each line is written to Journal the moment it is entered
// and posted at once as its own Ledger row (VrType 3, a TrNo of its own, JurSrno = the line's
// Srno); the lines of a date balance only together, so the screen holds the user until they do.
// Deleting a line or a date deletes its Ledger rows in the same unit of work.

#include "common/money.h"
#include "common/posting.h"
#include "common/result.h"
#include "platform/db.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace bahi {

inline constexpr int kJournalVrType = 3;
inline constexpr int kJournalDebit = 0;   // "Dr."
inline constexpr int kJournalCredit = 1;  // "Cr."

enum class JournalField { None, VoucherNo, Head, Amount, Side };

// A line as the entry fields hold it when Enter is pressed in the particulars.
struct JournalLineEntry {
    QDate date;                      // the date field
    QString vrNoText;                // the voucher number field
    std::optional<qint64> headCode;  // the head box's item data
    QString amountText;              // as typed, without sign: the side gives the sign
    std::optional<int> side;         // 0 Dr., 1 Cr.
    QString particulars;             // as typed
};

// A stored line.
struct JournalLine {
    qint64 lineId = 0;  // Journal.Trno, the key of the line
    qint64 serial = 0;  // Journal.Srno, the JurSrno of its Ledger row
    QDate date;
    qint64 vrNo = 0;
    double amount = 0;  // signed: positive Dr., negative Cr.
    int side = 0;
    QString particulars;
    qint64 headCode = 0;
};

// The Ledger row of a stored line as its save posts it: VrType 3, a TrNo of its own, JurSrno =
// the line's Srno, RevEntry -1 on the Cr. side; not balanced on its own. The save and the
// reposting of the journal both post through it.
VoucherPosting journalLinePosting(const JournalLine& line);

// Max(VrNo) + 1 of the date, 1 for a date without lines.
qint64 nextJournalVrNo(Database& db, const QDate& date);
// Max(Srno) + 1 over the table, 1 for the first line.
qint64 nextJournalSerial(Database& db);

// The line is incomplete (no head, amount empty or "0", no side): the screen puts the focus
// back without a message. nullopt when complete.
std::optional<JournalField> incompleteJournalField(const JournalLineEntry& entry);

// Saves one line and posts its Ledger row, all or nothing. Refused (with "Invalid ..." and the
// field): an incomplete line, a voucher number that is not a whole number from 1, an amount that
// is not a number above zero, a head that does not exist. key = the new line's Journal.Trno.
SaveResult<JournalField> saveJournalLine(Database& db, const JournalLineEntry& entry);

// Deletes one line (by Journal.Trno) with its Ledger row; needs the delete right.
SaveResult<JournalField> deleteJournalLine(Database& db, qint64 lineId);
// Deletes every line of the date with their Ledger rows; needs the delete right. With
// shownRevision (journalDateRevision when the screen showed the date), refused when another
// copy changed the date's lines since.
SaveResult<JournalField> deleteJournalDate(Database& db, const QDate& date, const QByteArray& shownRevision = {});
// What the date's lines are, as a digest a delete compares with (empty: no line).
QByteArray journalDateRevision(Database& db, const QDate& date);

// The date's lines by VrNo, then by Trno.
QList<JournalLine> journalLines(Database& db, const QDate& date);
// The lines dated from `from` to `to`, by date, voucher number and line.
QList<JournalLine> journalLinesBetween(Database& db, const QDate& from, const QDate& to);
bool journalDateHasLines(Database& db, const QDate& date);

// Total Debit and Total Credit of lines (absolute amounts by side), and whether they agree. Each
// line counts as its Ledger row holds it (to the paisa, half to even) and the totals are exact
// sums in ten-thousandths, so that totals that agree are Ledger rows that balance.
struct JournalTotals {
    Money debit = 0;
    Money credit = 0;
    bool agree() const { return debit == credit; }
    // The amount and side that would bring the totals into agreement (0 and Dr. when they agree).
    double proposedAmount() const;
    int proposedSide() const;
};
JournalTotals journalTotals(const QList<JournalLine>& lines);

}  // namespace bahi
