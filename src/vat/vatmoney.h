#pragma once
// Money of the VAT returns, kept exact: amounts are whole ten-thousandths (qint64), summed in
// SQL as integers and added in C++ as integers, never as binary fractions.

#include <QString>
#include <QtGlobal>

namespace bahi {

using Money = qint64;  // ten-thousandths of a rupee
inline constexpr Money kMoneyUnit = 10000;

// The SQL sum of a money column as whole ten-thousandths; Null when no row has a value.
// Every money sum of the VAT returns is written through this one function.
QString moneySumSql(const QString& column);

// A stored amount as money (the value rounded to the nearest ten-thousandth).
Money toMoney(double value);
double fromMoney(Money value);
// Rounded to whole rupees, a half going to the even neighbour (12.5 -> 12, 13.5 -> 14).
Money roundedToRupees(Money value);
// Whole rupees when `round` is set, else the value as it is.
inline Money maybeRounded(Money value, bool round) { return round ? roundedToRupees(value) : value; }

}  // namespace bahi
