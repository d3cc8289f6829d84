#pragma once
// Money in the books, kept exact: amounts are whole ten-thousandths of a rupee (what a currency
// column holds), summed in SQL as integers and added in C++ as integers, never as a sum of
// binary fractions. Every sum of a money column a report takes is written through moneySumSql.

#include <QString>
#include <QtGlobal>

namespace bahi {

// An amount in ten-thousandths: 1,500.25 is 15002500.
using Money = qint64;

inline constexpr Money kMoneyUnit = 10000;

// The SQL expression of the exact sum of a money column or expression: an integer sum of
// ten-thousandths, 0 over no rows, read back with Statement::toInt64.
// E.g. moneySumSql("Ledger.Amount").
QString moneySumSql(const QString& column);

// A stored amount in ten-thousandths, rounded half away from zero, as the SQL sum rounds it.
Money toMoney(double amount);
// Adds whole ten-thousandths to a sum as the engine's SUM adds whole numbers: a sum that leaves
// 64 bits throws DbError ("integer overflow"), as the engine's does.
void addToSum(Money& sum, Money amount);
double fromMoney(Money amount);
// The amount rounded to whole paise (two decimals), half away from zero: what an amount shown
// with two decimals stands for.
Money toPaise(Money amount);
// Rounded to whole rupees, a half going to the even neighbour (12.5 -> 12, 13.5 -> 14).
Money roundedToRupees(Money amount);
// Whole rupees when `round` is set, else the amount as it is.
inline Money maybeRounded(Money amount, bool round) { return round ? roundedToRupees(amount) : amount; }

}  // namespace bahi
