/*
 * Converts amounts between stored doubles and exact ten-thousandth integers, and rounds them to
 * paise.
 */
#include "registers/money.h"

#include <cmath>

namespace bahi {

QString bookSumSql(const QString& column) {
    return QStringLiteral("COALESCE(SUM(CAST(ROUND(%1 * 10000) AS INTEGER)), 0)").arg(column);
}

Money toBookMoney(double amount) { return Money(std::llround(amount * double(kBookMoneyUnit))); }

double fromBookMoney(Money amount) { return double(amount) / double(kBookMoneyUnit); }

Money toPaise(Money amount) {
    constexpr Money step = kBookMoneyUnit / 100;
    const Money half = step / 2;
    // Integer division truncates, so adding half first rounds halves away from zero: 12350 gives
    // 12400, and -12350 gives -12400.
    const Money whole = (amount >= 0 ? amount + half : amount - half) / step;
    return whole * step;
}

}  // namespace bahi
