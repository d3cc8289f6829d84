/*
 * Readings between doubles, text and the decimal type that catch the decimal type's overflow
 * errors instead of passing them on. A failed reading gives nothing, while the product, the
 * quotient and DecimalTotal fall back to binary arithmetic on the doubles. Typed text is judged by
 * a scan for an optional sign, digits and at most one point.
 */
#include "platform/checkednumbers.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace bahi {

namespace {

// Repeated multiplication: places 4 gives 10000; places 0 or below gives 1.
Decimal powerOfTen(int places) {
    Decimal p(1);
    for (int i = 0; i < places; ++i) p *= 10;
    return p;
}

}  // namespace

std::optional<Decimal> decimalFromDouble(double value) {
    // Infinity and NaN are turned away before the decimal type sees them.
    if (!std::isfinite(value)) return std::nullopt;
    try {
        return Decimal::fromDouble(value);
    } catch (const std::overflow_error&) {
        return std::nullopt;
    }
}

// The strict reading applies the limits: the value's own plain text reads back only when kept.
bool storable(const Decimal& value) { return Decimal::parse(value.toText()).has_value(); }

bool isNumberText(const QString& text) {
    const QString s = text.trimmed();
    qsizetype i = 0;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) ++i;
    bool digits = false, point = false;
    for (; i < s.size(); ++i) {
        if (s[i] >= u'0' && s[i] <= u'9')
            digits = true;
        else if (s[i] == u'.' && !point)
            point = true;
        else
            return false;
    }
    // A sign or a point with no digit, such as "-" or ".", fails, while ".5" and "5." pass; a
    // second point ends the scan with false.
    return digits;
}

std::optional<Decimal> leadingDecimal(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace()) ++i;
    // The sign is inside the kept span, so "-12abc" parses as "-12"; the scan stops at the first
    // character that is no digit or is a second point.
    const qsizetype start = i;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) ++i;
    bool digits = false, point = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9')
            digits = true;
        else if (c == u'.' && !point)
            point = true;
        else
            break;
    }
    // No digit read, as in "" or "-x": a default Decimal, not nothing.
    if (!digits) return Decimal();
    return Decimal::parse(text.mid(start, i - start));
}

Decimal decimalOfUnits(qint64 units, int places) { return Decimal::fromInt(units).divided(powerOfTen(places), places); }

std::optional<qint64> unitsOf(const Decimal& value, int places, Decimal::Rounding rounding) {
    try {
        // Rounded first, then scaled: 1.23456 at places 4, half-even, gives 1.2346 and then 12346.
        // The bounds check comes before toLongLong, which would give 0 for text beyond 64 bits.
        const Decimal units = value.rounded(places, rounding) * powerOfTen(places);
        if (units > Decimal::fromInt(std::numeric_limits<qint64>::max())
            || units < Decimal::fromInt(std::numeric_limits<qint64>::min()))
            return std::nullopt;
        return units.toText().toLongLong();
    } catch (const std::overflow_error&) {
        return std::nullopt;
    }
}

double exactProduct(double a, double b) {
    const std::optional<Decimal> x = decimalFromDouble(a), y = decimalFromDouble(b);
    try {
        if (x && y) return (*x * *y).toDouble();
    } catch (const std::overflow_error&) {}
    return a * b;
}

double exactQuotient(double a, double b) {
    // A zero divisor answers 0 before either value is converted.
    if (b == 0) return 0;
    const std::optional<Decimal> x = decimalFromDouble(a), y = decimalFromDouble(b);
    try {
        if (x && y) return x->divided(*y, Decimal::kMaxScale).toDouble();
    } catch (const std::overflow_error&) {}
    return a / b;
}

void DecimalTotal::add(double value) {
    // The binary sum takes every value, so once the exact one is given up it still holds all of
    // them.
    binary_ += value;
    if (beyond_) return;
    const std::optional<Decimal> d = decimalFromDouble(value);
    try {
        if (d) exact_ += *d;
    } catch (const std::overflow_error&) {
        beyond_ = true;
    }
    if (!d) beyond_ = true;
}

double DecimalTotal::value() const { return beyond_ ? binary_ : exact_.toDouble(); }

}  // namespace bahi
