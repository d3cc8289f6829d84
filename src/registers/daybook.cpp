#include "registers/daybook.h"

#include "common/lookups.h"
#include "ledgers/textlines.h"
#include "platform/dates.h"
#include "platform/db.h"
#include "print/pagedtext.h"
#include "print/reportdata.h"
#include "registers/registertext.h"

#include <functional>

namespace bahi {

namespace {

const QString kTable = QStringLiteral("TmpDayBook");
constexpr int kFirstPageRows = 40;

QString headerCompanyLine(const QString& companyName) { return textprint::blanks(25) + companyName.toUpper(); }

// Lines (a) to (c) of a page header.
void writeHeader(textprint::TextLines& out, const QString& companyName, const QDate& from, const QDate& to) {
    out.write(headerCompanyLine(companyName));
    out.end();
    out.write(textprint::blanks(37) + QStringLiteral("DAY BOOK"));
    out.end();
    out.write(textprint::blanks(12) + QStringLiteral("FROM :") + dmyText(from) + QStringLiteral(" TO :") + dmyText(to));
    out.end();
}

QString pageNoLine(int page) { return textprint::blanks(60) + QStringLiteral("PAGE NO.: ") + QString::number(page); }

// A caption of 42 characters, then the debit and the credit (without sign) in 15 each.
QString totalLine(const QString& caption, Money debit, Money credit) {
    return pagedtext::fieldLeft(caption, 42) + moneyField(debit, 15) + u' ' + moneyField(-credit, 15);
}

}  // namespace

void fillTmpDayBook(Database& db, const QDate& from, const QDate& to) {
    // The book code of each voucher type, from the program's own table of prefixes.
    QString bookCode = QStringLiteral("CASE CAST(COALESCE(l.VrType, 0) AS INTEGER)");
    for (int type = 0; type < 15; ++type)
        if (const QString prefix = GetBookPrefix(type); !prefix.isEmpty())
            bookCode += QStringLiteral(" WHEN %1 THEN '%2'").arg(type).arg(prefix);
    bookCode += QStringLiteral(" ELSE '' END");
    // The amount as whole ten-thousandths, as the money it stands for.
    const QString money = QStringLiteral("CAST(ROUND(l.Amount * 10000) AS INTEGER)");
    refillWorkTable(db, kTable,
                    QStringLiteral("INSERT INTO TmpDayBook (mVrnoType, mVrno, mVrdt, mPartyName, mDrAmount, mCrAmount) "
                                   "SELECT %1, COALESCE(l.VrNo, 0), l.VrDate, "
                                   "REPLACE(COALESCE(h.HeadName, '') || ',' || COALESCE(l.Particulars, ''), '''', ''), "
                                   "CASE WHEN %2 > 0 THEN %2 / 10000.0 ELSE 0.0 END, "
                                   "CASE WHEN %2 > 0 THEN 0.0 ELSE %2 / 10000.0 END "
                                   "FROM Ledger l INNER JOIN AccountHeads h ON l.HeadCode = h.HeadCode "
                                   "WHERE l.VrDate >= ? AND l.VrDate <= ? AND COALESCE(l.VrType, 0) <> 1 "
                                   "ORDER BY l.VrDate, l.VrType, l.VrNo, l.rowid")
                        .arg(bookCode, money),
                    {isoText(from), isoText(to)});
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
        if (const QString text = q_.toText(2); text != dateText_ || text.isNull() != dateText_.isNull()) {
            dateText_ = text;
            date_ = q_.toDate(2);
        }
        row = {q_.toText(0), q_.toInt64(1), date_, q_.toText(3), toMoney(q_.toDouble(4)), toMoney(q_.toDouble(5))};
        return true;
    }

private:
    Statement q_;
    QString dateText_;
    QDate date_;
};

using NextRow = std::function<bool(DayBookRow&)>;
DayBookTotals writeDayBook(textprint::TextLines& out, const QString& companyName, const QDate& from, const QDate& to,
                           const NextRow& next);

}  // namespace

QList<DayBookRow> readTmpDayBook(Database& db) { return textprint::readAll<DayBookRow>(DayBookReader(db)); }

QStringList dayBookTextLines(const QString& companyName, const QDate& from, const QDate& to,
                             const QList<DayBookRow>& rows) {
    textprint::TextLines out;
    writeDayBook(out, companyName, from, to, textprint::rowsOf(rows));
    return out.take();
}

DayBookTotals writeDayBookText(Database& db, const QString& companyName, const QDate& from, const QDate& to,
                               const std::function<void(const QString&)>& sink) {
    textprint::TextLines out(sink);
    DayBookReader reader(db);
    const DayBookTotals totals =
        writeDayBook(out, companyName, from, to, [&](DayBookRow& row) { return reader.next(row); });
    out.finish();
    return totals;
}

namespace {

DayBookTotals writeDayBook(textprint::TextLines& out, const QString& companyName, const QDate& from, const QDate& to,
                           const NextRow& next) {
    writeHeader(out, companyName, from, to);
    out.write(pageNoLine(1));
    out.end();
    out.end();
    out.write(textprint::rule(79));
    out.end();
    DayBookTotals totals;
    DayBookRow row;
    if (!next(row)) return totals;

    int counter = 0;
    int page = 1;
    QDate previous;
    bool hasPrevious = false;
    Money dayDebit = 0, dayCredit = 0, debit = 0, credit = 0;
    QDate textDate;
    QString dateText;  // the row's date as printed, made once for the rows of a day
    do {
        ++totals.rows;
        ++counter;
        const QDate date = row.date.isValid() ? row.date : QDate::currentDate();
        if (hasPrevious && date != previous) {
            out.write(textprint::rule(79));
            out.end();
            out.write(totalLine(QStringLiteral("Days Total"), dayDebit, dayCredit));
            out.end();
            out.write(textprint::rule(79));
            out.end();
            out.end();
            dayDebit = dayCredit = 0;
        }
        previous = date;
        hasPrevious = true;
        if (row.date != textDate || dateText.isNull()) {
            textDate = row.date;
            dateText = row.date.isValid() ? dmyText(row.date) : QStringLiteral("");
        }
        QString& line = out.openLine();
        line.reserve(line.size() + 112);
        line += u' ';
        textprint::appendPadRight(line, row.bookCode, 2);
        line += QLatin1String("  ");
        textprint::appendPadRight(line, dateText, 10);
        line += QChar(kCondensedOn);
        line += u' ';
        textprint::appendPadRight(line, row.partyName, 50);
        line += QChar(kCondensedOff);
        line += u' ';
        appendMoneyField(line, row.debit, 15);
        line += u' ';
        appendMoneyField(line, -row.credit, 15);
        dayDebit += row.debit;
        debit += row.debit;
        dayCredit += row.credit;
        credit += row.credit;
        if (counter == kFirstPageRows) {
            out.end();
            out.write(textprint::rule(79));
            out.end();
            for (int i = 0; i < 5; ++i) out.end();
            writeHeader(out, companyName, from, to);
            ++page;
            out.write(pageNoLine(page));
            out.end();
            counter = 1;
        }
        out.end();
    } while (next(row));
    out.end();
    out.write(textprint::rule(79));
    out.end();
    out.write(totalLine(QStringLiteral("Days Total"), dayDebit, dayCredit));
    out.end();
    out.write(textprint::rule(79));
    out.end();
    out.write(totalLine(QStringLiteral("Total:"), debit, credit));
    out.end();
    out.write(textprint::rule(79));
    out.end();
    for (int i = 0; i < 5; ++i) out.end();
    totals.debit = debit;
    totals.credit = credit;
    return totals;
}

}  // namespace

}  // namespace bahi
