#include "registers/daybook.h"

#include "common/linetext.h"
#include "common/lookups.h"
#include "common/money.h"
#include "platform/dates.h"
#include "platform/db.h"
#include "platform/repeateddate.h"
#include "print/nextrow.h"
#include "print/pagedtext.h"
#include "print/reportdata.h"
#include "print/textreport.h"
#include "print/booktext.h"

namespace bahi {

namespace {

using namespace pagedtext;

const QString kTable = QStringLiteral("TmpDayBook");
// Rows on a page: 40 on page 1; a later page counts from 1, so it holds 39.
constexpr int kPageRows = 40;

// A page's header: the company, the title and the period, made once for every page, then the
// page number.
class DayBookHeader {
public:
    DayBookHeader(const QString& companyName, const QDate& from, const QDate& to)
        : company_(blanks(25) + companyName.toUpper()),
          period_(blanks(12) + QStringLiteral("FROM :") + dmyText(from) + QStringLiteral(" TO :") + dmyText(to)) {}
    void write(PagedText& out) const {
        out.line(company_);
        out.line(blanks(37) + QStringLiteral("DAY BOOK"));
        out.line(period_);
        out.line(blanks(60) + QStringLiteral("PAGE NO.: ") + QString::number(out.page()));
    }

private:
    QString company_;
    QString period_;
};

// A caption of 42 characters, then the debit and the credit (without sign) in 15 each.
void writeTotal(PagedText& out, const QString& caption, Money debit, Money credit) {
    out.line(fieldLeft(caption, 42) + amountRight(debit, 15) + u' ' + amountRight(-credit, 15));
    out.line(dashes(79));
}

// The INSERT ... SELECT that fills TmpDayBook, the first day and the last bound.
QString dayBookFillSql() {
    // The book code of each voucher type, from the program's own table of prefixes.
    QString bookCode = QStringLiteral("CASE CAST(COALESCE(l.VrType, 0) AS INTEGER)");
    for (int type = 0; type < 15; ++type)
        if (const QString prefix = GetBookPrefix(type); !prefix.isEmpty())
            bookCode += QStringLiteral(" WHEN %1 THEN '%2'").arg(type).arg(prefix);
    bookCode += QStringLiteral(" ELSE '' END");
    // The amount as whole ten-thousandths, as the money it stands for.
    const QString money = moneyUnitsSql(QStringLiteral("l.Amount"));
    return QStringLiteral(
               "INSERT INTO TmpDayBook (mVrnoType, mVrno, mVrdt, mPartyName, mDrAmount, mCrAmount) "
               "SELECT %1, COALESCE(l.VrNo, 0), l.VrDate, "
               "REPLACE(COALESCE(h.HeadName, '') || ',' || COALESCE(l.Particulars, ''), '''', ''), "
               "CASE WHEN %2 > 0 THEN %3 ELSE 0.0 END, "
               "CASE WHEN %2 > 0 THEN 0.0 ELSE %3 END "
               "FROM Ledger l INNER JOIN AccountHeads h ON l.HeadCode = h.HeadCode "
               "WHERE l.VrDate >= ? AND l.VrDate <= ? AND COALESCE(l.VrType, 0) <> 1 "
               "ORDER BY l.VrDate, l.VrType, l.VrNo, l.rowid")
        .arg(bookCode, money, amountOfUnitsSql(money));
}

}  // namespace

void fillTmpDayBook(Database& db, const QDate& from, const QDate& to) {
    static const QString fill = dayBookFillSql();
    refillWorkTable(db, kTable, fill, {isoText(from), isoText(to)});
}

namespace {

// TmpDayBook's rows in the order written, one at a time; a date is read once for the rows of
// its day.
class DayBookReader {
public:
    explicit DayBookReader(Database& db)
        : q_(db.query(QStringLiteral("SELECT mVrnoType, mVrno, mVrdt, mPartyName, mDrAmount, mCrAmount "
                                     "FROM TmpDayBook ORDER BY rowid"))) {}
    bool next(DayBookRow& row) {
        if (!q_.next()) return false;
        row = {q_.toText(0), q_.toInt64(1),           day_.read(q_, 2),
               q_.toText(3), toMoney(q_.toDouble(4)), toMoney(q_.toDouble(5))};
        return true;
    }

private:
    Statement q_;
    RepeatedDate day_;
};

// The header of page 1, the rows with each day's total, and the grand total. A full page
// closes with a rule and five empty lines; the next opens with the header and an empty line.
DayBookTotals writeDayBook(PagedText& out, const QString& companyName, const QDate& from, const QDate& to,
                           const NextRow<DayBookRow>& next) {
    const DayBookHeader header(companyName, from, to);
    out.setPaging(
        {.linesPerPage = kPageRows, .restartAt = 1, .foot = ruleFoot(dashes(79), 5), .heading = [&](PagedText& t) {
             header.write(t);
         }});
    header.write(out);
    out.end();
    out.line(dashes(79));
    DayBookTotals totals;
    DayBookRow row;
    if (!next(row)) return totals;

    QDate previous;
    Money dayDebit = 0, dayCredit = 0;
    QDate textDate;
    char dateColumn[10];  // the row's date as printed, made once for the rows of a day
    bool dated = false;
    // The row's line as the file's bytes, in one room kept from row to row, wide enough for the
    // widest amounts.
    char line[1 + 2 + 2 + 10 + 2 + 50 + 2 + kAmountTextMax + 1 + kAmountTextMax];
    do {
        ++totals.rows;
        const QDate date = row.date.isValid() ? row.date : QDate::currentDate();
        if (previous.isValid() && date != previous) {
            out.line(dashes(79));
            writeTotal(out, QStringLiteral("Days Total"), dayDebit, dayCredit);
            out.end();
            dayDebit = dayCredit = 0;
        }
        previous = date;
        if (row.date != textDate || !dated) {
            textDate = row.date;
            putDateLeft(dateColumn, row.date, 10);
            dated = true;
        }
        char* at = line;
        *at++ = ' ';
        at = putEncodedLeft(at, row.bookCode, 2);
        at = putText(at, "  ", 2);
        at = putText(at, dateColumn, 10);
        *at++ = kCondensedOn;
        *at++ = ' ';
        at = putEncodedLeft(at, row.partyName, 50);
        *at++ = kCondensedOff;
        *at++ = ' ';
        at = putAmountRight(at, row.debit, 15);
        *at++ = ' ';
        at = putAmountRight(at, -row.credit, 15);
        out.writeEncoded(QByteArrayView(line, at - line));
        dayDebit += row.debit;
        totals.debit += row.debit;
        dayCredit += row.credit;
        totals.credit += row.credit;
        out.count();
        out.breakPageIfFull();
        out.end();
    } while (next(row));
    out.end();
    out.line(dashes(79));
    writeTotal(out, QStringLiteral("Days Total"), dayDebit, dayCredit);
    writeTotal(out, QStringLiteral("Total:"), totals.debit, totals.credit);
    out.emptyLines(5);
    return totals;
}

}  // namespace

QList<DayBookRow> readTmpDayBook(Database& db) {
    DayBookReader reader(db);
    QList<DayBookRow> rows;
    for (DayBookRow row; reader.next(row);) rows.append(row);
    return rows;
}

QStringList dayBookTextLines(const QString& companyName, const QDate& from, const QDate& to,
                             const QList<DayBookRow>& rows) {
    PagedText out;
    writeDayBook(out, companyName, from, to, listRows(rows));
    return bookTextOf(out).lines;
}

DayBookTotals writeDayBookText(PagedText& out, Database& db, const QString& companyName, const QDate& from,
                               const QDate& to) {
    DayBookReader reader(db);
    return writeDayBook(out, companyName, from, to, [&](DayBookRow& row) { return reader.next(row); });
}

DayBookTotals writeDayBookText(Database& db, const QString& companyName, const QDate& from, const QDate& to,
                               const std::function<void(const QString&)>& sink) {
    PagedText out;
    const DayBookTotals totals = writeDayBookText(out, db, companyName, from, to);
    // Each line handed over in one reused string.
    const QString& text = out.text();
    QString line;
    for (qsizetype at = 0; at < text.size();) {
        qsizetype end = text.indexOf(QLatin1String("\r\n"), at);
        if (end < 0) end = text.size();
        line.clear();
        line += QStringView(text).sliced(at, end - at);
        sink(line);
        at = end + 2;
    }
    return totals;
}

}  // namespace bahi
