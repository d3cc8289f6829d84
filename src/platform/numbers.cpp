#include "platform/numbers.h"

#include "platform/decimal.h"

#include <charconv>
#include <cmath>
#include <string>

namespace bahi {
namespace {

// A decimal value as digits: 0.d1d2d3... times 10^point, so `point` is the count of digits
// before the decimal point (negative or beyond the digits for small or large values).
// The digits carry no leading or trailing zeros; zero has no digits.
struct DigitText {
    bool negative = false;
    std::string digits;
    int point = 0;
};

enum class Tie { Even, AwayFromZero };

void trimZeros(DigitText& d) {
    std::size_t lead = 0;
    while (lead < d.digits.size() && d.digits[lead] == '0') ++lead;
    d.digits.erase(0, lead);
    d.point -= static_cast<int>(lead);
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) {
        d.negative = false;
        d.point = 0;
    }
}

// The shortest decimal text that reads back as the same double: the value the user sees.
DigitText toDecimal(double value) {
    DigitText d;
    if (!std::isfinite(value) || value == 0.0) return d;
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    std::string text(buf, res.ptr);
    std::size_t pos = 0;
    if (text[pos] == '-') {
        d.negative = true;
        ++pos;
    }
    const std::size_t e = text.find('e');
    for (std::size_t i = pos; i < e; ++i) {
        if (text[i] != '.') d.digits.push_back(text[i]);
    }
    int exponent = 0;
    const char* expBegin = text.data() + e + 1;
    if (*expBegin == '+') ++expBegin;
    std::from_chars(expBegin, text.data() + text.size(), exponent);
    d.point = exponent + 1;
    trimZeros(d);
    return d;
}

double toDouble(const DigitText& d) {
    if (d.digits.empty()) return 0.0;
    const std::string text = d.digits + "e" + std::to_string(d.point - static_cast<int>(d.digits.size()));
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return d.negative ? -value : value;
}

// Keeps `places` digits after the decimal point (a negative count rounds to tens, hundreds...).
DigitText roundDecimal(DigitText d, int places, Tie tie) {
    const long keep = static_cast<long>(d.point) + places;
    if (keep >= static_cast<long>(d.digits.size())) return d;
    if (keep < 0) return DigitText{};
    const auto k = static_cast<std::size_t>(keep);
    const char next = d.digits[k];
    bool restNonZero = false;
    for (std::size_t i = k + 1; i < d.digits.size(); ++i) restNonZero = restNonZero || d.digits[i] != '0';
    std::string kept = d.digits.substr(0, k);
    const bool lastOdd = !kept.empty() && ((kept.back() - '0') % 2 == 1);
    bool up = false;
    if (tie == Tie::AwayFromZero)
        up = next >= '5';
    else
        up = next > '5' || (next == '5' && (restNonZero || lastOdd));
    if (up) {
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0 && kept[i] == '9') {
            kept[i] = '0';
            --i;
        }
        if (i >= 0) {
            ++kept[i];
        } else {
            kept.insert(kept.begin(), '1');
            ++d.point;
        }
    }
    d.digits = kept;
    trimZeros(d);
    return d;
}

// The digits of the whole part, "0" when there are none.
std::string wholeDigits(const DigitText& d) {
    if (d.point <= 0 || d.digits.empty()) return "0";
    std::string whole = d.digits.substr(0, std::min<std::size_t>(d.digits.size(), d.point));
    whole.append(d.point - whole.size(), '0');
    return whole;
}

// The digit at `index` places after the decimal point (index 0 is the tenths).
char fractionDigit(const DigitText& d, int index) {
    const long at = static_cast<long>(d.point) + index;
    if (at < 0 || at >= static_cast<long>(d.digits.size())) return '0';
    return d.digits[static_cast<std::size_t>(at)];
}

std::string fractionDigits(const DigitText& d, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out.push_back(fractionDigit(d, i));
    return out;
}

// Lakh-style grouping: the last three digits, then groups of two.
std::string groupLakh(const std::string& whole) {
    if (whole.size() <= 3) return whole;
    std::string head = whole.substr(0, whole.size() - 3);
    std::string out;
    const std::size_t first = head.size() % 2 == 0 ? 2 : 1;
    out = head.substr(0, first);
    for (std::size_t i = first; i < head.size(); i += 2) out += "," + head.substr(i, 2);
    return out + "," + whole.substr(whole.size() - 3);
}

QString formatFixed(double value, int decimals, bool grouped) {
    if (decimals < 0) decimals = 0;
    const DigitText d = roundDecimal(toDecimal(value), decimals, Tie::AwayFromZero);
    std::string text = d.negative ? "-" : "";
    text += grouped ? groupLakh(wholeDigits(d)) : wholeDigits(d);
    if (decimals > 0) text += "." + fractionDigits(d, decimals);
    return QString::fromStdString(text);
}

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Reads sign, digits and at most one point from `from`; returns the position after them.
// `text` receives the number as ASCII ("-12.5"); digitCount the digits read.
qsizetype scanNumber(const QString& s, qsizetype from, std::string& text, int& digitCount) {
    qsizetype i = from;
    digitCount = 0;
    if (i < s.size() && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-'))) {
        if (s[i] == QLatin1Char('-')) text.push_back('-');
        ++i;
    }
    bool seenPoint = false;
    for (; i < s.size(); ++i) {
        const QChar c = s[i];
        if (isDigit(c)) {
            text.push_back(static_cast<char>(c.unicode()));
            ++digitCount;
        } else if (c == QLatin1Char('.') && !seenPoint) {
            seenPoint = true;
            text.push_back('.');
        } else {
            break;
        }
    }
    return i;
}

double parseScanned(const std::string& text, int digitCount) {
    if (digitCount == 0) return 0.0;
    std::string body = text;
    const bool negative = !body.empty() && body.front() == '-';
    if (negative) body.erase(0, 1);
    if (body.front() == '.') body.insert(body.begin(), '0');
    if (body.back() == '.') body.pop_back();
    double value = 0.0;
    std::from_chars(body.data(), body.data() + body.size(), value);
    return negative ? -value : value;
}

}  // namespace

double roundHalfEven(double value, int places) {
    if (!std::isfinite(value)) return value;
    return toDouble(roundDecimal(toDecimal(value), places, Tie::Even));
}

double roundHalfAway(double value, int places) {
    if (!std::isfinite(value)) return value;
    return toDouble(roundDecimal(toDecimal(value), places, Tie::AwayFromZero));
}

double intFloor(double value) { return std::floor(value); }

QString plainNumber(double value) {
    if (!std::isfinite(value)) return QStringLiteral("0");
    DigitText d = toDecimal(value);
    if (d.digits.empty()) return QStringLiteral("0");
    // Fifteen significant digits, counted from the first digit of the value.
    d = roundDecimal(d, 15 - d.point, Tie::AwayFromZero);
    std::string text = d.negative ? "-" : "";
    text += wholeDigits(d);
    const int fraction = static_cast<int>(d.digits.size()) - d.point;
    if (fraction > 0) text += "." + fractionDigits(d, fraction);
    return QString::fromStdString(text);
}

bool readsAsNumber(const QString& text) { return Decimal::parse(text).has_value(); }

double leadingNumber(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace()) ++i;
    std::string scanned;
    int digits = 0;
    scanNumber(text, i, scanned, digits);
    return parseScanned(scanned, digits);
}

double readAmount(const QString& text, bool* ok) {
    QString s = text;
    s.remove(QLatin1Char(','));
    const std::optional<Decimal> value = Decimal::parse(s);
    if (ok) *ok = value.has_value();
    return value ? value->toDouble() : 0.0;
}

QString fixedNumber(double value, int decimals) { return formatFixed(value, decimals, false); }

QString groupedNumber(double value, int decimals) { return formatFixed(value, decimals, true); }

}  // namespace bahi
