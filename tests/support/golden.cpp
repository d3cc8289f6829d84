/*
 * Compares a report's bytes with a golden file kept beside the test, or writes that file anew when
 * BAHI_UPDATE_GOLDEN is 1. goldenDifference resolves the path against the test's source folder and
 * reads the golden bytes. When they differ, it splits both into lines with splitLines and hands
 * them to lineDiff, which escapes each shown line through visibleBytes. An empty string means a
 * pass; any other string is the failure message the macro reports.
 */
#include "support/golden.h"

#include "support/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <vector>

namespace bahi::test {

namespace {

// Lines split after each LF, so that a CR before it stays part of its line and shows.
QList<QByteArray> splitLines(const QByteArray& bytes) {
    QList<QByteArray> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        // With no LF left, the tail becomes the last line with no line end. For example "a\r\nb"
        // splits into "a\r\n" and "b", so a line that differs only by its CR still compares
        // unequal.
        end = end < 0 ? bytes.size() : end + 1;
        lines << bytes.mid(start, end - start);
        start = end;
    }
    return lines;
}

// A line diff by longest common subsequence: "- " golden only, "+ " actual only, "  " a kept
// line next to a change. Runs of kept lines further from a change are left out; at most
// maxLines lines are given.
QString lineDiff(const QList<QByteArray>& golden, const QList<QByteArray>& actual, int maxLines = 60) {
    const qsizetype n = golden.size(), m = actual.size();
    // The table holds (n+1)(m+1) ints, so this cap keeps it near 16 MB; two files of 3,000 and
    // 2,000 lines already exceed it.
    if (n * m > 4'000'000) return QStringLiteral("(files too long for a line diff)");
    std::vector<std::vector<int>> common(size_t(n + 1), std::vector<int>(size_t(m + 1), 0));
    // common[i][j] is the length of the longest common subsequence of golden from i and actual
    // from j. It is filled from the ends backwards so that row i+1 and column j+1 are ready, and
    // the extra last row and column stay 0.
    for (qsizetype i = n - 1; i >= 0; --i)
        for (qsizetype j = m - 1; j >= 0; --j)
            common[size_t(i)][size_t(j)] = golden[i] == actual[j]
                ? common[size_t(i + 1)][size_t(j + 1)] + 1
                : std::max(common[size_t(i + 1)][size_t(j)], common[size_t(i)][size_t(j + 1)]);
    struct Step {
        char mark;
        qsizetype lineNo;
        QByteArray line;
    };
    std::vector<Step> steps;
    qsizetype i = 0, j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && golden[i] == actual[j]) {
            steps.push_back({' ', j, actual[j]});
            ++i;
            ++j;
        } else if (i < n && (j == m || common[size_t(i + 1)][size_t(j)] >= common[size_t(i)][size_t(j + 1)])) {
            steps.push_back({'-', i, golden[i]});
            ++i;
        } else {
            steps.push_back({'+', j, actual[j]});
            ++j;
        }
    }
    QStringList out;
    bool gap = false;
    for (size_t k = 0; k < steps.size() && out.size() < maxLines; ++k) {
        // A kept line is shown only when a step beside it is a change, which gives one line of
        // context on each side. A skipped run becomes a single "  ..." before the next shown line,
        // and never at the top.
        const bool nearChange = steps[k].mark != ' ' || (k > 0 && steps[k - 1].mark != ' ')
            || (k + 1 < steps.size() && steps[k + 1].mark != ' ');
        if (!nearChange) {
            gap = true;
            continue;
        }
        if (gap && !out.isEmpty()) out << QStringLiteral("  ...");
        gap = false;
        // Line numbers count from 1, right-aligned in four places; '-' lines are numbered in
        // golden, '+' and kept lines in actual.
        out << QStringLiteral("%1 %2: %3")
                   .arg(QLatin1Char(steps[k].mark))
                   .arg(steps[k].lineNo + 1, 4)
                   .arg(visibleBytes(steps[k].line));
    }
    // A closing "  ..." follows once maxLines lines are out.
    if (out.size() >= maxLines) out << QStringLiteral("  ...");
    return out.join(QLatin1Char('\n'));
}

}  // namespace

QString visibleBytes(const QByteArray& line) {
    QString text;
    for (const char c : line) {
        const auto byte = static_cast<unsigned char>(c);
        // The backslash is doubled so that a real backslash in the text is not read as one of
        // these escapes. Other control bytes and bytes above 0x7E become \xHH; a form feed, for
        // example, shows as \x0C.
        if (byte == '\r')
            text += QStringLiteral("\\r");
        else if (byte == '\n')
            text += QStringLiteral("\\n");
        else if (byte == '\\')
            text += QStringLiteral("\\\\");
        else if (byte < 0x20 || byte > 0x7E)
            text += QStringLiteral("\\x") + QString::number(byte, 16).rightJustified(2, QLatin1Char('0')).toUpper();
        else
            text += QLatin1Char(c);
    }
    return text;
}

QString goldenDifference(const QByteArray& actual, const QString& goldenPath, const char* sourceFile) {
    // __FILE__ may be relative to the build folder, where the compiler ran.
    const QFileInfo source(QDir(QString::fromUtf8(BAHI_BUILD_ROOT)), QString::fromLocal8Bit(sourceFile));
    // A relative golden path is joined to the source file's folder. QFileInfo ignores the
    // build-root directory when sourceFile is already absolute.
    const QString path = QFileInfo(goldenPath).isAbsolute() ? goldenPath : source.absoluteDir().filePath(goldenPath);
    // Update mode writes without comparing and returns empty, so the test passes. Only the value 1
    // turns it on; an unset or non-numeric variable reads as 0.
    if (qEnvironmentVariableIntValue("BAHI_UPDATE_GOLDEN") == 1) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        // A short write counts as a failure, so a partly written golden file is reported.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(actual) != actual.size())
            return QStringLiteral("could not write the golden file %1").arg(path);
        return {};
    }
    // Outside update mode, a missing golden file fails the test instead of being created.
    if (!QFileInfo::exists(path))
        return QStringLiteral("the golden file %1 is missing; run the test with BAHI_UPDATE_GOLDEN=1 to write it")
            .arg(path);
    const QByteArray golden = readFile(path);
    if (golden == actual) return {};
    return QStringLiteral(
               "output differs from the golden file %1 (%2 bytes expected, %3 written; "
               "BAHI_UPDATE_GOLDEN=1 writes it anew)\n- golden, + actual:\n%4")
        .arg(path)
        .arg(golden.size())
        .arg(actual.size())
        .arg(lineDiff(splitLines(golden), splitLines(actual)));
}

}  // namespace bahi::test
