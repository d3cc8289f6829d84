#pragma once
// The amount of a bill or receipt in English words with Indian grouping
// (hundred, thousand, lakh, crore), as printed on the plain-text bills.

#include <QString>

namespace bahi {

// Works on the characters of the text, not on a number: the integer part is named in fixed
// word slots joined by one blank each (so an empty slot shows as an extra blank), the
// decimals are read digit by digit after "  point  ", and the words end with " Only".
// Any character that is not a digit counts as 0. AmountInWords("250") ==
// "Two Hundred Fifty   point  Zero Only", AmountInWords("25.") == "Twenty Five  Only".
QString AmountInWords(const QString& amountText);

}  // namespace bahi
