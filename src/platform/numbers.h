#pragma once
// Numbers as the user sees them: rounding on the decimal value, plain and grouped
// number text, and reading numbers back from text. Independent of the machine's locale.

#include <QString>

namespace bahi {

// Rounds half to the even neighbour on the shortest decimal text of the value:
// roundHalfEven(2.675, 2) == 2.68 (2.675 is taken as the decimal 2.675),
// roundHalfEven(0.125, 2) == 0.12, roundHalfEven(0.375, 2) == 0.38.
double roundHalfEven(double value, int places);
// Rounds half away from zero on the decimal value: 2.5 -> 3, -2.5 -> -3, 0.125 -> 0.13.
double roundHalfAway(double value, int places);
// The largest whole number not above the value: intFloor(-2.5) == -3.
double intFloor(double value);

// Plain number text: no grouping, no trailing zeros, no exponent, at most 15 significant
// digits, "-" for negatives: 4520.50 -> "4520.5", 1500 -> "1500", 0.5 -> "0.5", -0 -> "0".
QString plainNumber(double value);
// The same text by the decimal type alone, for every value: plainNumber's own road for the
// values its short road leaves, and the reference that road is tested against.
QString plainNumberByDecimal(double value);

// True when the text, without leading and trailing blanks, is an optional sign followed by
// digits with at most one decimal point (at least one digit), and the books keep it exactly: at
// most four places after the point and eleven digits before it (Decimal::parse). No grouping,
// no exponent. A longer text is refused, so the caller gives its field's message and never
// saves a cut or changed value.
bool readsAsNumber(const QString& text);
// Reads the number at the start of the text: leading blanks, an optional sign, digits with
// at most one point; stops at the first other character. "12abc" -> 12, "abc" -> 0, " 3.5x" -> 3.5.
double leadingNumber(const QString& text);
// Reads an amount shown with grouping ("1,00,000.50", "-2,500.00"): commas are ignored.
// ok is false, and the result 0, when what remains does not read as a number (readsAsNumber).
double readAmount(const QString& text, bool* ok = nullptr);

// Fixed decimals without grouping, rounded half away from zero: fixedNumber(1500, 2) == "1500.00".
QString fixedNumber(double value, int decimals = 2);
// Fixed decimals with lakh-style grouping, rounded half away from zero:
// groupedNumber(100000) == "1,00,000.00", groupedNumber(-1234567.5) == "-12,34,567.50".
QString groupedNumber(double value, int decimals = 2);
// Whole digits (no sign, no point) in lakh-style groups, the last three digits, then groups of
// two: "1234567" -> "12,34,567". The one grouping of every amount the program writes.
QString lakhGrouped(QStringView wholeDigits);

}  // namespace bahi
