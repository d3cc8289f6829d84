/*
 * Exact money arithmetic: amounts become whole ten-thousandths of a rupee in SQL sums and in C++,
 * with rounding to rupees that sends halves to the even neighbour.
 */
#include "vat/vatmoney.h"

#include <cmath>

namespace bahi {

QString moneySumSql(const QString& column) {
    // Each value is rounded to whole ten-thousandths before the sum, so 1.25 adds 12500.
    return QStringLiteral("SUM(CAST(ROUND((%1) * 10000) AS INTEGER))").arg(column);
}

Money toMoney(double value) { return Money(std::llround(value * double(kMoneyUnit))); }

double fromMoney(Money value) { return double(value) / double(kMoneyUnit); }

// Splits off the rupees toward zero and compares the rest with half a rupee: -135000 gives whole
// -13 and rest -5000, and since -13 is odd the result is -140000.
Money roundedToRupees(Money value) {
    const Money whole = value / kMoneyUnit;  // toward zero
    const Money rest = value - whole * kMoneyUnit;
    const Money half = kMoneyUnit / 2;
    Money result = whole;
    if (rest > half || (rest == half && (whole % 2 != 0)))
        result = whole + 1;
    else if (rest < -half || (rest == -half && (whole % 2 != 0)))
        result = whole - 1;
    return result * kMoneyUnit;
}

}  // namespace bahi
