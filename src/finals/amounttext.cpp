#include "finals/amounttext.h"

#include "platform/numbers.h"

#include <cmath>

namespace bahi {

QString plainAmountText(double value) {
    const double tenThousandths = std::nearbyint(value * 10000);
    // Fifteen digits at most: the decimal is then the shortest text of the double, which
    // plainNumber keeps as it is.
    if (!(std::fabs(tenThousandths) < 1e15) || tenThousandths / 10000 != value) return plainNumber(value);
    const qint64 units = qint64(tenThousandths);
    if (units == 0) return QStringLiteral("0");
    quint64 rest = quint64(units < 0 ? -units : units);
    int places = 4;
    while (places > 0 && rest % 10 == 0) {
        rest /= 10;
        --places;
    }
    char text[24];
    char* const end = text + sizeof text;
    char* p = end;
    for (int i = 0; i < places; ++i, rest /= 10) *--p = char('0' + rest % 10);
    if (places > 0) *--p = '.';
    do {
        *--p = char('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    if (units < 0) *--p = '-';
    return QString::fromLatin1(p, end - p);
}

}  // namespace bahi
