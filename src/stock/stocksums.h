#pragma once
// Exact sums of money and quantity columns. The engine adds each value as a whole number of
// ten-thousandths, so a total never carries the error of adding binary fractions; every sum of
// the stock, dues and interest reports goes through here.

#include <QString>

namespace bahi {

// The SQL of the exact sum of an expression: an integer, the total in ten-thousandths (0 when
// there is no row).
QString exactSumSql(const QString& expression);
// A total read back from exactSumSql.
double fromTenThousandths(qint64 total);
// A value as whole ten-thousandths (rounded half away from zero), for sums made in the program.
qint64 toTenThousandths(double value);

}  // namespace bahi
