/*
 * Checks, saves, deletes and loads cash and bank receipts, and lets the screen step between them
 * by RcptVrNo. saveReceipt runs checkReceipt, the edit right and the head lookups before opening a
 * Transaction. Inside it, it refuses a duplicate new number and a stored receipt that has changed
 * or is gone, then writes the Receipts row with one of four statements. It then posts the two
 * Ledger rows through postVoucher and commits only when the posting succeeds. receiptRevision
 * produces a digest of the stored row; the screen keeps it so that a later edit or delete can
 * detect a change made by another copy.
 */
#include "vouchers/receipts.h"

#include "common/posting.h"
#include "common/rights.h"
#include "platform/dates.h"
#include "platform/numbers.h"
#include "vouchers/voucherresults.h"

namespace bahi {

namespace {

// Blank text is refused whatever readAmount reports for it, because emptiness is tested
// separately.
std::optional<double> amountOf(const QString& text) {
    bool ok = false;
    const double value = readAmount(text.trimmed(), &ok);
    if (!ok || text.trimmed().isEmpty()) return std::nullopt;
    return value;
}

// A missing or Null column becomes nullopt, so Receipt can tell a Null column from 0 or an empty
// text.
std::optional<qint64> numberOf(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return std::nullopt;
    return v.toLongLong();
}

std::optional<double> realOf(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return std::nullopt;
    return v.toDouble();
}

std::optional<QString> textOf(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return std::nullopt;
    return v.toString();
}

// MIN or MAX over no rows yields a single Null value, which numberOf turns into nullopt; the
// browsing functions rely on this.
std::optional<qint64> scalarNo(Database& db, const QString& sql, Params params = {}) {
    return numberOf(db.scalar(sql, params));
}

}  // namespace

// The number is counted over all receipts, not per date or per year.
qint64 makeNewRcptNo(Database& db) {
    return db.scalar(QStringLiteral("SELECT COALESCE(MAX(RcptVrNo), 0) + 1 FROM Receipts")).toLongLong();
}

// When the whole text is not an amount, the number at its start is used instead, and the result is
// then rounded to two places.
double receiptNetAmount(const QString& amountText) {
    bool ok = false;
    double value = readAmount(amountText.trimmed(), &ok);
    if (!ok) value = leadingNumber(amountText);
    return roundHalfEven(value, 2);
}

QString receiptParticulars(double rcptNo, const QDate& date) {
    return QStringLiteral("Receipts :") + plainNumber(rcptNo) + QStringLiteral(" / ")
        + date.toString(QStringLiteral("dd/MM/yy"));
}

SaveResult<ReceiptField> checkReceipt(const ReceiptEntry& e, int finId) {
    // The year range is checked first, and only for a valid date; an invalid date passes here and
    // is refused after the number check.
    if (e.date.isValid() && (e.date < finYearStart(finId) || e.date > finYearEnd(finId)))
        return voucherWarning(QStringLiteral("Invalid Receipt Date"), ReceiptField::None, false);
    // Blank text is tested apart from readsAsNumber, and either failure gives the same refusal.
    if (e.rcptNoText.trimmed().isEmpty() || !readsAsNumber(e.rcptNoText))
        return voucherWarning(QStringLiteral("Invalid Receipt Number."), ReceiptField::RcptNumber);
    if (!e.date.isValid()) return voucherWarning(QStringLiteral("Invalid Receipt Date."), ReceiptField::Date);
    if (!e.type || (*e.type != kReceiptCash && *e.type != kReceiptBank))
        return voucherWarning(QStringLiteral("Invalid Type."), ReceiptField::Type);
    // An item data of 0 is treated the same as no choice.
    if (!e.party || *e.party == 0) return voucherWarning(QStringLiteral("Invalid Receipt From."), ReceiptField::From);
    if (!e.account || *e.account == 0)
        return voucherWarning(QStringLiteral("Invalid Account Debit."), ReceiptField::Debit);
    if (!amountOf(e.amountText)) return voucherWarning(QStringLiteral("Invalid Receipt Amount."), ReceiptField::Amount);
    // The cheque, bank and payable fields are required only for a bank receipt; a cash receipt
    // skips them.
    if (*e.type == kReceiptBank) {
        if (e.chqDDNo.isEmpty()) return voucherWarning(QStringLiteral("Invalid ChqDD No."), ReceiptField::ChqDD);
        if (e.bank.isEmpty()) return voucherWarning(QStringLiteral("Invalid Bank."), ReceiptField::Bank);
        if (e.payableAt.isEmpty()) return voucherWarning(QStringLiteral("Invalid Payable."), ReceiptField::PayableAt);
    }
    return SaveResult<ReceiptField>::done();
}

QString oneLineNarration(const QString& text) {
    QString line = text;
    // "\r\n" is replaced first so that a Windows line end becomes one blank, not two.
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    line.replace(QChar::LineSeparator, QLatin1Char(' '));
    line.replace(QChar::ParagraphSeparator, QLatin1Char(' '));
    return line;
}

SaveResult<ReceiptField> saveReceipt(Database& db, const ReceiptEntry& e, bool isNew, int finId) {
    auto checked = checkReceipt(e, finId);
    if (!checked) return checked;
    // The edit right is checked only for an edit, and before any database access.
    if (!isNew) {
        if (auto right = mayEditReceipt(); !right) return right;
    }
    // A party or account that names no head would leave the receipt's rows unbalanced.
    if (!voucherHeadExists(db, *e.party))
        return voucherWarning(QStringLiteral("Invalid Receipt From."), ReceiptField::From);
    if (!voucherHeadExists(db, *e.account))
        return voucherWarning(QStringLiteral("Invalid Account Debit."), ReceiptField::Debit);

    // The dereference is sound because checkReceipt has already refused an unreadable amount. The
    // amount is stored as read, while the posting uses net.
    const double amount = *amountOf(e.amountText);
    const double net = roundHalfEven(amount, 2);
    const double rcptNo = e.rcptNoText.trimmed().toDouble();
    const bool bank = *e.type == kReceiptBank;
    const QString narration = oneLineNarration(e.narration);

    Transaction tx(db);
    // Whether the receipt is stored is read inside the Transaction; the three checks that follow
    // depend on it.
    const bool stored = receiptStored(db, e.rcptVrNo);
    // This stops a second Save of a new receipt from inserting the same number twice.
    if (isNew && stored)
        return voucherWarning(
            QStringLiteral("Receipt %1 is already saved. Click Add to begin a new receipt.").arg(e.rcptVrNo),
            ReceiptField::None);
    // The revision is compared only when the screen supplied one.
    if (!isNew && !e.revision.isEmpty() && receiptRevision(db, e.rcptVrNo) != e.revision)
        return voucherWarning(
            voucherChangedMessage(QStringLiteral("Receipt %1").arg(e.rcptVrNo), QStringLiteral("saved")),
            ReceiptField::None);
    if (!isNew && !stored)
        return voucherWarning(QStringLiteral("Receipt %1 is not stored. Nothing was saved.").arg(e.rcptVrNo),
                              ReceiptField::None);
    // Runs after the stored checks, so an edit of number 0 reports "not stored" first.
    if (e.rcptVrNo < 1) return voucherWarning(QStringLiteral("Invalid Receipt Number."), ReceiptField::RcptNumber);

    if (isNew && bank) {
        db.run(QStringLiteral("INSERT INTO Receipts (RcptVrNo, RcptDate, RcptNo, RcptType, CrHeadCode, DrHeadCode, "
                              "Narration, Amount, ChqDDNo, ChqDDDate, BankId, PayableAt, BillAmount, Discount, "
                              "Expenses, NetAmount) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, ?)"),
               {e.rcptVrNo, e.date, rcptNo, *e.type, *e.party, *e.account, narration, amount, e.chqDDNo, e.chqDDDate,
                e.bank, e.payableAt, net});
    } else if (isNew) {
        // A new cash receipt does not name the cheque columns, so they take the column defaults.
        db.run(QStringLiteral("INSERT INTO Receipts (RcptVrNo, RcptDate, RcptNo, RcptType, CrHeadCode, DrHeadCode, "
                              "Narration, Amount, BillAmount, Discount, Expenses, NetAmount) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, ?)"),
               {e.rcptVrNo, e.date, rcptNo, *e.type, *e.party, *e.account, narration, amount, net});
    } else if (bank) {
        db.run(QStringLiteral("UPDATE Receipts SET RcptDate = ?, RcptNo = ?, RcptType = ?, CrHeadCode = ?, "
                              "DrHeadCode = ?, Narration = ?, Amount = ?, ChqDDNo = ?, ChqDDDate = ?, BankId = ?, "
                              "PayableAt = ?, BillAmount = 0, Discount = 0, Expenses = 0, NetAmount = ? "
                              "WHERE RcptVrNo = ?"),
               {e.date, rcptNo, *e.type, *e.party, *e.account, narration, amount, e.chqDDNo, e.chqDDDate, e.bank,
                e.payableAt, net, e.rcptVrNo});
    } else {
        // A cash receipt leaves the cheque columns as they were.
        db.run(QStringLiteral("UPDATE Receipts SET RcptDate = ?, RcptNo = ?, RcptType = ?, CrHeadCode = ?, "
                              "DrHeadCode = ?, Narration = ?, Amount = ?, BillAmount = 0, Discount = 0, "
                              "Expenses = 0, NetAmount = ? WHERE RcptVrNo = ?"),
               {e.date, rcptNo, *e.type, *e.party, *e.account, narration, amount, net, e.rcptVrNo});
    }

    VoucherPosting posting;
    posting.vrNo = e.rcptVrNo;
    posting.vrDate = e.date;
    posting.vrType = kReceiptVrType;
    posting.particulars = receiptParticulars(rcptNo, e.date);
    // The party is credited and the debit account debited by the same net amount, so the two rows
    // cancel out.
    posting.lines = {
        {-net, *e.party, -1, 0, QStringLiteral("the party"), {}},
        {net, *e.account, 0, 0, QStringLiteral("the debit account"), {}},
    };
    // The receipt's existing Ledger transaction, found by type and number, is passed to
    // postVoucher so an edit's new rows take the place of the old ones.
    auto posted = postVoucher(db, posting, findVoucherTrNo(db, kReceiptVrType, e.rcptVrNo));
    // A refused posting returns before tx.commit(), so the Receipts write is not committed.
    if (!posted) return voucherRefusal<ReceiptField>(posted);
    tx.commit();
    return SaveResult<ReceiptField>::done(e.rcptVrNo);
}

SaveResult<ReceiptField> mayEditReceipt() { return voucherRefusal<ReceiptField>(requireEditRight()); }

SaveResult<ReceiptField> deleteReceipt(Database& db, qint64 rcptVrNo, const QByteArray& shownRevision) {
    if (auto right = voucherRefusal<ReceiptField>(requireDeleteRight()); !right) return right;
    Transaction tx(db);
    // A receipt that is not stored reports key 0, without any revision check.
    if (!receiptStored(db, rcptVrNo)) return SaveResult<ReceiptField>::done(0);
    if (!shownRevision.isEmpty() && receiptRevision(db, rcptVrNo) != shownRevision)
        return voucherWarning(
            voucherChangedMessage(QStringLiteral("Receipt %1").arg(rcptVrNo), QStringLiteral("deleted")),
            ReceiptField::None);
    // The Ledger transaction is found and deleted while the Receipts row still exists, in the same
    // Transaction as the row's delete.
    deleteLedgerTransaction(db, findVoucherTrNo(db, kReceiptVrType, rcptVrNo));
    db.run(QStringLiteral("DELETE FROM Receipts WHERE RcptVrNo = ?"), {rcptVrNo});
    tx.commit();
    return SaveResult<ReceiptField>::done(rcptVrNo);
}

std::optional<Receipt> loadReceipt(Database& db, qint64 rcptVrNo) {
    Statement q = db.query(QStringLiteral("SELECT RcptVrNo, RcptDate, RcptNo, RcptType, CrHeadCode, DrHeadCode, "
                                          "Narration, Amount, ChqDDNo, ChqDDDate, BankId, PayableAt, BillAmount, "
                                          "Discount, Expenses, NetAmount FROM Receipts WHERE RcptVrNo = ?"),
                           {rcptVrNo});
    if (!q.next()) return std::nullopt;
    Receipt r;
    r.rcptVrNo = q.toInt64(0);
    // A Null date leaves date as nullopt instead of setting an invalid QDate.
    if (!q.isNull(1)) r.date = q.toDate(1);
    r.rcptNo = realOf(q.value(2));
    if (auto t = numberOf(q.value(3))) r.type = int(*t);
    r.party = numberOf(q.value(4));
    r.account = numberOf(q.value(5));
    r.narration = q.toText(6);
    r.amount = realOf(q.value(7));
    r.chqDDNo = textOf(q.value(8));
    r.chqDDDate = textOf(q.value(9));
    r.bank = q.toText(10);
    r.payableAt = q.toText(11);
    r.billAmount = realOf(q.value(12));
    r.discount = realOf(q.value(13));
    r.expenses = realOf(q.value(14));
    r.netAmount = realOf(q.value(15));
    return r;
}

QByteArray receiptRevision(Database& db, qint64 rcptVrNo) {
    // An empty digest for a missing receipt differs from any digest the screen kept, so editing a
    // receipt deleted elsewhere is refused.
    if (!receiptStored(db, rcptVrNo)) return {};
    return rowsDigest(db, QStringLiteral("SELECT * FROM Receipts WHERE RcptVrNo = ?"), {rcptVrNo});
}

bool receiptStored(Database& db, qint64 rcptVrNo) {
    return db.scalar(QStringLiteral("SELECT 1 FROM Receipts WHERE RcptVrNo = ?"), {rcptVrNo}).isValid();
}

std::optional<qint64> firstReceiptNo(Database& db) {
    return scalarNo(db, QStringLiteral("SELECT MIN(RcptVrNo) FROM Receipts"));
}
std::optional<qint64> lastReceiptNo(Database& db) {
    return scalarNo(db, QStringLiteral("SELECT MAX(RcptVrNo) FROM Receipts"));
}
// Steps to the nearest stored number and skips gaps. With receipts 3, 5 and 9, receiptNoBefore(5)
// is 3 and receiptNoAfter(9) is nullopt.
std::optional<qint64> receiptNoBefore(Database& db, qint64 rcptVrNo) {
    return scalarNo(db, QStringLiteral("SELECT MAX(RcptVrNo) FROM Receipts WHERE RcptVrNo < ?"), {rcptVrNo});
}
std::optional<qint64> receiptNoAfter(Database& db, qint64 rcptVrNo) {
    return scalarNo(db, QStringLiteral("SELECT MIN(RcptVrNo) FROM Receipts WHERE RcptVrNo > ?"), {rcptVrNo});
}

QList<ReceiptAccount> receiptAccounts(Database& db, int group) {
    QList<ReceiptAccount> list;
    // The join keeps only heads that belong to the given group, and lists them by HeadCode.
    Statement q = db.query(QStringLiteral("SELECT h.HeadName, h.HeadCode FROM AccountGps g INNER JOIN AccountHeads h "
                                          "ON g.GpCode = h.GpCode WHERE g.GpCode = ? ORDER BY h.HeadCode"),
                           {group});
    while (q.next()) list << ReceiptAccount{q.toText(0), q.toInt64(1)};
    return list;
}

}  // namespace bahi
