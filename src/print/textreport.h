#pragma once
// Text reports: the small layout functions every text report uses, and the writer of the
// text-print hand-over. A text report is single-byte Windows-1252 text with CR LF line ends,
// written into a file of the program folder and rewritten from the start on every print; the
// printer control characters 14 (wide), 15 (condensed) and 18 (condensed off) are written as
// the bytes they are.

#include <QByteArray>
#include <QFile>
#include <QString>

namespace bahi {

// Printer control characters written into text reports.
inline constexpr char kWideOn = 14;        // double width for the rest of the line
inline constexpr char kCondensedOn = 15;   // condensed printing on
inline constexpr char kCondensedOff = 18;  // back to normal pitch

// The text right-aligned in exactly `width` characters: (width - length) copies of the fill's
// first character, then the text. A text as long as the width or longer gives its first
// `width` characters (a right-aligned amount wider than its column loses its last characters).
QString PadLeft(QString text, qint16 width, const QString& fill);
// The text left-aligned in exactly `width` characters; a longer text is cut the same way.
QString PadRight(QString text, qint16 width, const QString& fill);
// The value without its fractional part, toward zero: 12.75 -> 12, -12.75 -> -12, -0.5 -> 0.
double TruncDecimals(double value);

class TextReportFile;
// Ends the current line, then writes 65 blanks, "Page No :" and the page number as plain
// decimal text, and a line end.
void PrintPageHeader(double pageNo, TextReportFile& stream);

// Windows-1252 text: a character the code page lacks is written as "?".
QByteArray toCp1252(const QString& text);
QString fromCp1252(const QByteArray& bytes);

// A file of the program folder, found ignoring the case of its name ("ledger.LOG" finds an
// existing "ledger.log"); the name as given when no such file exists yet.
QString programFileNoCase(const QString& name);

// The writer of one text report, following the hand-over:
//   TextReportFile report(QStringLiteral("ledger.txt"));
//   report.writeLine(...);  ...
//   then showTextReport(report) (the text-print window), or close() and a preview of one's own.
// The constructor creates the file when it is missing and opens it for writing from the
// start; DosPrintFile names it only once it is open. When the file cannot be opened or a
// write fails, DosPrintFile is cleared, so that no earlier report can be shown or printed as
// this one, and close() returns false with errorText() saying why.
class TextReportFile {
public:
    explicit TextReportFile(const QString& fileName);
    ~TextReportFile();
    TextReportFile(const TextReportFile&) = delete;
    TextReportFile& operator=(const TextReportFile&) = delete;

    QString path() const { return path_; }
    bool ok() const { return error_.isEmpty(); }
    QString errorText() const { return error_; }

    void write(const QString& text);           // text without a line end
    void writeLine(const QString& text = {});  // text and CR LF
    void writeBytes(const QByteArray& bytes);  // text already in the file's code page
    // Closes the file; true when every byte reached it.
    bool close();
    // The report stopped before its end (a failed read, say): the file holds only its first
    // part, so DosPrintFile no longer names it and it cannot be printed as a whole report.
    void abandon() { fail(QStringLiteral("the report stopped before its end")); }

private:
    void fail(const QString& why);
    QString path_;
    QFile file_;
    QString error_;
    bool closed_ = false;
};

}  // namespace bahi
