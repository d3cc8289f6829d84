// The trial balances and statements on a real X display with no window manager (Xvfb, keys
// typed with xdotool): every "As On" box takes a date typed with its separators and keeps it,
// the focus still in the box, and Tab leaves it with the date kept; Alt+Down opens the calendar
// and never changes the date, and Esc closes the calendar alone, the screen still open. Without
// Xvfb or xdotool the cases skip.

#include "shell/screens/screenregistry.h"
#include "support/baredisplay.h"
#include "support/ledgerbuilders.h"
#include "support/screentest.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QTest>

using namespace bahi;
using namespace bahi::test;

namespace {

const QDate kShownBefore(2024, 11, 28);
const QDate kTyped(2026, 6, 5);

}  // namespace

class TestFinalsBareDisplay : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { BAHI_REQUIRE_BARE_DISPLAY(); }

    // The screen's date box, focused from its day (on the day and then on the year for Alt+Down).
    void asOnTypedAndKept_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("box");
        QTest::newRow("trial balance") << "TrialBalance"
                                       << "todate";
        QTest::newRow("consolidated trial balance") << "TrialBalConsol"
                                                    << "todate";
        QTest::newRow("group-wise trial balance") << "TrialBalGroupWise"
                                                  << "mto";
        QTest::newRow("trial balance by group") << "frmTrialGroupWise"
                                                << "dtAsNo";
        QTest::newRow("annexure") << "Annexture"
                                  << "mason";
        QTest::newRow("trading account") << "TradingReport"
                                         << "mDate";
        QTest::newRow("profit and loss") << "ProfitLossReport"
                                         << "mDate";
        QTest::newRow("balance sheet") << "frmBalanceSheet"
                                       << "mDate";
    }
    void asOnTypedAndKept() {
        QFETCH(QString, screen);
        QFETCH(QString, box);
        SmallBookOnDisplay on;
        QVERIFY(on.ready());
        std::unique_ptr<QDialog> s = createScreen(screen, &on.opener.window);
        QVERIFY(s);
        auto* date = s->findChild<QDateEdit*>(box);
        QVERIFY(date);
        QDate typed, afterTab, afterAltDown, afterYearAltDown, afterEsc;
        QString focusAfterTyping, focusAfterTab, focusAfterEsc;
        QVERIFY(showAndWork(*s, [&] {
            date->setDate(kShownBefore);
            date->setFocus(Qt::TabFocusReason);
            QVERIFY(typeText(QStringLiteral("05/06/2026")));
            const bool typedCame =
                waitUntil([&] { return date->text() == kTyped.toString(QStringLiteral("dd/MM/yyyy")); });
            QVERIFY2(typedCame, qPrintable(date->text()));
            typed = QDate::fromString(date->text(), QStringLiteral("dd/MM/yyyy"));
            focusAfterTyping = focusName();
            QVERIFY(typeKeys({QStringLiteral("Tab")}));
            QVERIFY(waitUntil([&] { return !date->hasFocus(); }));
            focusAfterTab = focusName();
            afterTab = date->date();
            date->setFocus(Qt::TabFocusReason);
            QVERIFY(typeKeys({QStringLiteral("alt+Down")}));
            QVERIFY2(waitUntil([] { return openCalendar() != nullptr; }), "Alt+Down opened no calendar");
            afterAltDown = date->date();
            QVERIFY(typeKeys({QStringLiteral("Escape")}));
            QVERIFY2(waitUntil([&] { return openCalendar() == nullptr && date->hasFocus(); }) && s->isVisible(),
                     "Esc did not close the calendar alone");
            afterEsc = date->date();
            focusAfterEsc = focusName();
            date->setSelectedSection(QDateTimeEdit::YearSection);
            QVERIFY(typeKeys({QStringLiteral("alt+Down")}));
            QVERIFY2(waitUntil([] { return openCalendar() != nullptr; }), "Alt+Down on the year opened no calendar");
            afterYearAltDown = date->date();
            QVERIFY(typeKeys({QStringLiteral("Escape")}));
            QVERIFY(waitUntil([] { return openCalendar() == nullptr; }));
            s->reject();
        }));
        QCOMPARE(typed, kTyped);
        QCOMPARE(focusAfterTyping, box);
        QVERIFY(focusAfterTab != box);
        QCOMPARE(afterTab, kTyped);
        QCOMPARE(afterAltDown, kTyped);
        QCOMPARE(afterEsc, kTyped);
        QCOMPARE(focusAfterEsc, box);
        QCOMPARE(afterYearAltDown, kTyped);
    }
};

BAHI_BARE_DISPLAY_MAIN(TestFinalsBareDisplay)
#include "test_finals_baredisplay.moc"
