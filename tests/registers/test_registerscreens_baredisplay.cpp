// The books menu and the registers on a real X display with no window manager (Xvfb, keys typed
// with xdotool, as a user types them): every Tab stop shows the focus and is drawn where it
// lies (no control over it), every date box takes a date
// typed with its separators and keeps the focus, Alt+Down never changes a date, and both cash books
// are opened, chosen and built from the books menu by keyboard alone. Without Xvfb or xdotool the
// cases skip.

#include "common/screens/fieldhelpers.h"
#include "registers/screens/cashbookreport.h"
#include "registers/screens/cashbooksummary.h"
#include "registers/screens/daybookmenu.h"
#include "shell/screens/screenregistry.h"
#include "support/baredisplay.h"
#include "support/registerbuilders.h"
#include "support/screentest.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace bahi;
using namespace bahi::test;

namespace {

QWidget* focused() { return QApplication::focusWidget(); }

// The control is what its window draws at its middle: no other control lies over it.
bool drawnWhereItLies(QWidget* w) {
    QWidget* window = w->window();
    const QWidget* drawn = window->childAt(w->mapTo(window, w->rect().center()));
    return drawn && (drawn == w || w->isAncestorOf(drawn));
}

// A date typed from the day into the date box that has the focus, then Alt+Down and Esc: what
// went otherwise than the date as typed, the focus kept in the box, and the calendar opened and
// closed with the date unchanged (or the keys that could not be typed).
QStringList typeDateInto(QDateEdit* box, const QString& text, const QDate& date) {
    QStringList problems;
    const QString name = box->objectName();
    if (!typeText(text)) return problems << name + QStringLiteral(": the date was not typed");
    if (!waitUntil([&] { return box->text() == date.toString(QStringLiteral("dd/MM/yyyy")); }))
        problems << name + QStringLiteral(": typed ") + text + QStringLiteral(", shows ") + box->text();
    if (focused() != box)
        problems << name + QStringLiteral(": the typing left the box for ")
                + (focused() ? focused()->objectName() : QString());
    if (!typeKeys({QStringLiteral("alt+Down")})) return problems << name + QStringLiteral(": Alt+Down was not typed");
    if (!waitUntil([] { return openCalendar() != nullptr; }))
        problems << name + QStringLiteral(": Alt+Down opened no calendar");
    if (box->date() != date) problems << name + QStringLiteral(": Alt+Down read the date as ") + box->text();
    if (!typeKeys({QStringLiteral("Escape")})) return problems << name + QStringLiteral(": Esc was not typed");
    if (!waitUntil([&] { return openCalendar() == nullptr && focused() == box; }))
        problems << name + QStringLiteral(": Esc left the calendar open");
    if (box->date() != date || focused() != box || !box->window()->isVisible())
        problems << name + QStringLiteral(": after the calendar's Esc ") + box->text() + QStringLiteral(", focus ")
                + (focused() ? focused()->objectName() : QString());
    return problems;
}

}  // namespace

class TestRegisterScreensBareDisplay : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { BAHI_REQUIRE_BARE_DISPLAY(); }

    // Each register typed round with Tab from its opening focus: every stop shows the focus and
    // lies under no other control (the journal register's number boxes lie under its dates), and
    // every date box, as the screen opens with it focused or as Tab reaches it, takes "01/04/2026"
    // (the first) or "30/04/2026" typed into it.
    void tabStopsAndDates_data() {
        QTest::addColumn<QString>("screen");
        for (const char* s : {"DayBook", "CashBookreport", "CashBookSummary", "frmDayBook", "reportJournal",
                              "frmReportRecepit", "frmpurchaserepor", "frmSaleDos", "selsaletype", "frmselpurreport"})
            QTest::newRow(s) << QString::fromLatin1(s);
    }
    void tabStopsAndDates() {
        QFETCH(QString, screen);
        ProgramFolder folder;
        buildRegisterBook();
        CashBookSummary::forgetChosenBook();
        ScriptedDialogs dialogs;
        Opener opener;
        QVERIFY(opener.ready());
        std::unique_ptr<QDialog> s = createScreen(screen, &opener.window);
        QVERIFY(s);
        QStringList stops, problems;
        QList<QDateEdit*> typedInto;
        // The date box with the focus, the first time it has it: "01/04/2026" into the first one
        // typed into, "30/04/2026" into the next.
        const auto typeIntoFocusedDate = [&] {
            auto* date = qobject_cast<QDateEdit*>(focused());
            if (!date || typedInto.contains(date)) return;
            const bool first = typedInto.isEmpty();
            typedInto << date;
            problems << typeDateInto(date, first ? QStringLiteral("01/04/2026") : QStringLiteral("30/04/2026"),
                                     first ? QDate(2026, 4, 1) : QDate(2026, 4, 30));
        };
        const bool closed = showAndWork(*s, [&] {
            if (const QString p = focusProblem(*s); !p.isEmpty()) problems << QStringLiteral("as it opens: ") + p;
            QWidget* start = focused();
            typeIntoFocusedDate();
            for (int tabs = 0; tabs < 20 && s->isVisible(); ++tabs) {
                const QWidget* before = focused();
                QVERIFY(typeKeys({QStringLiteral("Tab")}));
                // A problem of the focus is read below, whether this comes or not.
                (void)waitUntil([&] { return focused() != before && focusProblem(*s).isEmpty(); });
                if (const QString p = focusProblem(*s); !p.isEmpty()) problems << p;
                stops << (focused() ? focused()->objectName() : QString());
                if (focused() && !drawnWhereItLies(focused()))
                    problems << focused()->objectName() + QStringLiteral(" lies under another control");
                typeIntoFocusedDate();
                if (focused() == start) break;
            }
            s->reject();
        });
        QVERIFY(closed);
        QCOMPARE(typedInto.size(), s->findChildren<QDateEdit*>().size());
        QVERIFY2(problems.isEmpty(),
                 qPrintable(problems.join(QLatin1String("; ")) + QLatin1String(" | stops: ")
                            + stops.join(QLatin1String(", "))));
    }

    // Both cash books from the books menu by keyboard alone. Enter on "CASH BOOK(DAILY)" (focused
    // as the menu opens) shows the first book; Down in its list builds the second, Up the first
    // again, and Alt+O closes it. Tab and Enter open the summary, whose list opens with nothing
    // chosen: Down highlights the first book and builds nothing, Enter builds it and closes the
    // list, leaving the keyboard to a control that shows it.
    void cashBooksFromTheMenu() {
        ProgramFolder folder;
        buildRegisterBook();
        CashBookSummary::forgetChosenBook();
        ScriptedDialogs dialogs;
        Opener opener;
        QVERIFY(opener.ready());
        DayBook menu(&opener.window);
        QString menuFocus, dailyFocus, dailyFirst, dailyDown, dailyDownBalance, dailyUp, summaryFocus, summaryDown,
            summaryEnter, summaryFocusProblem = QStringLiteral("not reached");
        int summaryHighlighted = -1, summaryLines = -1;
        bool dailyClosed = false, summaryListHidden = false, summaryClosed = false;
        const ScreenWatch daily(QStringLiteral("CashBookreport"), [&](QDialog* s) {
            QTimer::singleShot(0, s, [&, s] {
                const auto closeOnFailure = qScopeGuard([s] {
                    if (QTest::currentTestFailed()) s->reject();
                });
                auto* book = static_cast<CashBookreport*>(s);
                const auto shows = [&] {
                    return QStringLiteral("the daily book shows \"%1\" (%2), the focus on %3")
                        .arg(book->bokname->text(), cell(book->Flex, 0, 6), focusName());
                };
                bool came = waitUntil([&] {
                    return s->isActiveWindow() && book->selbok->hasFocus()
                        && book->bokname->text() == QStringLiteral("MAIN CASH");
                });
                dailyFocus = focusName();
                dailyFirst = book->bokname->text();
                QVERIFY2(came, qPrintable(shows()));
                QVERIFY(typeKeys({QStringLiteral("Down")}));
                came = waitUntil([&] {
                    return book->bokname->text() == QStringLiteral("BRANCH CASH")
                        && cell(book->Flex, 0, 6) == QStringLiteral("2000.00 Dr");
                });
                dailyDown = book->bokname->text();
                dailyDownBalance = cell(book->Flex, 0, 6);
                QVERIFY2(came, qPrintable(shows()));
                QVERIFY(typeKeys({QStringLiteral("Up")}));
                came = waitUntil([&] { return book->bokname->text() == QStringLiteral("MAIN CASH"); });
                dailyUp = book->bokname->text();
                QVERIFY2(came, qPrintable(shows()));
                QVERIFY(typeKeys({QStringLiteral("alt+o")}));
                dailyClosed = waitUntil([s] { return !s->isVisible(); });
                QVERIFY2(dailyClosed, "Alt+O left the daily cash book open");
            });
            QTimer::singleShot(kCutOffMs, s, [s] { s->reject(); });  // never left open
        });
        const ScreenWatch summary(QStringLiteral("CashBookSummary"), [&](QDialog* s) {
            QTimer::singleShot(0, s, [&, s] {
                const auto closeOnFailure = qScopeGuard([s] {
                    if (QTest::currentTestFailed()) s->reject();
                });
                auto* book = static_cast<CashBookSummary*>(s);
                const bool ready = waitUntil([&] { return s->isActiveWindow() && book->selbok->hasFocus(); });
                summaryFocus = focusName();
                QVERIFY2(ready, qPrintable(QStringLiteral("the summary's list has not the keyboard: ") + summaryFocus));
                QVERIFY(typeKeys({QStringLiteral("Down")}));
                const bool highlighted = waitUntil([&] { return book->selbok->currentRow() == 0; });
                QVERIFY(postedEventsHandled());  // a book built, were one built, has come
                summaryDown = book->bokname->text();
                summaryHighlighted = book->selbok->currentRow();
                QVERIFY2(highlighted, qPrintable(QStringLiteral("row %1 current").arg(summaryHighlighted)));
                QVERIFY(typeKeys({QStringLiteral("Return")}));
                // What it shows is checked below, whether this comes or not.
                (void)waitUntil([&] {
                    return book->bokname->text() == QStringLiteral("MAIN CASH") && book->Flex->rowCount() == 3
                        && book->selbok->isHidden() && focusProblem(*s).isEmpty();
                });
                summaryEnter = book->bokname->text();
                summaryLines = book->Flex->rowCount();
                summaryListHidden = book->selbok->isHidden();
                summaryFocusProblem = focusProblem(*s);
                QVERIFY(typeKeys({QStringLiteral("alt+o")}));
                summaryClosed = waitUntil([s] { return !s->isVisible(); });
                QVERIFY2(summaryClosed, "Alt+O left the cash book summary open");
            });
            QTimer::singleShot(kCutOffMs, s, [s] { s->reject(); });
        });
        const bool closed = showAndWork(menu, [&] {
            const bool atTheFirst = waitUntil([] { return focusName() == QLatin1String("Command1"); });
            menuFocus = focusName();
            QVERIFY2(atTheFirst, qPrintable(QStringLiteral("the focus is on ") + menuFocus));
            // Each book runs modally over the menu until it closes, inside the key that opened it.
            QVERIFY(typeKeys({QStringLiteral("Return")}));
            QVERIFY2(dailyClosed, "the daily cash book did not open and close");
            QVERIFY(typeKeys({QStringLiteral("Tab"), QStringLiteral("Return")}));
            QVERIFY2(summaryClosed, "the cash book summary did not open and close");
            QVERIFY(typeKeys({QStringLiteral("alt+e")}));
        });
        QVERIFY(closed);
        QCOMPARE(menuFocus, QStringLiteral("Command1"));
        QCOMPARE(dailyFocus, QStringLiteral("selbok"));
        QCOMPARE(dailyFirst, QStringLiteral("MAIN CASH"));
        QCOMPARE(dailyDown, QStringLiteral("BRANCH CASH"));
        QCOMPARE(dailyDownBalance, QStringLiteral("2000.00 Dr"));
        QCOMPARE(dailyUp, QStringLiteral("MAIN CASH"));
        QVERIFY(dailyClosed);
        QCOMPARE(summaryFocus, QStringLiteral("selbok"));
        QCOMPARE(summaryDown, QStringLiteral("Book name"));
        QCOMPARE(summaryHighlighted, 0);
        QCOMPARE(summaryEnter, QStringLiteral("MAIN CASH"));
        QCOMPARE(summaryLines, 3);
        QVERIFY(summaryListHidden);
        QCOMPARE(summaryFocusProblem, QString());
        QVERIFY(summaryClosed);
    }
};

BAHI_BARE_DISPLAY_MAIN(TestRegisterScreensBareDisplay)
#include "test_registerscreens_baredisplay.moc"
