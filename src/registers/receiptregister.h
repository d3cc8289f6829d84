#pragma once
// The receipt register: the receipts of a period with their party, station and market area,
// their number and total, and the text print ledger.txt with a running total under each page.

#include "common/money.h"
#include "print/booktext.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace bahi {

class Database;
class PagedText;

struct ReceiptRegisterRow {
    QStringList cells;  // RcptVrNo, RcptDate, RcptNo, TYPE, HeadName, stationname, BazaarName, Amount,
                        // NetAmount, ChqDDNo, ChqDDDate, PayableAt, as the grid shows them
    QString vrNo, date, receiptNo, party, station, bazaar, narration;  // "0" where missing
    Money amount = 0;
    Money netAmount = 0;
};

// The receipts of the period (both ends included) whose party head exists, by voucher number.
QList<ReceiptRegisterRow> receiptRegisterRows(Database& db, const QDate& from, const QDate& to);
// The grid's column heads: the query's column names.
QStringList receiptRegisterColumns();
Money receiptRegisterTotal(const QList<ReceiptRegisterRow>& rows);

// ledger.txt: the page heading, three lines per receipt, 16 receipts on the first page and 15
// on each later one, each page closed with the running total, and the closing total.
QStringList receiptRegisterText(const QString& companyName, const QDate& from, const QDate& to,
                                const QList<ReceiptRegisterRow>& rows);
// The same text written into `out` from the receipts read one at a time, so that a writer
// with a page sink holds no more than the page under way.
void writeReceiptRegisterText(PagedText& out, Database& db, const QString& companyName, const QDate& from,
                              const QDate& to);
inline constexpr const char* kReceiptRegisterFile = "ledger.txt";

}  // namespace bahi
