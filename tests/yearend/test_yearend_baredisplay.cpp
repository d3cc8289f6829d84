// The balance transfer on a real X display with no window manager (Xvfb), worked by keys typed
// into the display (xdotool): each box of the transfer takes the keyboard and is answered by
// it, and while "Account Name does not match." waits for its OK another copy carrying the stock
// ends at once. Without Xvfb or xdotool the case skips.

#include "common/runstate.h"
#include "copies.h"
#include "platform/db.h"
#include "support/baredisplay.h"
#include "support/fixture.h"
#include "support/screentest.h"
#include "support/yearendbuilders.h"
#include "yearend/carryforward.h"
#include "yearend/newyear.h"
#include "yearend/screens/frmbaltranf.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace bahi;
using namespace bahi::test;

class TestYearEndBareDisplay : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { BAHI_REQUIRE_BARE_DISPLAY(); }

    // Return on Transfer, "y" on "Confirm ?" (No is its default), then Return on each box. The
    // other copy's stock carry-forward, started while the mismatch box waits, ends "ok" (not
    // refused after the wait for a file another copy holds in a save).
    void mismatchBoxAnsweredByKeys() {
        ProgramFolder folder;
        grantRights();
        const int party = addHead(QStringLiteral("PARTY"), 7, 10);
        const int rice = addProduct(QStringLiteral("RICE"), 41);
        QVERIFY(createFinancialYear(*CompInfoDb, 2008).ok());
        openYearFile(2008)->run(QStringLiteral("UPDATE MastProduct SET opqty = 0"));
        DataDb->run(QStringLiteral("UPDATE AccountHeads SET HeadName = 'PARTY NEW' WHERE HeadCode = ?"), {party});
        Opener opener;
        QVERIFY(QTest::qWaitForWindowActive(&opener.window));
        frmBalTranf screen(&opener.window);

        QStringList boxes;  // each box's text, and whether it had the keyboard as it waited
        QString stockCopy;
        bool answering = false;
        QTimer watch;
        connect(&watch, &QTimer::timeout, this, [&] {
            QPointer<QMessageBox> box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (answering || !box || !box->isVisible()) return;
            answering = true;
            QTest::qWait(300);  // as a user who reads the box
            boxes << box->text() + (QApplication::activeWindow() == box ? QString() : QStringLiteral(" (no keyboard)"));
            if (box->text() == kAccountNameMismatch) {
                const auto copy = startCopy(folder.path(), 0, {QStringLiteral("stock")});
                stockCopy = copyOutcome(*copy);
            }
            typeKeys({box->button(QMessageBox::Yes) ? QStringLiteral("y") : QStringLiteral("Return")});
            if (!QTest::qWaitFor([&] { return !box || !box->isVisible(); }, 3000))
                boxes << QStringLiteral("(not closed)");
            answering = false;
        });
        watch.start(50);
        QString focusAtOpen;
        bool allAnswered = false;
        const bool closed = showAndWork(screen, [&] {
            focusAtOpen = focusName();
            typeKeys({QStringLiteral("Return")});
            allAnswered = QTest::qWaitFor([&] { return boxes.size() >= 3 && !answering; }, 10000);
            screen.cmdCancel->click();
        });
        watch.stop();

        QCOMPARE(focusAtOpen, QStringLiteral("cmdTranf"));
        QVERIFY(allAnswered);
        QCOMPARE(boxes, (QStringList{"Confirm ?", kAccountNameMismatch, kBalanceTransferred}));
        QCOMPARE(stockCopy, QStringLiteral("ok"));
        QVERIFY(closed);
        const DbPtr next = openYearFile(2008);
        QCOMPARE(next->scalar(QStringLiteral("SELECT opqty FROM MastProduct WHERE Prodid = ?"), {rice}).toDouble(),
                 41.0);
        QCOMPARE(
            next->scalar(QStringLiteral("SELECT OpnBalance FROM AccountHeads WHERE HeadCode = ?"), {party}).toDouble(),
            10.0);
    }
};

BAHI_BARE_DISPLAY_MAIN(TestYearEndBareDisplay)

#include "test_yearend_baredisplay.moc"
