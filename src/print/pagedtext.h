#pragma once
// The writer of every dot-matrix text report: the text under way, its columns, and its pages.
//
//   PagedText out;
//   out.setPaging({.linesPerPage = 50, .restartAt = 1,
//                  .foot = [](PagedText& t) { t.end(); t.line(dashes(79)); t.emptyLines(5); },
//                  .heading = [&](PagedText& t) { columnHeads(t); }});
//   columnHeads(out);                     // the first page's heading is the report's own
//   for (const Row& r : rows) {
//       out.end();
//       out.write(textLeft(r.name, 30) + amountRight(r.value, 12));
//       out.count();                      // one more line on this page
//       out.breakPageIfFull();            // foot, next page number, heading
//   }
//   return out.text();                    // or out.bytes() for the file
//
// A report says what counts as a line of its page (count): the prints count their body lines
// and some of their heading lines, not every line end, and their page lengths stand as they
// are. The text is single-byte Windows-1252 with CR LF line ends; the printer control
// characters (kWideOn, kCondensedOn, kCondensedOff) are written as the characters they are.
//
// A print of many rows may build each line as the file's bytes in a room of its own (the put
// forms: putEncodedLeft here, putAmountRight and the like in common/linetext.h) and hand it over
// with writeEncoded.
//
// Columns: a text column is cut to its width; an amount or a number is never cut, a longer one
// makes its line longer. Amounts are exact decimals, grouped in lakhs with two decimals.

#include "common/money.h"
#include "platform/decimal.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QStringView>

#include <functional>
#include <string>

namespace bahi {

class PagedText;

namespace pagedtext {

inline QString blanks(int n) { return QString(qMax(n, 0), u' '); }
inline QString dashes(int n) { return QString(qMax(n, 0), u'-'); }
// A printer control character (kWideOn ...) as text.
inline QString control(char c) { return QString(QChar(c)); }

// Text left-aligned (or right-aligned) in exactly `width` characters, cut to it.
QString textLeft(const QString& text, int width);
QString textRight(const QString& text, int width);
// Text left-aligned (or right-aligned) in `width` characters, never cut.
QString fieldLeft(const QString& text, int width);
QString fieldRight(const QString& text, int width);

// The amount rounded half away from zero to `places` decimals, grouped in lakhs:
// 1234567.5 -> "12,34,567.50", -0.004 -> "0.00". Exact for every value of the type.
QString amountText(const Decimal& value, int places = 2);
QString amountText(Money value);
// The same right-aligned in `width` characters, never cut.
QString amountRight(const Decimal& value, int width);
QString amountRight(Money value, int width);
// A whole number left-aligned in `width` characters, never cut (serial and bill numbers).
QString numberLeft(qint64 number, int width);
// A date as the text reports print it, dd/MM/yyyy; empty for no date.
QString dateText(const QDate& date);

// The text as the print's bytes (PagedText::writeEncoded), one for each character, written
// from `at`; gives the end of what it wrote.
char* putEncoded(char* at, QStringView text);
// textLeft(text, width) the same way: exactly `width` bytes.
char* putEncodedLeft(char* at, QStringView text, int width);
// The same of a UTF-8 text (EngineRow::utf8).
char* putEncodedLeft(char* at, QByteArrayView utf8, int width);

// Money (ten-thousandths) as the exact decimal it stands for.
Decimal decimalOf(Money value);

// The foot most full pages close with: the open line ended, the rule, and `emptyLines` empty
// lines.
std::function<void(PagedText&)> ruleFoot(const QString& rule, int emptyLines);

}  // namespace pagedtext

class PagedText {
public:
    // How the report's pages break. With linesPerPage 0 the text is one page however long.
    struct Paging {
        int linesPerPage = 0;
        // The count of a new page, before its heading counts lines of its own.
        int restartAt = 0;
        std::function<void(PagedText&)> foot;     // closes a full page
        std::function<void(PagedText&)> heading;  // opens the next page
    };

    void setPaging(Paging paging) { paging_ = std::move(paging); }
    // Hands each finished page to `sink` as the file's bytes (the foot included, the next
    // page's heading not), so a long print need not be held whole. With a sink set, text() and
    // bytes() hold only the page under way; flush() hands it over at the end of the report.
    // The pages handed over, in order, are byte for byte what bytes() gives without a sink.
    void setPageSink(std::function<void(const QByteArray& page)> sink) { sink_ = std::move(sink); }
    // Hands the text under way to the sink (when set and the text is not empty) and clears it.
    void flush();

    // ---- the text ----
    void write(const QString& piece) {  // adds to the open line
        if (encoded_)
            encode(piece);
        else
            text_ += piece;
    }
    // Adds a piece already in the file's bytes. From then on the text is held as those bytes,
    // so that a long print's many lines are not turned into bytes a second time: text() reads
    // them back, a character the code page lacks standing as the "?" the file holds.
    void writeEncoded(QByteArrayView piece);
    void end() {  // closes the open line, even when empty
        if (encoded_)
            encodedText_.append("\r\n", 2);
        else
            text_ += QStringLiteral("\r\n");
    }
    void line(const QString& piece = {}) {
        write(piece);
        end();
    }
    void emptyLines(int n) {
        for (int i = 0; i < n; ++i) end();
    }
    const QString& text() const;
    // The text as the file holds it: Windows-1252, a character the code page lacks as "?".
    QByteArray bytes() const;

    // ---- the pages ----
    int page() const { return page_; }        // from 1
    int counted() const { return counted_; }  // the lines counted on this page
    void count(int lines = 1) { counted_ += lines; }
    bool pageFull() const { return paging_.linesPerPage > 0 && counted_ >= paging_.linesPerPage; }
    // Closes the page with the foot, takes the next page number, restarts the count and opens
    // the page with the heading (each callback only when set).
    void nextPage();
    // nextPage() when the page is full; true when it broke.
    bool breakPageIfFull();

private:
    void encode(const QString& piece);

    Paging paging_;
    std::function<void(const QByteArray& page)> sink_;
    QString text_;
    bool encoded_ = false;  // the text is held as bytes, in encodedText_
    std::string encodedText_;
    mutable QString decoded_;  // text() of the bytes
    int page_ = 1;
    int counted_ = 0;
};

}  // namespace bahi
