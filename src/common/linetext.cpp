#include "common/linetext.h"

#include "platform/dates.h"

#include <charconv>

namespace bahi {

namespace {

// "00" to "99".
constexpr char kPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The two digits of n (below 100) written backwards so that they end at `end`.
char* pairBefore(char* end, quint64 n) {
    end -= 2;
    end[0] = kPairs[2 * n];
    end[1] = kPairs[2 * n + 1];
    return end;
}

// The amount's text written backwards so that it ends at `end`; gives where it starts.
char* amountChars(char* end, Money amount) {
    // Every amount of the type fits the unsigned magnitude, so the rounding is exact throughout.
    const quint64 magnitude = amount < 0 ? 0 - quint64(amount) : quint64(amount);
    const quint64 paise = (magnitude + kMoneyUnit / 200) / (kMoneyUnit / 100);
    char* at = pairBefore(end, paise % 100);
    *--at = '.';
    quint64 whole = paise / 100;
    if (whole < 1000) {
        do {
            *--at = char('0' + whole % 10);
            whole /= 10;
        } while (whole != 0);
    } else {
        // Lakh grouping: the last three digits of the rupees, then pairs, the first group
        // taking one digit or two.
        const quint64 last = whole % 1000;
        whole /= 1000;
        at = pairBefore(at, last % 100);
        *--at = char('0' + last / 100);
        for (; whole >= 100; whole /= 100) {
            *--at = ',';
            at = pairBefore(at, whole % 100);
        }
        *--at = ',';
        if (whole >= 10)
            at = pairBefore(at, whole);
        else
            *--at = char('0' + whole);
    }
    if (amount < 0 && paise != 0) *--at = '-';
    return at;
}

void appendBlanks(QString& line, qsizetype count) {
    if (count > 0) line.resize(line.size() + count, u' ');
}

}  // namespace

char* putAmountRight(char* at, Money amount, int width) {
    char chars[kAmountTextMax];
    const char* start = amountChars(chars + kAmountTextMax, amount);
    const qsizetype size = chars + kAmountTextMax - start;
    return putText(putBlanks(at, width - size), start, size);
}

void appendAmountText(QString& line, Money amount) { appendAmountRight(line, amount, 0); }

void appendAmountRight(QString& line, Money amount, int width) {
    char chars[kAmountTextMax];
    const char* start = amountChars(chars + kAmountTextMax, amount);
    appendBlanks(line, width - (chars + kAmountTextMax - start));
    line += QLatin1StringView(start, chars + kAmountTextMax);
}

void appendTextLeft(QString& line, QStringView text, int width) {
    if (width <= 0) return;
    const QStringView kept = text.size() > width ? text.first(width) : text;
    line += kept;
    appendBlanks(line, width - kept.size());
}

char* putNumberLeft(char* at, qint64 number, int width) {
    char* end = std::to_chars(at, at + kNumberTextMax, number).ptr;
    return putBlanks(end, width - (end - at));
}

void appendNumberLeft(QString& line, qint64 number, int width) {
    char chars[kNumberTextMax];
    const char* end = std::to_chars(chars, chars + kNumberTextMax, number).ptr;
    line += QLatin1StringView(chars, end);
    appendBlanks(line, width - (end - chars));
}

char* putDateLeft(char* at, const QDate& date, int width) {
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    if (width < 10 || year < 1000 || year > 9999) {  // no date, a year of other than four digits
        const QString text = dmyText(date);
        for (const QChar c : QStringView(text).first(qMin(text.size(), qsizetype(qMax(width, 0)))))
            *at++ = char(c.unicode());
        return putBlanks(at, width - text.size());
    }
    const auto two = [&at](int n) {
        *at++ = char('0' + n / 10);
        *at++ = char('0' + n % 10);
    };
    two(day);
    *at++ = '/';
    two(month);
    *at++ = '/';
    two(year / 100);
    two(year % 100);
    return putBlanks(at, width - 10);
}

}  // namespace bahi
