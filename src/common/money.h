#pragma once
// Money in the books, kept exact: amounts are whole ten-thousandths of a rupee (what a currency
// column holds), summed in SQL as integers and added in C++ as integers, never as a sum of
// binary fractions. Every sum of a money column a report takes is written through moneySumSql,
// and every sum a report adds up itself goes through addToSum.
//
// The one module of money's roundings, each named for its tie rule:
//   toMoney         a stored amount as the exact sum takes it: half away from zero, as the
//                   engine's ROUND takes each value of the sum (the books store at most four
//                   places, so a tie never arises in them);
//   currencyValue   a value kept as a currency value: half to even at four places;
//   toPaise         an amount written with two decimals: half away from zero;
//   evenPaise       an amount rounded to two decimals in a calculation: half to even;
//   roundedToRupees whole rupees: half to even.
// The two that read a double take the same short road first (fourPlaceUnits) and otherwise the
// decimal type's; the others work on whole ten-thousandths.

#include <QString>
#include <QtGlobal>

namespace bahi {

// An amount in ten-thousandths: 1,500.25 is 15002500.
using Money = qint64;

inline constexpr Money kMoneyUnit = 10000;

// The SQL expression of the exact sum of a money column or expression: each value taken as its
// whole count of ten-thousandths (moneyUnitsSql) and those added as integers, 0 over no rows,
// read back with Statement::toInt64. A sum that leaves 64 bits fails with the engine's "integer
// overflow". E.g. moneySumSql("Ledger.Amount"). Every sum of money or of a quantity the
// program takes in SQL goes this one road.
QString moneySumSql(const QString& column);
// The SQL expression of one stored value (a column or expression) as its whole count of
// ten-thousandths, half away from zero (Null stays Null), as moneySumSql takes each value: the
// one conversion of a stored figure to whole units that SQL is written with.
QString moneyUnitsSql(const QString& value);
// The SQL expression of whole ten-thousandths (a moneySumSql sum, a balance worked in units) as
// the amount they stand for, for a column that stores amounts: the one way back from units.
QString amountOfUnitsSql(const QString& units);

// A stored amount in ten-thousandths, rounded half away from zero, as the SQL sum rounds it.
Money toMoney(double amount);
// Adds whole ten-thousandths to a sum as the engine's SUM adds whole numbers: a sum that leaves
// 64 bits throws DbError ("integer overflow"), as the engine's does.
void addToSum(Money& sum, Money amount);
// a - b, throwing DbError as addToSum does when it leaves 64 bits.
Money moneyDifference(Money a, Money b);
// The double nearest the amount: what a column stores.
double fromMoney(Money amount);
// The value held as a currency value, to four places, a tie going to the even neighbour on the
// decimal value (1.00005 -> 1.0, 1.00015 -> 1.0002), never -0.
double currencyValue(double value);
// The amount rounded to whole paise (two decimals), half away from zero: what an amount shown
// with two decimals stands for.
Money toPaise(Money amount);
// The amount rounded to whole paise, half to the even paisa (0.125 -> 0.12, 0.375 -> 0.38):
// an amount rounded to two decimals in a calculation.
Money evenPaise(Money amount);
// Rounded to whole rupees, a half going to the even neighbour (12.5 -> 12, 13.5 -> 14).
Money roundedToRupees(Money amount);
// Whole rupees when `round` is set, else the amount as it is.
inline Money maybeRounded(Money amount, bool round) { return round ? roundedToRupees(amount) : amount; }

}  // namespace bahi
