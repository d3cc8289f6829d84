// The ledger screens on a real X display with no window manager (Xvfb, keys typed with xdotool):
// the ledger of one head opens on its first lines (a longer one on its closing lines, drawn as its
// scroll bar stands) and, back from a voucher opened on a line, its grid has the keyboard with
// that line shown and in view; the period ledger opens with its group list focused and showing
// it; every date box of the ledger screens takes a date typed with its separators and keeps it
// through Tab and Alt+Down. Without Xvfb or xdotool the cases skip.

#include "common/runstate.h"
#include "common/screens/fieldhelpers.h"
#include "common/screens/fillerwidgets.h"
#include "ledgers/screens/ledgermonthly.h"
#include "ledgers/screens/ledgerreport.h"
#include "shell/screens/screenregistry.h"
#include "support/baredisplay.h"
#include "support/fixture.h"
#include "support/ledgerbuilders.h"
#include "support/ledgerscreens.h"
#include "support/screentest.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <optional>

using namespace bahi;
using namespace bahi::test;

namespace {

const QDate kShownBefore(2024, 11, 28);

// The row is the grid's current row, selected and wholly in its view.
bool currentShownInView(const QTableWidget* grid, int row) {
    return grid->currentRow() == row && rowShownInView(grid, row);
}

// Each usable date box of the screen, from its day: "05/06/2026" typed is its date and the box
// keeps the focus; Tab leaves it with the date kept; Alt+Down, on the day and on the year, opens
// the calendar and leaves the date; Esc closes the calendar alone. What went wrong, one text per
// fault.
QStringList workDateBoxes(QDialog& screen) {
    const QDate typed(2026, 6, 5);
    QStringList wrong;
    for (QDateEdit* box : screen.findChildren<QDateEdit*>()) {
        if (!box->isVisible() || !box->isEnabled() || box->isReadOnly()) continue;
        const QString name = box->objectName();
        box->setDate(kShownBefore);
        box->setFocus(Qt::TabFocusReason);
        if (!typeText(QStringLiteral("05/06/2026"))) return wrong << name + QLatin1String(": the date was not typed");
        if (!waitUntil([&] { return box->text() == typed.toString(QStringLiteral("dd/MM/yyyy")); }))
            wrong << name + QLatin1String(" typed shows ") + box->text();
        if (focusName() != name) wrong << name + QLatin1String(": the typing left for ") + focusName();
        if (!typeKeys({QStringLiteral("Tab")})) return wrong << name + QLatin1String(": Tab was not typed");
        if (!waitUntil([&] { return !box->hasFocus(); })) wrong << name + QLatin1String(": Tab stays in the box");
        if (box->date() != typed) wrong << name + QLatin1String(" after Tab shows ") + box->text();
        for (const QDateTimeEdit::Section part : {QDateTimeEdit::DaySection, QDateTimeEdit::YearSection}) {
            const QString where = name
                + (part == QDateTimeEdit::DaySection ? QLatin1String(" on the day") : QLatin1String(" on the year"));
            box->setFocus(Qt::TabFocusReason);
            box->setSelectedSection(part);
            if (!typeKeys({QStringLiteral("alt+Down")}))
                return wrong << where + QLatin1String(": Alt+Down was not typed");
            if (!waitUntil([] { return openCalendar() != nullptr; }))
                wrong << where + QLatin1String(": Alt+Down opens no calendar");
            if (box->date() != typed) wrong << where + QLatin1String(", Alt+Down: ") + box->text();
            if (!typeKeys({QStringLiteral("Escape")})) return wrong << where + QLatin1String(": Esc was not typed");
            if (!waitUntil([] { return openCalendar() == nullptr; }))
                wrong << where + QLatin1String(": Esc leaves the calendar open");
            if (!screen.isVisible()) return wrong << where + QLatin1String(": Esc in the calendar closed the screen");
            if (box->date() != typed) wrong << where + QLatin1String(", Esc: ") + box->text();
        }
    }
    return wrong;
}

}  // namespace

class TestLedgersBareDisplay : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { BAHI_REQUIRE_BARE_DISPLAY(); }

    // A line's voucher opened from the ledger and closed with Esc: the grid has the keyboard again,
    // and the line that opened it is current, shown and in view; the first line stays in view.
    void ledgerBackFromAVoucher() {
        ProgramFolder folder;
        const SmallBook b = buildSmallBook();
        ScriptedDialogs dialogs;
        Opener opener;
        QVERIFY(opener.ready());
        PartyLedger open(b, &opener.window);
        QTableWidget* grid = open.ledger.Flex;
        QStringList vouchers;
        bool closedByEsc = false;
        const ScreenWatch cash(QStringLiteral("CashTransNew"), [&](QDialog* voucher) {
            vouchers << voucher->objectName();
            QTimer::singleShot(0, voucher, [&closedByEsc, voucher] {
                const QPointer<QDialog> shown(voucher);
                closedByEsc = waitUntil([&] { return !shown || shown->isActiveWindow(); })
                    && typeKeys({QStringLiteral("Escape")}) && waitUntil([&] { return !shown || !shown->isVisible(); });
                if (shown && !closedByEsc) shown->reject();  // closedByEsc fails the case
            });
            QTimer::singleShot(kCutOffMs, voucher, [voucher] { voucher->reject(); });  // never left open
        });
        int topAtOpen = -1, currentAtOpen = -1, currentAfter = -1, topAfter = -1;
        bool inViewAtOpen = false, inViewAfter = false;
        QString focusAfter;
        QVERIFY(showAndWork(open.ledger, [&] {
            QVERIFY(waitUntil([&] { return grid->rowAt(0) == 0 && currentShownInView(grid, 5); }));
            topAtOpen = grid->rowAt(0);
            currentAtOpen = grid->currentRow();
            inViewAtOpen = currentShownInView(grid, currentAtOpen);
            grid->setFocus(Qt::TabFocusReason);
            QVERIFY(typeKeys({QStringLiteral("Up"), QStringLiteral("Up"), QStringLiteral("Up")}));
            QVERIFY(waitUntil([&] { return grid->currentRow() == 2; }));
            open.ledger.Flex_DblClick();  // as the double click on the line does
            QVERIFY(waitUntil([&] { return grid->hasFocus() && currentShownInView(grid, 2) && grid->rowAt(0) == 0; }));
            focusAfter = focusName();
            currentAfter = grid->currentRow();
            inViewAfter = currentShownInView(grid, 2);
            topAfter = grid->rowAt(0);
            open.ledger.reject();
        }));
        QCOMPARE(topAtOpen, 0);
        QCOMPARE(currentAtOpen, 5);
        QVERIFY(inViewAtOpen);
        QCOMPARE(vouchers, QStringList{QStringLiteral("CashTransNew")});
        QVERIFY(closedByEsc);
        QCOMPARE(focusAfter, QStringLiteral("Flex"));
        QCOMPARE(currentAfter, 2);
        QVERIFY(inViewAfter);
        QCOMPARE(topAfter, 0);
    }

    // A ledger longer than its grid opens on its last lines, the closing balance current: the lines
    // drawn follow the scroll bar, which stands at its end, and the current line is in view.
    void longLedgerOpensOnItsClosingLines() {
        ProgramFolder folder;
        const SmallBook b = buildSmallBook();
        for (int day = 0; day < 80; ++day) addLedgerRow(b.party, 10 + day, QDate(2007, 6, 1).addDays(day));
        ScriptedDialogs dialogs;
        Opener opener;
        QVERIFY(opener.ready());
        PartyLedger open(b, &opener.window);
        QTableWidget* grid = open.ledger.Flex;
        int topRow = -1, drawnFrom = -1, scrolled = -1, end = -1;
        bool lastInView = false;
        QVERIFY(showAndWork(open.ledger, [&] {
            QVERIFY(waitUntil([&] {
                return grid->verticalScrollBar()->value() == grid->verticalScrollBar()->maximum()
                    && currentShownInView(grid, grid->rowCount() - 1);
            }));
            topRow = grid->rowAt(0);
            drawnFrom = grid->verticalHeader()->offset();
            scrolled = grid->verticalScrollBar()->value();
            end = grid->verticalScrollBar()->maximum();
            lastInView = currentShownInView(grid, grid->rowCount() - 1);
            open.ledger.reject();
        }));
        QCOMPARE(grid->rowCount(), 86);
        QVERIFY(topRow > 0);
        QCOMPARE(scrolled, end);
        const bool perItem = grid->verticalScrollMode() == QAbstractItemView::ScrollPerItem;
        QCOMPARE(drawnFrom, perItem ? grid->verticalHeader()->sectionPosition(scrolled) : scrolled);
        QVERIFY(lastInView);
    }

    // The period ledger as it opens: its "All Group" list has the keyboard and shows it, drawn (the
    // list looks otherwise once Tab has left it).
    void periodLedgerGroupListShowsTheFocus() {
        SmallBookOnDisplay on;
        QVERIFY(on.ready());
        std::unique_ptr<QDialog> screen = createScreen(QStringLiteral("LedgerReport"), &on.opener.window);
        QVERIFY(screen);
        auto* groups = screen->findChild<QComboBox*>(QStringLiteral("comhead"));
        QVERIFY(groups);
        QString focusAtOpen;
        QColor shown;
        bool drawnOtherwiseUnfocused = false;
        QVERIFY(showAndWork(*screen, [&] {
            QVERIFY(waitUntil([&] { return groups->hasFocus() && backColor(groups) == kFocusBackColor; }));
            focusAtOpen = focusName();
            shown = backColor(groups);
            const QImage focused = groups->grab().toImage();
            QVERIFY(typeKeys({QStringLiteral("Tab")}));
            QVERIFY(waitUntil([&] { return !groups->hasFocus() && groups->grab().toImage() != focused; }));
            drawnOtherwiseUnfocused = groups->grab().toImage() != focused;
            screen->reject();
        }));
        QCOMPARE(focusAtOpen, QStringLiteral("comhead"));
        QCOMPARE(groups->currentText(), QStringLiteral("All Group"));
        QCOMPARE(shown, kFocusBackColor);
        QVERIFY(drawnOtherwiseUnfocused);
    }

    // The period ledger's find box typed into on the display: "party 20", Down, Down choose PARTY
    // 201, which the list, holding the keyboard, draws highlighted.
    void periodLedgerFindDownDown() {
        SmallBookOnDisplay on;
        for (const char* name : {"PARTY 100", "PARTY 200", "PARTY 201", "PARTY 202"})
            addHead(QString::fromLatin1(name), 10);
        QVERIFY(on.ready());
        LedgerReport screen(&on.opener.window);
        QString chosen, focus;
        int shown = -1;
        bool drawn = false;
        QVERIFY(showAndWork(screen, [&] {
            screen.mfindAcchead->setFocus(Qt::TabFocusReason);
            QVERIFY(typeText(QStringLiteral("party 20")));
            QVERIFY(typeKeys({QStringLiteral("Down"), QStringLiteral("Down")}));
            const bool chosenShown = waitUntil([&] {
                return screen.acLabel->text() == QStringLiteral("PARTY 201 , ") && screen.AcHead->hasFocus()
                    && rowDrawnHighlighted(screen.AcHead, 1);
            });
            QVERIFY2(
                chosenShown,
                qPrintable(
                    QStringLiteral("\"%1\" chosen, \"%2\" has the focus").arg(screen.acLabel->text(), focusName())));
            chosen = screen.acLabel->text();
            focus = focusName();
            shown = shownRow(screen.AcHead);
            drawn = rowDrawnHighlighted(screen.AcHead, 1);
            screen.reject();
        }));
        QCOMPARE(chosen, QStringLiteral("PARTY 201 , "));
        QCOMPARE(focus, QStringLiteral("AcHead"));
        QCOMPARE(shown, 1);
        QVERIFY(drawn);
    }

    // Every date box of the ledger screens, typed into on the display.
    void dateBoxes_data() {
        QTest::addColumn<QString>("screen");
        for (const char* name : {"LedgerMonthly", "LedgerReport", "Ledgerbazaar", "frmContiLedg"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void dateBoxes() {
        QFETCH(QString, screen);
        ProgramFolder folder;
        const SmallBook b = buildSmallBook();
        ScriptedDialogs dialogs;
        Opener opener;
        QVERIFY(opener.ready());
        std::optional<PartyLedger> ledger;
        std::unique_ptr<QDialog> registered;
        QDialog* shown = nullptr;
        if (screen == QLatin1String("LedgerMonthly")) {
            ledger.emplace(b, &opener.window);
            shown = &ledger->ledger;
        } else {
            registered = createScreen(screen, &opener.window);
            shown = registered.get();
        }
        QVERIFY(shown);
        QStringList wrong;
        int boxes = 0;
        QVERIFY(showAndWork(*shown, [&] {
            for (QDateEdit* box : shown->findChildren<QDateEdit*>()) boxes += box->isVisible() ? 1 : 0;
            wrong = workDateBoxes(*shown);
            shown->reject();
        }));
        QVERIFY(boxes > 0);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1String("; "))));
    }
};

BAHI_BARE_DISPLAY_MAIN(TestLedgersBareDisplay)
#include "test_ledgers_baredisplay.moc"
