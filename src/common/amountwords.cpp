#include "common/amountwords.h"

#include <QStringList>

#include <algorithm>

namespace bahi {
namespace {

const char* const kDigits[10] = {"Zero", "One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine"};
const char* const kTeens[10] = {"Ten",     "Eleven",  "Twelve",    "Thirteen", "Fourteen",
                                "Fifteen", "Sixteen", "Seventeen", "Eighteen", "Nineteen"};
const char* const kTens[10] = {"", "Ten", "Twenty", "Thirty", "Forty", "Fifty", "Sixty", "Seventy", "Eighty", "Ninety"};
// Places above the hundreds group, from the right; "Arab" would follow but nine digits
// never reach it.
const char* const kGroupPlaces[3] = {"Thousand", "Lakh", "Crore"};

int digitOf(QChar c) { return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ? c.unicode() - '0' : 0; }

QString digitWord(int digit) { return QLatin1String(kDigits[digit]); }

// A lone digit inside a longer number: its word, or nothing for 0.
QString digitSlot(QChar c) {
    const int d = digitOf(c);
    return d == 0 ? QString() : digitWord(d);
}

// A pair fills a tens slot and a unit slot; 10 to 19 leave the tens slot empty.
void addPair(QStringList& words, QChar tens, QChar unit) {
    const int t = digitOf(tens);
    const int u = digitOf(unit);
    if (t == 1) {
        words << QString() << QLatin1String(kTeens[u]);
    } else {
        words << QLatin1String(kTens[t]) << (u == 0 ? QString() : digitWord(u));
    }
}

bool anyNonZero(const QString& group) {
    for (QChar c : group) {
        if (digitOf(c) != 0) return true;
    }
    return false;
}

QString integerWords(const QString& text) {
    const qsizetype n = text.size();
    // Ten digits and more (100 crore and above) are beyond any bill total: no words.
    if (n == 0 || n > 9) return QString();
    if (n == 1) return digitWord(digitOf(text[0]));

    QStringList words;
    if (n >= 4) {
        // Groups of two to the left of the hundreds group, the leftmost perhaps of one.
        const QString head = text.left(n - 3);
        QStringList groups;
        for (qsizetype end = head.size(); end > 0; end -= 2) {
            const qsizetype start = std::max<qsizetype>(0, end - 2);
            groups.prepend(head.mid(start, end - start));
        }
        for (qsizetype g = 0; g < groups.size(); ++g) {
            const QString& group = groups[g];
            if (group.size() == 1)
                words << digitSlot(group[0]);
            else
                addPair(words, group[0], group[1]);
            const qsizetype place = groups.size() - 1 - g;
            words << (anyNonZero(group) ? QString::fromLatin1(kGroupPlaces[place]) : QString());
        }
    }
    if (n >= 3) {
        const QChar hundreds = text[n - 3];
        words << digitSlot(hundreds) << (digitOf(hundreds) != 0 ? QStringLiteral("Hundred") : QString());
    }
    addPair(words, text[n - 2], text[n - 1]);
    return words.join(QLatin1Char(' '));
}

// Adds one to the integer text, read digit by digit (anything else counts as 0).
QString incremented(const QString& text) {
    QString out(text.size(), QLatin1Char('0'));
    int carry = 1;
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        const int d = digitOf(text[i]) + carry;
        out[i] = QLatin1Char(static_cast<char>('0' + d % 10));
        carry = d / 10;
    }
    if (carry) out.prepend(QLatin1Char('1'));
    return out;
}

}  // namespace

QString AmountInWords(const QString& amountText) {
    const qsizetype dot = amountText.indexOf(QLatin1Char('.'));
    QString integerText = dot < 0 ? amountText : amountText.left(dot);
    QString decimalText = dot < 0 ? QStringLiteral(" ") : amountText.mid(dot + 1);

    if (decimalText.size() > 2) {
        // Round to two digits on the third; when .99 rounds up, one carries into the integer part,
        // so "9.996" reads as ten point zero zero.
        int cents = digitOf(decimalText[0]) * 10 + digitOf(decimalText[1]);
        if (digitOf(decimalText[2]) >= 5) ++cents;
        if (cents == 100) {
            cents = 0;
            integerText = incremented(integerText);
        }
        decimalText = QStringLiteral("%1").arg(cents, 2, 10, QLatin1Char('0'));
    }

    QString decimalWords;
    if (decimalText.isEmpty()) {
        decimalWords = QStringLiteral(" ");
    } else {
        decimalWords = QStringLiteral("  point  ") + digitWord(digitOf(decimalText[0]));
        if (decimalText.size() == 2) decimalWords += QLatin1Char(' ') + digitWord(digitOf(decimalText[1]));
    }
    return integerWords(integerText) + decimalWords + QStringLiteral(" Only");
}

}  // namespace bahi
