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

// Every rounding of money is the decimal type's; a value beyond 64 bits of ten-thousandths (far
// beyond any book) is held at the limit.
namespace {

Money moneyOf(const Decimal& amount) {
    if (const std::optional<qint64> units = unitsOf(amount, 4, Decimal::Rounding::HalfAwayFromZero)) return *units;
    return amount.sign() < 0 ? std::numeric_limits<Money>::min() : std::numeric_limits<Money>::max();
}

Decimal decimalOfMoney(Money amount) { return decimalOfUnits(amount, 4); }

}  // namespace

Money toMoney(double amount) {
    if (const std::optional<Decimal> d = decimalFromDouble(amount)) return moneyOf(*d);
    return std::isnan(amount) ? 0 : amount < 0 ? std::numeric_limits<Money>::min() : std::numeric_limits<Money>::max();
}

double fromMoney(Money amount) { return decimalOfMoney(amount).toDouble(); }

Money toPaise(Money amount) { return moneyOf(decimalOfMoney(amount).rounded(2, Decimal::Rounding::HalfAwayFromZero)); }

Money roundedToRupees(Money amount) { return moneyOf(decimalOfMoney(amount).rounded(0)); }

}  // namespace bahi
