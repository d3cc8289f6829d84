// The cash entry, the receipts and the journal on a real X display with no window manager (Xvfb,
// keys typed with xdotool, as a user types them): dates typed with their separators land whole and
// keep the focus in the box, Alt+Down never changes a date, every Tab stop shows the focus, and
// after the cash entry's "&Cancel" the keyboard is with a control that shows it. Without Xvfb or
// xdotool the cases skip.

#include "common/screens/fieldhelpers.h"
#include "support/baredisplay.h"
#include "support/registerbuilders.h"
#include "support/screentest.h"
#include "support/voucherbuilders.h"
#include "vouchers/screens/cashtransnew.h"
#include "vouchers/screens/frmjournal1.h"
#include "vouchers/screens/frmreceipts.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace bahi;
using namespace bahi::test;

namespace {

// The receipt screen's own focus colour for its buttons and main boxes.
const QColor kReceiptFocusColor(240, 240, 140);

QWidget* focused() { return QApplication::focusWidget(); }

// Tab typed round the screen from where the focus is, until it comes back there (at most
// `limit` times): the names of the stops reached, and the problems of the focus at each (a Tab
// that could not be typed among them, ending the walk).
struct TabWalk {
    QStringList stops;
    QStringList problems;
};
TabWalk walkTabs(const QDialog& screen, int limit) {
    TabWalk walk;
    QWidget* start = focused();
    for (int i = 0; i < limit; ++i) {
        const QWidget* before = focused();
        if (!typeKeys({QStringLiteral("Tab")})) {
            walk.problems << QStringLiteral("Tab was not typed");
            break;
        }
        // A problem of the focus is read below, whether this comes or not.
        (void)waitUntil([&] { return focused() != before && focusProblem(screen, kReceiptFocusColor).isEmpty(); });
        if (const QString p = focusProblem(screen, kReceiptFocusColor); !p.isEmpty()) walk.problems << p;
        walk.stops << (focused() ? focused()->objectName() : QString());
        if (focused() == start) break;
    }
    return walk;
}

}  // namespace

class TestVoucherScreensBareDisplay : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { BAHI_REQUIRE_BARE_DISPLAY(); }

    // The cash entry by keyboard alone: ADD (focused as the screen opens), the date typed from
    // the day, Alt+Down and Esc, Enter along the date, the station and "&Add" into the voucher
    // panel, and the panel's "&Cancel": the date as typed, kept through the calendar, and every
    // control reached shows the focus, also once the panel is gone.
    void cashEntryByKeyboard() {
        ProgramFolder folder;
        buildRegisterBook();
        ScriptedDialogs dialogs;
        Opener opener;
        QVERIFY(opener.ready());
        CashTransNew screen(&opener.window);
        QString focusAtOpen, focusAfterAdd, focusAfterDate, focusAfterCalendar, focusInPanel;
        QDate typed, afterAltDown, afterEsc;
        bool panelAfterCancel = true;
        TabWalk entering, panel, afterCancel;
        QString afterCancelProblem = QStringLiteral("not reached");
        const bool closed = showAndWork(screen, [&] {
            QVERIFY(waitForFocus(screen.btnadd));
            focusAtOpen = focused()->objectName();
            QVERIFY(typeKeys({QStringLiteral("Return")}));
            QVERIFY(waitForFocus(screen.vrdate));
            focusAfterAdd = focused()->objectName();
            QVERIFY(typeText(QStringLiteral("05/06/2026")));
            const bool typedCame = waitUntil([&] { return screen.vrdate->text() == QStringLiteral("05/06/2026"); });
            QVERIFY2(typedCame, qPrintable(screen.vrdate->text()));
            typed = QDate::fromString(screen.vrdate->text(), QStringLiteral("dd/MM/yyyy"));
            focusAfterDate = focusName();
            QVERIFY(typeKeys({QStringLiteral("alt+Down")}));
            QVERIFY2(waitUntil([] { return openCalendar() != nullptr; }), "Alt+Down opened no calendar");
            afterAltDown = screen.vrdate->date();
            QVERIFY(typeKeys({QStringLiteral("Escape")}));
            QVERIFY2(waitUntil([&] { return openCalendar() == nullptr && screen.vrdate->hasFocus(); }),
                     "Esc did not close the calendar back to the date");
            afterEsc = screen.vrdate->date();
            focusAfterCalendar = focused()->objectName();
            entering = walkTabs(screen, 20);
            QVERIFY(typeKeys({QStringLiteral("Return"), QStringLiteral("Return"), QStringLiteral("Return")}));
            QVERIFY(waitUntil([] { return focused() && focused()->objectName() == QLatin1String("maccounthead"); }));
            focusInPanel = focused()->objectName();
            panel = walkTabs(screen, 12);
            for (int i = 0; i < 10 && focused() != screen.btnCancel; ++i) {
                const QWidget* before = focused();
                QVERIFY(typeKeys({QStringLiteral("Tab")}));
                QVERIFY(waitUntil([&] { return focused() != before; }));
            }
            if (focused() == screen.btnCancel) {
                QVERIFY(typeKeys({QStringLiteral("Return")}));
                // What the screen shows is checked below, whether this comes or not.
                (void)waitUntil([&] {
                    return !screen.CashFrame->isVisible() && focusProblem(screen, kReceiptFocusColor).isEmpty();
                });
                panelAfterCancel = screen.CashFrame->isVisible();
                afterCancelProblem = focusProblem(screen, kReceiptFocusColor);
                afterCancel = walkTabs(screen, 20);
            }
            screen.reject();
        });
        QVERIFY(closed);
        QCOMPARE(focusAtOpen, QStringLiteral("btnadd"));
        QCOMPARE(focusAfterAdd, QStringLiteral("vrdate"));
        QCOMPARE(typed, QDate(2026, 6, 5));
        QCOMPARE(focusAfterDate, QStringLiteral("vrdate"));
        QCOMPARE(afterAltDown, typed);
        QCOMPARE(afterEsc, typed);
        QCOMPARE(focusAfterCalendar, QStringLiteral("vrdate"));
        QVERIFY2(entering.problems.isEmpty(), qPrintable(entering.problems.join(QLatin1String("; "))));
        QCOMPARE(focusInPanel, QStringLiteral("maccounthead"));
        QVERIFY2(panel.problems.isEmpty(), qPrintable(panel.problems.join(QLatin1String("; "))));
        QVERIFY(panel.stops.contains(QStringLiteral("btnCancel")));
        QVERIFY(!panelAfterCancel);
        QCOMPARE(afterCancelProblem, QString());
        QVERIFY2(afterCancel.problems.isEmpty(), qPrintable(afterCancel.problems.join(QLatin1String("; "))));
    }

    // A receipt begun by keyboard: Add, Enter to the date, the date typed from the day, Alt+Down
    // and Esc; then every Tab stop of the receipt being entered shows the focus (the screen's own
    // colour on its buttons and main boxes).
    void receiptByKeyboard() {
        ProgramFolder folder;
        buildRegisterBook();
        ScriptedDialogs dialogs;
        Opener opener;
        QVERIFY(opener.ready());
        frmReceipts screen(&opener.window);
        QString focusAtOpen, focusAfterEnter, focusAfterDate, focusAfterCalendar;
        QDate typed, afterAltDown, afterEsc;
        TabWalk browsing, entering;
        const bool closed = showAndWork(screen, [&] {
            QVERIFY(waitForFocus(screen.btnadd));
            focusAtOpen = focused()->objectName();
            browsing = walkTabs(screen, 12);
            QVERIFY(typeKeys({QStringLiteral("Return"), QStringLiteral("Return")}));
            QVERIFY(waitForFocus(screen.rcptDate));
            focusAfterEnter = focused()->objectName();
            QVERIFY(typeText(QStringLiteral("1/4/2026")));
            const bool typedCame = waitUntil([&] { return screen.rcptDate->text() == QStringLiteral("01/04/2026"); });
            QVERIFY2(typedCame, qPrintable(screen.rcptDate->text()));
            typed = QDate::fromString(screen.rcptDate->text(), QStringLiteral("dd/MM/yyyy"));
            focusAfterDate = focusName();
            QVERIFY(typeKeys({QStringLiteral("alt+Down")}));
            QVERIFY2(waitUntil([] { return openCalendar() != nullptr; }), "Alt+Down opened no calendar");
            afterAltDown = screen.rcptDate->date();
            QVERIFY(typeKeys({QStringLiteral("Escape")}));
            QVERIFY2(waitUntil([&] { return openCalendar() == nullptr && screen.rcptDate->hasFocus(); }),
                     "Esc did not close the calendar back to the date");
            afterEsc = screen.rcptDate->date();
            focusAfterCalendar = focused()->objectName();
            entering = walkTabs(screen, 20);
            screen.reject();
        });
        QVERIFY(closed);
        QCOMPARE(focusAtOpen, QStringLiteral("btnadd"));
        QVERIFY2(browsing.problems.isEmpty(), qPrintable(browsing.problems.join(QLatin1String("; "))));
        QCOMPARE(focusAfterEnter, QStringLiteral("rcptDate"));
        QCOMPARE(typed, QDate(2026, 4, 1));
        QCOMPARE(focusAfterDate, QStringLiteral("rcptDate"));
        QCOMPARE(afterAltDown, typed);
        QCOMPARE(afterEsc, typed);
        QCOMPARE(focusAfterCalendar, QStringLiteral("rcptDate"));
        QVERIFY2(entering.problems.isEmpty(), qPrintable(entering.problems.join(QLatin1String("; "))));
        QVERIFY(entering.stops.contains(QStringLiteral("RcptNarration")));
    }

    // The journal as it opens, its date focused and showing today's: a date typed from the day,
    // with or without its leading zeros, is the date whose lines Enter lists; Alt+Down never
    // changes it. Every Tab stop then shows the focus, and again once ADD opens the line fields.
    void journalDateTyped_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("with leading zeros") << QStringLiteral("01/04/2026");
        QTest::newRow("without") << QStringLiteral("1/4/2026");
    }
    void journalDateTyped() {
        QFETCH(QString, text);
        ProgramFolder folder;
        const RegisterBook b = buildRegisterBook();
        const QDate date(2026, 4, 1);
        addJournalLine(b.party, 75, false, 1, date);
        addJournalLine(b.discount, 75, true, 1, date);
        ScriptedDialogs dialogs;
        Opener opener;
        QVERIFY(opener.ready());
        frmJournal1 screen(&opener.window);
        QString focusAtOpen, focusAfterDate, focusAfterAltDown, focusAfterEnter;
        QDate typed, afterAltDown;
        int lines = -1;
        TabWalk walk, entering;
        const bool closed = showAndWork(screen, [&] {
            const bool atTheDate = waitUntil([] { return focusName() == QLatin1String("mDate"); });
            focusAtOpen = focusName();
            QVERIFY2(atTheDate, qPrintable(QStringLiteral("the focus is on ") + focusAtOpen));
            QVERIFY(typeText(text));
            const bool typedCame =
                waitUntil([&] { return screen.mDate->text() == date.toString(QStringLiteral("dd/MM/yyyy")); });
            QVERIFY2(typedCame, qPrintable(screen.mDate->text()));
            typed = QDate::fromString(screen.mDate->text(), QStringLiteral("dd/MM/yyyy"));
            focusAfterDate = focusName();
            QVERIFY(typeKeys({QStringLiteral("alt+Down")}));
            if (waitUntil([] { return openCalendar() != nullptr; })) QVERIFY(typeKeys({QStringLiteral("Escape")}));
            // Where the focus is left is checked below, whether this comes or not.
            (void)waitUntil([] { return openCalendar() == nullptr && focusName() == QLatin1String("mDate"); });
            afterAltDown = screen.fieldDate();
            focusAfterAltDown = focusName();
            QVERIFY(typeKeys({QStringLiteral("Return")}));
            const bool listed = waitUntil([&] { return screen.Grid1->rowCount() == 2 && screen.btnadd->hasFocus(); });
            lines = screen.Grid1->rowCount();
            focusAfterEnter = focusName();
            QVERIFY2(listed, qPrintable(QStringLiteral("%1 lines, the focus on %2").arg(lines).arg(focusAfterEnter)));
            walk = walkTabs(screen, 12);
            screen.btnadd->setFocus(Qt::TabFocusReason);
            QVERIFY(typeKeys({QStringLiteral("Return")}));
            QVERIFY(waitUntil([&] { return !screen.btnadd->hasFocus(); }));
            entering = walkTabs(screen, 12);
            screen.reject();
        });
        QVERIFY(closed);
        QCOMPARE(focusAtOpen, QStringLiteral("mDate"));
        QCOMPARE(typed, date);
        QCOMPARE(focusAfterDate, QStringLiteral("mDate"));
        QCOMPARE(afterAltDown, date);
        QCOMPARE(focusAfterAltDown, QStringLiteral("mDate"));
        QCOMPARE(lines, 2);
        QCOMPARE(focusAfterEnter, QStringLiteral("btnadd"));
        QVERIFY2(walk.problems.isEmpty(), qPrintable(walk.problems.join(QLatin1String("; "))));
        QVERIFY2(entering.problems.isEmpty(), qPrintable(entering.problems.join(QLatin1String("; "))));
        QVERIFY(entering.stops.contains(QStringLiteral("txtParticular")));
    }
};

BAHI_BARE_DISPLAY_MAIN(TestVoucherScreensBareDisplay)
#include "test_voucherscreens_baredisplay.moc"
