#include "registers/daybook.h"

#include "common/lookups.h"
#include "ledgers/textlines.h"
#include "platform/dates.h"
#include "platform/db.h"
#include "print/reportdata.h"
#include "registers/registertext.h"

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
    return caption.leftJustified(42, u' ') + moneyField(debit, 15) + u' ' + moneyField(-credit, 15);
}

}  // namespace

QList<DayBookRow> selectDayBookRows(Database& db, const QDate& from, const QDate& to) {
    Statement q = db.query(QStringLiteral("SELECT l.Amount, l.VrType, l.VrNo, l.VrDate, h.HeadName, l.Particulars "
                                          "FROM Ledger l INNER JOIN AccountHeads h ON l.HeadCode = h.HeadCode "
                                          "WHERE l.VrDate >= ? AND l.VrDate <= ? AND COALESCE(l.VrType, 0) <> 1 "
                                          "ORDER BY l.VrDate, l.VrType, l.VrNo, l.rowid"),
                           {isoText(from), isoText(to)});
    QList<DayBookRow> rows;
    while (q.next()) {
        DayBookRow row;
        const Money amount = toMoney(q.toDouble(0));
        row.bookCode = GetBookPrefix(q.toInt(1));
        row.vrNo = q.toInt64(2);
        row.date = q.toDate(3);
        row.partyName = QString(q.toText(4) + u',' + q.toText(5)).remove(u'\'');
        if (amount > 0)
            row.debit = amount;
        else
            row.credit = amount;
        rows.append(row);
    }
    return rows;
}

void fillTmpDayBook(Database& db, const QList<DayBookRow>& rows) {
    refillWorkTable(db, kTable, [&](Database& work) {
        Statement insert = work.prepare(
            QStringLiteral("INSERT INTO TmpDayBook (mVrnoType, mVrno, mVrdt, mPartyName, mDrAmount, mCrAmount) "
                           "VALUES (?, ?, ?, ?, ?, ?)"));
        for (const DayBookRow& row : rows) {
            insert.reset();
            insert.bindAll({row.bookCode, row.vrNo, isoText(row.date), row.partyName, fromMoney(row.debit),
                            fromMoney(row.credit)});
            insert.exec();
        }
    });
}

QList<DayBookRow> readTmpDayBook(Database& db) {
    Statement q = db.query(QStringLiteral("SELECT mVrnoType, mVrno, mVrdt, mPartyName, mDrAmount, mCrAmount "
                                          "FROM TmpDayBook ORDER BY rowid"));
    QList<DayBookRow> rows;
    while (q.next())
        rows.append({q.toText(0), q.toInt64(1), q.toDate(2), q.toText(3), toMoney(q.toDouble(4)),
                     toMoney(q.toDouble(5))});
    return rows;
}

QStringList dayBookTextLines(const QString& companyName, const QDate& from, const QDate& to,
                             const QList<DayBookRow>& rows) {
    textprint::TextLines out;
    writeHeader(out, companyName, from, to);
    out.write(pageNoLine(1));
    out.end();
    out.end();
    out.write(textprint::rule(79));
    out.end();
    if (rows.isEmpty()) return out.take();

    int counter = 0;
    int page = 1;
    QDate previous;
    bool hasPrevious = false;
    Money dayDebit = 0, dayCredit = 0, debit = 0, credit = 0;
    for (const DayBookRow& row : rows) {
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
        out.write(u' ' + PadRight(row.bookCode, 2, QStringLiteral(" ")) + QStringLiteral("  ") +
                  PadRight(row.date.isValid() ? dmyText(row.date) : QString(), 10, QStringLiteral(" ")) +
                  QChar(kCondensedOn) + u' ' + PadRight(row.partyName, 50, QStringLiteral(" ")) +
                  QChar(kCondensedOff) + u' ' + moneyField(row.debit, 15) + u' ' + moneyField(-row.credit, 15));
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
    }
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
    return out.take();
}

}  // namespace bahi
