#pragma once
// One-line builders of cash vouchers, journal lines and receipts, saved through the vouchers'
// own save services (so their Ledger rows are posted as the screens post them). Each fails the
// running test when the save is refused, and returns the saved voucher's number (the journal
// line: its Journal.Trno).

#include <QDate>
#include <QString>

namespace bahi::test {

// A cash payment (receipt = false) or receipt of the party through the cash book, numbered next
// on its date.
qint64 addCashVoucher(int party, int cashBook, double amount, bool receipt = false,
                      const QDate& date = QDate(2007, 4, 2), const QString& particulars = QStringLiteral("CASH"));
// One journal line of voucher vrNo on the date; credit = the "Cr." side.
qint64 addJournalLine(int head, double amount, bool credit, qint64 vrNo = 1, const QDate& date = QDate(2007, 4, 3),
                      const QString& particulars = QStringLiteral("JOURNAL"));
// A cash receipt (bank = false, account a head of group 3) or a cheque receipt (account of group 2).
qint64 addReceipt(int party, int account, double amount, bool bank = false, const QDate& date = QDate(2007, 4, 4),
                  int serial = 1);

}  // namespace bahi::test
