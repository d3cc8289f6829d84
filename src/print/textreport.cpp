/*
 * Text helpers and the file a text report is written to. PadLeft and PadRight fit a value into a
 * fixed width, and toCp1252 and fromCp1252 convert between text and single-byte Windows-1252.
 * TextReportFile finds its name in the program folder regardless of case, opens the file emptied,
 * and writes CP1252 lines ending in CRLF. It keeps the first failure in error_ and names the file
 * in DosPrintFile only while the file is usable; a failure clears that name, and later writes are
 * dropped.
 */
#include "print/textreport.h"

#include "common/runstate.h"
#include "platform/numbers.h"
#include "platform/programfolder.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace bahi {

namespace {

// count is always positive here, because both callers call this only when the text is shorter than
// the width.
QString padding(qint16 count, const QString& fill) {
    // A fill of several characters pads with its first one; callers always pass a fill, and an
    // empty one pads with blanks rather than failing.
    const QChar c = fill.isEmpty() ? QChar(u' ') : fill.at(0);
    return QString(count, c);
}

// Characters 0x80 to 0x9F of Windows-1252; 0 where the code page leaves the byte undefined.
constexpr char16_t kHighControls[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                        0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

QString PadLeft(QString text, qint16 width, const QString& fill) {
    if (width <= 0) return {};
    // Example: PadLeft("42", 5, "0") adds three zeros to give "00042". Text at or over the width
    // is cut to its first width characters, so PadLeft("123456", 4, " ") gives "1234".
    if (text.size() < width) return padding(qint16(width - text.size()), fill) + text;
    return text.left(width);
}

QString PadRight(QString text, qint16 width, const QString& fill) {
    if (width <= 0) return {};
    if (text.size() < width) return text + padding(qint16(width - text.size()), fill);
    return text.left(width);
}

double TruncDecimals(double value) { return std::trunc(value) + 0.0; }  // + 0.0 turns -0 into 0

void PrintPageHeader(double pageNo, TextReportFile& stream) {
    stream.writeLine();
    // The blanks and "Page No :" take 74 characters, so the number starts right after them.
    stream.writeLine(QString(65, u' ') + QStringLiteral("Page No :") + plainNumber(pageNo));
}

QByteArray toCp1252(const QString& text) {
    // One byte for each character, written in place.
    QByteArray out(text.size(), Qt::Uninitialized);
    // Each UTF-16 unit gives exactly one byte, so out is filled to its full size; a character
    // outside the BMP becomes two '?' bytes.
    char* to = out.data();
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // ASCII and 0xA0 to 0xFF have the same values in Latin-1 and this code page, so they pass
        // through as the same byte.
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            *to++ = char(u);
            continue;
        }
        char byte = '?';
        // Here u is 0x80 to 0x9F, since lower values were handled above. An undefined slot writes
        // its own byte, so fromCp1252 gives the same character back.
        if (u < 0xA0 && kHighControls[u - 0x80] == 0)
            byte = char(u);  // a byte the code page leaves undefined, read back
        // A linear search of all 32 entries for a character the code page places in 0x80 to 0x9F;
        // one that is not found stays '?'.
        for (int i = 0; i < 32; ++i)
            if (kHighControls[i] != 0 && kHighControls[i] == u) byte = char(0x80 + i);
        *to++ = byte;
    }
    return out;
}

QString fromCp1252(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    for (const char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        // Bytes 0x80 to 0x9F go through the table; every other byte becomes the Latin-1 character
        // of the same value.
        if (u >= 0x80 && u < 0xA0)
            out.append(kHighControls[u - 0x80] ? QChar(kHighControls[u - 0x80]) : QChar(u));
        else
            out.append(QChar(u));
    }
    return out;
}

QString programFileNoCase(const QString& name) {
    const QDir folder(programFolder());
    // An exact name is tried first, then the first file in the folder whose name matches ignoring
    // case. With neither, the name is used as given, so a new file gets that spelling.
    if (QFileInfo::exists(folder.filePath(name))) return folder.filePath(name);
    for (const QString& existing : folder.entryList(QDir::Files))
        if (existing.compare(name, Qt::CaseInsensitive) == 0) return folder.filePath(existing);
    return folder.filePath(name);
}

// file_ is built from path_ in the initializer list, which relies on path_ being declared ahead of
// file_.
TextReportFile::TextReportFile(const QString& fileName) : path_(programFileNoCase(fileName)), file_(path_) {
    // Open for writing from the start; this creates a missing file and empties an existing one.
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        fail(file_.errorString());
        return;
    }
    // DosPrintFile names the file only after the open succeeded.
    DosPrintFile = path_;
}

TextReportFile::~TextReportFile() { close(); }

void TextReportFile::fail(const QString& why) {
    // Only the first failure is kept, so a later close error does not hide the write that failed
    // first.
    if (error_.isEmpty())
        error_ = QStringLiteral("The report could not be written to %1: %2").arg(QDir::toNativeSeparators(path_), why);
    DosPrintFile.clear();
}

void TextReportFile::write(const QString& text) { writeBytes(toCp1252(text)); }

void TextReportFile::writeBytes(const QByteArray& bytes) {
    // After a failure or a close, writes are dropped silently; the caller learns of it from
    // close()'s result. A short write also counts as a failure.
    if (!ok() || closed_) return;
    if (file_.write(bytes) != bytes.size()) fail(file_.errorString());
}

void TextReportFile::writeLine(const QString& text) { write(text + QStringLiteral("\r\n")); }

bool TextReportFile::close() {
    // Closing twice is harmless and repeats the first result, which the destructor relies on.
    if (closed_) return ok();
    closed_ = true;
    if (file_.isOpen()) {
        if (!file_.flush()) fail(file_.errorString());
        file_.close();
        // The file can still report an error after a successful flush. It is recorded only when
        // nothing failed before.
        if (ok() && file_.error() != QFileDevice::NoError) fail(file_.errorString());
    }
    return ok();
}

}  // namespace bahi
