#pragma once
// Money in the books: amounts are added exactly, as whole ten-thousandths of a rupee (the
// books keep currency to four decimals), never as a sum of binary fractions. Every sum of a
// money column in the registers' SQL is written through bookSumSql, and every running total
// is kept as Money.

#include <QString>
#include <QtGlobal>

namespace bahi {

// An amount in ten-thousandths: 1,500.25 is 15002500.
using Money = qint64;

inline constexpr Money kBookMoneyUnit = 10000;

// The SQL expression of the exact sum of a money column: an integer sum of ten-thousandths,
// read back with Statement::toInt64 (0 when Null). E.g. bookSumSql("Ledger.Amount").
QString bookSumSql(const QString& column);

// A stored amount in ten-thousandths, rounded half away from zero, as the SQL sum rounds it.
Money toBookMoney(double amount);
double fromBookMoney(Money amount);
// The amount rounded to whole paise (two decimals), half away from zero: what an amount shown
// with two decimals stands for.
Money toPaise(Money amount);

}  // namespace bahi
