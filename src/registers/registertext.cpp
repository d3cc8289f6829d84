#include "registers/registertext.h"

#include "platform/numbers.h"
#include "print/textreport.h"

namespace bahi {

namespace {

// Amounts up to this many ten-thousandths are written from their integer digits; a double
// holds each of them exactly as the decimal it stands for.
constexpr Money kIntegerDigitsLimit = Money(1) << 52;

// Two decimals rounded half away from zero from the whole ten-thousandths, with or without
// lakh grouping, written backwards from the end of `end`: the text groupedNumber /
// fixedNumber give for the same amount. Returns where the text begins.
char* moneyDigitsBackwards(Money amount, bool grouped, char* end) {
    const bool negative = amount < 0;
    const Money paise = ((negative ? -amount : amount) + 50) / 100;
    char* p = end;
    Money rest = paise;
    *--p = char('0' + rest % 10);
    rest /= 10;
    *--p = char('0' + rest % 10);
    rest /= 10;
    *--p = '.';
    int inGroup = 0, groupSize = 3;
    do {
        if (grouped && inGroup == groupSize) {
            *--p = ',';
            inGroup = 0;
            groupSize = 2;
        }
        *--p = char('0' + rest % 10);
        rest /= 10;
        ++inGroup;
    } while (rest > 0);
    if (negative && paise != 0) *--p = '-';
    return p;
}

bool fitsIntegerDigits(Money amount) { return amount < kIntegerDigitsLimit && amount > -kIntegerDigitsLimit; }

QString moneyDigits(Money amount, bool grouped) {
    if (!fitsIntegerDigits(amount))
        return grouped ? groupedNumber(fromMoney(amount), 2) : fixedNumber(fromMoney(amount), 2);
    char buffer[40];
    char* end = buffer + sizeof buffer;
    const char* begin = moneyDigitsBackwards(amount, grouped, end);
    return QString::fromLatin1(begin, end - begin);
}

}  // namespace

QString moneyText(Money amount) { return moneyDigits(amount, true); }

QString plainMoneyText(Money amount) { return moneyDigits(amount, false); }

QString moneyField(Money amount, int width) { return moneyText(amount).rightJustified(width, u' ', false); }

void appendMoneyField(QString& line, Money amount, int width) {
    if (!fitsIntegerDigits(amount)) {
        line += moneyField(amount, width);
        return;
    }
    char buffer[40];
    char* end = buffer + sizeof buffer;
    const char* begin = moneyDigitsBackwards(amount, true, end);
    const qsizetype size = end - begin;
    if (size < width) line.resize(line.size() + (width - size), u' ');
    line += QLatin1StringView(begin, size);
}

QByteArray bookTextBytes(const BookText& text) {
    QByteArray bytes;
    for (qsizetype i = 0; i < text.lines.size(); ++i) {
        bytes += toCp1252(text.lines.at(i));
        if (!text.endsOpen || i + 1 < text.lines.size()) bytes += "\r\n";
    }
    return bytes;
}

}  // namespace bahi
