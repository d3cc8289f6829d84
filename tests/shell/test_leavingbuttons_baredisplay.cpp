// Leaving with a year left at three digits on a real X display with no window manager (Xvfb,
// keys typed and clicks made with xdotool): "5/4/202" typed into a date box entered by Tab or by
// a click on its text, the button that leaves the screen, whatever its caption, closes it by a
// click, by its access key and after Tab was refused there (the cash entry's Update leaves the
// entry, the screen open, its date box shut and showing the date it holds), and Esc closes a
// screen it closes with a whole date; the year typed is not read, nothing is shown, and a sale
// bill left so stores nothing. A year before 1752 ("5/4/0202"), refused as the year of three
// digits is, leaves the same way. Without Xvfb or xdotool the cases skip.

#include "common/runstate.h"
#include "ledgers/screens/ledgermonthly.h"
#include "platform/db.h"
#include "platform/screens/dialogs.h"
#include "shell/screens/screenregistry.h"
#include "support/baredisplay.h"
#include "support/screentest.h"

#include <QAbstractButton>
#include <QDateEdit>
#include <QDialog>
#include <QKeySequence>
#include <QLineEdit>
#include <QTest>

using namespace bahi;
using namespace bahi::test;

namespace {

// The ledger of a head that the month-wise balances open; any other screen by its registered name.
std::unique_ptr<QDialog> makeScreen(const QString& name, QWidget* opener) {
    if (name == QLatin1String("LedgerMonthly")) return std::make_unique<LedgerMonthly>(opener);
    return createScreen(name, opener);
}

// The button's access key as xdotool names it ("alt+o"); empty when its caption has none.
QString accessKeyTyped(const QAbstractButton* button) {
    const QKeySequence key = QKeySequence::mnemonic(button->text());
    return key.isEmpty() ? QString() : QStringLiteral("alt+") + QChar(key[0].key()).toLower();
}

qint64 saleBills() { return DataDb->scalar(QStringLiteral("SELECT COUNT(*) FROM Sale")).toLongLong(); }

}  // namespace

class TestLeavingButtonsBareDisplay : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { BAHI_REQUIRE_BARE_DISPLAY(); }

    void halfTypedYearLeaves_data() {
        QTest::addColumn<QString>("screenName");
        QTest::addColumn<bool>("entering");
        QTest::addColumn<bool>("leavesEntry");  // the entry is left, the screen staying open
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("button");  // the button that leaves, or none for Esc
        QTest::addColumn<bool>("tabFirst");   // Tab refused before the button
        QTest::addColumn<bool>("byAccessKey");
        QTest::addColumn<bool>("clickedIn");  // the box entered by a click on its text, not by Tab
        QTest::addColumn<QString>("typedText");
        struct Leaving {
            const char* name;
            const char* screen;
            bool entering;
            bool leavesEntry;
            const char* box;
            const char* button;
            bool accessKey;
        };
        for (const Leaving& l :
             {Leaving{"ledger report, Ok", "LedgerReport", false, false, "frdate", "ok", true},
              Leaving{"cash book, Ok", "CashBookreport", false, false, "trdate", "ok", true},
              Leaving{"cash book summary, Ok", "CashBookSummary", false, false, "frdate", "ok", true},
              Leaving{"detailed trial balance, Ok", "TrialBalConsol", false, false, "todate", "ok", true},
              Leaving{"reposting, Close", "frmReposting", false, false, "dtTo", "cmdCancel", true},
              Leaving{"ledger of a month's head, Exit", "LedgerMonthly", false, false, "frdate", "ok", true},
              Leaving{"sale bill, Cancel", "frmsaleentry", true, false, "mvrdt", "btnedit", false},
              Leaving{"cash entry, Update", "CashTransNew", true, true, "vrdate", "btnadd", true}})
            for (const bool clickedIn : {false, true})
                for (const bool tabFirst : {false, true})
                    for (const bool byAccessKey : {false, true})
                        if (!byAccessKey || l.accessKey)
                            for (const char* text : {"5/4/202", "5/4/0202"})
                                if (text == QLatin1String("5/4/202") || (tabFirst && !clickedIn))
                                    QTest::addRow("%s, %s%s%s%s", l.name, clickedIn ? "entered by a click, " : "",
                                                  tabFirst ? "after a refused Tab, " : "",
                                                  byAccessKey ? "its access key" : "clicked",
                                                  text == QLatin1String("5/4/202") ? "" : ", a year before 1752")
                                        << l.screen << l.entering << l.leavesEntry << l.box << l.button << tabFirst
                                        << byAccessKey << clickedIn << QString::fromLatin1(text);
        for (const bool clickedIn : {false, true})
            for (const bool tabFirst : {false, true})
                QTest::addRow("ledger of a month's head, %s%sEsc", clickedIn ? "entered by a click, " : "",
                              tabFirst ? "after a refused Tab, " : "")
                    << "LedgerMonthly" << false << false << "trdate" << QString() << tabFirst << false << clickedIn
                    << QStringLiteral("5/4/202");
        QTest::addRow("ledger of a month's head, after a refused Tab, Esc, a year before 1752")
            << "LedgerMonthly" << false << false << "trdate" << QString() << true << false << false
            << QStringLiteral("5/4/0202");
    }
    void halfTypedYearLeaves() {
        QFETCH(QString, screenName);
        QFETCH(bool, entering);
        QFETCH(bool, leavesEntry);
        QFETCH(QString, box);
        QFETCH(QString, button);
        QFETCH(bool, tabFirst);
        QFETCH(bool, byAccessKey);
        QFETCH(bool, clickedIn);
        QFETCH(QString, typedText);
        const QString shownEnd = QStringLiteral("/04/") + typedText.section(u'/', 2);
        SmallBookOnDisplay on;
        QVERIFY(on.ready());
        SaleType = 1;
        std::unique_ptr<QDialog> screen = makeScreen(screenName, &on.opener.window);
        QVERIFY(screen);
        auto* date = screen->findChild<QDateEdit*>(box);
        auto* leaving = button.isEmpty() ? nullptr : screen->findChild<QAbstractButton*>(button);
        QVERIFY(date && (button.isEmpty() || leaving));
        const qint64 billsBefore = saleBills();
        QDate held;
        QString typed, afterTab, shownAfter;
        bool left = false;
        const bool worked = showAndWork(*screen, [&] {
            if (entering) screen->findChild<QAbstractButton*>(QStringLiteral("btnadd"))->click();
            held = date->date();
            if (clickedIn) {
                const QLineEdit* text = date->findChild<QLineEdit*>();
                QVERIFY(clickOnDisplay(text, QPoint(text->fontMetrics().horizontalAdvance(u'0'), text->height() / 2)));
            } else {
                date->setFocus(Qt::TabFocusReason);
            }
            QVERIFY(waitForFocus(date));
            QVERIFY(typeText(typedText));
            QVERIFY(waitUntil([&] { return date->text().endsWith(shownEnd); }));
            typed = date->text();
            if (tabFirst) {
                QVERIFY(typeKeys({QStringLiteral("Tab")}));
                QVERIFY(postedEventsHandled());
                afterTab = focusName();
            }
            DialogScript::clearShown();
            const QString caption = leaving ? leaving->text() : QString();
            if (!leaving)
                QVERIFY(typeKeys({QStringLiteral("Escape")}));
            else if (byAccessKey)
                QVERIFY(typeKeys({accessKeyTyped(leaving)}));
            else
                QVERIFY(clickOnDisplay(leaving, leaving->rect().center()));
            if (leavesEntry) {
                // Left with the box shut and the button no longer reading Update.
                left = waitUntil([&] { return !date->isEnabled() && leaving->text() != caption; });
                shownAfter = date->text();
            } else {
                left = waitUntil([&] { return !screen->isVisible(); });
            }
            if (!left || leavesEntry) screen->reject();
        });
        QVERIFY(worked);
        QVERIFY2(typed.endsWith(shownEnd), qPrintable(typed));
        if (tabFirst) QCOMPARE(afterTab, box);  // Tab refused
        QVERIFY2(left, leavesEntry ? "the entry was not left" : "the screen stayed open");
        QCOMPARE(shownTexts(), QStringList());
        QCOMPARE(date->date(), held);
        if (leavesEntry) QCOMPARE(shownAfter, held.toString(date->displayFormat()));
        QCOMPARE(saleBills(), billsBefore);
    }
};

BAHI_BARE_DISPLAY_MAIN(TestLeavingButtonsBareDisplay)
#include "test_leavingbuttons_baredisplay.moc"
