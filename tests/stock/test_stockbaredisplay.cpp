// The closing-stock valuation on a real X display with no window manager (Xvfb), the mouse and
// keys typed into the display (xdotool) as a user works them: one line valued, then Down and
// Enter on the grid, changes no other line. Without Xvfb or xdotool the case skips.

#include "stock/screens/closestock.h"
#include "stock/valuationbook.h"
#include "support/baredisplay.h"
#include "support/screentest.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace bahi;
using namespace bahi::test;

namespace {

// Double-clicks the display at the point of the widget; false when xdotool failed.
bool doubleClick(QWidget* widget, const QPoint& at) {
    const QPoint p = widget->mapToGlobal(at);
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"),
                  {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(p.x()),
                   QString::number(p.y()), QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                   QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")});
    const bool done = xdotool.waitForFinished(5000) && xdotool.exitCode() == 0;
    if (!done) xdotool.kill();
    QTest::qWait(300);
    return done;
}

}  // namespace

class TestStockBareDisplay : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { BAHI_REQUIRE_BARE_DISPLAY(); }

    // Double-click RICE, its rate, Enter, Enter: the keyboard is back on the grid, and Down with
    // Enter there leaves OIL, the stored closing stock and the total as they were.
    void valuingALineLeavesTheOthers() {
        ProgramFolder folder;
        ScriptedDialogs dialogs;
        addRiceAndOil();
        Opener opener;
        QVERIFY(QTest::qWaitForWindowActive(&opener.window));
        CloseStock screen(&opener.window);
        QStringList focusAfter;
        int rowAfterDown = -1;
        bool openAfterEnter = false;
        bool clicked = false;
        const bool closed = showAndWork(screen, [&] {
            clicked =
                doubleClick(screen.Flex->viewport(), screen.Flex->visualItemRect(screen.Flex->item(0, 2)).center());
            focusAfter << focusName();
            typeText(QStringLiteral("5009.95"));
            typeKeys({QStringLiteral("Return")});
            focusAfter << focusName();
            typeKeys({QStringLiteral("Return")});
            focusAfter << focusName();
            typeKeys({QStringLiteral("Down")});
            rowAfterDown = screen.Flex->currentRow();
            typeKeys({QStringLiteral("Return")});
            openAfterEnter = screen.isVisible();
            screen.Btnexit->click();
        });
        QVERIFY(clicked);
        QVERIFY(closed);
        QCOMPARE(rowTexts(screen.Flex, 0).mid(2, 4), (QStringList{"RICE", "100", "5009.95", "500995"}));
        QCOMPARE(rowTexts(screen.Flex, 1).mid(2, 4), (QStringList{"OIL", "200", "5001.7", "1000340"}));
        QCOMPARE(screen.totclosing->text(), QStringLiteral("1501335"));
        QCOMPARE(storedClosingStock(), kRiceValued);
        QCOMPARE(focusAfter, (QStringList{"txtrate", "txtAmt", "Flex"}));
        QCOMPARE(rowAfterDown, 1);
        QVERIFY(openAfterEnter);
    }
};

BAHI_BARE_DISPLAY_MAIN(TestStockBareDisplay)

#include "test_stockbaredisplay.moc"
