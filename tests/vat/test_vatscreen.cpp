// The VAT report screen: the list, Show's dispatch, the file it writes and previews, Print.

#include "common/runstate.h"
#include "platform/db.h"
#include "support/files.h"
#include "support/fixture.h"
#include "support/screentest.h"
#include "support/vatbuilders.h"
#include "vat/screens/vat1reports.h"
#include "vatbook.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QPlainTextEdit>
#include <QTest>

#include <memory>

using namespace bahi;
using namespace bahi::test;

// Each test function runs between init and cleanup, so every test builds its screen over a fresh
// program folder and a freshly written VAT book. cleanup drops them in the reverse of the order
// init made them.
class TestVatScreen : public QObject {
    Q_OBJECT
private slots:
    void init() {
        folder_ = std::make_unique<ProgramFolder>();
        book_ = std::make_unique<VatBook>();
    }
    void cleanup() {
        book_.reset();
        folder_.reset();
    }

    // The switch is set before the screen is constructed. The checks then expect rounding to be on
    // and discount deduction to be off.
    void loadsTheListAndTheYear() {
        setVatSwitch(5, true);
        VAT1Reports screen;
        QCOMPARE(screen.CboReportType->count(), 9);
        // No report is chosen when the screen opens, which is why Show and Enter on an untouched
        // list are refused in the tests below.
        QCOMPARE(screen.CboReportType->currentIndex(), -1);
        QCOMPARE(screen.CboReportType->itemText(8), QStringLiteral("FORM VAT - 24 (Total Summary)"));
        // An item's data is not its position: the ninth entry carries key 11. The tests pick
        // reports by these keys through chooseKey, not by index.
        QCOMPARE(screen.CboReportType->itemData(8).toInt(), 11);
        // The period starts on the bounds of the year, 1 April 2007 to 31 March 2008.
        QCOMPARE(screen.mfrom->date(), QDate(2007, 4, 1));
        QCOMPARE(screen.mto->date(), QDate(2008, 3, 31));
        QVERIFY(screen.switches().roundAmounts);
        QVERIFY(!screen.switches().deductDiscount);
        QVERIFY(screen.RtbDisplay->toPlainText().isEmpty());
    }

    void showWithoutChoiceIsRefused() {
        ScriptedDialogs dialogs;
        VAT1Reports screen;
        // Show is called directly, without events, so the message comes from its own check of the
        // empty choice.
        screen.cmdShow_Click();
        QCOMPARE(shownTexts(), QStringList{QStringLiteral("Invalid Report.")});
        QVERIFY(screen.RtbDisplay->toPlainText().isEmpty());
    }

    // Enter in the list checks the choice, then walks From, To and Show; Esc closes.
    void enterWalksTheFields() {
        ScriptedDialogs dialogs;
        VAT1Reports screen;
        screen.show();
        // Key clicks reach only a widget in an active window, so the test waits for activation,
        // bounded by kEventDeadlineMs, before it gives the list focus.
        QVERIFY(QTest::qWaitForWindowActive(&screen, kEventDeadlineMs));
        screen.CboReportType->setFocus();
        QTest::keyClick(screen.CboReportType, Qt::Key_Return);
        // Enter on an empty list has its own message, different from Show's "Invalid Report.", and
        // it keeps the focus on the list.
        QCOMPARE(shownTexts(), QStringList{QStringLiteral("Invalid Selection")});
        QCOMPARE(focusName(), QStringLiteral("CboReportType"));
        chooseKey(screen.CboReportType, 4);
        QTest::keyClick(screen.CboReportType, Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("mfrom"));
        QTest::keyClick(screen.mfrom, Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("mto"));
        QTest::keyClick(screen.mto, Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("cmdShow"));
        QVERIFY(screen.RtbDisplay->toPlainText().isEmpty());  // Enter does not press Show
        // Esc closes the screen from the period as from the list.
        screen.mto->setFocus();
        QTest::keyClick(screen.mto, Qt::Key_Escape);
        QVERIFY(!screen.isVisible());
    }

    // Show writes "ledger.log", names it for Print and previews it at the report's size.
    void showWritesAndPreviews_data() {
        // Each row gives the report key, the point size the preview must use for that report, and
        // a text that must appear in both the written file and the preview.
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("size");
        QTest::addColumn<QString>("words");
        QTest::newRow("VAT-23 summary") << 4 << 7.4 << "FORM VAT - 23 [See Rule 42]";
        QTest::newRow("VAT-24 total summary") << 11 << 7.0 << "SIGNATURE & SEAL";
        QTest::newRow("retail summary") << 9 << 9.0 << "RETAIL SUMMARY";
    }
    void showWritesAndPreviews() {
        QFETCH(int, type);
        QFETCH(double, size);
        QFETCH(QString, words);
        ScriptedDialogs dialogs;
        VAT1Reports screen;
        chooseKey(screen.CboReportType, type);
        screen.cmdShow_Click();
        // A successful Show displays no message.
        QCOMPARE(shownTexts(), QStringList());
        // DosPrintFile is the shared name that Print reads. Show sets it to ledger.log inside the
        // test's folder.
        QCOMPARE(DosPrintFile, folder_->file(QStringLiteral("ledger.log")));
        QVERIFY(QString::fromLatin1(readFile(DosPrintFile)).contains(words));
        QVERIFY(screen.RtbDisplay->toPlainText().contains(words));
        QCOMPARE(screen.RtbDisplay->font().pointSizeF(), size);
    }

    // When "ledger.log" cannot be written the user is told, and nothing older is shown.
    void unwritableFileIsTold() {
        // A directory named ledger.log leaves no place to create the file, so the write fails.
        QDir(folder_->path()).mkdir(QStringLiteral("ledger.log"));
        ScriptedDialogs dialogs;
        VAT1Reports screen;
        chooseKey(screen.CboReportType, 4);
        screen.cmdShow_Click();
        QCOMPARE(shownTexts().size(), 1);
        QVERIFY(shownTexts().first().contains(QStringLiteral("ledger.log")));
        QVERIFY(screen.RtbDisplay->toPlainText().isEmpty());
        // DosPrintFile stays empty, so a later Print has no file to send.
        QVERIFY(DosPrintFile.isEmpty());
    }

    // Print sends the file to the port; with an empty preview it does nothing.
    void printSendsTheFile() {
        ScriptedDialogs dialogs;
        VAT1Reports screen;
        // Print writes to LPT1.txt in the test's folder, so the port's output can be read back as
        // a file.
        const QString port = folder_->file(QStringLiteral("LPT1.txt"));
        // Before any Show the preview is empty, and Print must not create the port file.
        screen.CmdPrint_Click();
        QVERIFY(!QFile::exists(port));
        chooseKey(screen.CboReportType, 11);
        screen.cmdShow_Click();
        screen.CmdPrint_Click();
        // The port receives the file's bytes followed by one CR LF pair.
        QCOMPARE(readFile(port), readFile(DosPrintFile) + QByteArray("\r\n"));
    }

    // The older statements open the text-print window on "ledger.log".
    void olderListsShowTheTextWindow() {
        // screens.shown lists, by name, the windows opened by the calls below.
        ScriptedScreens screens;
        VAT1Reports screen;
        screen.SaleBillList();
        screen.VatSaleListForm23();
        screen.PurchaseListForm24();
        screen.TaxPeriodSummary();
        // Each of the four calls opens frmdosprint once.
        QCOMPARE(screens.shown, QStringList(4, QStringLiteral("frmdosprint")));
        QCOMPARE(DosPrintFile, folder_->file(QStringLiteral("ledger.log")));
        // After the four calls the file holds "TAX SUMMARY FOR PERIOD", the text checked for the
        // last call, TaxPeriodSummary.
        QVERIFY(QString::fromLatin1(readFile(DosPrintFile)).contains(QStringLiteral("TAX SUMMARY FOR PERIOD")));
    }

private:
    // These are held by pointer so that init and cleanup can create and destroy them for each
    // test, not once for the object's lifetime.
    std::unique_ptr<ProgramFolder> folder_;
    std::unique_ptr<VatBook> book_;
};

// QTEST_MAIN creates a full application object, which the screen's widgets need.
QTEST_MAIN(TestVatScreen)
#include "test_vatscreen.moc"
