/*
 * Formats money for the text prints, and turns a PagedText's CR LF text into lines and the lines
 * back into bytes.
 */
#include "print/booktext.h"

#include "common/linetext.h"
#include "print/pagedtext.h"
#include "print/textreport.h"

namespace bahi {

QString moneyText(Money amount) { return pagedtext::amountText(amount); }

// Only the grouping commas go: "1,00,000.00" gives "100000.00".
QString plainMoneyText(Money amount) { return pagedtext::amountText(amount).remove(u','); }

QString moneyField(Money amount, int width) { return pagedtext::amountRight(amount, width); }

void appendMoneyField(QString& line, Money amount, int width) { appendAmountRight(line, amount, width); }

BookText bookTextOf(const PagedText& out) {
    static const QString kLineEnd = QStringLiteral("\r\n");
    const QString& text = out.text();
    if (text.isEmpty()) return {};
    BookText book;
    // "a\r\nb\r\n" splits to a, b and an empty last entry, which is dropped; "a\r\nb" keeps b as
    // an open last line.
    book.lines = text.split(kLineEnd);
    book.endsOpen = !text.endsWith(kLineEnd);
    if (!book.endsOpen) book.lines.removeLast();
    return book;
}

QByteArray bookTextBytes(const BookText& text) {
    QByteArray bytes;
    for (qsizetype i = 0; i < text.lines.size(); ++i) {
        bytes += toCp1252(text.lines.at(i));
        // Each line gets CR LF except the last line of an open text, which undoes bookTextOf.
        if (!text.endsOpen || i + 1 < text.lines.size()) bytes += "\r\n";
    }
    return bytes;
}

}  // namespace bahi
