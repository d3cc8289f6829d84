#include "vat/vatmoney.h"

namespace bahi {

Money roundedToRupees(Money value) {
    const Money whole = value / kMoneyUnit;  // toward zero
    const Money rest = value - whole * kMoneyUnit;
    const Money half = kMoneyUnit / 2;
    Money result = whole;
    if (rest > half || (rest == half && whole % 2 != 0))
        result = whole + 1;
    else if (rest < -half || (rest == -half && whole % 2 != 0))
        result = whole - 1;
    return result * kMoneyUnit;
}

}  // namespace bahi
