/*
 * Tests copyFileToPort, which sends a report file to the configured printer port, and textLines,
 * which splits report text into lines. Each port test works inside a fresh ProgramFolder, sets the
 * printerPort setting, writes a report, calls copyFileToPort and checks the PortResult's ok flag,
 * linesSent count and message, and what did or did not land on disk. Queue ports run a
 * shell-script spooler installed with setSpoolProgram, which cleanup clears after every test. The
 * stalled-device case shortens the port timeout with setPortTimeout and sets it back to zero
 * before any check can end the test.
 */
#include "platform/printerport.h"
#include "platform/settings.h"
#include "support/files.h"
#include "support/fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace bahi;
using namespace bahi::test;

namespace {

// A stand-in for the system's spooler: records its arguments and the bytes it was given.
QString writeSpooler(const QString& folder, int exitCode, const QString& complaint = {}) {
    // The script is kept in the test's folder and writes spool-args and spool-bytes beside it, the
    // two files rawQueue reads back.
    const QString path = folder + QStringLiteral("/fake-lp");
    // printf with '%s\n' puts each argument on its own line, so spool-args shows exactly how the
    // arguments were split, and cat copies standard input byte for byte into spool-bytes.
    QString script = QStringLiteral(
                         "#!/bin/sh\n"
                         "printf '%s\\n' \"$@\" > '%1/spool-args'\n"
                         "cat > '%1/spool-bytes'\n")
                         .arg(folder);
    // The complaint goes to standard error; failuresNameThePort expects this text ("unknown
    // destination") to appear in the result's message.
    if (!complaint.isEmpty()) script += QStringLiteral("echo '%1' >&2\n").arg(complaint);
    // The exit code lets a row choose between a spooler that accepts the job (0) and one that
    // refuses it (1).
    script += QStringLiteral("exit %1\n").arg(exitCode);
    // An empty QString is returned when the script cannot be written.
    if (!writeFile(path, script.toUtf8())) return {};
    // Owner read, write and execute so the script can be run directly as the spool program.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}

}  // namespace

class TestPrinterPort : public QObject {
    Q_OBJECT

private slots:
    // cleanup runs after each test function and data row; passing an empty path keeps a spooler
    // script from a deleted folder from reaching a later test.
    void cleanup() { setSpoolProgram({}); }

    void textLines_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QList<QByteArray>>("lines");
        // A CR LF, a lone LF or a lone CR each end a line, and the last line needs no line end.
        // "\r\n" alone gives one empty line, not two, and empty content gives no lines.
        QTest::newRow("CR LF lines") << QByteArray("A\r\nB\r\n") << QList<QByteArray>{"A", "B"};
        QTest::newRow("empty middle line, no last line end")
            << QByteArray("A\r\n\r\nB") << QList<QByteArray>{"A", "", "B"};
        QTest::newRow("LF and CR alone") << QByteArray("A\nB\rC") << QList<QByteArray>{"A", "B", "C"};
        QTest::newRow("one empty line") << QByteArray("\r\n") << QList<QByteArray>{""};
        QTest::newRow("nothing") << QByteArray() << QList<QByteArray>{};
        // Control bytes such as 0x0F and 0x12 and bytes above 0x7F pass through unchanged; only
        // the line ends are removed.
        QTest::newRow("control characters stay")
            << QByteArray("\x0fWIDE\x12\r\n\x0e\xe9\x80") << QList<QByteArray>{"\x0fWIDE\x12", "\x0e\xe9\x80"};
    }
    void textLines() {
        QFETCH(QByteArray, content);
        QFETCH(QList<QByteArray>, lines);
        QCOMPARE(bahi::textLines(content), lines);
    }

    // Without a setting the port is the file LPT1.txt of the program folder, appended to.
    void defaultPortFileGetsEveryByte() {
        ProgramFolder folder;
        const QString report = folder.file(QStringLiteral("DosPt.txt"));
        QVERIFY(writeFile(report,
                          QByteArray("\x0f"
                                     "FIRST\x12\r\n\r\nLAST \xe9")));

        // "\x0fFIRST\x12\r\n\r\nLAST \xe9" splits into three lines: "\x0fFIRST\x12", "" and "LAST
        // \xe9".
        PortResult sent = copyFileToPort(report);
        QVERIFY2(sent.ok, qPrintable(sent.message));
        QCOMPARE(sent.linesSent, 3);
        // Each line goes out followed by CR LF, so the last line, which had no line end in the
        // report, gets one.
        const QByteArray once(
            "\x0f"
            "FIRST\x12\r\n\r\nLAST \xe9\r\n");
        QCOMPARE(readFile(folder.file(QStringLiteral("LPT1.txt"))), once);

        // A second copy is added to the end of LPT1.txt rather than replacing it, so the file
        // holds the bytes twice.
        QVERIFY(copyFileToPort(report).ok);
        QCOMPARE(readFile(folder.file(QStringLiteral("LPT1.txt"))), once + once);
    }

    void emptyFileSendsNothing() {
        ProgramFolder folder;
        const QString report = folder.file(QStringLiteral("tmpselledger.txt"));
        // An empty report succeeds with zero lines sent, and the port file is not even created.
        QVERIFY(writeFile(report, {}));
        const PortResult sent = copyFileToPort(report);
        QVERIFY(sent.ok);
        QCOMPARE(sent.linesSent, 0);
        QVERIFY(!QFile::exists(folder.file(QStringLiteral("LPT1.txt"))));
    }

    void deviceFile() {
        ProgramFolder folder;
        // /dev/null is classed as a Device target; "one\r\ntwo" counts as two lines and nothing
        // goes to the port file.
        setSetting(keys::printerPort, QStringLiteral("/dev/null"));
        const QString report = folder.file(QStringLiteral("ledger.txt"));
        QVERIFY(writeFile(report, "one\r\ntwo"));
        QCOMPARE(printerPortTarget().kind, PortTarget::Kind::Device);
        const PortResult sent = copyFileToPort(report);
        QVERIFY2(sent.ok, qPrintable(sent.message));
        QCOMPARE(sent.linesSent, 2);
        QVERIFY(!QFile::exists(folder.file(QStringLiteral("LPT1.txt"))));
    }

    // The port is a printer device, a queue or the port file: an ordinary file (the data file
    // itself, say), a folder or a named pipe is refused before a byte is written, at once, with
    // a message that names the port.
    void onlyDevicesAreWritten_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("why");
        // {folder} is replaced with the fixture's path in the test itself, since the folder exists
        // only while the test runs.
        QTest::newRow("the data file") << QStringLiteral("{folder}/acctsC107.mdb") << QStringLiteral("ordinary file");
        QTest::newRow("a link to the data file")
            << QStringLiteral("{folder}/printer-link") << QStringLiteral("ordinary file");
        QTest::newRow("a folder") << QStringLiteral("{folder}") << QStringLiteral("folder");
        QTest::newRow("a pipe nobody reads") << QStringLiteral("{folder}/pipe") << QStringLiteral("named pipe");
        QTest::newRow("a pipe someone reads") << QStringLiteral("{folder}/read-pipe") << QStringLiteral("named pipe");
    }
    void onlyDevicesAreWritten() {
        QFETCH(QString, target);
        QFETCH(QString, why);
        ProgramFolder folder;
        target.replace(QStringLiteral("{folder}"), folder.path());
        const QString dataFile = folder.file(QStringLiteral("acctsC107.mdb"));
        // The link points at the data file; the row expects it to be refused as an ordinary file,
        // judged by what it points to.
        QVERIFY(QFile::link(dataFile, folder.file(QStringLiteral("printer-link"))));
        // Two named pipes: one with no reader at all, and one that the test opens for reading so a
        // write would go through instead of failing.
        QVERIFY(::mkfifo(QFile::encodeName(folder.file(QStringLiteral("pipe"))).constData(), 0600) == 0);
        QVERIFY(::mkfifo(QFile::encodeName(folder.file(QStringLiteral("read-pipe"))).constData(), 0600) == 0);
        // O_NONBLOCK lets open return at once with no writer yet, and lets the read below return
        // instead of waiting.
        const int reader =
            ::open(QFile::encodeName(folder.file(QStringLiteral("read-pipe"))).constData(), O_RDONLY | O_NONBLOCK);
        QVERIFY(reader >= 0);
        // The data file's bytes are kept so the test can prove the refused copy left them
        // untouched.
        const QByteArray before = readFile(dataFile);
        setSetting(keys::printerPort, target);
        const QString report = folder.file(QStringLiteral("DosPt.txt"));
        QVERIFY(writeFile(report, "a line\r\n"));

        const PortResult sent = copyFileToPort(report);
        char buffer[16];
        // A result of 0 or less means no byte reached the pipe that had a reader.
        const auto piped = ::read(reader, buffer, sizeof buffer);
        ::close(reader);
        QVERIFY(!sent.ok);
        QCOMPARE(sent.linesSent, 0);
        // The message must name LPT1, the target as the user would write it (native separators),
        // and the kind of file it turned out to be.
        for (const QString& part : {QStringLiteral("LPT1"), QDir::toNativeSeparators(target), why})
            QVERIFY2(sent.message.contains(part), qPrintable(sent.message));
        QCOMPARE(readFile(dataFile), before);
        QVERIFY(piped <= 0);
    }

    // A device that fails or takes no more bytes ends the print with a message that says how
    // many lines went out, the number the result gives.
    void deviceFailuresEndThePrint_data() {
        QTest::addColumn<bool>("stalled");
        QTest::addColumn<QString>("why");
        // Every write to /dev/full fails, so zero lines go out. The stalled row instead fills a
        // terminal that is never read.
        QTest::newRow("device full") << false << QStringLiteral("stopped after 0 line(s)");
        QTest::newRow("device takes nothing") << true << QStringLiteral("took nothing for");
    }
    void deviceFailuresEndThePrint() {
        QFETCH(bool, stalled);
        QFETCH(QString, why);
        ProgramFolder folder;
        QString device = QStringLiteral("/dev/full");
        int master = -1;
        if (stalled) {
            // A terminal whose other end nobody reads stands in for a printer that is switched off.
            master = ::posix_openpt(O_RDWR | O_NOCTTY);
            QVERIFY(master >= 0);
            QVERIFY(::grantpt(master) == 0 && ::unlockpt(master) == 0);
            device = QString::fromLocal8Bit(::ptsname(master));
            // A short port timeout makes the stall end the print quickly instead of hanging the
            // test.
            setPortTimeout(200);
        }
        setSetting(keys::printerPort, device);
        const QString report = folder.file(QStringLiteral("DosPt.txt"));
        QByteArray text;
        // Each line is 56 bytes, so 20000 lines make 1,120,000 bytes, more than a terminal's
        // buffer takes.
        for (int i = 0; i < 20000; ++i) text += "a line of a long report that fills the device's buffer\r\n";
        QVERIFY(writeFile(report, text));

        const PortResult sent = copyFileToPort(report);
        // The timeout and the terminal are reset before any check, because a failing QVERIFY
        // returns at once and would leave them for later tests.
        setPortTimeout(0);
        if (master >= 0) ::close(master);
        QVERIFY(!sent.ok);
        // Only the terminal takes some lines before stalling; /dev/full takes none.
        QCOMPARE(sent.linesSent > 0, stalled);  // a terminal's buffer takes some lines first
        // The count in the message must equal linesSent, so the user is told the number the result
        // reports.
        QVERIFY2(sent.message.contains(QStringLiteral("stopped after %1 line(s)").arg(sent.linesSent)),
                 qPrintable(sent.message));
        QVERIFY2(sent.message.contains(QStringLiteral("LPT1 (%1)").arg(device)), qPrintable(sent.message));
        QVERIFY2(sent.message.contains(why), qPrintable(sent.message));
    }

    // Nothing is reported sent that was not, and the message names the port and its target.
    void failuresNameThePort_data() {
        QTest::addColumn<QString>("portSetting");
        QTest::addColumn<int>("spoolerExit");
        QTest::addColumn<QStringList>("messageParts");
        // spoolerExit -1 installs no spooler, -2 points the spooler at a program that does not
        // exist, and 0 or more installs the script exiting with that code.
        QTest::newRow("device that cannot be opened")
            << QStringLiteral("/nonexistent-folder/lp0") << -1
            << QStringList{QStringLiteral("LPT1"), QStringLiteral("/nonexistent-folder/lp0"),
                           QStringLiteral("cannot be opened")};
        // An unplugged printer has no device file; none is made in its place.
        QTest::newRow("device file missing")
            << QStringLiteral("{folder}/lp0") << -1
            << QStringList{QStringLiteral("LPT1"), QStringLiteral("lp0"), QStringLiteral("cannot be opened")};
        // "queue:" with nothing after it is a queue port with no name and must be refused.
        QTest::newRow("queue without a name")
            << QStringLiteral("queue:") << -1 << QStringList{QStringLiteral("LPT1"), QStringLiteral("no print queue")};
        QTest::newRow("spooler refuses the job")
            << QStringLiteral("queue:counter") << 1
            << QStringList{QStringLiteral("LPT1 (print queue counter)"), QStringLiteral("unknown destination")};
        QTest::newRow("spooler missing") << QStringLiteral("queue:counter") << -2
                                         << QStringList{QStringLiteral("print queue counter"),
                                                        QStringLiteral("cannot be reached")};
    }
    void failuresNameThePort() {
        QFETCH(QString, portSetting);
        QFETCH(int, spoolerExit);
        QFETCH(QStringList, messageParts);
        ProgramFolder folder;
        portSetting.replace(QStringLiteral("{folder}"), folder.path());
        setSetting(keys::printerPort, portSetting);
        if (spoolerExit >= 0)
            setSpoolProgram(writeSpooler(folder.path(), spoolerExit, QStringLiteral("unknown destination")));
        else if (spoolerExit == -2)
            setSpoolProgram(folder.file(QStringLiteral("no-such-spooler")));
        const QString report = folder.file(QStringLiteral("DosPt.txt"));
        QVERIFY(writeFile(report, "a line\r\n"));

        const PortResult sent = copyFileToPort(report);
        QVERIFY(!sent.ok);
        QCOMPARE(sent.linesSent, 0);
        for (const QString& part : messageParts) QVERIFY2(sent.message.contains(part), qPrintable(sent.message));
        // A missing device file is not created by the copy, and nothing falls back to the port
        // file.
        QVERIFY(!QFile::exists(folder.file(QStringLiteral("lp0"))));
        QVERIFY(!QFile::exists(folder.file(QStringLiteral("LPT1.txt"))));
    }

    void missingReportFile() {
        ProgramFolder folder;
        // A report that does not exist fails, names the file in the message and writes no port
        // file.
        const PortResult sent = copyFileToPort(folder.file(QStringLiteral("gone.txt")));
        QVERIFY(!sent.ok);
        QVERIFY2(sent.message.contains(QStringLiteral("gone.txt")), qPrintable(sent.message));
        QVERIFY(!QFile::exists(folder.file(QStringLiteral("LPT1.txt"))));
    }

    // A raw queue gets one job, spooled as raw bytes with an argument list, never a shell.
    void rawQueue() {
        ProgramFolder folder;
        // The queue name holds a space and a semicolon; spool-args must show it as a single
        // argument after -d, which only holds if no shell split it.
        setSetting(keys::printerPort, QStringLiteral("queue:shop counter;rm -rf x"));
        setSpoolProgram(writeSpooler(folder.path(), 0));
        const QString report = folder.file(QStringLiteral("DosPt.txt"));
        QVERIFY(writeFile(report,
                          "\x0e"
                          "BILL\r\n\r\n\x0f"
                          "item\x12"));

        const PortResult sent = copyFileToPort(report);
        QVERIFY2(sent.ok, qPrintable(sent.message));
        // The spooler gets the report's raw bytes with CR LF added after the last line, as the
        // port file does.
        QCOMPARE(readFile(folder.file(QStringLiteral("spool-bytes"))),
                 QByteArray("\x0e"
                            "BILL\r\n\r\n\x0f"
                            "item\x12\r\n"));
        QCOMPARE(readFile(folder.file(QStringLiteral("spool-args"))),
                 QByteArray("-d\nshop counter;rm -rf x\n-o\nraw\n"));
    }
};

QTEST_GUILESS_MAIN(TestPrinterPort)
#include "test_printerport.moc"
