#pragma once
// What the text prints of the books share: amounts with two decimals and digit grouping,
// right-aligned in their column and never cut (a wider amount makes the line longer), and the
// lines of a print whose last line may stay open; the items of their choice lists. The prints
// are written with PagedText (print/pagedtext.h) and handed over as their lines.

#include "common/fillers.h"
#include "common/money.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace bahi {

// The amount with two decimals and lakh grouping: 1,00,000.00; 0 gives "0.00".
QString moneyText(Money amount);
// The same right-aligned in `width` characters, never cut.
QString moneyField(Money amount, int width);
// Appends moneyField(amount, width) to the line without a text of its own.
void appendMoneyField(QString& line, Money amount, int width);
// Two decimals without grouping: 100000.00.
QString plainMoneyText(Money amount);

// The lines of a text print; when endsOpen the last line is written without a line end.
struct BookText {
    QStringList lines;
    bool endsOpen = false;
};

class PagedText;
// The lines of the text written: a text that does not end with a line end leaves its last
// line open.
BookText bookTextOf(const PagedText& out);

// The bytes of the print as the file holds them: Windows-1252, lines ended by CR LF (the last
// one left open when the print says so).
QByteArray bookTextBytes(const BookText& text);

}  // namespace bahi
