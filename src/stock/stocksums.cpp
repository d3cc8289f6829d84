/*
 * Sums work in whole ten-thousandths: 0.1 and 0.2 add as 1000 + 2000 = 3000, read back as 0.3.
 */
#include "stock/stocksums.h"

#include <cmath>

namespace bahi {

QString exactSumSql(const QString& expression) {
    return QStringLiteral("COALESCE(SUM(CAST(ROUND((%1) * 10000) AS INTEGER)), 0)").arg(expression);
}

double fromTenThousandths(qint64 total) { return double(total) / 10000.0; }

qint64 toTenThousandths(double value) { return qint64(std::llround(value * 10000.0)); }

}  // namespace bahi
