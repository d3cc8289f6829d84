/*
 * Works the shared bill arithmetic on exact decimals and turns results into doubles only at the
 * end: an inclusive tax split, percent discounts, whole-unit rounding of a total, and the reading
 * of typed amounts. typedAmount is the reader the other text functions build on:
 * discountFromTypedPercent reads both of its boxes with it, and runningAmount tries it first
 * before choosing between 0 and nothing.
 */
#include "bills/billtotals.h"

#include "platform/checkednumbers.h"
#include "platform/numbers.h"

namespace bahi {

bool lineValueStorable(const Decimal& rate, const Decimal& base) { return storable((rate * base).rounded(2)); }

InclusiveSplit splitInclusive(const Decimal& grossValue, const Decimal& taxPercent) {
    const Decimal gross = grossValue.rounded(2);
    const Decimal divisor = taxPercent + 100;
    // A percent of -100 makes the divisor zero, and the tax is then 0 instead of a division by
    // zero. Example: gross 118 at 18 percent gives 118 x 18 / 118 = 18.00 tax and 100 net.
    const Decimal tax = divisor.isZero() ? Decimal() : (gross * taxPercent).divided(divisor, 2);
    InclusiveSplit s;
    s.gross = gross.toDouble();
    s.tax = tax.toDouble();
    s.net = (gross - tax).toDouble();
    return s;
}

double discountFromPercent(double percent, double base) {
    return (decimalOf(percent) * decimalOf(base)).divided(100, 2).toDouble();
}

std::optional<double> discountFromTypedPercent(const QString& percent, const QString& base) {
    // Empty boxes give nothing here, although typedAmount alone would read an empty box as 0.
    if (percent.trimmed().isEmpty() || base.trimmed().isEmpty()) return std::nullopt;
    const std::optional<double> p = typedAmount(percent), b = typedAmount(base);
    if (!p || !b) return std::nullopt;
    const Decimal discount = (decimalOf(*p) * decimalOf(*b)).divided(100, 2);
    if (!storable(discount)) return std::nullopt;
    return discount.toDouble();
}

RoundedTotal roundToWholeUnits(double total) {
    using Rounding = Decimal::Rounding;
    RoundedTotal r;
    r.total = total;
    const Decimal exact = decimalOf(total);
    const Decimal whole = exact.rounded(0, Rounding::Floor);
    // Flooring keeps the fraction in [0, 1) for negative totals too: -10.25 floors to -11 with
    // fraction 0.75, which is above .50, so net is -10 and round-off is 0.75 - 1 = -0.25.
    const Decimal fraction = (exact - whole).rounded(2, Rounding::HalfAwayFromZero);
    // The test is strictly above 50 hundredths, so 999.5 with fraction 0.50 stays at 999.
    if (fraction * 100 > Decimal(50)) {
        r.net = (whole + 1).toDouble();
        r.roundOff = (fraction - 1).toDouble();
    } else {
        r.net = whole.toDouble();
        r.roundOff = fraction.toDouble();
    }
    if (r.roundOff == 0) r.roundOff = 0;  // no negative zero
    return r;
}

std::optional<double> typedAmount(const QString& text) {
    if (text.trimmed().isEmpty()) return 0.0;
    bool ok = false;
    const double value = readAmount(text, &ok);
    // The bound is tested on the value as its column keeps it, rounded half to even to two places,
    // so a value that only reaches the bound through that rounding is refused as well.
    if (!ok || !storable(roundedEven(decimalOf(value)))) return std::nullopt;
    return value;
}

std::optional<double> runningAmount(const QString& text) {
    if (const std::optional<double> value = typedAmount(text)) return value;
    // Only a text that typedAmount refuses but that still reads as a number once its commas are
    // dropped gives nothing; any other unreadable text counts as 0.
    if (isNumberText(QString(text).remove(u','))) return std::nullopt;
    return 0.0;
}

bool keptAsStored(const QString& text, std::optional<int> places) {
    const std::optional<Decimal> value = Decimal::parse(text);
    // The text goes straight to Decimal::parse; when places is given, the value is rounded to it
    // before the bound check, otherwise it is checked as parsed.
    return value && storable(places ? value->rounded(*places) : *value);
}

std::optional<QString> lineWeightFromQuantity(const QString& quantity, const QString& packing, bool weightTyped,
                                              const QString& weight) {
    const std::optional<Decimal> typed = leadingDecimal(weight);
    // A typed weight blocks the worked-out one unless its leading number reads as exactly zero; a
    // typed weight whose leading number does not read at all blocks it too.
    if (weightTyped && (!typed || !typed->isZero())) return std::nullopt;
    const std::optional<Decimal> pack = leadingDecimal(packing);
    const std::optional<Decimal> count = leadingDecimal(quantity);
    if (!pack || !count) return std::nullopt;
    return (*pack * *count).toText();
}

}  // namespace bahi
