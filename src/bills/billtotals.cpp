#include "bills/billtotals.h"

#include "platform/numbers.h"

namespace bahi {

InclusiveSplit splitInclusive(double grossValue, double taxPercent) {
    InclusiveSplit s;
    s.gross = roundHalfEven(grossValue, 2);
    s.tax = taxPercent + 100 == 0 ? 0 : roundHalfEven(s.gross * taxPercent / (taxPercent + 100), 2);
    s.net = roundHalfEven(s.gross - s.tax, 2);
    return s;
}

double discountFromPercent(double percent, double base) { return roundHalfEven(percent / 100 * base, 2); }

RoundedTotal roundToWholeUnits(double total) {
    RoundedTotal r;
    r.total = total;
    const double whole = intFloor(total);
    const double fraction = roundHalfAway(total - whole, 2);
    if (fraction > 0.50) {
        r.net = whole + 1;
        r.roundOff = roundHalfAway(fraction - 1, 2);
    } else {
        r.net = whole;
        r.roundOff = fraction;
    }
    if (r.roundOff == 0) r.roundOff = 0;  // no negative zero
    return r;
}

}  // namespace bahi
