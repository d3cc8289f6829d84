#pragma once
// Compares a text report with its golden file beside the tests, byte for byte. With the
// environment variable BAHI_UPDATE_GOLDEN set, the golden file is written anew instead.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace bahi::test {

inline QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Empty when equal; otherwise the first differing line of each, for the failure message.
inline QString goldenDiff(const QString& actualPath, const QString& goldenName) {
    const QString golden =
        qEnvironmentVariable("BAHI_SOURCE_DIR") + QStringLiteral("/tests/finals/golden/") + goldenName;
    const QByteArray actual = readBytes(actualPath);
    if (qEnvironmentVariableIsSet("BAHI_UPDATE_GOLDEN")) {
        QFile f(golden);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(actual);
        return {};
    }
    const QByteArray expected = readBytes(golden);
    if (actual == expected) return {};
    const QList<QByteArray> a = actual.split('\n');
    const QList<QByteArray> e = expected.split('\n');
    for (int i = 0; i < qMax(a.size(), e.size()); ++i) {
        const QByteArray x = i < a.size() ? a.at(i) : QByteArray("<none>");
        const QByteArray y = i < e.size() ? e.at(i) : QByteArray("<none>");
        if (x != y)
            return QStringLiteral("%1 differs from golden %2 at line %3:\n  got      [%4]\n  expected [%5]")
                .arg(actualPath, goldenName)
                .arg(i + 1)
                .arg(QString::fromLatin1(x), QString::fromLatin1(y));
    }
    return QStringLiteral("%1 differs from golden %2").arg(actualPath, goldenName);
}

}  // namespace bahi::test

#define BAHI_COMPARE_GOLDEN(actualPath, goldenName)                                 \
    do {                                                                            \
        const QString diff_ = ::bahi::test::goldenDiff((actualPath), (goldenName)); \
        if (!diff_.isEmpty()) QFAIL(qPrintable(diff_));                             \
    } while (false)
