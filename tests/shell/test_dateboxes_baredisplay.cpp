// Date boxes on a real X display with no window manager (Xvfb, keys typed with xdotool): a date
// typed with its separators lands whole in the sale bill's date and in the receipt register's
// From and To; Alt+Down in the sale bill's date opens the calendar without changing the date,
// Esc closes the calendar alone, and the day picked there lands in the box. Without Xvfb or
// xdotool the cases skip.

#include "common/runstate.h"
#include "common/screens/recordscreen.h"
#include "shell/screens/screenregistry.h"
#include "support/baredisplay.h"
#include "support/ledgerbuilders.h"
#include "support/screentest.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QDialog>
#include <QPushButton>
#include <QTest>

using namespace bahi;
using namespace bahi::test;

namespace {
const QDate kShownBefore(2024, 11, 28);
}  // namespace

class TestDateBoxesBareDisplay : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { BAHI_REQUIRE_BARE_DISPLAY(); }

    // A sale bill being entered (VAT and retail): "05/06/2026" typed from the day is the bill's
    // date, and the focus stays in the box.
    void saleDateTypedWhole_data() {
        QTest::addColumn<int>("saleType");
        QTest::newRow("VAT") << 1;
        QTest::newRow("retail") << 2;
    }
    void saleDateTypedWhole() {
        QFETCH(int, saleType);
        SmallBookOnDisplay on;
        QVERIFY(on.ready());
        SaleType = saleType;
        std::unique_ptr<QDialog> screen = createScreen(QStringLiteral("frmsaleentry"), &on.opener.window);
        QVERIFY(screen);
        auto* date = screen->findChild<QDateEdit*>(QStringLiteral("mvrdt"));
        QVERIFY(date);
        QDate typed;
        QString focusAfter;
        const bool closed = showAndWork(*screen, [&] {
            screen->findChild<QPushButton*>(QStringLiteral("btnadd"))->click();
            date->setDate(kShownBefore);
            date->setFocus(Qt::TabFocusReason);
            typeText(QStringLiteral("05/06/2026"));
            typed = date->date();
            focusAfter = focusName();
            screen->reject();
        });
        QVERIFY(closed);
        QCOMPARE(typed, QDate(2026, 6, 5));
        QCOMPARE(focusAfter, QStringLiteral("mvrdt"));
    }

    // The receipt register as it opens: "01/04/2026" typed is From, Tab goes to To, and
    // "30/04/2026" typed there is To.
    void receiptRegisterFromAndTo() {
        SmallBookOnDisplay on;
        QVERIFY(on.ready());
        std::unique_ptr<QDialog> screen = createScreen(QStringLiteral("frmReportRecepit"), &on.opener.window);
        QVERIFY(screen);
        auto* from = screen->findChild<QDateEdit*>(QStringLiteral("dtFrom"));
        auto* to = screen->findChild<QDateEdit*>(QStringLiteral("dtTo"));
        QString focusAtOpen, focusAfterFrom, focusAfterTab, focusAfterTo;
        const bool closed = showAndWork(*screen, [&] {
            focusAtOpen = focusName();
            typeText(QStringLiteral("01/04/2026"));
            focusAfterFrom = focusName();
            typeKeys({QStringLiteral("Tab")});
            focusAfterTab = focusName();
            typeText(QStringLiteral("30/04/2026"));
            focusAfterTo = focusName();
            screen->reject();
        });
        QVERIFY(closed);
        QCOMPARE(focusAtOpen, QStringLiteral("dtFrom"));
        QCOMPARE(from->date(), QDate(2026, 4, 1));
        QCOMPARE(focusAfterFrom, QStringLiteral("dtFrom"));
        QCOMPARE(focusAfterTab, QStringLiteral("dtTo"));
        QCOMPARE(to->date(), QDate(2026, 4, 30));
        QCOMPARE(focusAfterTo, QStringLiteral("dtTo"));
    }

    // Alt+Down in the sale bill's date, the year selected: the calendar opens and the date
    // stays; Esc closes the calendar and leaves the bill being entered; F4, Right and Enter take
    // the next day.
    void saleDateCalendar() {
        SmallBookOnDisplay on;
        QVERIFY(on.ready());
        SaleType = 1;
        std::unique_ptr<QDialog> screen = createScreen(QStringLiteral("frmsaleentry"), &on.opener.window);
        QVERIFY(screen);
        auto* record = qobject_cast<RecordScreen*>(screen.get());
        auto* date = screen->findChild<QDateEdit*>(QStringLiteral("mvrdt"));
        QVERIFY(record && date);
        bool opened = false, closedByEsc = false, enteringAfterEsc = false, reopened = false, closedByPick = false;
        QDate afterAltDown, afterEsc, picked;
        QString focusAfterEsc, focusAfterPick;
        const bool closed = showAndWork(*screen, [&] {
            screen->findChild<QPushButton*>(QStringLiteral("btnadd"))->click();
            date->setDate(kShownBefore);
            date->setFocus(Qt::TabFocusReason);
            date->setSelectedSection(QDateTimeEdit::YearSection);
            typeKeys({QStringLiteral("alt+Down")});
            opened = QTest::qWaitFor([] { return openCalendar() != nullptr; }, 2000);
            afterAltDown = date->date();
            typeKeys({QStringLiteral("Escape")});
            closedByEsc = QTest::qWaitFor([] { return openCalendar() == nullptr; }, 2000);
            enteringAfterEsc = screen->isVisible() && record->isEntering();
            afterEsc = date->date();
            focusAfterEsc = focusName();
            typeKeys({QStringLiteral("F4")});
            reopened = QTest::qWaitFor([] { return openCalendar() != nullptr; }, 2000);
            typeKeys({QStringLiteral("Right"), QStringLiteral("Return")});
            closedByPick = QTest::qWaitFor([] { return openCalendar() == nullptr; }, 2000);
            picked = date->date();
            focusAfterPick = focusName();
            screen->reject();
        });
        QVERIFY(closed);
        QVERIFY(opened);
        QCOMPARE(afterAltDown, kShownBefore);
        QVERIFY(closedByEsc);
        QVERIFY(enteringAfterEsc);
        QCOMPARE(afterEsc, kShownBefore);
        QCOMPARE(focusAfterEsc, QStringLiteral("mvrdt"));
        QVERIFY(reopened);
        QVERIFY(closedByPick);
        QCOMPARE(picked, kShownBefore.addDays(1));
        QCOMPARE(focusAfterPick, QStringLiteral("mvrdt"));
    }
};

BAHI_BARE_DISPLAY_MAIN(TestDateBoxesBareDisplay)
#include "test_dateboxes_baredisplay.moc"
