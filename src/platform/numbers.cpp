#include "platform/numbers.h"

#include "platform/checkednumbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace bahi {
namespace {

using Rounding = Decimal::Rounding;

// A value beyond what the decimal type holds (about 10^38) is a whole number already: its
// digits as the double gives them, with `decimals` zeros after the point.
std::string hugeDigits(double value, int decimals) {
    char buf[512];
    const auto res =
        std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::fixed, std::min(decimals, 100));
    return std::string(buf, res.ptr);
}

// The value rounded half away from zero to `decimals` places, with exactly that many places.
QString formatFixed(double value, int decimals, bool grouped) {
    if (decimals < 0) decimals = 0;
    if (!std::isfinite(value)) value = 0;
    std::string digits;  // without the sign
    bool negative = false;
    if (const std::optional<Decimal> d = decimalFromDouble(value)) {
        const Decimal kept = d->rounded(decimals, Rounding::HalfAwayFromZero);
        negative = kept.sign() < 0;
        digits = (negative ? -kept : kept).toText().toStdString();
        const std::size_t point = digits.find('.');
        const int places = point == std::string::npos ? 0 : int(digits.size() - point - 1);
        if (decimals > 0) digits += (point == std::string::npos ? "." : "") + std::string(decimals - places, '0');
    } else {
        negative = value < 0;
        digits = hugeDigits(value, decimals);
    }
    const std::size_t point = digits.find('.');
    const std::string whole = digits.substr(0, point);
    const std::string fraction = point == std::string::npos ? std::string() : digits.substr(point);
    const QString wholeText = QString::fromLatin1(whole);
    return (negative ? QStringLiteral("-") : QString()) + (grouped ? lakhGrouped(wholeText) : wholeText)
        + QString::fromLatin1(fraction);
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

// A value beyond the decimal type's range is a whole number far above any place it could be
// rounded to: it stays as it is.
double roundHalfEven(double value, int places) {
    const std::optional<Decimal> d = decimalFromDouble(value);
    return d ? d->rounded(places).toDouble() : value;
}

double roundHalfAway(double value, int places) {
    const std::optional<Decimal> d = decimalFromDouble(value);
    return d ? d->rounded(places, Rounding::HalfAwayFromZero).toDouble() : value;
}

double intFloor(double value) { return std::floor(value); }

QString plainNumberByDecimal(double value) {
    if (!std::isfinite(value)) return QStringLiteral("0");
    // Beyond the decimal type (whose rounding could carry past its range): fifteen significant
    // digits, the rest zeros.
    const std::optional<Decimal> d = std::fabs(value) < 1e38 ? decimalFromDouble(value) : std::nullopt;
    if (!d) {
        char buf[64];
        const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
        const std::string text(buf, res.ptr);  // "d.dddddddddddddde+NN"
        const std::size_t e = text.find('e');
        std::string digits = text.substr(0, 1) + text.substr(2, e - 2);
        const int exponent = std::stoi(text.substr(e + 1));
        digits.resize(std::size_t(exponent) + 1, '0');
        return QString::fromStdString((value < 0 ? "-" : "") + digits);
    }
    if (d->isZero()) return QStringLiteral("0");
    // Fifteen significant digits, counted from the first digit of the value.
    const QString text = (d->sign() < 0 ? -*d : *d).toText();
    const qsizetype point = text.indexOf(u'.');
    int firstDigit = 0;  // places of the first significant digit: 2 for 123.4, -3 for 0.000123
    if (!text.startsWith(u'0')) {
        firstDigit = int(point < 0 ? text.size() : point);
    } else {
        qsizetype i = point + 1;
        while (i < text.size() && text[i] == u'0') ++i;
        firstDigit = -int(i - point - 1);
    }
    return d->rounded(15 - firstDigit, Rounding::HalfAwayFromZero).toText();
}

QString plainNumber(double value) {
    // The short road: an amount of at most four decimals and fifteen digits (every balance the
    // ledger holds) is written straight from its ten-thousandths. Its decimal is then the
    // shortest text of the double, which the decimal road keeps as it is.
    const std::optional<qint64> tenThousandths = fourPlaceUnits(value);
    if (!tenThousandths) return plainNumberByDecimal(value);
    const qint64 units = *tenThousandths;
    if (units == 0) return QStringLiteral("0");
    quint64 rest = quint64(units < 0 ? -units : units);
    int places = 4;
    while (places > 0 && rest % 10 == 0) {
        rest /= 10;
        --places;
    }
    char text[24];
    char* const end = text + sizeof text;
    char* p = end;
    for (int i = 0; i < places; ++i, rest /= 10) *--p = char('0' + rest % 10);
    if (places > 0) *--p = '.';
    do {
        *--p = char('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    if (units < 0) *--p = '-';
    return QString::fromLatin1(p, end - p);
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

QString lakhGrouped(QStringView wholeDigits) {
    const qsizetype size = wholeDigits.size();
    if (size <= 3) return wholeDigits.toString();
    QString out;
    out.reserve(size + size / 2);
    // The digits before the last three go in pairs, the first group taking one when they are odd.
    const qsizetype head = size - 3;
    for (qsizetype i = 0; i < head; ++i) {
        out += wholeDigits[i];
        if ((head - i - 1) % 2 == 0) out += u',';
    }
    out += wholeDigits.mid(head);
    return out;
}

}  // namespace bahi
