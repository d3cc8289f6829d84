/*
 * Implements the column, amount and encoding helpers of the text reports, and the PagedText
 * members that hold, read back and page its text. A PagedText holds a QString until writeEncoded
 * is first called, then Windows-1252 bytes, and never switches back. text() and bytes() read
 * whichever form is held. nextPage runs the foot, sink, counter and heading in a fixed order.
 */
#include "print/pagedtext.h"

#include "common/linetext.h"
#include "platform/dates.h"
#include "platform/numbers.h"
#include "print/textreport.h"

namespace bahi {

namespace pagedtext {

namespace {

const QString kBlank = QStringLiteral(" ");

}  // namespace

QString textLeft(const QString& text, int width) { return PadRight(text, qint16(width), kBlank); }
QString textRight(const QString& text, int width) { return PadLeft(text, qint16(width), kBlank); }

// Truncate false pads but never cuts, unlike textLeft.
QString fieldLeft(const QString& text, int width) { return text.leftJustified(width, u' ', false); }
QString fieldRight(const QString& text, int width) { return text.rightJustified(width, u' ', false); }

Decimal decimalOf(Money value) { return Decimal::fromInt(value).divided(Decimal::fromInt(kMoneyUnit), 4); }

QString amountText(const Decimal& value, int places) {
    // toText gives "-1234567.5": sign, whole digits, and the fraction without trailing zeros.
    const QString plain = value.rounded(places, Decimal::Rounding::HalfAwayFromZero).toText();
    const bool negative = plain.startsWith(u'-');
    const QString digits = negative ? plain.mid(1) : plain;
    const qsizetype point = digits.indexOf(u'.');
    const QString whole = point < 0 ? digits : digits.left(point);
    // Worked: -1234567.5 at 2 places gives whole "1234567", grouped "12,34,567", and fraction "5"
    // padded to "50", so the result is "-12,34,567.50". A whole 3 gets ".00", and places 0 gives
    // no point.
    QString text = (negative ? QStringLiteral("-") : QString()) + lakhGrouped(whole);
    if (places > 0) text += u'.' + (point < 0 ? QString() : digits.mid(point + 1)).leftJustified(places, u'0');
    return text;
}

QString amountText(Money value) {
    QString text;
    appendAmountText(text, value);
    return text;
}

QString amountRight(const Decimal& value, int width) { return fieldRight(amountText(value), width); }
QString amountRight(Money value, int width) { return fieldRight(amountText(value), width); }

QString numberLeft(qint64 number, int width) { return fieldLeft(QString::number(number), width); }

QString dateText(const QDate& date) { return date.isValid() ? dmyText(date) : QString(); }

std::function<void(PagedText&)> ruleFoot(const QString& rule, int emptyLines) {
    return [rule, emptyLines](PagedText& out) {
        out.end();
        out.line(rule);
        out.emptyLines(emptyLines);
    };
}

char* putEncoded(char* at, QStringView text) {
    // Plain ASCII, the most of what a print holds, is its own bytes.
    char16_t seen = 0;
    // Each low byte is written at once, on the guess that all is ASCII. ORing the code units shows
    // afterwards whether any was 0x80 or above. If so, the same span is rewritten from `at` with
    // the code page's bytes, so room for text.size() bytes is needed.
    char* to = at;
    for (const QChar c : text) {
        seen |= c.unicode();
        *to++ = char(c.unicode());
    }
    if (seen < 0x80) return to;
    const QByteArray bytes = toCp1252(text.toString());  // one byte for each character
    return putText(at, bytes.constData(), bytes.size());
}

char* putEncodedLeft(char* at, QStringView text, int width) {
    if (width <= 0) return at;
    const QStringView kept = text.size() > width ? text.first(width) : text;
    return putBlanks(putEncoded(at, kept), width - kept.size());
}

char* putEncodedLeft(char* at, QByteArrayView utf8, int width) {
    // Non-ASCII goes through the QString form, so the width counts characters rather than UTF-8
    // bytes: "Café" is 5 bytes but 4 characters.
    if (!QtPrivate::isAscii(QLatin1StringView(utf8))) return putEncodedLeft(at, QString::fromUtf8(utf8), width);
    if (width <= 0) return at;
    const qsizetype kept = qMin(utf8.size(), qsizetype(width));  // ASCII: a byte for each character
    return putBlanks(putText(at, utf8.data(), kept), width - kept);
}

}  // namespace pagedtext

void PagedText::writeEncoded(QByteArrayView piece) {
    // The first encoded piece turns all the text so far into bytes; from then on write() encodes
    // each piece too.
    if (!encoded_) {  // the text so far, as bytes
        encoded_ = true;
        encode(text_);
        text_.clear();
    }
    encodedText_.append(piece.data(), piece.size());
}

void PagedText::encode(const QString& piece) {
    const size_t at = encodedText_.size();
    // The encoding uses one byte per character, so the string grows by exactly the piece's length.
    encodedText_.resize(at + size_t(piece.size()));
    pagedtext::putEncoded(encodedText_.data() + at, piece);
}

const QString& PagedText::text() const {
    if (!encoded_) return text_;
    // The bytes are decoded into the mutable cache on every call, and the reference holds until
    // the next text() call.
    decoded_ = fromCp1252(QByteArray::fromRawData(encodedText_.data(), qsizetype(encodedText_.size())));
    return decoded_;
}

QByteArray PagedText::bytes() const {
    return encoded_ ? QByteArray(encodedText_.data(), qsizetype(encodedText_.size())) : toCp1252(text_);
}

void PagedText::flush() {
    if (!sink_ || (encoded_ ? encodedText_.empty() : text_.isEmpty())) return;
    sink_(bytes());
    text_.clear();
    encodedText_.clear();
}

void PagedText::nextPage() {
    // The foot is written before flush, so the sink's page includes it, while the heading starts
    // the next page.
    if (paging_.foot) paging_.foot(*this);
    flush();
    ++page_;
    counted_ = paging_.restartAt;
    if (paging_.heading) paging_.heading(*this);
}

bool PagedText::breakPageIfFull() {
    if (!pageFull()) return false;
    nextPage();
    return true;
}

}  // namespace bahi
