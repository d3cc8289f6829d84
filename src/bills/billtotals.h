#pragma once
// The arithmetic every bill family shares: a tax taken out of a tax-inclusive value, a discount
// worked out from a percent, and a bill total rounded to whole units with its signed round-off.

namespace bahi {

// A tax-inclusive value split into its value without tax and its tax: the tax is
// value x p / (p + 100) rounded half to even to two places, the rest is the value less the tax.
struct InclusiveSplit {
    double gross = 0;  // the value with tax, rounded to two places
    double tax = 0;
    double net = 0;  // gross - tax
};
InclusiveSplit splitInclusive(double grossValue, double taxPercent);

// (percent / 100) x base, rounded half to even to two places: 12.5% of 1 is 0.12, of 3 is 0.38.
double discountFromPercent(double percent, double base);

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

}  // namespace bahi
