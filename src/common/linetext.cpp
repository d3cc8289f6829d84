#include "common/linetext.h"

#include "platform/numbers.h"

#include <charconv>

namespace bahi {

namespace {

void appendBlanks(QString& line, qsizetype count) {
    if (count > 0) line.resize(line.size() + count, u' ');
}

// The pieces of an amount's text: its sign, its grouped whole rupees and its paise.
struct AmountPieces {
    bool minus = false;
    QString whole;
    int paise = 0;
    qsizetype size() const { return (minus ? 1 : 0) + whole.size() + 3; }
};

AmountPieces amountPieces(Money amount) {
    // Every amount of the type fits the unsigned magnitude, so the rounding is exact throughout.
    const quint64 magnitude = amount < 0 ? 0 - quint64(amount) : quint64(amount);
    const quint64 paise = (magnitude + kMoneyUnit / 200) / (kMoneyUnit / 100);
    char16_t digits[24];
    qsizetype start = 24;
    quint64 whole = paise / 100;
    do {
        digits[--start] = char16_t(u'0' + whole % 10);
        whole /= 10;
    } while (whole != 0);
    return {amount < 0 && paise != 0, lakhGrouped(QStringView(digits + start, 24 - start)), int(paise % 100)};
}

void appendPieces(QString& line, const AmountPieces& a) {
    if (a.minus) line += u'-';
    line += a.whole;
    line += u'.';
    line += QChar(u'0' + a.paise / 10);
    line += QChar(u'0' + a.paise % 10);
}

}  // namespace

void appendAmountText(QString& line, Money amount) { appendPieces(line, amountPieces(amount)); }

void appendAmountRight(QString& line, Money amount, int width) {
    const AmountPieces a = amountPieces(amount);
    appendBlanks(line, width - a.size());
    appendPieces(line, a);
}

void appendTextLeft(QString& line, QStringView text, int width) {
    if (width <= 0) return;
    const QStringView kept = text.size() > width ? text.first(width) : text;
    line += kept;
    appendBlanks(line, width - kept.size());
}

void appendNumberLeft(QString& line, qint64 number, int width) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    line += QLatin1String(digits, end - digits);
    appendBlanks(line, width - (end - digits));
}

}  // namespace bahi
