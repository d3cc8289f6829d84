/*
 * Drives the stock screens directly through their widgets and slots, one case per behaviour: the
 * stock book's menu opening the item-wise statement, the statement and the product register shown
 * and printed, Esc on the statement, the dues list's bold overdue rows, closing-stock rates behind
 * EditRight, and the interest screen without an account head. Each case builds a ProgramFolder and
 * ScriptedScreens first, then adds its own rows through the builders. StockReportMode is set
 * before the statement screen is built, since that mode decides what the screen offers.
 */
#include "common/runstate.h"
#include "platform/db.h"
#include "stock/screens/closestock.h"
#include "stock/screens/interest.h"
#include "stock/screens/paymentdue1.h"
#include "stock/screens/stockbook.h"
#include "stock/screens/stockitemwisedetail.h"
#include "support/fixture.h"
#include "support/productbuilders.h"
#include "support/screentest.h"
#include "support/stockbuilders.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace bahi;
using namespace bahi::test;

class TestStockScreens : public QObject {
    Q_OBJECT

private slots:
    void menuOpensTheStatementInModeOne() {
        ProgramFolder folder;
        ScriptedScreens screens;
        // Preset to 3 so that the 1 checked after the click can only have come from the menu.
        StockReportMode = 3;
        StockBook menu;
        menu.cmdCompStatement->click();
        QCOMPARE(screens.shown, QStringList{"StockItemWisedetail"});
        QCOMPARE(StockReportMode, 1);
    }

    void statementShowsTheChosenCompany() {
        ProgramFolder folder;
        ScriptedScreens screens;
        const int co = addProductCompany(QStringLiteral("ALPHA FOODS"));
        const int rice = addStockProduct(
            {.name = QStringLiteral("RICE"), .company = co, .unit = addUnit(QStringLiteral("KG")), .weight = 100});
        addStockBill(StockBill::Purchase, QDate(2007, 4, 5), {{rice, 2, 20}});
        StockReportMode = 1;
        StockItemWisedetail screen;
        // A fresh statement defaults its As On date to this one and keeps Print disabled until
        // Show has built rows.
        QCOMPARE(screen.AsOn->date(), QDate(2008, 3, 31));
        QVERIFY(!screen.cmdPrint->isEnabled());
        chooseKey(screen.mitemname, co);
        screen.btndetail->click();
        QCOMPARE(screen.FlexGrid->rowCount(), 1);
        // Columns 1 to 3 of the only row read 1, the product's name and its unit.
        QCOMPARE(rowTexts(screen.FlexGrid, 0).mid(1, 3), (QStringList{"1", "RICE", "KG"}));
        QCOMPARE(cell(screen.FlexGrid, 0, 9), QStringLiteral("120"));
        QVERIFY(screen.cmdPrint->isEnabled());
    }

    // In the product register's mode the product is chosen on the screen; once Show has built
    // the register, "&Print" prints the register, not a statement.
    void productRegisterPrintsWhatItShows() {
        ProgramFolder folder;
        ScriptedScreens screens;
        const int co = addProductCompany(QStringLiteral("ALPHA FOODS"));
        const int rice = addStockProduct(
            {.name = QStringLiteral("RICE"), .company = co, .unit = addUnit(QStringLiteral("KG")), .weight = 100});
        addOpeningPart(rice, 5);
        const int seller = addHead(QStringLiteral("RAM TRADERS"), 7);
        addStockBill(StockBill::Purchase, QDate(2007, 4, 5), {{rice, 2, 20}}, seller);
        // Mode 3 is the product register: the product list is visible, and a product must be
        // chosen before Show.
        StockReportMode = 3;
        StockItemWisedetail screen;
        QVERIFY(!screen.CboProduct->isHidden());
        QVERIFY(!screen.cmdPrint->isEnabled());
        chooseKey(screen.mitemname, co);
        emit screen.mitemname->activated(screen.mitemname->currentIndex());  // fills the products
        chooseKey(screen.CboProduct, rice);
        screen.btndetail->click();
        // Only a lower bound on the rows is checked; the printed text is then searched for the
        // opening line.
        QVERIFY(screen.FlexGrid->rowCount() >= 2);
        QVERIFY(screen.cmdPrint->isEnabled());
        screen.cmdPrint->click();
        QCOMPARE(screens.shown, QStringList{"frmdosprint"});
        // Printing goes through the frmdosprint screen, and the case reads the text from
        // DosPrintFile.
        QFile printed(DosPrintFile);
        QVERIFY(printed.open(QIODevice::ReadOnly));
        QVERIFY(printed.readAll().contains("OPENING"));
    }

    // Esc closes the statement from the company list; in the date, the product list and Show it
    // does nothing: the screen stays open with the focus where it was.
    void statementEscClosesFromTheCompanyListAlone_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("closes");
        QTest::newRow("company list") << "mitemname" << true;
        QTest::newRow("product list") << "CboProduct" << false;
        QTest::newRow("As On") << "AsOn" << false;
        QTest::newRow("Show") << "btndetail" << false;
    }
    void statementEscClosesFromTheCompanyListAlone() {
        QFETCH(QString, field);
        QFETCH(bool, closes);
        ProgramFolder folder;
        ScriptedScreens screens;
        const int co = addProductCompany(QStringLiteral("ALPHA FOODS"));
        const int rice = addStockProduct(
            {.name = QStringLiteral("RICE"), .company = co, .unit = addUnit(QStringLiteral("KG")), .weight = 100});
        StockReportMode = 1;
        StockItemWisedetail screen;
        screen.show();
        // The window must be active so that the Escape sent to its window handle reaches the
        // focused widget.
        QVERIFY(QTest::qWaitForWindowActive(&screen, kEventDeadlineMs));
        chooseKey(screen.mitemname, co);
        emit screen.mitemname->activated(screen.mitemname->currentIndex());  // fills the products
        chooseKey(screen.CboProduct, rice);
        // Each data row's field is an object name on the screen; a name that is not found fails
        // here rather than sending Esc nowhere.
        auto* w = screen.findChild<QWidget*>(field);
        QVERIFY(w);
        w->setFocus();
        QTest::keyClick(screen.windowHandle(), Qt::Key_Escape);
        // For the rows that stay open this holds at once, so the posted events are drained below
        // before visibility and focus are read again.
        QTRY_COMPARE_WITH_TIMEOUT(screen.isVisible(), !closes, kEventDeadlineMs);
        if (!closes) {
            QVERIFY(postedEventsHandled());
            QVERIFY(screen.isVisible());
            // The focus may sit on a child of the field, such as a combo box's inner editor.
            QVERIFY(QApplication::focusWidget() == w || w->isAncestorOf(QApplication::focusWidget()));
        }
    }

    void duesPaintEveryOverdueRowFromItsData() {
        ProgramFolder folder;
        ScriptedScreens screens;
        for (const QString& name : {QStringLiteral("ANIL"), QStringLiteral("BABU"), QStringLiteral("CHAND")}) {
            const int head = addHead(name, 7);
            // BABU's row is dated today and so is not overdue; ANIL's and CHAND's date from 2007
            // and are.
            addLedgerRow(head, 100, name == QStringLiteral("BABU") ? QDate::currentDate() : QDate(2007, 4, 1));
        }
        PaymentDue1 screen;
        QCOMPARE(screen.MSFlexGrid1->rowCount(), 3);
        // An overdue row is marked by a bold font in column 1.
        const auto red = [&](int row) { return screen.MSFlexGrid1->item(row, 1)->font().bold(); };
        QVERIFY(red(0));
        QVERIFY(!red(1));
        QVERIFY(red(2));  // the last row too
        screen.mFindParty->setText(QStringLiteral("B"));
        QCOMPARE(screen.MSFlexGrid1->rowCount(), 1);
        // After filtering by B only BABU is left, in row 0, so its plain font must come from
        // BABU's own data and not linger from ANIL, who held that row before.
        QVERIFY(!red(0));  // BABU now stands where ANIL stood
        QCOMPARE(screen.mtotal4->text(), QStringLiteral("200"));
    }

    void valuationRatesNeedTheEditRight() {
        ProgramFolder folder;
        ScriptedScreens screens;
        addStockProduct({.name = QStringLiteral("RICE"), .quantity = 4});
        EditRight = 0;
        CloseStock screen;
        QCOMPARE(screen.Flex->rowCount(), 1);
        screen.Flex->setCurrentCell(0, 4);
        // The slot is called directly on column 4; without the right it keeps the rate box hidden
        // and shows the message.
        screen.Flex_DblClick();
        QVERIFY(screen.txtrate->isHidden());
        QCOMPARE(shownTexts().value(0), QStringLiteral("You have no right to edit this entry."));
        EditRight = 1;
        screen.Flex_DblClick();
        QVERIFY(!screen.txtrate->isHidden());
        screen.txtrate->setText(QStringLiteral("2.5"));
        screen.txtrate_KeyUp(Qt::Key_Return);
        // Column 5 holds quantity times rate: 4 × 2.5 = 10.
        QCOMPARE(cell(screen.Flex, 0, 5), QStringLiteral("10"));
        screen.txtAmt_KeyUp(Qt::Key_A);
        QCOMPARE(screen.totclosing->text(), QStringLiteral("10"));
        // The value is stored in RateType under the product's name as well as shown.
        QCOMPARE(DataDb->scalar(QStringLiteral("SELECT amount FROM RateType WHERE particulars = 'RICE'")).toDouble(),
                 10.0);
    }

    void interestRefusesWithoutAHead() {
        ProgramFolder folder;
        ScriptedScreens screens;
        Interest screen;
        QCOMPARE(screen.mfrom->date(), QDate(2007, 4, 1));
        screen.Command1->click();
        QCOMPARE(shownTexts(), QStringList{"Account Head Not Selected"});
        QCOMPARE(screens.previews(), 0);
    }
};

// QTEST_MAIN makes the QApplication the widgets need; the moc include supplies the Q_OBJECT code
// for a class defined in this .cpp file.
QTEST_MAIN(TestStockScreens)
#include "test_stockscreens.moc"
