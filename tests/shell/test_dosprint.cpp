/*
 * Tests the frmdosprint window, which previews the report file named by DosPrintFile and sends it
 * to the printer port. Each test makes a ProgramFolder, writes a report into it with writeReport,
 * points DosPrintFile at it and then calls the window's click handlers directly. What the port
 * received is read back from LPT1.txt in the program folder, and the file's absence means nothing
 * was sent. Tests that install setModalHook see every modal window through the hook, and the
 * hook's return value is used as that window's result.
 */
#include "common/runstate.h"
#include "platform/screens/dialogs.h"
#include "platform/screens/screens.h"
#include "platform/settings.h"
#include "print/textreport.h"
#include "shell/screens/frmdosprint.h"
#include "support/files.h"
#include "support/fixture.h"
#include "support/screentest.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QTest>
#include <QTextCursor>

#include <optional>

using namespace bahi;
using namespace bahi::test;

namespace {

// Writes the bytes to the path programFileNoCase gives for the name and returns that path, so a
// test can assign it straight to DosPrintFile.
QString writeReport(const QString& name, const QByteArray& bytes) {
    const QString path = programFileNoCase(name);
    writeFile(path, bytes);
    return path;
}

// Where these tests find the printer port's output, built the same way as the report paths.
QString portFile() { return programFileNoCase(QStringLiteral("LPT1.txt")); }

}  // namespace

class TestDosPrint : public QObject {
    Q_OBJECT

    std::optional<ScriptedDialogs> dialogs_;  // scripted boxes, one script per test function

private slots:
    // A fresh script for each test function, so DialogScript::shown() holds only the boxes raised
    // by the current test.
    void init() { dialogs_.emplace(); }
    void cleanup() { dialogs_.reset(); }

    void windowLoadsTheReport() {
        ProgramFolder folder;
        // The report mixes control bytes, CR LF line ends and the non-ASCII byte 0xE9, which the
        // preview shows as U+00E9.
        DosPrintFile = writeReport(QStringLiteral("DosPt.txt"),
                                   "\x0e"
                                   "BILL\r\n\x0f"
                                   "item \xe9\x12\r\n");
        frmdosprint w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Dos Print"));
        QCOMPARE(w.path(), DosPrintFile);

        QMenuBar* bar = w.findChild<QMenuBar*>();
        QVERIFY(bar);
        // The bar holds exactly one menu, File.
        QCOMPARE(bar->actions().size(), 1);
        QCOMPARE(bar->actions().first()->text(), QStringLiteral("&File"));
        QStringList entries;
        // Each entry becomes "objectName=text" and each separator "-", so one comparison checks
        // names, labels and order together.
        for (QAction* a : bar->actions().first()->menu()->actions())
            entries << (a->isSeparator() ? QStringLiteral("-") : a->objectName() + QLatin1Char('=') + a->text());
        QCOMPARE(
            entries,
            (QStringList{QStringLiteral("print=&Print"), QStringLiteral("-"),
                         QStringLiteral("mprintsetup=&Selected Print"), QStringLiteral("mselprinter=&Select Printer"),
                         QStringLiteral("-"), QStringLiteral("mexit=E&xit")}));

        QPlainTextEdit* preview = w.findChild<QPlainTextEdit*>(QStringLiteral("RichTextBox1"));
        QVERIFY(preview);
        // The columns line up: a row of "i" is as wide as a row of "W".
        const QFontMetricsF metrics(preview->font());
        QCOMPARE(metrics.horizontalAdvance(QString(20, u'i')), metrics.horizontalAdvance(QString(20, u'W')));
        // Each control character shows as one sign, so the columns stay in place.
        QCOMPARE(preview->toPlainText(),
                 QStringLiteral("%1BILL\n%2item \u00e9%3\n").arg(QChar(0x2194), QChar(0x25BA), QChar(0x25C4)));
        // controlsFromPreview turns each sign back into its control character; the preview's line
        // ends are plain LF, so the round trip gives LF rather than CR LF.
        QCOMPARE(controlsFromPreview(preview->toPlainText()),
                 QStringLiteral("\x0e"
                                "BILL\n\x0f"
                                "item \u00e9\x12\n"));
    }

    // Print copies the file byte for byte, each line followed by CR LF, and closes the window.
    void printSendsTheFile_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("port");
        QTest::newRow("three lines, the middle one empty")
            << QByteArray("FIRST\r\n\r\nLAST\r\n") << QByteArray("FIRST\r\n\r\nLAST\r\n");
        // A last line with no end of its own still reaches the port with CR LF added.
        QTest::newRow("last line without its end")
            << QByteArray("FIRST\r\n\r\nLAST") << QByteArray("FIRST\r\n\r\nLAST\r\n");
        // Control bytes at the start and end of a line pass through unchanged.
        QTest::newRow("condensed at the start of a line") << QByteArray(
            "\x0f"
            "ITEM  12.00\x12\r\n")
                                                          << QByteArray(
                                                                 "\x0f"
                                                                 "ITEM  12.00\x12\r\n");
    }
    void printSendsTheFile() {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, port);
        ProgramFolder folder;
        DosPrintFile = writeReport(QStringLiteral("DosPt.txt"), file);
        frmdosprint w;
        // Shown first, so the test can check that a successful print hides it.
        w.show();
        // print_Click returns true when the whole file reached the port.
        QVERIFY(w.print_Click());
        QCOMPARE(readFile(portFile()), port);
        QVERIFY(!w.isVisible());
        QCOMPARE(w.result(), int(QDialog::Accepted));
        // A successful print raises no message box.
        QVERIFY(DialogScript::shown().isEmpty());
    }

    // Print reads DosPrintFile again: neither the edited preview nor the file loaded earlier.
    void printReadsTheFileAgain() {
        ProgramFolder folder;
        DosPrintFile = writeReport(QStringLiteral("ledger.txt"), "LEDGER\r\n");
        frmdosprint w;
        // Text typed into the preview after loading is ignored by Print.
        w.RichTextBox1->setPlainText(QStringLiteral("TYPED INTO THE PREVIEW"));
        // DosPrintFile is moved to a second file after the window was built; the port must get
        // this file's bytes, not those of ledger.txt.
        DosPrintFile = writeReport(QStringLiteral("gpdetail.txt"), "GROUPS\r\n");
        QVERIFY(w.print_Click());
        QCOMPARE(readFile(portFile()), QByteArray("GROUPS\r\n"));
        // path() follows the current DosPrintFile, not the one read at construction.
        QCOMPARE(w.path(), DosPrintFile);
    }

    // Other screens print without ever showing the window.
    void printWithoutShowing() {
        ProgramFolder folder;
        DosPrintFile = writeReport(QStringLiteral("DosPt.txt"), "SALE REGISTER\r\n");
        int windows = 0;
        // The hook counts every modal window and rejects it; the comma expression increments and
        // then returns Rejected.
        setModalHook([&](QDialog&) { return ++windows, int(QDialog::Rejected); });
        // A temporary window that is never shown; a count of zero proves printing opened no
        // window.
        QVERIFY(frmdosprint().print_Click());
        QCOMPARE(windows, 0);
        QCOMPARE(readFile(portFile()), QByteArray("SALE REGISTER\r\n"));
    }

    // from and to are cursor positions in the preview, selection the expected contents of
    // tmpselledger.txt, port the expected port bytes.
    void selectedPrint_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QByteArray>("selection");
        QTest::addColumn<QByteArray>("port");
        // With an empty selection the older selection file reads back empty and no port file is
        // made.
        QTest::newRow("nothing selected") << 0 << 0 << QByteArray() << QByteArray();
        // Positions 0 to 9 cover the first sign, "BILL", the line end, the second sign and "it";
        // the signs go back as bytes, the line end as CR LF, and only the port copy gets a closing
        // CR LF.
        QTest::newRow("across a line, control characters back as bytes") << 0 << 9
                                                                         << QByteArray(
                                                                                "\x0e"
                                                                                "BILL\r\n\x0f"
                                                                                "it")
                                                                         << QByteArray(
                                                                                "\x0e"
                                                                                "BILL\r\n\x0f"
                                                                                "it\r\n");
    }
    void selectedPrint() {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QByteArray, selection);
        QFETCH(QByteArray, port);
        ProgramFolder folder;
        // An older selection is already on disk, so the test shows Selected Print replaces it.
        writeReport(QStringLiteral("tmpselledger.txt"), "an older selection\r\n");
        DosPrintFile = writeReport(QStringLiteral("DosPt.txt"),
                                   "\x0e"
                                   "BILL\r\n\x0f"
                                   "item\x12\r\n");
        frmdosprint w;
        w.show();
        // The anchor is put at from and the position moved to to, selecting the characters between
        // them.
        QTextCursor cursor = w.RichTextBox1->textCursor();
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        w.RichTextBox1->setTextCursor(cursor);

        w.mprintsetup_Click();
        QCOMPARE(readFile(folder.file(QStringLiteral("tmpselledger.txt"))), selection);
        QCOMPARE(readFile(portFile()), port);
        // The port file exists only when something was selected.
        QCOMPARE(QFile::exists(portFile()), !port.isEmpty());
        // Unlike Print, Selected Print leaves the window open.
        QVERIFY(w.isVisible());
        QVERIFY(DialogScript::shown().isEmpty());
    }

    // Nothing is reported printed that was not: the failure is told and the window stays.
    void failuresKeepTheWindowOpen_data() {
        // fileMissing chooses the failure: the report removed, or the port setting aimed at a
        // folder that does not exist; named is text the warning must contain.
        QTest::addColumn<bool>("fileMissing");
        QTest::addColumn<QString>("named");
        // The warning names the port as LPT1 with the configured path in parentheses.
        QTest::newRow("port cannot be opened") << false << QStringLiteral("LPT1 (/nonexistent-folder/lp0)");
        QTest::newRow("report file missing") << true << QStringLiteral("DosPt.txt");
    }
    void failuresKeepTheWindowOpen() {
        QFETCH(bool, fileMissing);
        QFETCH(QString, named);
        ProgramFolder folder;
        DosPrintFile = writeReport(QStringLiteral("DosPt.txt"), "LINE\r\n");
        if (fileMissing)
            QFile::remove(DosPrintFile);
        else
            setSetting(keys::printerPort, QStringLiteral("/nonexistent-folder/lp0"));
        frmdosprint w;
        w.show();
        // print_Click returns false when either the report or the port fails.
        QVERIFY(!w.print_Click());
        QVERIFY(w.isVisible());
        // Exactly one box, titled "Warning ...", tells the failure.
        QCOMPARE(DialogScript::shown().size(), 1);
        QVERIFY2(DialogScript::lastText().contains(named), qPrintable(DialogScript::lastText()));
        QCOMPARE(DialogScript::shown().first().title, QStringLiteral("Warning ..."));
        // A failed print leaves no port file behind.
        QVERIFY(!QFile::exists(portFile()));
    }

    // The hand-over opens the window on a report that was written, and only then.
    void handOver() {
        ProgramFolder folder;
        QString shownText;
        int windows = 0;
        setModalHook([&](QDialog& d) {
            ++windows;
            // Keeps the preview text of the frmdosprint window the hand-over shows, then rejects
            // it.
            if (auto* w = qobject_cast<frmdosprint*>(&d)) shownText = w->RichTextBox1->toPlainText();
            return int(QDialog::Rejected);
        });
        {
            // The report lives only in this block, and showTextReport is called while it still
            // exists.
            TextReportFile report(QStringLiteral("ledger.txt"));
            report.writeLine(QStringLiteral("NEW LEDGER"));
            QVERIFY(showTextReport(report));
        }
        QCOMPARE(windows, 1);
        QCOMPARE(shownText, QStringLiteral("NEW LEDGER\n"));

        // A folder named gpdetail.txt stands where the report file would go, so writing it fails.
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("gpdetail.txt")));
        TextReportFile broken(QStringLiteral("gpdetail.txt"));
        broken.writeLine(QStringLiteral("LOST"));
        // The failed hand-over returns false and opens no further window.
        QVERIFY(!showTextReport(broken));
        QCOMPARE(windows, 1);
        // DosPrintFile is emptied, so the earlier ledger cannot be printed by mistake.
        QVERIFY(DosPrintFile.isEmpty());
        QVERIFY2(DialogScript::lastText().contains(QStringLiteral("gpdetail.txt")),
                 qPrintable(DialogScript::lastText()));

        // A later print through a window loaded now has nothing stale to send.
        QVERIFY(!frmdosprint().print_Click());
        QVERIFY(!QFile::exists(portFile()));
    }

    void selectPrinterAndExit() {
        ProgramFolder folder;
        DosPrintFile = writeReport(QStringLiteral("DosPt.txt"), "X\r\n");
        QString dialog;
        setModalHook([&](QDialog& d) {
            // Records the object name of any print dialog shown; rejecting it means no printer is
            // chosen.
            if (qobject_cast<QPrintDialog*>(&d)) dialog = d.objectName();
            return int(QDialog::Rejected);
        });
        frmdosprint w;
        w.show();
        w.mselprinter_Click();
        // Select Printer shows the print dialog named "CD" and leaves the window open without
        // printing.
        QCOMPARE(dialog, QStringLiteral("CD"));
        QVERIFY(w.isVisible());
        QVERIFY(!QFile::exists(portFile()));
        // Exit hides the window.
        w.mexit_Click();
        QVERIFY(!w.isVisible());
    }
};

QTEST_MAIN(TestDosPrint)
#include "test_dosprint.moc"
