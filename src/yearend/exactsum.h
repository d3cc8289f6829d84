#pragma once
// Sums of money taken exactly: each amount counts in whole ten-thousandths of a rupee, so that a
// sum of many rows carries no binary residue (0.1 + 0.2 - 0.3 sums to 0, not to 5.5e-17).

#include <QString>
#include <QVariant>

namespace bahi {

// The SQL of the exact sum of a money column or expression; Null over no rows (or only Null
// amounts). Read it back with moneyFromSum.
inline QString exactMoneySum(const QString& expression) {
    return QStringLiteral("SUM(CAST(ROUND((%1) * 10000) AS INTEGER))").arg(expression);
}

// Ten-thousandths as an amount; Null counts as 0.
inline double moneyFromSum(const QVariant& tenThousandths) {
    return tenThousandths.isNull() ? 0.0 : double(tenThousandths.toLongLong()) / 10000.0;
}

}  // namespace bahi
