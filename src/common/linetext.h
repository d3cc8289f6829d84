#pragma once
// Columns appended straight onto a line under way, for the prints that write many rows: no
// column is built as a text of its own. Each gives exactly what its pagedtext:: namesake gives.
// The put forms write a column's ASCII characters from `at` and give the end of what they
// wrote, for a line built as the print's bytes in a room of its own.

#include "common/money.h"

#include <QDate>
#include <QString>
#include <QStringView>

namespace bahi {

// The most characters an amount of the money type takes (a sign, 15 digits of rupees, 6 group
// commas, the point and the paise) and a whole number (19 digits and a sign).
inline constexpr int kAmountTextMax = 25;
inline constexpr int kNumberTextMax = 20;

// The amount rounded half away from zero to paise, lakh-grouped, with two decimals:
// 1234567.5 -> "12,34,567.50", -0.004 -> "0.00" (pagedtext::amountText).
void appendAmountText(QString& line, Money amount);
// The same right-aligned in `width` characters, never cut (pagedtext::amountRight).
void appendAmountRight(QString& line, Money amount, int width);
char* putAmountRight(char* at, Money amount, int width);
// The text left-aligned in exactly `width` characters, cut to it (pagedtext::textLeft).
void appendTextLeft(QString& line, QStringView text, int width);
// A whole number left-aligned in `width` characters, never cut (pagedtext::numberLeft).
void appendNumberLeft(QString& line, qint64 number, int width);
char* putNumberLeft(char* at, qint64 number, int width);
// The date as dmyText gives it (dd/mm/yyyy, nothing for no date) left-aligned in exactly
// `width` characters, cut to it (pagedtext::textLeft(dmyText(date), width)).
char* putDateLeft(char* at, const QDate& date, int width);
// Plain characters.
inline char* putText(char* at, const char* text, qsizetype size) {
    for (qsizetype i = 0; i < size; ++i) *at++ = text[i];
    return at;
}
inline char* putBlanks(char* at, qsizetype count) {
    for (; count > 0; --count) *at++ = ' ';
    return at;
}

}  // namespace bahi
