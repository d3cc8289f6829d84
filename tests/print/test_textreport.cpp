/*
 * Tests the plain-text report helpers: padding and truncation, the CP1252 code page, and
 * TextReportFile writing into a fresh ProgramFolder made by each file test. reportFileBytes checks
 * the written bytes against a golden file and that the global DosPrintFile names the report.
 * pageHeaderLine checks the page number line exactly. The last two tests cover names that differ
 * only in case and a report whose file cannot be opened.
 */
#include "common/runstate.h"
#include "print/textreport.h"
#include "support/files.h"
#include "support/fixture.h"
#include "support/golden.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace bahi;
using namespace bahi::test;

class TestTextReport : public QObject {
    Q_OBJECT

private slots:
    // The rows show the rules: a longer text keeps its beginning on both sides, and width 0 gives
    // an empty string. Only the fill's first character is repeated.
    void padding_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("fill");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::newRow("amount padded") << QStringLiteral("125.00") << 10 << QStringLiteral(" ")
                                       << QStringLiteral("    125.00") << QStringLiteral("125.00    ");
        QTest::newRow("longer text keeps its beginning") << QStringLiteral("4567890") << 5 << QStringLiteral(" ")
                                                         << QStringLiteral("45678") << QStringLiteral("45678");
        QTest::newRow("exact width unchanged") << QStringLiteral("ABCDE") << 5 << QStringLiteral(" ")
                                               << QStringLiteral("ABCDE") << QStringLiteral("ABCDE");
        QTest::newRow("width 0") << QStringLiteral("ABC") << 0 << QStringLiteral(" ") << QString() << QString();
        // With a fill of "*-" and width 4, three '*' pad the one character, so the '-' is never
        // used.
        QTest::newRow("fill of several characters")
            << QStringLiteral("7") << 4 << QStringLiteral("*-") << QStringLiteral("***7") << QStringLiteral("7***");
        QTest::newRow("empty text") << QString() << 3 << QStringLiteral(".") << QStringLiteral("...")
                                    << QStringLiteral("...");
    }
    void padding() {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QString, fill);
        QFETCH(QString, left);
        QFETCH(QString, right);
        // The width is narrowed to qint16, the type the padding functions take.
        QCOMPARE(PadLeft(text, qint16(width), fill), left);
        QCOMPARE(PadRight(text, qint16(width), fill), right);
    }

    void truncDecimals_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("whole");
        QTest::newRow("12.75") << 12.75 << 12.0;
        QTest::newRow("-12.75") << -12.75 << -12.0;
        QTest::newRow("12") << 12.0 << 12.0;
        QTest::newRow("0.999") << 0.999 << 0.0;
        // Truncation goes toward zero on both signs: -12.75 becomes -12, and -0.5 becomes zero.
        QTest::newRow("-0.5") << -0.5 << 0.0;
    }
    void truncDecimals() {
        QFETCH(double, value);
        QFETCH(double, whole);
        QCOMPARE(TruncDecimals(value), whole);
    }

    // The hand-over: a file of the program folder, rewritten from the start, single-byte text
    // with CR LF line ends, control characters as bytes; DosPrintFile names it.
    void reportFileBytes() {
        ProgramFolder folder;
        const QString path = folder.file(QStringLiteral("DosPt.txt"));
        {
            // 500 bytes are written first so that the golden comparison proves the report replaced
            // the old content from the start instead of appending.
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write(QByteArray(500, 'x'));
        }
        TextReportFile report(QStringLiteral("DosPt.txt"));
        QCOMPARE(report.path(), path);
        QCOMPARE(DosPrintFile, path);
        report.write(QString(QChar(kWideOn)) + QStringLiteral("RAM & CO"));
        report.writeLine();
        // Text outside ASCII, including a character CP1252 lacks, is written; the golden file
        // fixes the bytes it becomes.
        report.writeLine(QString(QChar(kCondensedOn)) + QStringLiteral("Café €5 ₹9") + QChar(kCondensedOff));
        PrintPageHeader(2, report);
        QVERIFY(report.close());
        BAHI_COMPARE_GOLDEN(readFile(path), "golden/reportfile.txt");
    }

    void codePageRoundTrip() {
        // Every byte value must survive decoding and encoding unchanged.
        QByteArray every;
        for (int b = 0; b < 256; ++b) every.append(char(b));
        QCOMPARE(toCp1252(fromCp1252(every)), every);
        // 0x80 and 0x93 decode outside Latin-1, while 0xE9 keeps its code point.
        QCOMPARE(fromCp1252("\x80\x93\xe9"), QStringLiteral("\u20ac\u201c\u00e9"));
    }

    void pageHeaderLine() {
        ProgramFolder folder;
        TextReportFile report(QStringLiteral("ledger.txt"));
        // The line is left open, without an end. The next check shows PrintPageHeader ends it with
        // CR LF before the header.
        report.write(QStringLiteral("open line"));
        PrintPageHeader(1, report);
        QVERIFY(report.close());
        const QByteArray bytes = readFile(report.path());
        QVERIFY(bytes.startsWith("open line\r\n"));
        const QList<QByteArray> lines = bytes.split('\n');
        // Splitting on '\n' leaves the line's '\r'. The 65 blanks and "Page No :1" make 75
        // characters.
        QCOMPARE(lines.at(1), QByteArray(65, ' ') + "Page No :1\r");
        QCOMPARE(lines.at(1).size() - 1, 75);  // 74 characters and the digit
    }

    // The three spellings of the ledger log are one file.
    void namesIgnoreCase() {
        ProgramFolder folder;
        {
            // The first report is destroyed before the second opens the same name in upper case.
            TextReportFile first(QStringLiteral("ledger.log"));
            first.writeLine(QStringLiteral("first"));
        }
        TextReportFile second(QStringLiteral("LEDGER.LOG"));
        second.writeLine(QStringLiteral("second"));
        QVERIFY(second.close());
        QCOMPARE(second.path(), folder.file(QStringLiteral("ledger.log")));
        // Only "second" remains, so the upper-case name reopened the same file and rewrote it from
        // the start.
        QCOMPARE(readFile(folder.file(QStringLiteral("ledger.log"))), QByteArray("second\r\n"));
        QVERIFY(!QFile::exists(folder.file(QStringLiteral("LEDGER.LOG"))));
    }

    // A report that cannot be written says so and leaves no earlier report to show as this one.
    void unwritableReport() {
        ProgramFolder folder;
        // A path is preset so that the check below can show the failed report clears it.
        DosPrintFile = folder.file(QStringLiteral("older.txt"));
        // A folder with the report's name makes the report file impossible to open.
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("gpdetail.txt")));
        TextReportFile report(QStringLiteral("gpdetail.txt"));
        report.writeLine(QStringLiteral("lost"));
        QVERIFY(!report.ok());
        QVERIFY(!report.close());
        QVERIFY(DosPrintFile.isEmpty());
        // The error text names the report file.
        QVERIFY2(report.errorText().contains(QStringLiteral("gpdetail.txt")), qPrintable(report.errorText()));
    }
};

QTEST_GUILESS_MAIN(TestTextReport)
#include "test_textreport.moc"
