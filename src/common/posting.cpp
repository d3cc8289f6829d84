/*
 * Finds, numbers, deletes and writes a voucher's Ledger rows; all rows of one voucher share one
 * TrNo. postVoucher works in two phases. First it rounds each amount to the paisa, checks size,
 * head and balance, and refuses with a message before writing anything. Then, inside one
 * Transaction, it deletes the rows of oldTrNo and inserts the new rows under a fresh TrNo. The
 * message helpers supply the refusal texts.
 */
#include "common/posting.h"

#include "platform/checkednumbers.h"
#include "platform/numbers.h"

#include <cmath>

namespace bahi {

qint64 findVoucherTrNo(Database& db, int vrType, qint64 vrNo, const QVariant& bookType) {
    QVariant found;
    if (bookType.isNull() || !bookType.isValid()) {
        found =
            db.scalar(QStringLiteral("SELECT TrNo FROM Ledger WHERE VrNo = ? AND VrType = ? LIMIT 1"), {vrNo, vrType});
    } else {
        found =
            db.scalar(QStringLiteral("SELECT TrNo FROM Ledger WHERE VrNo = ? AND VrType = ? AND BookType = ? LIMIT 1"),
                      {vrNo, vrType, bookType});
    }
    // 0 means no row was found; nextTrNo never gives 0, since it starts at 1.
    return found.isValid() ? found.toLongLong() : 0;
}

qint64 findJournalTrNo(Database& db, qint64 jurSrno) {
    const QVariant found =
        db.scalar(QStringLiteral("SELECT TrNo FROM Ledger WHERE JurSrno = ? AND VrType = 3 LIMIT 1"), {jurSrno});
    return found.isValid() ? found.toLongLong() : 0;
}

qint64 nextTrNo(Database& db) {
    // One more than the largest TrNo, or 1 on an empty Ledger; postVoucher calls it inside its
    // transaction, right before inserting under that number.
    return db.scalar(QStringLiteral("SELECT COALESCE(MAX(TrNo), 0) + 1 FROM Ledger")).toLongLong();
}

void deleteLedgerTransaction(Database& db, qint64 trNo) {
    // 0 is the "none" value the finders return, so posting a new voucher deletes nothing.
    if (trNo == 0) return;
    db.run(QStringLiteral("DELETE FROM Ledger WHERE TrNo = ?"), {trNo});
}

double postingBalance(const VoucherPosting& voucher) {
    DecimalTotal sum;
    // Each line is rounded exactly as postVoucher stores it, so the balance is checked on the
    // stored amounts.
    for (const PostingLine& line : voucher.lines) sum.add(roundHalfEven(line.amount, 2));
    return sum.value();
}

QString missingHeadMessage(const QString& what) {
    return QStringLiteral("No account head is set up for %1. Nothing was saved.").arg(what);
}

QString tooLargeMessage(const QString& what) {
    return QStringLiteral(
               "The amount of %1 is more than the books keep (at most 99,999,999,999.99). Nothing was saved.")
        .arg(what);
}

QString unbalancedMessage(double difference) {
    return QStringLiteral("The entry does not balance: debit and credit differ by %1. Nothing was saved.")
        .arg(fixedNumber(std::abs(difference), 2));
}

SaveResult<> postVoucher(Database& db, const VoucherPosting& voucher, qint64 oldTrNo) {
    // A row holds its amount rounded to the paisa, the amount the balance check sums.
    std::vector<double> amounts;
    amounts.reserve(voucher.lines.size());
    for (const PostingLine& line : voucher.lines) amounts.push_back(roundHalfEven(line.amount, 2));

    // Every row with an amount needs a head that exists; its group comes from the caller or the head.
    std::vector<qint64> groups;
    groups.reserve(voucher.lines.size());
    for (std::size_t i = 0; i < voucher.lines.size(); ++i) {
        const PostingLine& line = voucher.lines[i];
        // Zero rows are skipped unless writesZeroRows is set; a placeholder group keeps groups
        // aligned with lines by index.
        if (amounts[i] == 0 && !voucher.writesZeroRows) {
            groups.push_back(0);
            continue;
        }
        if (!storable(amounts[i])) return SaveResult<>::refused(tooLargeMessage(line.what));
        const QVariant gp = line.headCode == 0
            ? QVariant()
            : db.scalar(QStringLiteral("SELECT GpCode FROM AccountHeads WHERE HeadCode = ?"), {line.headCode});
        // A head code of 0, or a code with no AccountHeads row, refuses the save; every check
        // comes before the transaction, so a refusal writes nothing.
        if (!gp.isValid()) return SaveResult<>::refused(missingHeadMessage(line.what));
        // A gpCode given on the line overrides the head's own group.
        groups.push_back(line.gpCode.isNull() || !line.gpCode.isValid() ? gp.toLongLong() : line.gpCode.toLongLong());
    }
    if (voucher.mustBalance) {
        const double difference = postingBalance(voucher);
        // Any nonzero difference refuses the save, however small, because the summed amounts are
        // already rounded to the paisa.
        if (difference != 0) return SaveResult<>::refused(unbalancedMessage(difference));
    }

    Transaction tx(db);
    // The old rows are deleted and the new ones inserted within the same transaction, so they
    // commit together.
    deleteLedgerTransaction(db, oldTrNo);
    qint64 trNo = 0;
    Statement insert = db.prepare(QStringLiteral(
        "INSERT INTO Ledger (TrNo, VrNo, VrDate, Amount, Particulars, GpCode, HeadCode, RevEntry, VrType, "
        "BookType, Weight, JurSrno) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (std::size_t i = 0; i < voucher.lines.size(); ++i) {
        const PostingLine& line = voucher.lines[i];
        if (amounts[i] == 0 && !voucher.writesZeroRows) continue;
        // The number is taken at the first row actually written, so a voucher with nothing to
        // write takes no number.
        if (trNo == 0) trNo = nextTrNo(db);
        // Resetting lets the one prepared statement run again for each row.
        insert.reset();
        insert.bindAll({trNo, voucher.vrNo, voucher.vrDate, amounts[i], voucher.particulars, groups[i], line.headCode,
                        line.revEntry, voucher.vrType, voucher.bookType, line.weight, voucher.jurSrno});
        insert.exec();
    }
    tx.commit();
    // trNo is still 0 when every row was skipped.
    return SaveResult<>::done(trNo);
}

}  // namespace bahi
