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
        end = end < 0 ? bytes.size() : end + 1;
        lines << bytes.mid(start, end - start);
        start = end;
    }
    return lines;
}

// A line diff by longest common subsequence: "  " kept, "- " golden only, "+ " actual only.
// Long runs of kept lines are left out; at most maxLines lines are given.
QString lineDiff(const QList<QByteArray>& golden, const QList<QByteArray>& actual, int maxLines = 60) {
    const qsizetype n = golden.size(), m = actual.size();
    if (n * m > 4'000'000) return QStringLiteral("(files too long for a line diff)\n");
    std::vector<std::vector<int>> common(size_t(n + 1), std::vector<int>(size_t(m + 1), 0));
    for (qsizetype i = n - 1; i >= 0; --i)
        for (qsizetype j = m - 1; j >= 0; --j)
            common[size_t(i)][size_t(j)] = golden[i] == actual[j]
                                               ? common[size_t(i + 1)][size_t(j + 1)] + 1
                                               : std::max(common[size_t(i + 1)][size_t(j)], common[size_t(i)][size_t(j + 1)]);
    QStringList out;
    qsizetype i = 0, j = 0;
    int sinceChange = 99;
    auto add = [&](const QString& mark, qsizetype lineNo, const QByteArray& line) {
        out << QStringLiteral("%1%2: %3").arg(mark).arg(lineNo + 1, 4).arg(visibleBytes(line));
    };
    while ((i < n || j < m) && out.size() < maxLines) {
        if (i < n && j < m && golden[i] == actual[j]) {
            if (sinceChange < 2) add(QStringLiteral("  "), j, actual[j]);
            ++sinceChange;
            ++i;
            ++j;
        } else if (j < m && (i == n || common[size_t(i)][size_t(j + 1)] >= common[size_t(i + 1)][size_t(j)])) {
            add(QStringLiteral("+ "), j, actual[j]);
            sinceChange = 0;
            ++j;
        } else {
            add(QStringLiteral("- "), i, golden[i]);
            sinceChange = 0;
            ++i;
        }
    }
    if (i < n || j < m) out << QStringLiteral("  ...");
    return out.join(QLatin1Char('\n'));
}

}  // namespace

QString visibleBytes(const QByteArray& line) {
    QString text;
    for (const char c : line) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\r') text += QStringLiteral("\\r");
        else if (byte == '\n') text += QStringLiteral("\\n");
        else if (byte == '\\') text += QStringLiteral("\\\\");
        else if (byte < 0x20 || byte > 0x7E) text += QStringLiteral("\\x") + QString::number(byte, 16).rightJustified(2, QLatin1Char('0')).toUpper();
        else text += QLatin1Char(c);
    }
    return text;
}

QString goldenDifference(const QByteArray& actual, const QString& goldenPath, const char* sourceFile) {
    const QString path = QFileInfo(goldenPath).isAbsolute()
                             ? goldenPath
                             : QFileInfo(QString::fromLocal8Bit(sourceFile)).absoluteDir().filePath(goldenPath);
    if (qEnvironmentVariableIntValue("BAHI_UPDATE_GOLDEN") == 1) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(actual) != actual.size())
            return QStringLiteral("could not write the golden file %1").arg(path);
        return {};
    }
    if (!QFileInfo::exists(path))
        return QStringLiteral("the golden file %1 is missing; run the test with BAHI_UPDATE_GOLDEN=1 to write it")
            .arg(path);
    const QByteArray golden = readFile(path);
    if (golden == actual) return {};
    return QStringLiteral("output differs from the golden file %1 (%2 bytes expected, %3 written; "
                          "BAHI_UPDATE_GOLDEN=1 writes it anew)\n- golden, + actual:\n%4")
        .arg(path)
        .arg(golden.size())
        .arg(actual.size())
        .arg(lineDiff(splitLines(golden), splitLines(actual)));
}

}  // namespace bahi::test
