/*
 * Fills the vouchers' entry records as their screens would, with amounts given as plain number
 * text, and saves them on DataDb through saveCashVoucher, saveJournalLine and saveReceipt. A
 * non-empty refusal message fails the running test, and the key from the save's result is returned
 * either way.
 */
#include "support/voucherbuilders.h"

#include "common/runstate.h"
#include "platform/numbers.h"
#include "vouchers/cashvouchers.h"
#include "vouchers/journal.h"
#include "vouchers/receipts.h"

#include <QTest>

namespace bahi::test {

namespace {

void mustSave(const QString& what, const QString& message) {
    // QTest::qFail records the failure without leaving the caller, so the builder still returns
    // r.key after a refusal.
    if (!message.isEmpty()) QTest::qFail(qPrintable(what + QStringLiteral(" refused: ") + message), __FILE__, __LINE__);
}

}  // namespace

qint64 addCashVoucher(int party, int cashBook, double amount, bool receipt, const QDate& date,
                      const QString& particulars) {
    CashVoucherEntry e;
    // The voucher number is asked for the voucher's own date before the save.
    e.vrNo = nextCashVoucherNo(*DataDb, date);
    e.date = date;
    e.cashBook = cashBook;
    e.headCode = party;
    e.amountText = plainNumber(amount);
    e.amountType = receipt ? kCashReceipt : kCashPayment;
    e.particulars = particulars;
    const auto r = saveCashVoucher(*DataDb, e, true);
    mustSave(QStringLiteral("cash voucher"), r.message);
    return r.key;
}

qint64 addJournalLine(int head, double amount, bool credit, qint64 vrNo, const QDate& date,
                      const QString& particulars) {
    JournalLineEntry e;
    e.date = date;
    // The voucher number goes in as text, the way a screen field would hold it.
    e.vrNoText = QString::number(vrNo);
    e.headCode = head;
    e.amountText = plainNumber(amount);
    e.side = credit ? kJournalCredit : kJournalDebit;
    e.particulars = particulars;
    const auto r = saveJournalLine(*DataDb, e);
    mustSave(QStringLiteral("journal line"), r.message);
    return r.key;
}

qint64 addReceipt(int party, int account, double amount, bool bank, const QDate& date, int serial) {
    ReceiptEntry e;
    // The receipt's voucher number comes from makeNewRcptNo; serial only fills the receipt-number
    // text.
    e.rcptVrNo = makeNewRcptNo(*DataDb);
    e.date = date;
    e.rcptNoText = QString::number(serial);
    e.type = bank ? kReceiptBank : kReceiptCash;
    e.party = party;
    e.account = account;
    e.amountText = plainNumber(amount);
    e.narration = QStringLiteral("CASH PAYMENT RECIEVED.");
    // Cheque receipts get fixed cheque number, cheque date, bank and payable-at texts.
    if (bank) {
        e.chqDDNo = QStringLiteral("123456");
        e.chqDDDate = QStringLiteral("04/04/2007");
        e.bank = QStringLiteral("FIRST TRADERS BANK");
        e.payableAt = QStringLiteral("LOCAL");
    }
    // The receipt is saved for the financial year that finIdYear gives.
    const auto r = saveReceipt(*DataDb, e, true, finIdYear());
    mustSave(QStringLiteral("receipt"), r.message);
    return r.key;
}

}  // namespace bahi::test
