#pragma once
// The daily cash book of one cash book (a head of group 1) for a period: the opening balance,
// then every Ledger row of the book (its own group and head) in date order, each with its
// contra party, the amount under Debit or Credit and the running balance. A build is kept in
// the work table cashreport (private to the connection), which the two prints read: the
// formatted cashbook.rpt and the day-wise text cash book ledger.txt.

#include "common/money.h"
#include "platform/reportfill.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace bahi {

class Database;
class PagedText;
class Statement;

// A head offered as a book: its codes and name.
struct BookHead {
    qint64 gpCode = 0;
    qint64 headCode = 0;
    QString name;
};
// The heads of the group in the order the table holds them.
QList<BookHead> bookHeads(Database& db, qint64 gpCode);

// The book's balance before the start: the head's OpnBalance rounded half to even to two
// places (0 without the head) plus every row of the book (its group and head) dated before it.
Money bookOpening(Database& db, qint64 gpCode, qint64 headCode, const QDate& start);

struct CashBookLine {
    qint64 vrNo = 0;
    QDate date;
    QString particulars;
    Money amount = 0;  // to whole paise, as shown; above 0 a receipt (debit)
    qint64 gpCode = 0;
    qint64 headCode = 0;
    int vrType = 0;
    std::optional<int> bookType;
    QString party;    // the contra party, upper case with its station; empty when not found
    Money balance = 0;  // running, after this line
};

}  // namespace bahi
// Lists of rows grow by moving their bytes (every member is relocatable).
Q_DECLARE_TYPEINFO(bahi::CashBookLine, Q_RELOCATABLE_TYPE);
namespace bahi {

struct CashBookBuild {
    Money opening = 0;
    QList<CashBookLine> lines;
    Money debits = 0;   // the period's receipts, the opening not included
    Money credits = 0;  // the period's payments, as a positive amount
    Money closing() const { return lines.isEmpty() ? opening : lines.constLast().balance; }
};

// The rows of the book in the period (both ends included), each row once, by date and then
// as posted; the contra party of a cash voucher (VrType 1) is found by number, date and cash
// book, of a purchase (4) by number, of a sale (5) by number and sale type, of a receipt (13)
// by number; other types have none.
CashBookBuild buildCashBook(Database& db, qint64 gpCode, qint64 headCode, const QDate& from, const QDate& to);

// What a cash book written into cashreport comes to.
struct CashBookTotals {
    Money opening = 0;
    Money closing = 0;
    Money debits = 0;  // as CashBookBuild's
    Money credits = 0;
    qint64 lines = 0;
    std::optional<int> lastBookType;  // the sale type of the last line
    qint64 openingRow = 0;            // the rowid of cashreport's opening row
};
// cashreport emptied and filled with the book as fillCashReport(buildCashBook(...)) fills it,
// each row written as it is read, so that no more than one line is held.
CashBookTotals fillCashBook(Database& db, qint64 gpCode, qint64 headCode, const QDate& from, const QDate& to);

// ---- the grid (10 columns; the opening line, then a line per row) ----------------------------
inline constexpr int kCashBookColumns = 10;
QStringList cashOpeningCells(Money opening);  // "Opening Balance", |B| and " Dr" or " Cr"
QStringList cashLineCells(const CashBookLine& line);
// The amount in the grid's pattern: two decimals, no grouping.
QString cashAmountText(Money amount);
// The running balance: "       Nil" at 0, else |R| grouped with " Dr" or " Cr".
QString cashBalanceText(Money balance);

// ---- cashreport ------------------------------------------------------------------------------
struct CashReportRow {
    QDate date;  // none on the opening row
    QString vrNo;
    QString accHead;
    QString particulars;
    QString dr;  // a single blank: no amount
    QString cr;
    QString balance;
};
// cashreport emptied and filled with the opening row ("Opening", the balance as a number under
// dr above 0, else minus it under cr) and a row per line, as the grid shows it.
void fillCashReport(Database& db, const CashBookBuild& build);
// The rows by date and number, the opening row first.
QList<CashReportRow> readCashReport(Database& db);

// A query of cashreport's rows one window at a time in the order written (the rows after the
// bound rowid, as many as the second value binds), and the grid's cells of one of its rows (as
// cashLineCells gives them) for the book of those codes.
QString cashReportWindowSql();
QStringList cashReportCells(const Statement& row, qint64 gpCode, qint64 headCode);

// The "Print" totals of cashreport: every dr and every cr, the opening row included; none
// when the table is empty.
struct CashPrintTotals {
    Money receipts = 0;
    Money payments = 0;
};
std::optional<CashPrintTotals> cashPrintTotals(const QList<CashReportRow>& rows);
// The same, reading cashreport row by row.
std::optional<CashPrintTotals> cashPrintTotals(Database& db);

// The formulas of cashbook.rpt, in order: frdt, todt, opbal, bname, totcr, totdb, compname.
ReportFormulas cashBookFormulas(const QDate& from, const QDate& to, const QString& openingCell,
                                const QString& bookName, const CashPrintTotals& totals, const QString& companyName);
inline constexpr const char* kCashBookTemplate = "cashbook.rpt";

// The lines of the day-wise text cash book (ledger.txt) from cashreport: page headings, each
// day opened with its cash in hand and closed with it, a new page after 30 counted lines, the
// final cash in hand, the sub total and the total of the cash in hand carried.
QStringList cashBookTextLines(const QString& companyName, const QDate& from, const QDate& to,
                              const QList<CashReportRow>& rows);
inline constexpr const char* kCashBookTextFile = "ledger.txt";
// The same text written into `out` from cashreport read row by row, so that a writer with a
// page sink holds no more than the page under way.
void writeCashBookText(PagedText& out, Database& db, const QString& companyName, const QDate& from, const QDate& to);
// The same lines handed to the sink one by one.
void writeCashBookText(Database& db, const QString& companyName, const QDate& from, const QDate& to,
                       const std::function<void(const QString&)>& sink);

}  // namespace bahi

// Lists of these grow by moving their bytes (every member is relocatable).
Q_DECLARE_TYPEINFO(bahi::CashReportRow, Q_RELOCATABLE_TYPE);
