// Stock screens on a real X display with no window manager (Xvfb), the mouse and keys typed into
// the display (xdotool) as a user works them: on the closing-stock valuation one line valued,
// Down in its open rate box and then Down and Enter on the grid, changes no other line; on the stock statement Esc
// closes from the company list alone. Without Xvfb or xdotool the cases skip.

#include "common/runstate.h"
#include "stock/screens/closestock.h"
#include "stock/screens/stockitemwisedetail.h"
#include "stock/valuationbook.h"
#include "support/baredisplay.h"
#include "support/productbuilders.h"
#include "support/screentest.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace bahi;
using namespace bahi::test;

class TestStockBareDisplay : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { BAHI_REQUIRE_BARE_DISPLAY(); }

    // Double-click RICE, Down in its open rate box (which moves neither the grid's row nor the
    // box), its rate, Enter, Enter: the keyboard is back on the grid, and Down with Enter there
    // leaves OIL, the stored closing stock and the total as they were.
    void valuingALineLeavesTheOthers() {
        ProgramFolder folder;
        ScriptedDialogs dialogs;
        addRiceAndOil();
        Opener opener;
        QVERIFY(QTest::qWaitForWindowActive(&opener.window, kEventDeadlineMs));
        CloseStock screen(&opener.window);
        QStringList focusAfter;
        int rowAfterDown = -1, rowAfterEditorDown = -1;
        QRect rateBoxAt, rateBoxAfterDown;
        bool openAfterEnter = false;
        const bool closed = showAndWork(screen, [&] {
            QVERIFY(clickOnDisplay(screen.Flex->viewport(),
                                   screen.Flex->visualItemRect(screen.Flex->item(0, 2)).center(), 2));
            QVERIFY(waitForFocus(screen.txtrate));
            focusAfter << focusName();
            rateBoxAt = screen.txtrate->geometry();
            QVERIFY(typeKeys({QStringLiteral("Down")}));
            rowAfterEditorDown = screen.Flex->currentRow();
            rateBoxAfterDown = screen.txtrate->geometry();
            focusAfter << focusName();
            QVERIFY(typeText(QStringLiteral("5009.95")));
            QVERIFY(typeKeys({QStringLiteral("Return")}));
            QVERIFY(waitForFocus(screen.txtAmt));
            focusAfter << focusName();
            QVERIFY(typeKeys({QStringLiteral("Return")}));
            QVERIFY(waitForFocus(screen.Flex));
            focusAfter << focusName();
            QVERIFY(typeKeys({QStringLiteral("Down")}));
            rowAfterDown = screen.Flex->currentRow();
            QVERIFY(typeKeys({QStringLiteral("Return")}));
            QVERIFY(postedEventsHandled());  // a closing, were there one, has come
            openAfterEnter = screen.isVisible();
            screen.Btnexit->click();
        });
        QVERIFY(closed);
        QCOMPARE(rowTexts(screen.Flex, 0).mid(2, 4), (QStringList{"RICE", "100", "5009.95", "500995"}));
        QCOMPARE(rowTexts(screen.Flex, 1).mid(2, 4), (QStringList{"OIL", "200", "5001.7", "1000340"}));
        QCOMPARE(screen.totclosing->text(), QStringLiteral("1501335"));
        QCOMPARE(storedClosingStock(), kRiceValued);
        QCOMPARE(focusAfter, (QStringList{"txtrate", "txtrate", "txtAmt", "Flex"}));
        QCOMPARE(rowAfterEditorDown, 0);
        QCOMPARE(rateBoxAfterDown, rateBoxAt);
        QCOMPARE(rowAfterDown, 1);
        QVERIFY(openAfterEnter);
    }

    // The statement by company worked from its opening by keys: Tab to the company list, Down
    // takes the company and fills its products, Enter goes on to the product list, Down takes
    // RICE. Esc there, also with its list dropped open, and in the date leaves the screen open
    // with the focus in place; Esc in the company list closes it.
    void statementEscClosesFromTheCompanyListAlone() {
        ProgramFolder folder;
        ScriptedDialogs dialogs;
        const int co = addProductCompany(QStringLiteral("ALPHA FOODS"));
        addStockProduct({.name = QStringLiteral("RICE"), .company = co, .unit = addUnit(QStringLiteral("KG"))});
        StockReportMode = 1;
        Opener opener;
        QVERIFY(QTest::qWaitForWindowActive(&opener.window, kEventDeadlineMs));
        StockItemWisedetail screen(&opener.window);
        QStringList afterEsc;  // "focus product open" after each Esc that must not close
        auto note = [&] {
            afterEsc << QStringLiteral("%1 %2 %3")
                            .arg(focusName(), screen.CboProduct->currentText(),
                                 screen.isVisible() ? QStringLiteral("open") : QStringLiteral("closed"));
        };
        const bool closed = showAndWork(screen, [&] {
            QVERIFY(typeKeys(
                {QStringLiteral("Tab"), QStringLiteral("Down"), QStringLiteral("Return"), QStringLiteral("Down")}));
            QVERIFY(waitForFocus(screen.CboProduct));
            QVERIFY(typeKeys({QStringLiteral("Escape")}));
            QVERIFY(postedEventsHandled());  // a closing, were there one, has come
            note();
            QVERIFY(typeKeys({QStringLiteral("alt+Down")}));
            QVERIFY(typeKeys({QStringLiteral("Escape")}));
            QVERIFY(postedEventsHandled());
            note();
            screen.AsOn->setFocus(Qt::TabFocusReason);
            QVERIFY(typeKeys({QStringLiteral("Escape")}));
            QVERIFY(postedEventsHandled());
            note();
            screen.mitemname->setFocus(Qt::TabFocusReason);
            QVERIFY(typeKeys({QStringLiteral("Escape")}));
        });
        QVERIFY(closed);
        QCOMPARE(afterEsc, (QStringList{"CboProduct RICE KG open", "CboProduct RICE KG open", "AsOn RICE KG open"}));
        QCOMPARE(screen.mitemname->currentText(), QStringLiteral("ALPHA FOODS"));
    }
};

BAHI_BARE_DISPLAY_MAIN(TestStockBareDisplay)

#include "test_stockbaredisplay.moc"
