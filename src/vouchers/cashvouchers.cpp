/*
 * Saves, deletes and reads cash vouchers, each keyed by the pair of number and date. A save first
 * checks the entry's fields with no database access, then the edit right, the account head and the
 * cash book's group. Inside one transaction it then checks whether the number is taken or the
 * voucher has changed. It then writes the Cash_Vouchers row and posts the Ledger rows built by
 * cashVoucherPosting under the voucher's old TrNo. Revisions are digests of the stored rows that
 * an edit or delete compares with what the screen showed. The remaining functions read what the
 * screen lists, totals and browses.
 */
#include "vouchers/cashvouchers.h"

#include "common/money.h"
#include "common/posting.h"
#include "common/rights.h"
#include "platform/db.h"
#include "platform/numbers.h"
#include "vouchers/voucherresults.h"

#include <cmath>
#include <cstdlib>

namespace bahi {

namespace {

// The amount as the amount box gives it: numeric (grouping allowed) and not exactly "0".
std::optional<double> cashAmount(const QString& text) {
    // Only the exact text "0" is refused here, so other spellings of zero go on to parsing, and
    // cashVoucherPosting still writes two rows for such a voucher.
    if (text == QStringLiteral("0")) return std::nullopt;
    bool ok = false;
    const double value = readAmount(text.trimmed(), &ok);
    if (!ok) return std::nullopt;
    return value;
}

// The voucher is found only by its pair: the same number on another date is a different voucher.
bool voucherStored(Database& db, qint64 vrNo, const QDate& date) {
    return db.scalar(QStringLiteral("SELECT 1 FROM Cash_Vouchers WHERE VrNo = ? AND VoucherDate = ?"), {vrNo, date})
        .isValid();
}

// The TrNo of a cash voucher's rows: cash vouchers are numbered per date, so the date is part of
// the voucher's name in the Ledger.
qint64 cashTrNo(Database& db, qint64 vrNo, const QDate& date) {
    // Both Ledger rows of a voucher share one TrNo, so one row is enough.
    const QVariant found =
        db.scalar(QStringLiteral("SELECT TrNo FROM Ledger WHERE VrNo = ? AND VrDate = ? AND VrType = ? LIMIT 1"),
                  {vrNo, date, kCashVrType});
    // 0 when the voucher has no Ledger rows yet, as for a new voucher.
    return found.isValid() ? found.toLongLong() : 0;
}

QString voucherName(qint64 vrNo, const QDate& date) {
    return QStringLiteral("Voucher %1 of %2").arg(vrNo).arg(date.toString(QStringLiteral("dd/MM/yyyy")));
}

// A cash book must be a head of group 1: its row is posted under that group, and a head of
// another group would miss that row in its own ledger.
SaveResult<CashField> checkCashBookHead(Database& db, qint64 code) {
    Statement q = db.query(QStringLiteral("SELECT HeadName, GpCode FROM AccountHeads WHERE HeadCode = ?"), {code});
    // A code of 0 is refused even before the lookup result is used; no row means the head does not
    // exist.
    if (code == 0 || !q.next()) return voucherWarning(kInvalidCashBook, CashField::CashBook);
    // Column 1 is GpCode; column 0, the head's name, goes into the message.
    if (q.toInt64(1) != kCashBookGpCode)
        return voucherWarning(kCashBookNotInGroup.arg(q.toText(0).trimmed()), CashField::CashBook);
    return SaveResult<CashField>::done();
}

}  // namespace

qint64 nextCashVoucherNo(Database& db, const QDate& date) {
    // The highest number plus one, not the first gap: a date holding 1, 2 and 5 gives 6; an empty
    // date gives 1.
    return db
        .scalar(QStringLiteral("SELECT COALESCE(MAX(VrNo), 0) + 1 FROM Cash_Vouchers WHERE VoucherDate = ?"), {date})
        .toLongLong();
}

SaveResult<CashField> checkCashVoucher(const CashVoucherEntry& entry) {
    // The checks run in this order, and the first that fails picks the field that gets the focus.
    if (!entry.cashBook) return voucherWarning(kInvalidCashBook, CashField::CashBook);
    if (!entry.headCode) return voucherWarning(kInvalidAccountHead, CashField::AccountHead);
    if (!cashAmount(entry.amountText)) return voucherWarning(kInvalidAmount, CashField::Amount);
    // Only 0 (payment) and 1 (receipt) are accepted.
    if (!entry.amountType || (*entry.amountType != kCashPayment && *entry.amountType != kCashReceipt))
        return voucherWarning(kInvalidAmountType, CashField::AmountType);
    if (entry.vrNo == 0 || !entry.date.isValid()) return voucherWarning(kInvalidTransaction, CashField::AddButton);
    return SaveResult<CashField>::done();
}

SaveResult<CashField> saveCashVoucher(Database& db, const CashVoucherEntry& entry, bool isNew) {
    auto checked = checkCashVoucher(entry);
    if (!checked) return checked;
    // Only an edit needs the edit right; a new voucher skips this check.
    if (!isNew) {
        if (auto right = mayEditCashVoucher(); !right) return right;
    }
    // The picker may leave a code that names no head; such a voucher would post a row to nothing.
    if (!voucherHeadExists(db, *entry.headCode)) return voucherWarning(kInvalidAccountHead, CashField::AccountHead);
    // The cash-book row is posted under group 1, so only a head of that group can be a cash book.
    if (auto book = checkCashBookHead(db, *entry.cashBook); !book) return book;

    // checkCashVoucher has already proved the text parses. The amount is rounded to two places
    // once, so the stored row and both Ledger rows carry the same value.
    const double amount = roundHalfEven(*cashAmount(entry.amountText), 2);

    Transaction tx(db);
    // The existence and revision checks run after the transaction opens, so they read the state
    // the writes below change.
    const bool stored = voucherStored(db, entry.vrNo, entry.date);
    if (isNew && stored)
        return voucherWarning(
            QStringLiteral("Voucher %1 of %2 is already saved. Click On add and begin new transaction")
                .arg(entry.vrNo)
                .arg(entry.date.toString(QStringLiteral("dd/MM/yyyy"))),
            CashField::AddButton);
    // An empty revision skips this check. A voucher deleted since Edit opened it has an empty
    // revision, so it is reported as changed here rather than as invalid below.
    if (!isNew && !entry.revision.isEmpty() && cashVoucherRevision(db, entry.vrNo, entry.date) != entry.revision)
        return voucherWarning(voucherChangedMessage(voucherName(entry.vrNo, entry.date), QStringLiteral("saved")),
                              CashField::AddButton);
    // An edit whose voucher is gone, reached when no revision was handed in.
    if (!isNew && !stored) return voucherWarning(kInvalidTransaction, CashField::AddButton);

    if (isNew) {
        db.run(
            QStringLiteral("INSERT INTO Cash_Vouchers (VrNo, VoucherDate, HeadCode, Particulars, Amount, "
                           "AmountType, CashBookcode) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {entry.vrNo, entry.date, *entry.headCode, entry.particulars, amount, *entry.amountType, *entry.cashBook});
    } else {
        db.run(
            QStringLiteral("UPDATE Cash_Vouchers SET HeadCode = ?, Particulars = ?, Amount = ?, AmountType = ?, "
                           "CashBookcode = ? WHERE VrNo = ? AND VoucherDate = ?"),
            {*entry.headCode, entry.particulars, amount, *entry.amountType, *entry.cashBook, entry.vrNo, entry.date});
    }

    // The posting is built from the values just written, including the rounded amount.
    const VoucherPosting posting = cashVoucherPosting(
        {entry.vrNo, entry.date, *entry.headCode, entry.particulars, amount, *entry.amountType, *entry.cashBook});
    // The TrNo of the voucher's existing Ledger rows, or 0, goes to postVoucher together with the
    // new rows.
    auto posted = postVoucher(db, posting, cashTrNo(db, entry.vrNo, entry.date));
    // Returning here skips the commit, so the Cash_Vouchers write above is not committed either.
    if (!posted) return voucherRefusal<CashField>(posted);
    tx.commit();
    return SaveResult<CashField>::done(entry.vrNo);
}

VoucherPosting cashVoucherPosting(const CashVoucher& voucher) {
    // Any type other than kCashPayment is posted as a receipt.
    const bool payment = voucher.amountType == kCashPayment;
    VoucherPosting posting;
    posting.vrNo = voucher.vrNo;
    posting.vrDate = voucher.date;
    posting.vrType = kCashVrType;
    posting.bookType = 0;
    posting.particulars = voucher.particulars;
    posting.writesZeroRows = true;  // a voucher of 0.00 still posts its two rows
    // The two lines always cancel out. A payment of 500 gives the party +500 and the cash book
    // -500; a receipt of 500 gives -500 and +500. The cash-book line carries -1 and the cash-book
    // group.
    posting.lines = {
        {payment ? voucher.amount : -voucher.amount, voucher.headCode, 0, 0, QStringLiteral("the party"), {}},
        {payment ? -voucher.amount : voucher.amount, voucher.cashBook, -1, 0, QStringLiteral("the cash book"),
         QVariant(kCashBookGpCode)},
    };
    return posting;
}

std::optional<CashVoucher> loadCashVoucher(Database& db, qint64 vrNo, const QDate& date) {
    Statement q = db.query(QStringLiteral("SELECT VrNo, VoucherDate, HeadCode, Particulars, Amount, AmountType, "
                                          "CashBookcode FROM Cash_Vouchers WHERE VrNo = ? AND VoucherDate = ?"),
                           {vrNo, date});
    // The fields below are read by column index, so they must follow the SELECT's column order.
    if (!q.next()) return std::nullopt;
    CashVoucher v;
    v.vrNo = q.toInt64(0);
    v.date = q.toDate(1);
    v.headCode = q.toInt64(2);
    v.particulars = q.toText(3);
    v.amount = q.toDouble(4);
    v.amountType = q.toInt(5);
    v.cashBook = q.toInt64(6);
    return v;
}

SaveResult<CashField> mayEditCashVoucher() { return voucherRefusal<CashField>(requireEditRight()); }

QByteArray cashVoucherRevision(Database& db, qint64 vrNo, const QDate& date) {
    // VrNo is selected first as the digest's key. value() gives an empty array when no row is
    // stored, which is what the revision checks treat as gone. Ordering by rowid keeps the digest
    // stable.
    return rowsDigestByKey(db,
                           QStringLiteral("SELECT VrNo, * FROM Cash_Vouchers WHERE VrNo = ? AND VoucherDate = ? "
                                          "ORDER BY rowid"),
                           {vrNo, date})
        .value(vrNo);
}

QHash<qint64, QByteArray> cashVoucherRevisions(Database& db, const QDate& date) {
    // One query for the whole date; each voucher's rows are digested in the same rowid order as in
    // cashVoucherRevision.
    return rowsDigestByKey(
        db, QStringLiteral("SELECT VrNo, * FROM Cash_Vouchers WHERE VoucherDate = ? ORDER BY VrNo, rowid"), {date});
}

QByteArray cashDateRevision(Database& db, const QDate& date) {
    // A date without vouchers gives an empty revision rather than a digest of no rows.
    if (!cashDateHasVouchers(db, date)) return {};
    return rowsDigest(db, QStringLiteral("SELECT * FROM Cash_Vouchers WHERE VoucherDate = ? ORDER BY VrNo"), {date});
}

SaveResult<CashField> deleteCashVoucher(Database& db, qint64 vrNo, const QDate& date, const QByteArray& shownRevision) {
    // The delete right is checked before the transaction opens.
    if (auto right = voucherRefusal<CashField>(requireDeleteRight()); !right) return right;
    Transaction tx(db);
    // Number 0 and a number not stored on the date both get "No Record Found", titled
    // "Warning...".
    if (vrNo == 0 || !voucherStored(db, vrNo, date)) {
        auto r = SaveResult<CashField>::refused(kCashNoRecord);
        r.title = QStringLiteral("Warning...");
        return r;
    }
    if (!shownRevision.isEmpty() && cashVoucherRevision(db, vrNo, date) != shownRevision)
        return voucherWarning(voucherChangedMessage(voucherName(vrNo, date), QStringLiteral("deleted")),
                              CashField::None);
    // The Ledger rows are found by the TrNo of the voucher's rows; both deletes commit together or
    // not at all.
    const qint64 trNo = cashTrNo(db, vrNo, date);
    db.run(QStringLiteral("DELETE FROM Cash_Vouchers WHERE VrNo = ? AND VoucherDate = ?"), {vrNo, date});
    deleteLedgerTransaction(db, trNo);
    tx.commit();
    return SaveResult<CashField>::done(vrNo);
}

SaveResult<CashField> deleteCashDate(Database& db, const QDate& date, const QByteArray& shownRevision) {
    if (auto right = voucherRefusal<CashField>(requireDeleteRight()); !right) return right;
    Transaction tx(db);
    if (!shownRevision.isEmpty() && cashDateRevision(db, date) != shownRevision)
        return voucherWarning(
            voucherChangedMessage(
                QStringLiteral("The cash vouchers of %1").arg(date.toString(QStringLiteral("dd/MM/yyyy"))),
                QStringLiteral("deleted")),
            CashField::None);
    // All cash-voucher Ledger rows of the date go, whatever their cash book, matching the
    // Cash_Vouchers delete below.
    db.run(QStringLiteral("DELETE FROM Ledger WHERE VrDate = ? AND VrType = ?"), {date, kCashVrType});
    // The result's key is the number of Cash_Vouchers rows removed.
    const int deleted = db.run(QStringLiteral("DELETE FROM Cash_Vouchers WHERE VoucherDate = ?"), {date});
    tx.commit();
    return SaveResult<CashField>::done(deleted);
}

bool cashDateHasVouchers(Database& db, const QDate& date) {
    return db.scalar(QStringLiteral("SELECT 1 FROM Cash_Vouchers WHERE VoucherDate = ? LIMIT 1"), {date}).isValid();
}

bool cashBookHasVouchers(Database& db, const QDate& date, qint64 cashBook) {
    return db
        .scalar(QStringLiteral("SELECT 1 FROM Cash_Vouchers WHERE VoucherDate = ? AND CashBookcode = ? LIMIT 1"),
                {date, cashBook})
        .isValid();
}

QList<CashGridRow> cashGridRows(Database& db, const QDate& date, qint64 cashBook) {
    QList<CashGridRow> rows;
    // The INNER JOIN drops vouchers whose head is gone. The LEFT JOINs keep heads that have no
    // party details or station, and the station column is then Null. The type label is "RECEIPT"
    // for type 1 and "PAYMENT" for anything else.
    Statement q = db.query(
        QStringLiteral("SELECT c.VrNo, h.HeadName, c.Particulars, c.AmountType, "
                       "CASE WHEN c.AmountType = 1 THEN 'RECEIPT' ELSE 'PAYMENT' END, c.Amount, c.CashBookcode, "
                       "s.Descr "
                       "FROM ((Cash_Vouchers c INNER JOIN AccountHeads h ON c.HeadCode = h.HeadCode) "
                       "LEFT JOIN PartyDetails p ON h.HeadCode = p.PartyCode) "
                       "LEFT JOIN MastStation s ON p.StationId = s.Id "
                       "WHERE c.CashBookcode = ? AND c.VoucherDate = ? ORDER BY c.VrNo"),
        {cashBook, date});
    while (q.next()) {
        CashGridRow r;
        r.vrNo = q.toInt64(0);
        r.party = q.toText(1);
        r.narration = q.toText(2);
        r.amountType = q.toInt(3);
        r.type = q.toText(4);
        r.amount = q.toDouble(5);
        r.cashBook = q.toInt64(6);
        r.station = q.toText(7);
        rows << r;
    }
    return rows;
}

CashDayTotals cashDayTotals(Database& db, const QDate& date) {
    // One sum per type over every cash book of the date. The absolute value shows both totals as
    // positive, and types other than 0 and 1 are not counted.
    auto sumOf = [&](int type) {
        const Money sum =
            db.scalar(QStringLiteral("SELECT %1 FROM Cash_Vouchers WHERE AmountType = ? AND VoucherDate = ?")
                          .arg(moneySumSql(QStringLiteral("Amount"))),
                      {type, date})
                .toLongLong();
        return fromMoney(std::abs(sum));
    };
    return {sumOf(kCashPayment), sumOf(kCashReceipt)};
}

double cashBalanceOnDate(Database& db, qint64 cashBook, const QDate& date) {
    // A head with no row or a Null opening balance starts from 0.
    Money balance = toMoney(
        db.scalar(QStringLiteral("SELECT COALESCE(OpnBalance, 0) FROM AccountHeads WHERE HeadCode = ?"), {cashBook})
            .toDouble());
    // Every Ledger row of the head up to and including the date is added, with no lower bound. For
    // example, an opening of 1000 with a receipt of 300 (+300) and a payment of 200 (-200) gives
    // 1100.
    addToSum(balance,
             db.scalar(QStringLiteral("SELECT %1 FROM Ledger WHERE HeadCode = ? AND VrDate <= ?")
                           .arg(moneySumSql(QStringLiteral("Amount"))),
                       {cashBook, date})
                 .toLongLong());
    return fromMoney(balance);
}

QList<CashBookItem> cashBooks(Database& db) {
    QList<CashBookItem> books;
    // GpCode 1 here is the same group as kCashBookGpCode.
    Statement q =
        db.query(QStringLiteral("SELECT HeadName, HeadCode FROM AccountHeads WHERE GpCode = 1 ORDER BY HeadCode"));
    while (q.next()) books << CashBookItem{q.toText(0).toUpper(), q.toInt64(1)};
    return books;
}

std::optional<CashStart> cashStartPoint(Database& db) {
    // Grouping by cash book and keeping the first group gives the lowest cash-book code that has
    // vouchers, with that book's latest date; e.g. with books 3 and 5 it gives book 3's last date.
    Statement q =
        db.query(QStringLiteral("SELECT MAX(VoucherDate), CashBookcode FROM Cash_Vouchers "
                                "GROUP BY CashBookcode ORDER BY CashBookcode LIMIT 1"));
    if (!q.next()) return std::nullopt;
    return CashStart{q.toDate(0), q.toInt64(1)};
}

std::optional<CashVoucher> firstCashVoucherOf(Database& db, const QDate& date) {
    Statement q = db.query(QStringLiteral("SELECT VrNo, CashBookcode FROM Cash_Vouchers WHERE VoucherDate = ? "
                                          "ORDER BY CashBookcode, VrNo LIMIT 1"),
                           {date});
    if (!q.next()) return std::nullopt;
    CashVoucher v;
    v.vrNo = q.toInt64(0);
    v.cashBook = q.toInt64(1);
    v.date = date;
    return v;
}

// Next and Previous use strict comparisons, so the from date itself is never returned.
std::optional<QDate> cashBrowseDate(Database& db, DateStep step, const QDate& from) {
    QVariant found;
    switch (step) {
    case DateStep::First: found = db.scalar(QStringLiteral("SELECT MIN(VoucherDate) FROM Cash_Vouchers")); break;
    case DateStep::Last: found = db.scalar(QStringLiteral("SELECT MAX(VoucherDate) FROM Cash_Vouchers")); break;
    case DateStep::Next:
        found = db.scalar(QStringLiteral("SELECT MIN(VoucherDate) FROM Cash_Vouchers WHERE VoucherDate > ?"), {from});
        break;
    case DateStep::Previous:
        found = db.scalar(QStringLiteral("SELECT MAX(VoucherDate) FROM Cash_Vouchers WHERE VoucherDate < ?"), {from});
        break;
    }
    // MIN and MAX over no rows still return one row holding Null, hence the Null check.
    if (!found.isValid() || found.isNull()) return std::nullopt;
    // The stored date is read back as ISO text, and a value in any other form gives nothing.
    const QDate date = QDate::fromString(found.toString(), Qt::ISODate);
    if (!date.isValid()) return std::nullopt;
    return date;
}

}  // namespace bahi
