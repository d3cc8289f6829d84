#pragma once
// Exact decimal numbers for money and quantities: a whole count of units of 10^-scale on a
// 128-bit integer, the scale from 0 to 18 places. Sums, differences and products are exact
// (18.37 × 2.5 is 45.925, not its binary neighbour); a quotient is taken to a stated number of
// places. Rounding works on the decimal value. The stored columns hold doubles: fromDouble reads
// a stored value as the decimal it was saved as, toDouble gives the double to store.

#include <QString>

#include <cmath>
#include <compare>
#include <optional>
#include <stdexcept>

namespace bahi {

class Decimal {
public:
    enum class Rounding {
        HalfEven,          // a tie goes to the even neighbour: 45.925 -> 45.92, 45.935 -> 45.94
        HalfAwayFromZero,  // a tie goes away from zero: 2.5 -> 3, -2.5 -> -3
        Floor,             // the largest value not above: -2.5 -> -3 (Int)
    };

    // What a figure may hold so that the books keep it exactly, typed or worked out (a line's
    // value, a bill's total, a Ledger row): at most four places after the point (as a currency
    // value) and at most fifteen digits counted to the fourth place, so at most eleven before the
    // point (below 10^11). Its ten-thousandths are then below 10^15: the stored double gives the
    // decimal back, and the exact sum turns each stored value into its ten-thousandths without
    // a slip and adds them as whole numbers.
    static constexpr int kTypedPlaces = 4;
    static constexpr int kTypedDigits = 15;
    static constexpr int kTypedWholeDigits = kTypedDigits - kTypedPlaces;
    static constexpr int kMaxScale = 18;

    constexpr Decimal() = default;  // zero
    Decimal(int whole) : units_(whole) {}
    Decimal(double) = delete;  // a binary value is read by fromDouble, never by conversion
    static Decimal fromInt(qint64 whole);

    // Strict reading of typed text: blanks around, an optional sign, digits with at most one
    // point (at least one digit); no grouping, no exponent. Nothing when the text is not such a
    // number or holds more than the books keep exactly (see kTypedPlaces, kTypedDigits):
    // "45.925" and "99999999999.9999" read, "123456789012", "123456789012345" and "1.23456" do
    // not ("1.23450" does).
    static std::optional<Decimal> parse(const QString& text);
    // The decimal a stored double stands for: its shortest text that reads back as the same
    // double (0.1 is 0.1, 2.675 is 2.675), rounded half to even at 18 places. Throws
    // std::overflow_error for a value beyond what the type holds (about 10^20) or not finite.
    static Decimal fromDouble(double value);
    // The double nearest to the decimal: what a column stores.
    double toDouble() const;
    // Plain text: no grouping, no trailing zeros, "-" for negatives: "4520.5", "0", "-0.05".
    QString toText() const;

    // Exact. Throws std::overflow_error beyond the type's range (far beyond any book's); a
    // product with more than 18 places keeps 18, half to even.
    Decimal operator+(const Decimal& other) const;
    Decimal operator-(const Decimal& other) const;
    Decimal operator*(const Decimal& other) const;
    Decimal operator-() const;
    Decimal& operator+=(const Decimal& other) { return *this = *this + other; }
    Decimal& operator-=(const Decimal& other) { return *this = *this - other; }
    Decimal& operator*=(const Decimal& other) { return *this = *this * other; }

    // This divided by `divisor`, to `places` places after the point by the rounding given.
    // Throws std::domain_error when the divisor is zero.
    Decimal divided(const Decimal& divisor, int places, Rounding rounding = Rounding::HalfEven) const;
    // Kept to `places` places after the point (negative: to tens, hundreds ...).
    Decimal rounded(int places, Rounding rounding = Rounding::HalfEven) const;

    bool isZero() const { return units_ == 0; }
    int sign() const { return units_ < 0 ? -1 : units_ > 0 ? 1 : 0; }
    int places() const { return scale_; }  // places after the point, trailing zeros never counted
    friend bool operator==(const Decimal& a, const Decimal& b) { return a.units_ == b.units_ && a.scale_ == b.scale_; }
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);

private:
    Decimal(__int128 units, int scale);  // normalised: no trailing zero in the units
    __int128 units_ = 0;
    int scale_ = 0;
};

// The short road of every conversion of a stored double: a double that is the double nearest a
// decimal of at most four places whose ten-thousandths are below 10^15 (every figure the books
// keep) gives those ten-thousandths at once, as the decimal road would read them; any other
// double (more places, larger, not finite) gives nothing and goes the decimal road.
//
// Below 10^15 the ten-thousandths are exact in a double, and their one division by 10000 is
// the double nearest the decimal; that decimal has at most fifteen digits, so it is the
// shortest text of the double, which is what Decimal::fromDouble reads.
inline std::optional<qint64> fourPlaceUnits(double value) {
    const double units = std::nearbyint(value * 10000);
    if (!(std::fabs(units) < 1e15) || units / 10000 != value) return std::nullopt;
    return qint64(units);
}

}  // namespace bahi
