/*
 * Builds the cash book summary of one book and period from Ledger, keeps it in a work table and
 * reads it back, and turns each day into grid cells and the report's formulas. The days from
 * buildCashSummary go into fillCashBookSummary, and readCashBookSummary returns them in the order
 * they were inserted.
 */
#include "registers/cashsummary.h"

#include "platform/dates.h"
#include "platform/db.h"
#include "print/reportdata.h"
#include "registers/cashbook.h"
#include "print/booktext.h"

namespace bahi {

namespace {

const QString kTable = QStringLiteral("CashBookSummary");

// A balance: the amount with " Dr." above 0, else its absolute value with " Cr.".
QString balanceText(Money balance) {
    // A zero balance is not above 0, so it prints as 0 with " Cr."; a balance of -250 prints as
    // the amount 250 with " Cr.".
    return moneyText(balance > 0 ? balance : -balance) + (balance > 0 ? QStringLiteral(" Dr.") : QStringLiteral(" Cr."));
}

}  // namespace

QList<CashSummaryDay> buildCashSummary(Database& db, qint64 gpCode, qint64 headCode, const QDate& from,
                                       const QDate& to) {
    const Money opening = toPaise(bookOpening(db, gpCode, headCode, from));
    // Gives one row for each date that has Ledger rows, valued at that date's summed Amount; a
    // date whose rows cancel out still gives a line, with neither debit nor credit.
    Statement q = db.query(QStringLiteral("SELECT VrDate, %1 FROM Ledger "
                                          "WHERE GpCode = ? AND HeadCode = ? AND VrDate >= ? AND VrDate <= ? "
                                          "GROUP BY VrDate ORDER BY VrDate")
                               .arg(moneySumSql(QStringLiteral("Amount"))),
                           {gpCode, headCode, isoText(from), isoText(to)});
    QList<CashSummaryDay> days;
    // The running balance stays unrounded, and only the shown values are rounded to paise, so that
    // rounding does not build up from day to day. For example, an opening of 100 and a day netting
    // +50 give opening 100, debit 50 and balance 150, and the next day opens at 150.
    Money running = opening;
    while (q.next()) {
        CashSummaryDay day;
        day.date = q.toDate(0);
        const Money net = q.toInt64(1);
        day.opening = toPaise(running);
        if (net > 0) day.debit = toPaise(net);
        if (net < 0) day.credit = toPaise(-net);
        running += net;
        day.balance = toPaise(running);
        days.append(day);
    }
    // With no dated rows there is a single line at the start date, whose opening and balance are
    // both the rounded opening.
    if (days.isEmpty()) days.append({from, opening, 0, 0, opening});
    return days;
}

void fillCashBookSummary(Database& db, const QList<CashSummaryDay>& days) {
    refillWorkTable(db, kTable, [&](Database& work) {
        Statement insert = work.prepare(
            QStringLiteral("INSERT INTO CashBookSummary (mdate, opn, debit, credit, balance) VALUES (?, ?, ?, ?, ?)"));
        for (const CashSummaryDay& day : days) {
            // The statement is reset before each rebinding so that the one prepared statement can
            // run again for every day.
            insert.reset();
            insert.bindAll({isoText(day.date), fromMoney(day.opening), fromMoney(day.debit), fromMoney(day.credit),
                            fromMoney(day.balance)});
            insert.exec();
        }
    });
}

QList<CashSummaryDay> readCashBookSummary(Database& db) {
    Statement q = db.query(QStringLiteral("SELECT mdate, opn, debit, credit, balance FROM CashBookSummary ORDER BY rowid"));
    QList<CashSummaryDay> days;
    while (q.next())
        days.append({q.toDate(0), toMoney(q.toDouble(1)), toMoney(q.toDouble(2)), toMoney(q.toDouble(3)),
                     toMoney(q.toDouble(4))});
    return days;
}

QStringList cashSummaryCells(const CashSummaryDay& day) {
    QStringList cells(10);
    cells[1] = formatDate(day.date, QStringLiteral("MM/dd/yyyy"));
    cells[2] = balanceText(day.opening);
    cells[3] = moneyText(day.debit);
    cells[4] = moneyText(day.credit);
    cells[5] = balanceText(day.balance);
    return cells;
}

ReportFormulas cashSummaryFormulas(const QDate& from, const QDate& to, const QString& companyName) {
    return {{QStringLiteral("frdt"), dmyText(from)},
            {QStringLiteral("todt"), dmyText(to)},
            {QStringLiteral("compname"), companyName}};
}

}  // namespace bahi
