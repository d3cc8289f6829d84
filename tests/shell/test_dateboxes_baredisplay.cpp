// Date boxes on a real X display with no window manager (Xvfb, keys typed and clicks made with
// xdotool): a date typed with its separators lands whole in the sale bill's date and in the
// receipt register's From and To, and however the focus came into the box (Shift+Tab, a click,
// a refusal's message box closing, the calendar closed by Esc) a whole date typed is the date
// kept and shown, in the bills and in a report's As On; Alt+Down in the sale bill's date opens
// the calendar without changing the date, Esc closes the calendar alone, and the day picked
// there lands in the box. Without Xvfb or xdotool the cases skip.

#include "common/runstate.h"
#include "common/screens/recordscreen.h"
#include "platform/db.h"
#include "purchases/screens/frmpurentry.h"
#include "shell/screens/screenregistry.h"
#include "support/baredisplay.h"
#include "support/ledgerbuilders.h"
#include "support/purchasebuilders.h"
#include "support/screentest.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace bahi;
using namespace bahi::test;

namespace {

const QDate kShownBefore(2024, 11, 28);

// What a date box holds and shows, where the focus is and which part of the date is current,
// read the moment a step ends.
struct BoxState {
    QDate date;
    QString shown;
    QString focus;
    QDateTimeEdit::Section section = QDateTimeEdit::NoSection;
};

BoxState stateOf(const QDateEdit* box) { return {box->date(), box->text(), focusName(), box->currentSection()}; }

// A point inside the box's year ("28/11/20|24"), on its line of text.
QPoint inTheYear(const QDateEdit* box) {
    const auto* text = box->findChild<QLineEdit*>();
    return {text->contentsRect().left() + 2 + text->fontMetrics().horizontalAdvance(box->text().left(8)),
            text->height() / 2};
}

// The message boxes of a case without the script, shown as the program shows them: each is
// answered with Enter typed into the display once it has the keyboard; their texts in order.
class EnterAnswersBoxes : public QObject {
public:
    EnterAnswersBoxes() { qApp->installEventFilter(this); }
    QStringList texts;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (box && event->type() == QEvent::Show) {
            texts << box->text();
            QTimer::singleShot(0, box, [box] {
                if (QTest::qWaitFor([box] { return box->isActiveWindow(); }, 3000))
                    typeKeys({QStringLiteral("Return")});
            });
        }
        return false;
    }
};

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

    // The sale bill being entered, the date entered with the year current: by Shift+Tab back from
    // the next field, by a click on the year, or by Alt+Down and Esc closing the calendar. A whole
    // date typed there is the bill's date, shown as held, kept as Tab leaves.
    void saleDateHoweverEntered_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("expected");
        QTest::newRow("Shift+Tab") << QStringLiteral("shift+Tab") << QStringLiteral("05/06/2026") << QDate(2026, 6, 5);
        QTest::newRow("click") << QStringLiteral("click") << QStringLiteral("5/6/2026") << QDate(2026, 6, 5);
        QTest::newRow("calendar closed") << QStringLiteral("calendar") << QStringLiteral("28/02/2027")
                                         << QDate(2027, 2, 28);
    }
    void saleDateHoweverEntered() {
        QFETCH(QString, way);
        QFETCH(QString, typed);
        QFETCH(QDate, expected);
        SmallBookOnDisplay on;
        QVERIFY(on.ready());
        SaleType = 1;
        std::unique_ptr<QDialog> screen = createScreen(QStringLiteral("frmsaleentry"), &on.opener.window);
        QVERIFY(screen);
        auto* date = screen->findChild<QDateEdit*>(QStringLiteral("mvrdt"));
        QVERIFY(date);
        bool enteredThatWay = false;
        BoxState entered, typedState, left;
        const bool closed = showAndWork(*screen, [&] {
            screen->findChild<QPushButton*>(QStringLiteral("btnadd"))->click();
            date->setDate(kShownBefore);
            date->setFocus(Qt::TabFocusReason);
            if (way == QStringLiteral("shift+Tab")) {
                enteredThatWay = typeKeys({QStringLiteral("Tab"), QStringLiteral("shift+Tab")});
            } else if (way == QStringLiteral("click")) {
                typeKeys({QStringLiteral("Tab")});
                enteredThatWay = clickOnDisplay(date->findChild<QLineEdit*>(), inTheYear(date));
            } else {
                date->setSelectedSection(QDateTimeEdit::YearSection);
                typeKeys({QStringLiteral("alt+Down")});
                const bool opened = QTest::qWaitFor([] { return openCalendar() != nullptr; }, 2000);
                typeKeys({QStringLiteral("Escape")});
                enteredThatWay = opened && QTest::qWaitFor([] { return openCalendar() == nullptr; }, 2000);
            }
            entered = stateOf(date);
            typeText(typed);
            typedState = stateOf(date);
            typeKeys({QStringLiteral("Tab")});
            left = stateOf(date);
            screen->reject();
        });
        QVERIFY(closed);
        QVERIFY(enteredThatWay);
        QCOMPARE(entered.focus, QStringLiteral("mvrdt"));
        QCOMPARE(entered.section, QDateTimeEdit::YearSection);
        QCOMPARE(typedState.date, expected);
        QCOMPARE(typedState.shown, expected.toString(QStringLiteral("dd/MM/yyyy")));
        QCOMPARE(typedState.focus, QStringLiteral("mvrdt"));
        QVERIFY(left.focus != QStringLiteral("mvrdt"));
        QCOMPARE(left.date, expected);
        QCOMPARE(left.shown, expected.toString(QStringLiteral("dd/MM/yyyy")));
    }

    // A stored purchase bill being edited: "05/06/2027", outside the year, is refused with
    // "Invalid Vr. Date" in a real message box; Enter closes it and the focus comes back to the
    // date with the year current; "05/06/2007" typed there is the date Update stores.
    void refusedPurchaseDateTypedAgain() {
        ProgramFolder folder;
        const PurchaseScreenBook book = buildPurchaseScreenBook();
        addPurchaseBill(
            {.seller = book.seller, .comp = book.comp, .taxId = book.class4, .lines = {{book.rice, 1, 50, 2}}});
        Opener opener;
        QVERIFY(QTest::qWaitForWindowActive(&opener.window));
        frmpurentry screen(&opener.window);
        EnterAnswersBoxes boxes;
        QStringList afterRefusal;
        BoxState typedRefused, handedBack, typed;
        bool enteringAfterUpdate = true;
        const bool closed = showAndWork(screen, [&] {
            screen.VRNOUpDown->setValue(1);
            screen.btnedit->click();
            typeText(QStringLiteral("05/06/2027"));
            typedRefused = stateOf(screen.mvrdt);
            screen.btnadd->click();
            afterRefusal = boxes.texts;
            (void)QTest::qWaitFor([&] { return screen.isActiveWindow() && screen.mvrdt->hasFocus(); }, 3000);
            QTest::qWait(200);  // the focus settles
            handedBack = stateOf(screen.mvrdt);
            typeText(QStringLiteral("05/06/2007"));
            typed = stateOf(screen.mvrdt);
            screen.btnadd->click();
            enteringAfterUpdate = screen.isEntering();
            screen.reject();
        });
        QVERIFY(closed);
        QCOMPARE(typedRefused.date, QDate(2027, 6, 5));
        QCOMPARE(afterRefusal, QStringList{QStringLiteral("Invalid Vr. Date")});
        QCOMPARE(handedBack.focus, QStringLiteral("mvrdt"));
        QCOMPARE(handedBack.section, QDateTimeEdit::YearSection);
        QCOMPARE(typed.date, QDate(2007, 6, 5));
        QCOMPARE(typed.shown, QStringLiteral("05/06/2007"));
        QCOMPARE(boxes.texts, afterRefusal);  // the good date saved with no box
        QVERIFY(!enteringAfterUpdate);
        QCOMPARE(DataDb->scalar(QStringLiteral("SELECT VrDt FROM Purchase WHERE Vrno = 1")).toString(),
                 QStringLiteral("2007-06-05"));
    }

    // The trial balance of the sundry debtors: Shift+Tab from Show into "As On" (the year
    // selected), "30/04/2007" typed, Tab and Enter on Show: the box shows the date and the
    // balances are as on it (the party's 1,000.00 opening and 1,130.00 bill, before its cash).
    void trialBalanceAsOnTaken() {
        SmallBookOnDisplay on;
        QVERIFY(on.ready());
        TrialGpCode = 7;
        std::unique_ptr<QDialog> screen = createScreen(QStringLiteral("TrialBalance"), &on.opener.window);
        QVERIFY(screen);
        auto* date = screen->findChild<QDateEdit*>(QStringLiteral("todate"));
        auto* show = screen->findChild<QPushButton*>(QStringLiteral("display"));
        auto* grid = screen->findChild<QTableWidget*>(QStringLiteral("Flex"));
        QVERIFY(date && show && grid);
        BoxState entered, typed;
        QString focusOnEnter;
        QStringList partyRow;
        const bool closed = showAndWork(*screen, [&] {
            show->setFocus(Qt::TabFocusReason);
            typeKeys({QStringLiteral("shift+Tab")});
            entered = stateOf(date);
            typeText(QStringLiteral("30/04/2007"));
            typed = stateOf(date);
            typeKeys({QStringLiteral("Tab")});
            focusOnEnter = focusName();
            typeKeys({QStringLiteral("Return")});
            for (int row = 0; row < grid->rowCount(); ++row)
                if (cell(grid, row, 2).startsWith(QStringLiteral("RAM LAL"))) partyRow = rowTexts(grid, row);
            screen->reject();
        });
        QVERIFY(closed);
        QCOMPARE(entered.focus, QStringLiteral("todate"));
        QCOMPARE(entered.section, QDateTimeEdit::YearSection);
        QCOMPARE(typed.date, QDate(2007, 4, 30));
        QCOMPARE(typed.shown, QStringLiteral("30/04/2007"));
        QCOMPARE(focusOnEnter, QStringLiteral("display"));
        QVERIFY2(partyRow.size() > 4, qPrintable(partyRow.join(QLatin1Char('|'))));
        QCOMPARE(partyRow.at(3), QStringLiteral("2,130.00"));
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
