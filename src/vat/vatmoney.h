#pragma once
// Money of the VAT returns, kept exact: amounts are whole ten-thousandths (Money), summed in SQL
// as integers through moneySumSql and added in C++ as integers, never as binary fractions.
// The VAT returns take Money, toMoney and fromMoney from here only.

#include "registers/money.h"

namespace bahi {

// The exact SQL sum of a money expression, as whole ten-thousandths; Null over no value.
// Every money sum of the VAT returns is written through this one function.
inline QString moneySum(const QString& expression) { return moneySumSql(QStringLiteral("(%1)").arg(expression)); }

// Rounded to whole rupees, a half going to the even neighbour (12.5 -> 12, 13.5 -> 14).
Money roundedToRupees(Money value);
// Whole rupees when `round` is set, else the value as it is.
inline Money maybeRounded(Money value, bool round) { return round ? roundedToRupees(value) : value; }

}  // namespace bahi
