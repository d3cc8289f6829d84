#include "common/money.h"

#include "platform/db.h"

#include <cmath>

namespace bahi {

QString moneySumSql(const QString& column) {
    // The db layer's exact sum, read back as the whole count of ten-thousandths it added up.
    return QStringLiteral("COALESCE(CAST(ROUND(%1 * 10000) AS INTEGER), 0)").arg(exactSum(column));
}

Money toMoney(double amount) { return Money(std::llround(amount * double(kMoneyUnit))); }

double fromMoney(Money amount) { return double(amount) / double(kMoneyUnit); }

Money toPaise(Money amount) {
    constexpr Money step = kMoneyUnit / 100;
    const Money half = step / 2;
    const Money whole = (amount >= 0 ? amount + half : amount - half) / step;
    return whole * step;
}

Money roundedToRupees(Money amount) {
    const Money whole = amount / kMoneyUnit;  // toward zero
    const Money rest = amount - whole * kMoneyUnit;
    const Money half = kMoneyUnit / 2;
    Money result = whole;
    if (rest > half || (rest == half && (whole % 2 != 0)))
        result = whole + 1;
    else if (rest < -half || (rest == -half && (whole % 2 != 0)))
        result = whole - 1;
    return result * kMoneyUnit;
}

}  // namespace bahi
