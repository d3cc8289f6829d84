// Screens on a real X display with no window manager (a virtual one, Xvfb): a screen
// opened takes the keyboard, F4 then Esc opens and closes the batch corrections, Tab reaches the
// valuation's Exit, which shows the focus and answers Enter, a list takes its first item by
// keyboard, both cash books are chosen by keyboard, and the ledger opens on its first lines. The
// keys are typed into the display (xdotool), as a user types them, not sent to a widget. Without
// Xvfb or xdotool the cases skip.

#include "common/runstate.h"
#include "common/screens/fieldhelpers.h"
#include "common/screens/fillerwidgets.h"
#include "common/screens/recordscreen.h"
#include "common/screens/screenkit.h"
#include "ledgers/screens/ledgermonthly.h"
#include "platform/screens/screens.h"
#include "registers/screens/cashbookreport.h"
#include "registers/screens/cashbooksummary.h"
#include "shell/screens/mainform.h"
#include "shell/screens/screenregistry.h"
#include "support/baredisplay.h"
#include "support/ledgerbuilders.h"
#include "support/registerbuilders.h"
#include "support/screentest.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

using namespace bahi;
using namespace bahi::test;

class TestBareDisplay : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { BAHI_REQUIRE_BARE_DISPLAY(); }

    // F4 typed on the main form opens the batch corrections once, with its first button focused
    // and its window holding the keyboard, and the first Esc typed closes it.
    void f4ThenEsc() {
        ProgramFolder folder;
        ScriptedDialogs dialogs;
        Main main;
        main.ActivateCount = 1;  // the start-up has run
        main.show();
        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main, kShowDeadlineMs));
        int opened = 0;
        QStringList focusAtOpen;
        bool keyboardAtOpen = true;
        const ScreenWatch watch(QStringLiteral("frmTmpProcess"), [&](QDialog* screen) {
            ++opened;
            QTimer::singleShot(0, screen, [&, screen] {
                const auto cmdProduct = screen->findChild<QWidget*>(QStringLiteral("cmdProduct"));
                const bool settled = waitUntil([&] {
                    return QGuiApplication::focusWindow() == screen->windowHandle() && cmdProduct
                        && cmdProduct->hasFocus();
                });
                focusAtOpen << focusName();
                keyboardAtOpen = keyboardAtOpen && QGuiApplication::focusWindow() == screen->windowHandle();
                if (!settled || !typeKeys({QStringLiteral("Escape")})) screen->reject();  // the checks below fail
            });
            QTimer::singleShot(kCutOffMs, screen, [screen] { screen->reject(); });  // never left open
        });
        QVERIFY(typeKeys({QStringLiteral("F4")}));
        QTRY_VERIFY_WITH_TIMEOUT(opened > 0 && !QApplication::activeModalWidget(), kShowDeadlineMs);
        QVERIFY(postedEventsHandled());  // a second opening, were there one, has come
        QCOMPARE(opened, 1);
        QCOMPARE(focusAtOpen, QStringList{QStringLiteral("cmdProduct")});
        QVERIFY(keyboardAtOpen);
        QVERIFY(!QApplication::activeModalWidget());
    }

    // The closing-stock valuation: Tab reaches Exit, which shows the focus colour, and Enter
    // presses it.
    void tabToExitAndEnter() {
        SmallBookOnDisplay on;
        QVERIFY(on.ready());
        std::unique_ptr<QDialog> screen = createScreen(QStringLiteral("CloseStock"), &on.opener.window);
        QVERIFY(screen);
        auto* exit = screen->findChild<QPushButton*>(QStringLiteral("Btnexit"));
        QVERIFY(exit);
        bool reached = false;
        QColor shown;
        bool pressed = false;
        connect(exit, &QPushButton::clicked, this, [&] { pressed = true; });
        const bool closed = showAndWork(*screen, [&] {
            for (int tabs = 0; tabs < 10 && !reached; ++tabs) {
                const QWidget* before = QApplication::focusWidget();
                QVERIFY(typeKeys({QStringLiteral("Tab")}));
                QVERIFY(waitUntil([&] { return QApplication::focusWidget() != before; }));
                reached = QApplication::focusWidget() == exit;
            }
            QVERIFY2(reached, "Tab never reached Exit");
            const bool coloured = waitUntil([&] { return backColor(exit) == kFocusBackColor; });
            shown = backColor(exit);
            QVERIFY2(coloured, qPrintable(QStringLiteral("Exit shows %1").arg(shown.name())));
            QVERIFY(typeKeys({QStringLiteral("Return")}));
        });
        QVERIFY(closed);
        QCOMPARE(shown, kFocusBackColor);
        QVERIFY(pressed);
    }

    // A sale bill being entered (VAT and retail): Esc typed in the bill date box leaves the
    // screen open with the entry and the focus where they were; Esc on the toolbar's UPDATE closes it.
    void saleDateEscKeepsTheEntry_data() {
        QTest::addColumn<int>("saleType");
        QTest::newRow("VAT") << 1;
        QTest::newRow("retail") << 2;
    }
    void saleDateEscKeepsTheEntry() {
        QFETCH(int, saleType);
        SmallBookOnDisplay on;
        QVERIFY(on.ready());
        SaleType = saleType;
        std::unique_ptr<QDialog> screen = createScreen(QStringLiteral("frmsaleentry"), &on.opener.window);
        QVERIFY(screen);
        auto* record = qobject_cast<RecordScreen*>(screen.get());
        QVERIFY(record);
        bool openAfterDateEsc = false, enteringAfterDateEsc = false;
        QString focusAfterDateEsc;
        const bool closed = showAndWork(*screen, [&] {
            screen->findChild<QPushButton*>(QStringLiteral("btnadd"))->click();
            screen->findChild<QWidget*>(QStringLiteral("mvrdt"))->setFocus(Qt::TabFocusReason);
            QVERIFY(typeKeys({QStringLiteral("Escape")}));
            QVERIFY(postedEventsHandled());  // a closing the Esc posted, were there one, has come
            openAfterDateEsc = screen->isVisible();
            enteringAfterDateEsc = record->isEntering();
            focusAfterDateEsc = focusName();
            screen->findChild<QWidget*>(QStringLiteral("btnadd"))->setFocus(Qt::TabFocusReason);
            QVERIFY(typeKeys({QStringLiteral("Escape")}));
        });
        QVERIFY(closed);
        QVERIFY(openAfterDateEsc);
        QVERIFY(enteringAfterDateEsc);
        QCOMPARE(focusAfterDateEsc, QStringLiteral("mvrdt"));
    }

    // A list with nothing chosen: Alt+Down, Down, Enter takes its first item.
    void listTakesTheFirstItem() {
        Opener opener;
        QVERIFY(opener.ready());
        QDialog screen(&opener.window);
        auto* first = makeWidget<QLineEdit>(&screen, "first");
        QComboBox* combo = makeComboBox(&screen, "combo");
        combo->addItems({QStringLiteral("Dr."), QStringLiteral("Cr.")});
        combo->setCurrentIndex(-1);
        auto* layout = new QVBoxLayout(&screen);
        layout->addWidget(first);
        layout->addWidget(combo);
        closeOnEsc(screen);
        const bool closed = showAndWork(screen, [&] {
            combo->setFocus(Qt::TabFocusReason);
            QVERIFY(typeKeys({QStringLiteral("alt+Down")}));
            QVERIFY(waitUntil([&] { return combo->view()->isVisible(); }));
            QVERIFY(typeKeys({QStringLiteral("Down"), QStringLiteral("Return")}));
            QVERIFY(waitUntil([&] { return !combo->view()->isVisible(); }));
            QVERIFY(typeKeys({QStringLiteral("Escape")}));
        });
        QVERIFY(closed);
        QCOMPARE(combo->currentIndex(), 0);
    }

    // The cash books chosen by keys typed on the display: Down in the daily book builds the second
    // book; in the summary, whose list opens with nothing chosen, Down, Down and Enter build the
    // second book and close the list.
    void cashBooksByKeyboard() {
        ProgramFolder folder;
        buildRegisterBook();
        CashBookSummary::forgetChosenBook();
        ScriptedDialogs dialogs;
        Opener opener;
        QVERIFY(opener.ready());
        CashBookreport daily(&opener.window);
        QString dailyBook;
        QVERIFY(showAndWork(daily, [&] {
            daily.selbok->setFocus(Qt::TabFocusReason);
            QVERIFY(typeKeys({QStringLiteral("Down")}));
            QVERIFY(waitUntil([&] { return daily.bokname->text() == QStringLiteral("BRANCH CASH"); }));
            dailyBook = daily.bokname->text();
            daily.reject();
        }));
        QCOMPARE(dailyBook, QStringLiteral("BRANCH CASH"));

        CashBookSummary summary(&opener.window);
        QString summaryBook;
        bool listClosed = false;
        QVERIFY(showAndWork(summary, [&] {
            summary.selbok->setFocus(Qt::TabFocusReason);
            QVERIFY(typeKeys({QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Return")}));
            QVERIFY(waitUntil([&] {
                return summary.bokname->text() == QStringLiteral("BRANCH CASH") && summary.selbok->isHidden();
            }));
            summaryBook = summary.bokname->text();
            listClosed = summary.selbok->isHidden();
            summary.reject();
        }));
        QCOMPARE(summaryBook, QStringLiteral("BRANCH CASH"));
        QVERIFY(listClosed);
        CashBookSummary::forgetChosenBook();
    }

    // The ledger of one head opened on the display shows its first lines (the small ledger fits):
    // the first line at the top with the scroll bar at the top, and its current line, the closing
    // balance, shown in view.
    void ledgerOpensOnItsFirstLines() {
        ProgramFolder folder;
        const SmallBook b = buildSmallBook();
        ScriptedDialogs dialogs;
        Opener opener;
        QVERIFY(opener.ready());
        FromTrial = true;
        LedgerAccount = QString::number(b.party);
        LedgerMonthly ledger(&opener.window);
        ledger.ShowLedDetails(7, b.party, QDate(2007, 4, 1), QDate(2008, 3, 31), 1000);
        int topRow = -1, scrolled = -1, current = -1;
        bool currentInView = false;
        QVERIFY(showAndWork(ledger, [&] {
            QTableWidget* grid = ledger.Flex;
            QVERIFY(
                waitUntil([&] { return grid->currentRow() == 5 && rowShownInView(grid, 5) && grid->rowAt(0) == 0; }));
            topRow = grid->rowAt(0);
            scrolled = grid->verticalScrollBar()->value();
            current = grid->currentRow();
            const int top = grid->rowViewportPosition(current);
            currentInView = top >= 0 && top + grid->rowHeight(current) <= grid->viewport()->height();
            ledger.reject();
        }));
        FromTrial = false;
        QCOMPARE(topRow, 0);
        QCOMPARE(scrolled, 0);
        QCOMPARE(current, 5);
        QVERIFY(currentInView);
    }
};

BAHI_BARE_DISPLAY_MAIN(TestBareDisplay)

#include "test_baredisplay.moc"
