#pragma once
// The arithmetic every bill family shares: a tax taken out of a tax-inclusive value, a discount
// worked out from a percent, and a bill total rounded to whole units with its signed round-off.
// All of it is worked on exact decimals (18.37 x 2.5 is 45.925, which goes to 45.92); the
// stored columns keep the double of the rounded decimal.

#include "common/posting.h"
#include "common/result.h"
#include "platform/checkednumbers.h"
#include "platform/decimal.h"

#include <QString>

#include <initializer_list>
#include <optional>

namespace bahi {

// A line's value (its rate times the figure it is priced on, to two places) is kept exactly by
// its column: what every family's line check asks before the line is worked out.
bool lineValueStorable(const Decimal& rate, const Decimal& base);

// The decimal a stored or typed double stands for.
inline Decimal decimalOf(double value) { return Decimal::fromDouble(value); }
// A value kept to `places` places, half to even, as the double a column stores.
inline double roundedEven(const Decimal& value, int places = 2) { return value.rounded(places).toDouble(); }

// A tax-inclusive value split into its value without tax and its tax: the tax is
// value x p / (p + 100) rounded half to even to two places, the rest is the value less the tax.
struct InclusiveSplit {
    double gross = 0;  // the value with tax, rounded to two places
    double tax = 0;
    double net = 0;  // gross - tax
};
InclusiveSplit splitInclusive(const Decimal& grossValue, const Decimal& taxPercent);

// (percent / 100) x base, rounded half to even to two places: 12.5% of 1 is 0.12, of 3 is 0.38.
double discountFromPercent(double percent, double base);
// The same from the texts of a percent and a base as their boxes hold them (grouping allowed);
// nothing while either is empty or does not read (typedAmount), or while the discount is more
// than a stored column keeps: the discount box then keeps what it holds, and never takes a figure
// that no save could store.
std::optional<double> discountFromTypedPercent(const QString& percent, const QString& base);

// The total T of a bill rounded to whole units: up only when the part above the lower whole
// number, taken half away from zero to two places, is more than .50 (exactly .50 goes down).
// The round-off is T less the net to two places: positive when rounded down, negative when up.
//   1029.75 -> net 1030, round-off -0.25;   999.5 -> 999, 0.50;   -10.25 -> -10, -0.25.
struct RoundedTotal {
    double total = 0;
    double net = 0;
    double roundOff = 0;
};
RoundedTotal roundToWholeUnits(double total);

// An amount as the user typed it into a bill's field: grouping allowed ("1,025.50"), an empty
// field is 0. Nothing for any other text, a number a stored column does not keep exactly (a
// sixteenth digit, a fifth place) included, and for one that the two places it is stored to
// take to the bound (99999999999.995 would be stored as 10^11): the field is refused with its
// own message and the text stays as typed, so that no figure is ever saved other than it was
// typed, and none is worked from while it is shown.
std::optional<double> typedAmount(const QString& text);
// The same box's figure for the running totals while it is typed: a text that is no number at all
// (letters, a sign alone) counts as 0 at once, and stays as typed for the save to refuse; a number
// the books do not keep gives nothing, and nothing is worked from it.
std::optional<double> runningAmount(const QString& text);

// A figure typed into a line's box reads as a plain number (no grouping) and is kept by the books
// as its column stores it: rounded to `places` places, or as typed when there are none.
bool keptAsStored(const QString& text, std::optional<int> places);

// One amount field of a bill's save: its text, where its value goes, and the refusal that names it.
template <typename Field>
struct AmountField {
    const QString& text;
    double& value;
    Field field;
    QString message;
};
// The field's amount (typedAmount), or its refusal: its message, titled "Warning ...".
template <typename Field>
SaveResult<Field> readTypedAmount(const AmountField<Field>& amount) {
    const std::optional<double> value = typedAmount(amount.text);
    if (!value) {
        SaveResult<Field> r = SaveResult<Field>::refused(amount.message, amount.field);
        r.title = QStringLiteral("Warning ...");
        return r;
    }
    amount.value = *value;
    return SaveResult<Field>::done();
}
// The fields in order: the first one refused is the refusal, and then no value is written.
template <typename Field>
SaveResult<Field> readTypedAmounts(std::initializer_list<AmountField<Field>> amounts) {
    for (const AmountField<Field>& a : amounts) {
        double scratch = 0;
        const SaveResult<Field> r = readTypedAmount(AmountField<Field>{a.text, scratch, a.field, a.message});
        if (!r) return r;
    }
    for (const AmountField<Field>& a : amounts) readTypedAmount(a);
    return SaveResult<Field>::done();
}

// One figure of a bill's header as it will be stored (after its column's rounding), what it is in
// words, and the field a refusal of it is about.
template <typename Field>
struct StoredFigure {
    double value;
    QString what;
    Field field{};
};
// A save checks every figure of its header before it writes anything: the first that the books do
// not keep (storable, below 10^11) refuses the save with "The amount of <what> is more than the
// books keep ...", its field focused. A header figure worked from lines in several tax classes can
// pass the bound though every line and every Ledger row stays below it.
template <typename Field>
SaveResult<Field> checkStoredFigures(std::initializer_list<StoredFigure<Field>> figures) {
    for (const StoredFigure<Field>& f : figures)
        if (!storable(f.value)) return SaveResult<Field>::refused(tooLargeMessage(f.what), f.field);
    return SaveResult<Field>::done();
}

// A line's weight as its quantity is typed: packing x quantity (their leading numbers), exact,
// as plain number text that is never cut (a product too long to store shows whole, and the
// line's OK refuses it); nothing once the user has typed a weight of his own (weightTyped, a
// weight that is not 0, a number too long to keep included: the line's OK refuses it), or while
// the quantity or packing holds more digits than a stored value.
std::optional<QString> lineWeightFromQuantity(const QString& quantity, const QString& packing, bool weightTyped,
                                              const QString& weight);

}  // namespace bahi
