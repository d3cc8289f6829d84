/*
 * Implements Decimal, an exact decimal number held as a signed 128-bit count of units and a scale
 * (the places after the point), its value being units / 10^scale. The constructor strips trailing
 * zeros, so each value has one representation, and zero always has scale 0. Sums, products and
 * comparisons line scales up by multiplying by powers of ten through overflow-checked helpers that
 * throw std::overflow_error. Division, rounding and results past kMaxScale places go through
 * divideRounded, which rounds a truncated quotient by the chosen rule.
 */
#include "platform/decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace bahi {
namespace {

using Int = __int128;

// Unchecked: callers keep n at 38 or below, since 10^38 fits the signed 128-bit type and 10^39
// does not.
Int pow10(int n) {
    Int p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

[[noreturn]] void tooLarge() { throw std::overflow_error("The amount is too large."); }

Int times(Int a, Int b) {
    Int out;
    if (__builtin_mul_overflow(a, b, &out)) tooLarge();
    return out;
}

Int plus(Int a, Int b) {
    Int out;
    if (__builtin_add_overflow(a, b, &out)) tooLarge();
    return out;
}

Int magnitude(Int v) { return v < 0 ? -v : v; }

// num / den rounded to a whole number by the rule.
Int divideRounded(Int num, Int den, Decimal::Rounding rounding) {
    // Example: -7 / 2 gives q -3, r -1 and away -4. Floor gives -4. Both half rules meet a tie
    // (rest 1, other 1) and give -4, HalfEven because -3 is odd. For 5 / 2, HalfEven keeps 2.
    const Int q = num / den;  // truncated toward zero
    const Int r = num % den;
    if (r == 0) return q;
    const bool negative = (num < 0) != (den < 0);
    const Int away = negative ? q - 1 : q + 1;
    switch (rounding) {
    case Decimal::Rounding::Floor: return negative ? away : q;
    case Decimal::Rounding::HalfAwayFromZero:
    case Decimal::Rounding::HalfEven: {
        const Int rest = magnitude(r);
        const Int other = magnitude(den) - rest;  // distance to the next whole number
        if (rest < other) return q;
        if (rest > other) return away;
        if (rounding == Decimal::Rounding::HalfAwayFromZero) return away;
        // A negative odd q has remainder -1, not 0, so the test holds for both signs.
        return q % 2 == 0 ? q : away;
    }
    }
    return q;
}

// 10^shift for a division that may shift past what the type holds: nothing when it would,
// in which case the quotient is below one unit.
std::optional<Int> divisorFor(int shift) {
    if (shift > 38) return std::nullopt;
    return pow10(shift);
}

// A quotient by 10^shift that may go past the type's range: below one half of a unit.
Int shiftRounded(Int units, int shift, Decimal::Rounding rounding) {
    if (const auto d = divisorFor(shift)) return divideRounded(units, *d, rounding);
    // Past 10^38 the divisor exceeds twice any units the type holds, so the quotient is below one
    // half. Every rule gives 0, except Floor on a negative amount, which gives -1.
    return rounding == Decimal::Rounding::Floor && units < 0 ? Int(-1) : Int(0);
}

std::string digitsOf(Int v) {
    if (v == 0) return "0";
    std::string s;
    Int m = magnitude(v);
    while (m > 0) {
        // Digits are built least significant first by inserting at the front; callers add the
        // sign.
        s.insert(s.begin(), char('0' + int(m % 10)));
        m /= 10;
    }
    return s;
}

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

}  // namespace

// Example: (1500, 3) becomes (15, 1), that is 1.5; (0, 4) becomes (0, 0).
Decimal::Decimal(__int128 units, int scale) : units_(units), scale_(scale) {
    while (scale_ > 0 && units_ % 10 == 0) {
        units_ /= 10;
        --scale_;
    }
    if (units_ == 0) scale_ = 0;
}

Decimal Decimal::fromInt(qint64 whole) { return Decimal(Int(whole), 0); }

std::optional<Decimal> Decimal::parse(const QString& text) {
    const QString s = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) negative = s[i++] == u'-';
    std::string whole, fraction;
    bool point = false;
    for (; i < s.size(); ++i) {
        const QChar c = s[i];
        if (isDigit(c))
            (point ? fraction : whole).push_back(char(c.unicode()));
        else if (c == u'.' && !point)
            point = true;
        else
            return std::nullopt;
    }
    // A lone sign or point is rejected; "5." and ".5" are accepted.
    if (whole.empty() && fraction.empty()) return std::nullopt;
    // Leading whole zeros and trailing fraction zeros go before the length limits, so "007.50"
    // counts as one whole digit and one place.
    whole.erase(0, whole.find_first_not_of('0') == std::string::npos ? whole.size() : whole.find_first_not_of('0'));
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    if (int(fraction.size()) > kTypedPlaces || int(whole.size()) > kTypedWholeDigits) return std::nullopt;
    Int units = 0;
    // Example: "12.50" leaves whole "12" and fraction "5", giving units 125 at scale 1.
    for (const char c : whole + fraction) units = units * 10 + (c - '0');
    return Decimal(negative ? -units : units, int(fraction.size()));
}

Decimal Decimal::fromDouble(double value) {
    if (!std::isfinite(value)) tooLarge();
    if (value == 0) return {};
    if (const std::optional<qint64> units = fourPlaceUnits(value)) return Decimal(Int(*units), 4);
    char buf[64];
    // With no precision given, to_chars writes the shortest digits that read back as the same
    // double.
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    const std::string text(buf, res.ptr);  // "-d.ddde-05"
    const std::size_t e = text.find('e');
    Int units = 0;
    int count = 0;
    // Example: "-1.25e-05" gives digits 125 and count 3. With exponent -5 the scale is 3 - 1 + 5 =
    // 7, and the sign makes the value -0.0000125.
    for (std::size_t i = 0; i < e; ++i)
        if (text[i] >= '0' && text[i] <= '9') {
            units = units * 10 + (text[i] - '0');
            ++count;
        }
    if (text[0] == '-') units = -units;
    int exponent = 0;
    const char* from = text.data() + e + 1;
    if (*from == '+') ++from;
    std::from_chars(from, text.data() + text.size(), exponent);
    // The value is units × 10^(exponent - count + 1).
    const int scale = count - 1 - exponent;
    // Example: 1.5e+20 gives scale 2 - 1 - 20 = -19, so the result is 15 × 10^19 at scale 0.
    if (scale < 0) {
        if (-scale > 38) tooLarge();
        return Decimal(times(units, pow10(-scale)), 0);
    }
    if (scale > kMaxScale) return Decimal(shiftRounded(units, scale - kMaxScale, Rounding::HalfEven), kMaxScale);
    return Decimal(units, scale);
}

double Decimal::toDouble() const {
    // The value goes through text, "125e-2" for 1.25, so from_chars rounds once instead of a
    // double division adding error.
    const std::string text = (units_ < 0 ? "-" : "") + digitsOf(units_) + "e-" + std::to_string(scale_);
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

QString Decimal::toText() const {
    std::string digits = digitsOf(units_);
    if (scale_ > 0) {
        // Example: units 5 at scale 3 is padded to "0005", giving "0.005".
        if (int(digits.size()) <= scale_) digits.insert(0, std::size_t(scale_ + 1 - int(digits.size())), '0');
        digits.insert(digits.size() - std::size_t(scale_), 1, '.');
    }
    return QString::fromLatin1((units_ < 0 ? "-" : "") + digits);
}

Decimal Decimal::operator+(const Decimal& other) const {
    const int scale = std::max(scale_, other.scale_);
    // Example: 1.5 + 0.25 aligns to scale 2 as 150 + 25 = 175, which is 1.75.
    return Decimal(plus(times(units_, pow10(scale - scale_)), times(other.units_, pow10(scale - other.scale_))), scale);
}

Decimal Decimal::operator-(const Decimal& other) const { return *this + (-other); }

Decimal Decimal::operator-() const { return Decimal(-units_, scale_); }

Decimal Decimal::operator*(const Decimal& other) const {
    const Int units = times(units_, other.units_);
    // Example: 1.5 × 0.25 gives 15 × 25 = 375 at scale 3, which is 0.375.
    const int scale = scale_ + other.scale_;
    if (scale > kMaxScale) return Decimal(shiftRounded(units, scale - kMaxScale, Rounding::HalfEven), kMaxScale);
    return Decimal(units, scale);
}

Decimal Decimal::divided(const Decimal& divisor, int places, Rounding rounding) const {
    if (divisor.isZero()) throw std::domain_error("Division by zero.");
    places = std::clamp(places, 0, kMaxScale);
    // this / divisor × 10^places = units × 10^(divisor.scale + places - scale) / divisor.units
    const int shift = divisor.scale_ + places - scale_;
    Int num = units_, den = divisor.units_;
    if (shift >= 0) {
        if (shift > 38) tooLarge();
        num = times(num, pow10(shift));
    } else {
        const auto d = divisorFor(-shift);
        // The divisor's units are at least one, so a shift past 38 leaves the quotient below half
        // a unit.
        if (!d) return Decimal(shiftRounded(num, 39, rounding), places);  // far below one unit
        den = times(den, *d);
    }
    return Decimal(divideRounded(num, den, rounding), places);
}

Decimal Decimal::rounded(int places, Rounding rounding) const {
    // The scale is already minimal, so a value with no more places than asked needs no rounding.
    if (places >= scale_) return *this;
    const Int kept = shiftRounded(units_, scale_ - places, rounding);
    // Negative places round to tens or hundreds: 1234 at -2 places keeps 12 and returns 1200.
    if (places >= 0) return Decimal(kept, places);
    if (-places > 38) tooLarge();
    return Decimal(times(kept, pow10(-places)), 0);
}

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
    if (a.sign() != b.sign()) return a.sign() <=> b.sign();
    const int scale = std::max(a.scale_, b.scale_);
    Int x, y;
    // An alignment that overflows belongs to the larger magnitude.
    if (__builtin_mul_overflow(a.units_, pow10(scale - a.scale_), &x))
        return a.sign() > 0 ? std::strong_ordering::greater : std::strong_ordering::less;
    if (__builtin_mul_overflow(b.units_, pow10(scale - b.scale_), &y))
        return b.sign() > 0 ? std::strong_ordering::less : std::strong_ordering::greater;
    return x < y ? std::strong_ordering::less : x > y ? std::strong_ordering::greater : std::strong_ordering::equal;
}

}  // namespace bahi
