/*
 * Saves, deletes and reads the lines of journal vouchers, and totals them so a date can be checked
 * for balance. A save checks the entry, then inside one Transaction takes the next serial, inserts
 * the Journal row and posts that line's Ledger row through journalLinePosting. If the posting is
 * refused, it returns before tx.commit(). Deletes find each line's Ledger rows by the line's Srno
 * and remove them in the same Transaction as the Journal rows. journalTotals counts each line as
 * its Ledger row holds it, so totals that agree mean the posted rows balance.
 */
#include "vouchers/journal.h"

#include "common/posting.h"
#include "common/rights.h"
#include "platform/numbers.h"
#include "vouchers/voucherresults.h"

#include <cmath>
#include <cstdlib>

namespace bahi {

namespace {

// A whole number from 1, written with digits only.
std::optional<qint64> wholeNumber(const QString& text) {
    // Only digits are allowed, so signs, decimal points and inner blanks are refused. The ok flag
    // catches text too long for qint64, and value < 1 refuses "0". Example: " 0012 " reads as 12.
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    for (const QChar c : t)
        if (!c.isDigit()) return std::nullopt;
    bool ok = false;
    const qint64 value = t.toLongLong(&ok);
    if (!ok || value < 1) return std::nullopt;
    return value;
}

// The Ledger rows are looked up by the line's serial (Srno), not by its Trno.
void deleteLineRows(Database& db, qint64 serial) { deleteLedgerTransaction(db, findJournalTrNo(db, serial)); }

}  // namespace

// Voucher numbers count per date and gaps are not reused: a date holding VrNo 1 and 3 gets 4, and
// an empty date gets 1 through COALESCE.
qint64 nextJournalVrNo(Database& db, const QDate& date) {
    return db.scalar(QStringLiteral("SELECT COALESCE(MAX(VrNo), 0) + 1 FROM Journal WHERE VrDate = ?"), {date})
        .toLongLong();
}

// The serial is counted over the whole table, not per date; saveJournalLine reads it inside its
// Transaction, just before the insert that uses it.
qint64 nextJournalSerial(Database& db) {
    return db.scalar(QStringLiteral("SELECT COALESCE(MAX(Srno), 0) + 1 FROM Journal")).toLongLong();
}

// Returns only the first gap, checked as head, then amount, then side. Only the exact text "0"
// counts as incomplete here; "0.00" passes and is refused later by the typed > 0 test.
std::optional<JournalField> incompleteJournalField(const JournalLineEntry& entry) {
    if (!entry.headCode) return JournalField::Head;
    if (entry.amountText.isEmpty() || entry.amountText == QStringLiteral("0")) return JournalField::Amount;
    if (!entry.side || (*entry.side != kJournalDebit && *entry.side != kJournalCredit)) return JournalField::Side;
    return std::nullopt;
}

SaveResult<JournalField> saveJournalLine(Database& db, const JournalLineEntry& entry) {
    // Maps the first missing field to its message; the default branch covers Side, the only
    // remaining case.
    if (auto field = incompleteJournalField(entry)) {
        switch (*field) {
        case JournalField::Head: return voucherWarning(QStringLiteral("Invalid Account Head."), JournalField::Head);
        case JournalField::Amount: return voucherWarning(QStringLiteral("Invalid Amount."), JournalField::Amount);
        default: return voucherWarning(QStringLiteral("Invalid Type."), JournalField::Side);
        }
    }
    // The date and the voucher number are checked only after the line is complete, so an
    // incomplete line always reports its own field first.
    if (!entry.date.isValid()) return voucherWarning(QStringLiteral("Invalid Date."), JournalField::None);
    const auto vrNo = wholeNumber(entry.vrNoText);
    if (!vrNo) return voucherWarning(QStringLiteral("Invalid Voucher Number."), JournalField::VoucherNo);
    // The side gives the sign: an amount is a plain number above zero.
    const QString amountText = entry.amountText.trimmed();
    // The explicit sign tests refuse "+5" and "-5" even where readsAsNumber would accept them.
    if (!readsAsNumber(amountText) || amountText.startsWith(u'-') || amountText.startsWith(u'+'))
        return voucherWarning(QStringLiteral("Invalid Amount."), JournalField::Amount);
    const double typed = amountText.toDouble();
    // Written as !(typed > 0) so that a NaN is refused as well as zero, e.g. "0.00".
    if (!(typed > 0)) return voucherWarning(QStringLiteral("Invalid Amount."), JournalField::Amount);
    // The head is checked last because it is the only check that needs the database.
    if (!voucherHeadExists(db, *entry.headCode))
        return voucherWarning(QStringLiteral("Invalid Account Head."), JournalField::Head);

    const bool credit = *entry.side == kJournalCredit;
    // The sign is stored with the amount: 250 on the Cr. side is saved as -250.
    const double amount = credit ? -typed : typed;
    // Only trailing blanks are dropped; leading blanks stay in the stored particulars.
    QString trimmed = entry.particulars;
    while (!trimmed.isEmpty() && trimmed.back() == u' ') trimmed.chop(1);

    Transaction tx(db);
    const qint64 serial = nextJournalSerial(db);
    db.run(QStringLiteral("INSERT INTO Journal (Srno, VrDate, VrNo, Amount, AmountType, Particulars, HeadCode) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?)"),
           {serial, entry.date, *vrNo, amount, *entry.side, trimmed, *entry.headCode});
    const qint64 lineId = db.lastInsertId();

    JournalLine line;
    line.serial = serial;
    line.date = entry.date;
    line.vrNo = *vrNo;
    line.amount = amount;
    line.side = *entry.side;
    line.particulars = entry.particulars;
    line.headCode = *entry.headCode;
    auto posted = postVoucher(db, journalLinePosting(line), findJournalTrNo(db, serial));
    // A refused posting returns before tx.commit(), so the Journal insert is not committed.
    if (!posted) return voucherRefusal<JournalField>(posted);
    tx.commit();
    return SaveResult<JournalField>::done(lineId);
}

VoucherPosting journalLinePosting(const JournalLine& line) {
    VoucherPosting posting;
    posting.vrNo = line.vrNo;
    posting.vrDate = line.date;
    posting.vrType = kJournalVrType;
    posting.particulars = line.particulars;
    // A line with no serial yet (0) is posted without a JurSrno.
    if (line.serial) posting.jurSrno = line.serial;
    // A single journal line cannot balance by itself; balance is judged over the date's lines with
    // journalTotals.
    posting.mustBalance = false;
    posting.lines = {
        {line.amount, line.headCode, line.side == kJournalCredit ? -1 : 0, 0, QStringLiteral("the line"), {}}};
    return posting;
}

SaveResult<JournalField> deleteJournalLine(Database& db, qint64 lineId) {
    if (auto right = voucherRefusal<JournalField>(requireDeleteRight()); !right) return right;
    Transaction tx(db);
    // An invalid result means no row has that Trno, and the delete reports key 0. A row whose Srno
    // is Null has no Ledger rows looked up; only its Journal row is removed.
    const QVariant serial = db.scalar(QStringLiteral("SELECT Srno FROM Journal WHERE Trno = ?"), {lineId});
    if (!serial.isValid()) return SaveResult<JournalField>::done(0);
    if (!serial.isNull()) deleteLineRows(db, serial.toLongLong());
    db.run(QStringLiteral("DELETE FROM Journal WHERE Trno = ?"), {lineId});
    tx.commit();
    return SaveResult<JournalField>::done(lineId);
}

QByteArray journalDateRevision(Database& db, const QDate& date) {
    // A date without lines gives an empty digest, so a delete whose screen showed an empty date
    // skips the change check.
    if (!journalDateHasLines(db, date)) return {};
    return rowsDigest(db, QStringLiteral("SELECT * FROM Journal WHERE VrDate = ? ORDER BY Trno"), {date});
}

SaveResult<JournalField> deleteJournalDate(Database& db, const QDate& date, const QByteArray& shownRevision) {
    if (auto right = voucherRefusal<JournalField>(requireDeleteRight()); !right) return right;
    Transaction tx(db);
    // The digest is read inside the same Transaction that then deletes. An empty shownRevision
    // skips the comparison.
    if (!shownRevision.isEmpty() && journalDateRevision(db, date) != shownRevision)
        return voucherWarning(
            voucherChangedMessage(QStringLiteral("The journal of %1").arg(date.toString(QStringLiteral("dd/MM/yyyy"))),
                                  QStringLiteral("deleted")),
            JournalField::None);
    QList<qint64> serials;
    {
        // The serials are gathered first, and the Statement is closed by its scope before any
        // delete runs. Rows with a Null Srno are skipped here but are still removed by the
        // date-wide DELETE.
        Statement q =
            db.query(QStringLiteral("SELECT Srno FROM Journal WHERE VrDate = ? AND Srno IS NOT NULL"), {date});
        while (q.next()) serials << q.toInt64(0);
    }
    for (qint64 serial : serials) deleteLineRows(db, serial);
    // The key returned is the number of Journal rows deleted.
    const int deleted = db.run(QStringLiteral("DELETE FROM Journal WHERE VrDate = ?"), {date});
    tx.commit();
    return SaveResult<JournalField>::done(deleted);
}

QList<JournalLine> journalLines(Database& db, const QDate& date) { return journalLinesBetween(db, date, date); }

QList<JournalLine> journalLinesBetween(Database& db, const QDate& from, const QDate& to) {
    QList<JournalLine> lines;
    Statement q = db.query(QStringLiteral("SELECT Trno, Srno, VrDate, VrNo, Amount, AmountType, Particulars, "
                                          "HeadCode FROM Journal WHERE VrDate BETWEEN ? AND ? "
                                          "ORDER BY VrDate, VrNo, Trno"),
                           {from, to});
    while (q.next()) {
        JournalLine l;
        l.lineId = q.toInt64(0);
        l.serial = q.toInt64(1);
        l.date = q.toDate(2);
        l.vrNo = q.toInt64(3);
        l.amount = q.toDouble(4);
        l.side = q.toInt(5);
        l.particulars = q.toText(6);
        l.headCode = q.toInt64(7);
        lines << l;
    }
    return lines;
}

bool journalDateHasLines(Database& db, const QDate& date) {
    return db.scalar(QStringLiteral("SELECT 1 FROM Journal WHERE VrDate = ? LIMIT 1"), {date}).isValid();
}

// The gap goes to the lighter side. Example: debit 500 and credit 300 propose 200 on Cr.; equal
// totals propose 0 on Dr.
double JournalTotals::proposedAmount() const { return fromMoney(credit >= debit ? credit - debit : debit - credit); }

int JournalTotals::proposedSide() const { return credit >= debit ? kJournalDebit : kJournalCredit; }

JournalTotals journalTotals(const QList<JournalLine>& lines) {
    JournalTotals t;
    for (const JournalLine& l : lines) {
        // The line is rounded to the paisa as its Ledger row is. abs is needed because Cr. lines
        // are stored negative: a -250 line adds 250 to credit.
        const Money posted = evenPaise(toMoney(l.amount));  // the line's Ledger row
        // The side field, not the sign, chooses which total the line joins.
        addToSum(l.side == kJournalDebit ? t.debit : t.credit, std::abs(posted));
    }
    return t;
}

}  // namespace bahi
