#include "common/money.h"

#include "platform/checkednumbers.h"
#include "platform/db.h"

#include <cmath>
#include <limits>

namespace bahi {

QString moneyUnitsSql(const QString& value) {
    // BIGINT: the engine's INTEGER, and 64 bits on a database server too.
    return QStringLiteral("CAST(ROUND((%1) * 10000) AS BIGINT)").arg(value);
}

QString amountOfUnitsSql(const QString& units) { return QStringLiteral("(%1) / 10000.0").arg(units); }

QString moneySumSql(const QString& column) {
    // Each value as whole units, added as whole numbers and read back as such: no division and no
    // double between the sum and its reader, so that it is exact at every size.
    return QStringLiteral("COALESCE(SUM(%1), 0)").arg(moneyUnitsSql(column));
}

void addToSum(Money& sum, Money amount) {
    if (__builtin_add_overflow(sum, amount, &sum)) throw DbError(QStringLiteral("integer overflow"), 1);
}

Money moneyDifference(Money a, Money b) {
    Money d = 0;
    if (__builtin_sub_overflow(a, b, &d)) throw DbError(QStringLiteral("integer overflow"), 1);
    return d;
}

// Every rounding of money is the decimal type's; a value beyond 64 bits of ten-thousandths (far
// beyond any book) is held at the limit. The common cases take short roads that come to the same
// result without building a decimal; every other value goes the decimal road.
namespace {

using Rounding = Decimal::Rounding;

constexpr Money kMoneyMax = std::numeric_limits<Money>::max();
constexpr Money kMoneyMin = std::numeric_limits<Money>::min();

// The decimal road: the decimal the double stands for, in ten-thousandths by the rule.
Money decimalToMoney(double amount, Rounding rounding) {
    if (const std::optional<Decimal> d = decimalFromDouble(amount)) {
        if (const std::optional<qint64> units = unitsOf(*d, 4, rounding)) return *units;
        return d->sign() < 0 ? kMoneyMin : kMoneyMax;
    }
    return std::isnan(amount) ? 0 : amount < 0 ? kMoneyMin : kMoneyMax;
}

// A stored amount of 0.01 and more, below 2^35, in ten-thousandths, half away from zero. The
// decimal road reads the double as its shortest text and rounds that half away from zero. Below
// 2^35 two doubles are closer than 0.00001, so at most one five-place decimal reads back as this
// double: when the half-way point between two counts of ten-thousandths does, it is the shortest
// text and the count goes away from zero; otherwise no half-way point lies between the shortest
// text and the double's exact value, and rounding that exact value (the product and its fma
// error) agrees.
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

// The amount rounded to a whole number of `unit`s (a power of ten), a tie going away from zero
// or to the even neighbour; held at the limits of Money.
Money roundedTo(Money amount, Money unit, Rounding tie) {
    Money whole = amount / unit;
    const Money rest = amount % unit;  // of the amount's sign
    const Money half = unit / 2;
    const bool up = tie == Rounding::HalfAwayFromZero ? true : (whole & 1) != 0;
    if (rest > half || (rest == half && up)) ++whole;
    if (rest < -half || (rest == -half && up)) --whole;
    if (whole > kMoneyMax / unit) return kMoneyMax;
    if (whole < kMoneyMin / unit) return kMoneyMin;
    return whole * unit;
}

}  // namespace

Money toMoney(double amount) {
    if (const std::optional<qint64> units = fourPlaceUnits(amount)) return *units;
    const double magnitude = std::fabs(amount);
    if (magnitude >= 0.01 && magnitude < 0x1p35) {
        const Money units = nearMoney(magnitude);
        return amount < 0 ? -units : units;
    }
    return decimalToMoney(amount, Rounding::HalfAwayFromZero);
}

// One division of two exact doubles is correctly rounded, as the decimal type's conversion is.
double fromMoney(Money amount) {
    if (amount > -(Money(1) << 53) && amount < (Money(1) << 53)) return double(amount) / 10000.0;
    return decimalOfUnits(amount, 4).toDouble();
}

double currencyValue(double value) {
    if (fourPlaceUnits(value)) return value + 0.0;  // its own rounding; never -0
    // A value beyond the decimal type's range is a whole number already.
    const std::optional<Decimal> d = decimalFromDouble(value);
    const double rounded = d ? d->rounded(4, Rounding::HalfEven).toDouble() : value;
    return rounded == 0 ? 0.0 : rounded;
}

Money toPaise(Money amount) { return roundedTo(amount, 100, Rounding::HalfAwayFromZero); }

Money evenPaise(Money amount) { return roundedTo(amount, 100, Rounding::HalfEven); }

Money roundedToRupees(Money amount) { return roundedTo(amount, kMoneyUnit, Rounding::HalfEven); }

}  // namespace bahi
