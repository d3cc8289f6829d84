#pragma once
// The checked side of the decimal type: readings that never throw, so that no typed or stored
// number can end the program. A number a user types reaches Decimal through Decimal::parse (or
// leadingDecimal for a field valued by its leading number); one that holds more than a stored
// column keeps is refused by the caller with its field's message, never saved cut.

#include "platform/decimal.h"

#include <QString>

#include <optional>

namespace bahi {

// The decimal a stored double stands for (Decimal::fromDouble); nothing for a value the type
// cannot hold (beyond about 10^38, or not finite).
std::optional<Decimal> decimalFromDouble(double value);

// True when the books keep the value exactly: the limits of a typed number (at most
// Decimal::kTypedPlaces places and fifteen digits counted to the fourth place, so below 10^11).
// Every figure that becomes a stored amount meets it: a typed number, a line's value, a bill's
// total, a Ledger row; one that does not is refused with its field's message, never stored.
bool storable(const Decimal& value);
// The same of a stored or worked-out double: true when it is the double of such a decimal
// (fourPlaceUnits finds its ten-thousandths). 99999999999.99 is; 123456789012345 and 0.00005
// are not.
inline bool storable(double value) { return fourPlaceUnits(value).has_value(); }

// The number at the start of the text (leading blanks, a sign, digits with at most one point),
// through the checked reading: a text without a leading number reads 0; nothing when the number
// holds more than the books keep. "12abc" -> 12, "" -> 0, 12 whole digits -> nothing.
std::optional<Decimal> leadingDecimal(const QString& text);

// True when the text is a number in form (blanks around, a sign, digits with at most one point),
// whether or not a stored column keeps it: a field holding a number too long to keep is left as
// typed for its check to refuse, never turned into 0.
bool isNumberText(const QString& text);

// A whole count of units of 10^-places (the ten-thousandths of a currency column: places 4), and
// back, rounded by the rule; nothing when it does not fit 64 bits.
Decimal decimalOfUnits(qint64 units, int places);
std::optional<qint64> unitsOf(const Decimal& value, int places,
                              Decimal::Rounding rounding = Decimal::Rounding::HalfEven);

// The product and the quotient (to eighteen places; 0 for a divisor 0) of stored values worked
// out on the decimal type, as a double; values beyond the type (a damaged file) go in binary.
double exactProduct(double a, double b);
double exactQuotient(double a, double b);

// A running sum of stored values, exact on the decimal type: 0.105 + 0.3 is 0.405. A value or a
// sum beyond the type (only a damaged file holds one) carries the sum on in binary, so nothing
// is dropped and nothing throws.
class DecimalTotal {
public:
    void add(double value);
    double value() const;

private:
    Decimal exact_;
    double binary_ = 0;
    bool beyond_ = false;
};

}  // namespace bahi
