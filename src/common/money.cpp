#include "common/money.h"

#include "platform/checkednumbers.h"
#include "platform/db.h"

#include <cmath>
#include <limits>

namespace bahi {

QString moneySumSql(const QString& column) {
    // The db layer's exact sum, read back as the whole count of ten-thousandths it added up.
    return QStringLiteral("COALESCE(CAST(ROUND(%1 * 10000) AS INTEGER), 0)").arg(exactSum(column));
}

void addToSum(Money& sum, Money amount) {
    if (__builtin_add_overflow(sum, amount, &sum)) throw DbError(QStringLiteral("integer overflow"), 1);
}

// Every rounding of money is the decimal type's; a value beyond 64 bits of ten-thousandths (far
// beyond any book) is held at the limit. The common cases take short roads that come to the same
// result without building a decimal; every other value goes the decimal road.
namespace {

constexpr Money kMoneyMax = std::numeric_limits<Money>::max();
constexpr Money kMoneyMin = std::numeric_limits<Money>::min();

Money moneyOf(const Decimal& amount) {
    if (const std::optional<qint64> units = unitsOf(amount, 4, Decimal::Rounding::HalfAwayFromZero)) return *units;
    return amount.sign() < 0 ? kMoneyMin : kMoneyMax;
}

Decimal decimalOfMoney(Money amount) { return decimalOfUnits(amount, 4); }

Money decimalToMoney(double amount) {
    if (const std::optional<Decimal> d = decimalFromDouble(amount)) return moneyOf(*d);
    return std::isnan(amount) ? 0 : amount < 0 ? kMoneyMin : kMoneyMax;
}

// A stored amount of 0.01 and more, below 2^35, in ten-thousandths. The decimal road reads the
// double as its shortest text and rounds that half away from zero. Below 2^35 two doubles are
// closer than 0.00001, so at most one five-place decimal reads back as this double: when the
// half-way point between two counts of ten-thousandths does, it is the shortest text and the
// count goes away from zero; otherwise no half-way point lies between the shortest text and the
// double's exact value, and rounding that exact value (the product and its fma error) agrees.
Money nearMoney(double magnitude) {
    const double product = magnitude * 10000.0;
    const double error = std::fma(magnitude, 10000.0, -product);
    const double whole = std::floor(product);
    const double fraction = product - whole;  // exact: the product is far below 2^52
    const Money units = Money(whole);
    // (2·units + 1) / 20000 divided once is the double nearest the half-way point.
    if (double(2 * units + 1) / 20000.0 == magnitude) return units + 1;
    if (fraction > 0.5 || (fraction == 0.5 && error > 0)) return units + 1;
    return units;
}

// whole × unit, held at the limits of Money.
Money timesUnit(Money whole, Money unit) {
    if (whole > kMoneyMax / unit) return kMoneyMax;
    if (whole < kMoneyMin / unit) return kMoneyMin;
    return whole * unit;
}

}  // namespace

Money toMoney(double amount) {
    const double magnitude = std::fabs(amount);
    // An amount of at most four places below 10^11 (what the books store) is its units at
    // once, as the decimal type reads it.
    if (magnitude < 1e11) {
        const double units = std::nearbyint(amount * 10000);
        if (units / 10000 == amount) return Money(units);
    }
    if (magnitude >= 0.01 && magnitude < 0x1p35) {
        const Money units = nearMoney(magnitude);
        return amount < 0 ? -units : units;
    }
    return decimalToMoney(amount);
}

// One division of two exact doubles is correctly rounded, as the decimal type's conversion is.
double fromMoney(Money amount) {
    if (amount > -(Money(1) << 53) && amount < (Money(1) << 53)) return double(amount) / 10000.0;
    return decimalOfMoney(amount).toDouble();
}

Money toPaise(Money amount) {
    Money whole = amount / 100;
    const Money rest = amount % 100;  // of the amount's sign
    if (rest >= 50) ++whole;
    if (rest <= -50) --whole;
    return timesUnit(whole, 100);
}

Money roundedToRupees(Money amount) {
    Money whole = amount / kMoneyUnit;
    const Money rest = amount % kMoneyUnit;  // of the amount's sign
    const Money half = kMoneyUnit / 2;
    const bool odd = (whole & 1) != 0;
    if (rest > half || (rest == half && odd)) ++whole;
    if (rest < -half || (rest == -half && odd)) --whole;
    return timesUnit(whole, kMoneyUnit);
}

}  // namespace bahi
