#pragma once
// The day book: every Ledger row of a period except the cash vouchers', one line per row, day
// by day, with its book code, date, head and particulars, and the amount under Debit or
// Credit; a total under each day and a grand total. The rows go through the work table
// TmpDayBook (private to the connection) and are printed as ledger.txt.
//
//   fillTmpDayBook(db, from, to);
//   writeDayBookText(out, db, CompanyName, from, to);  // out: a PagedText, its pages to the file

#include "common/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace bahi {

class Database;
class PagedText;

struct DayBookRow {
    QString bookCode;   // GetBookPrefix of the voucher type
    qint64 vrNo = 0;
    QDate date;
    QString partyName;  // head name, a comma, the particulars; apostrophes removed
    Money debit = 0;    // the amount when above 0
    Money credit = 0;   // the amount when 0 or below, kept negative
};

// TmpDayBook emptied and filled, in the engine, with the Ledger rows of the period (both ends
// included) of every voucher type but 1 whose head exists, by date, voucher type and number,
// each row once (two identical rows of one voucher are two lines).
void fillTmpDayBook(Database& db, const QDate& from, const QDate& to);
// The rows of TmpDayBook in the order they were written.
QList<DayBookRow> readTmpDayBook(Database& db);

// The lines of ledger.txt (without line ends): the page 1 header, the rows with a total under
// each day, 40 rows on the first page and 39 on each later one, and the grand total. With no
// rows, the page 1 header alone.
QStringList dayBookTextLines(const QString& companyName, const QDate& from, const QDate& to,
                             const QList<DayBookRow>& rows);
inline constexpr const char* kDayBookTextFile = "ledger.txt";

// What a written day book comes to: its rows, its debits and its credits (kept negative).
struct DayBookTotals {
    qint64 rows = 0;
    Money debit = 0;
    Money credit = 0;
};
// The same text written into `out` from TmpDayBook read row by row, so that a writer with a
// page sink holds no more than the page under way.
DayBookTotals writeDayBookText(PagedText& out, Database& db, const QString& companyName, const QDate& from,
                               const QDate& to);
// The same lines handed to the sink one by one.
DayBookTotals writeDayBookText(Database& db, const QString& companyName, const QDate& from, const QDate& to,
                               const std::function<void(const QString&)>& sink);

}  // namespace bahi

// Lists of these grow by moving their bytes (every member is relocatable).
Q_DECLARE_TYPEINFO(bahi::DayBookRow, Q_RELOCATABLE_TYPE);
