/*
 * Builds CR LF text for the page cases' expected prints: repeated line ends, and joined lines.
 */
#include "pagecases.h"

namespace bahi::test {

QString lineEnds(int n) { return QStringLiteral("\r\n").repeated(n); }

QString crlfText(const QStringList& lines, bool endsOpen) {
    // Joining {"a","b"} gives "a\r\nb"; with endsOpen false, one more CR LF closes the last line.
    return lines.join(QStringLiteral("\r\n")) + (endsOpen ? QString() : QStringLiteral("\r\n"));
}

}  // namespace bahi::test
