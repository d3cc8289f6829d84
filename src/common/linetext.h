#pragma once
// Columns appended straight onto a line under way, for the prints that write many rows: no
// column is built as a text of its own. Each gives exactly what its pagedtext:: namesake gives.

#include "common/money.h"

#include <QString>
#include <QStringView>

namespace bahi {

// The amount rounded half away from zero to paise, lakh-grouped, with two decimals:
// 1234567.5 -> "12,34,567.50", -0.004 -> "0.00" (pagedtext::amountText).
void appendAmountText(QString& line, Money amount);
// The same right-aligned in `width` characters, never cut (pagedtext::amountRight).
void appendAmountRight(QString& line, Money amount, int width);
// The text left-aligned in exactly `width` characters, cut to it (pagedtext::textLeft).
void appendTextLeft(QString& line, QStringView text, int width);
// A whole number left-aligned in `width` characters, never cut (pagedtext::numberLeft).
void appendNumberLeft(QString& line, qint64 number, int width);

}  // namespace bahi
