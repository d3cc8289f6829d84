// The golden-file comparison the report tests use: byte for byte, a readable diff, and the
// switch that writes the files anew.

#include "support/files.h"
#include "support/golden.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace bahi::test;

namespace {}  // namespace

class TestGolden : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { qunsetenv("BAHI_UPDATE_GOLDEN"); }

    void sameBytesPass() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("same.txt"));
        QVERIFY(writeFile(path, "ONE\r\nTWO\r\n"));
        QCOMPARE(goldenDifference("ONE\r\nTWO\r\n", path, __FILE__), QString());
    }

    // A changed line and a lost CR show in the diff, with the line numbers and the CR visible.
    void differenceIsReadable() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("bill.txt"));
        QVERIFY(writeFile(path, "HEAD\r\nQTY 5\r\nTOTAL 10.00\r\n"));
        const QString diff = goldenDifference("HEAD\r\nQTY 6\r\nTOTAL 10.00\n", path, __FILE__);
        QVERIFY2(diff.contains(QStringLiteral("-    2: QTY 5\\r\\n")), qPrintable(diff));
        QVERIFY2(diff.contains(QStringLiteral("+    2: QTY 6\\r\\n")), qPrintable(diff));
        QVERIFY2(diff.contains(QStringLiteral("-    3: TOTAL 10.00\\r\\n")), qPrintable(diff));
        QVERIFY2(diff.contains(QStringLiteral("+    3: TOTAL 10.00\\n")), qPrintable(diff));
        QVERIFY2(diff.contains(QStringLiteral("     1: HEAD")), qPrintable(diff));
        QCOMPARE(visibleBytes("\x0e"
                              "A\xe9\\"),
                 QStringLiteral("\\x0EA\\xE9\\\\"));
    }

    void missingFileNamesTheSwitch() {
        QTemporaryDir dir;
        const QString diff = goldenDifference("x", dir.filePath(QStringLiteral("none.txt")), __FILE__);
        QVERIFY(diff.contains(QStringLiteral("BAHI_UPDATE_GOLDEN=1")));
    }

    // With the switch the golden file is written (its folder made) and the comparison passes.
    void switchWritesAnew() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("golden/new.txt"));
        qputenv("BAHI_UPDATE_GOLDEN", "1");
        QCOMPARE(goldenDifference("NEW\r\n", path, __FILE__), QString());
        qunsetenv("BAHI_UPDATE_GOLDEN");
        QCOMPARE(readFile(path), QByteArray("NEW\r\n"));
        QCOMPARE(goldenDifference("NEW\r\n", path, __FILE__), QString());
    }

    // A relative path is taken from the folder of the test's source file.
    void relativeToTheTest() {
        const QString here =
            QFileInfo(QDir(qEnvironmentVariable("BAHI_SOURCE_DIR")), QStringLiteral("tests/print")).filePath();
        const QByteArray bytes = readFile(QDir(here).filePath(QStringLiteral("golden/reportfile.txt")));
        QVERIFY(!bytes.isEmpty());
        QCOMPARE(goldenDifference(bytes, QStringLiteral("golden/reportfile.txt"), __FILE__), QString());
    }
};

QTEST_MAIN(TestGolden)
#include "test_golden.moc"
