// Date boxes, typed into through the screen's window as a user types: a date typed with its
// separators ("05/06/2026") lands whole in the box, which keeps the focus, in every date box of
// the bill screens and the receipts being entered and of every screen as it opens; however the
// focus came into the box (Shift+Tab, a click, a message box handing it back, the calendar
// closing) it comes in at the day, shown highlighted, and a whole date typed is that date, there
// and in the cash voucher being entered and the month's ledger; a part chosen by Left, Right,
// Home, End or a click is shown highlighted and takes the digits typed; a year typed with one or
// two digits is of the 2000s, and one of three keeps the box until it is finished; Tab and
// Shift+Tab leave the box from any part of the date; Alt+Down and F4 open the calendar and never
// change the date, the day picked in the calendar lands in the box, and Esc there closes only the
// calendar.

#include "common/runstate.h"
#include "common/screens/datebox.h"
#include "common/screens/recordscreen.h"
#include "ledgers/screens/ledgermonthly.h"
#include "platform/db.h"
#include "purchases/screens/frmpurentry.h"
#include "shell/screens/screenregistry.h"
#include "support/ledgerbuilders.h"
#include "support/purchasebuilders.h"
#include "support/screentest.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QWindow>

#include <string_view>
#include <tuple>

using namespace bahi;
using namespace bahi::test;

namespace {

// A date no box shows as it opens, distinct in day, month and year from the one typed.
const QDate kShownBefore(2024, 11, 28);
const QString kTyped = QStringLiteral("05/06/2026");
const QDate kTypedDate(2026, 6, 5);

// The screens being entered, whose date boxes the user types the bill's or receipt's dates into.
struct EnteringScreen {
    const char* name;
    int saleType;
};

void addEnteringScreenRows() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("saleType");
    const EnteringScreen screens[] = {
        {"frmsaleentry", 1}, {"frmsaleentry", 2},           {"frmSaleReturnEntry", 1},
        {"frmpurentry", 1},  {"frmpurchasereturnentry", 1}, {"frmReceipts", 1},
    };
    for (const EnteringScreen& s : screens)
        QTest::addRow("%s, sale type %d", s.name, s.saleType) << QString::fromLatin1(s.name) << s.saleType;
}

// A registered screen shown and active on a small book; with `entering`, a new bill or receipt
// begun with its Add button.
std::unique_ptr<QDialog> openScreen(const QString& name, int saleType, bool entering) {
    SaleType = saleType;
    std::unique_ptr<QDialog> s = createScreen(name);
    if (!s) return s;
    s->show();
    s->activateWindow();
    if (!QTest::qWaitForWindowActive(s.get(), kEventDeadlineMs)) return nullptr;
    if (entering) {
        s->findChild<QPushButton*>(QStringLiteral("btnadd"))->click();
        if (!qobject_cast<RecordScreen*>(s.get())->isEntering()) return nullptr;
    }
    return s;
}

// A screen opened by openScreen over the small book, in a program folder of its own.
struct OpenedOverSmallBook {
    OpenedOverSmallBook(const QString& name, int saleType, bool entering) {
        buildSmallBook();
        screen = openScreen(name, saleType, entering);
    }
    ProgramFolder folder;
    ScriptedScreens scripted;
    std::unique_ptr<QDialog> screen;
};

// The date boxes a user can type into: shown and enabled.
QList<QDateEdit*> usableDateBoxes(const QDialog* screen) {
    QList<QDateEdit*> boxes;
    for (QDateEdit* box : screen->findChildren<QDateEdit*>())
        if (box->isVisibleTo(screen) && box->isEnabled() && !box->isReadOnly()) boxes << box;
    return boxes;
}

// The box's own line of text, where a click lands, and the point in it before the character at
// `position`; the year's middle is before 8 ("28/11/20|24"), the month's before 4.
QLineEdit* textOf(QDateEdit* box) { return box->findChild<QLineEdit*>(); }
QPoint partAt(QDateEdit* box, int position) {
    const QLineEdit* text = textOf(box);
    const int x = text->contentsRect().left() + 2 + text->fontMetrics().horizontalAdvance(box->text().left(position));
    return {x, text->height() / 2};
}

// Where a part of the date shown starts and how long it is: the day, the month or the year.
std::pair<int, int> partSpan(QDateEdit* box, QDateTimeEdit::Section part) {
    const QStringList parts = box->text().split(u'/');
    if (parts.size() != 3) return {-1, 0};
    const int index = part == QDateTimeEdit::DaySection ? 0 : part == QDateTimeEdit::MonthSection ? 1 : 2;
    int start = 0;
    for (int i = 0; i < index; ++i) start += int(parts.at(i).size()) + 1;
    return {start, int(parts.at(index).size())};
}

// The box has the keyboard with the part shown highlighted whole.
bool partHighlighted(QDateEdit* box, QDateTimeEdit::Section part) {
    const auto [start, length] = partSpan(box, part);
    const QLineEdit* text = textOf(box);
    return box->hasFocus() && text->selectionStart() == start && int(text->selectedText().size()) == length;
}

// The box with the focus as Tab brings it there: its day highlighted.
bool focusFromTheDay(QDateEdit* box) {
    box->setFocus(Qt::TabFocusReason);
    return partHighlighted(box, QDateTimeEdit::DaySection);
}

// Keys as the user types them: through the focused window (an open calendar's, else the screen's).
void typeKey(QDialog* screen, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWindow* window = QGuiApplication::focusWindow() ? QGuiApplication::focusWindow() : screen->windowHandle();
    QTest::keyClick(window, key, modifiers);
    QCoreApplication::processEvents();
}

void typeText(QDialog* screen, const QString& text) {
    for (const QChar c : text) {
        QWindow* window = QGuiApplication::focusWindow() ? QGuiApplication::focusWindow() : screen->windowHandle();
        QTest::keyClick(window, c.toLatin1());
        QCoreApplication::processEvents();
    }
}

// The date the box reads as Tab leaves it.
QDate readOnTab(QDialog* screen, QDateEdit* box) {
    if (box->hasFocus()) typeKey(screen, Qt::Key_Tab);
    return box->date();
}

// A whole date as the user types it, and the date it is.
struct WholeDate {
    const char* typed;
    QDate date;
};
// Leading zeros, and single digits whose separator ends a part that did not fill itself.
const WholeDate kWholeDates[] = {
    {"05/06/2026", QDate(2026, 6, 5)},
    {"5/6/2026", QDate(2026, 6, 5)},
    {"1/1/2026", QDate(2026, 1, 1)},
};

// A box of the screen to click into other than the date box: the first text box (a line edit or
// another date box) after it in the focus chain.
QWidget* otherTextField(QDateEdit* box) {
    for (QWidget* w = box->nextInFocusChain(); w && w != box; w = w->nextInFocusChain()) {
        const bool text = qobject_cast<QLineEdit*>(w) || qobject_cast<QDateEdit*>(w);
        if (text && !w->focusProxy() && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus)
            && !box->isAncestorOf(w))
            return w;
    }
    return nullptr;
}

// A click on the middle of the widget as the window system gives it: to the window, which gives
// the focus and hands the click on to the widget.
bool clickThroughTheWindow(QWidget* widget) {
    if (!widget) return false;
    QWidget* window = widget->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, widget->mapTo(window, widget->rect().center()));
    return true;
}

// The ways the focus comes into a box where Qt would leave a part other than the day current.
enum class Entry { ShiftTab, Click, HandedBack, CalendarClosed };

const char* entryName(Entry entry) {
    switch (entry) {
    case Entry::ShiftTab: return "Shift+Tab";
    case Entry::Click: return "a click on the year";
    case Entry::HandedBack: return "a message box handing the focus back";
    case Entry::CalendarClosed: return "Alt+Down, Esc";
    }
    return "";
}

// The box with the focus given back by a message box: the box had it with its year part current
// (a date just typed), a window standing for the message box took the keyboard, and the
// screen's window took it back as that closed.
bool handBackTheFocus(QDialog* screen, QDateEdit* box) {
    box->setFocus(Qt::TabFocusReason);
    box->setSelectedSection(QDateTimeEdit::YearSection);
    {
        QWidget message;
        message.show();
        message.activateWindow();
        if (!QTest::qWaitForWindowActive(&message, kEventDeadlineMs) || box->hasFocus()) return false;
    }
    screen->activateWindow();
    return QTest::qWaitForWindowActive(screen, kEventDeadlineMs);
}

// The focus brought into the box the way given (the year current before, where the way keeps
// the part); true when the box has it with the day highlighted.
bool enter(QDialog* screen, QDateEdit* box, Entry entry) {
    switch (entry) {
    case Entry::ShiftTab:
        box->clearFocus();
        box->setFocus(Qt::BacktabFocusReason);
        break;
    case Entry::Click: {
        box->clearFocus();
        QTest::mouseClick(textOf(box), Qt::LeftButton, {}, partAt(box, 8));
        break;
    }
    case Entry::HandedBack:
        if (!handBackTheFocus(screen, box)) return false;
        break;
    case Entry::CalendarClosed:
        box->setFocus(Qt::TabFocusReason);
        box->setSelectedSection(QDateTimeEdit::YearSection);
        typeKey(screen, Qt::Key_Down, Qt::AltModifier);
        if (!openCalendar()) return false;
        typeKey(screen, Qt::Key_Escape);
        if (openCalendar()) return false;
        break;
    }
    return partHighlighted(box, QDateTimeEdit::DaySection);
}

// A whole date typed into the box after each way of coming into it, in each form: what is wrong
// (the date kept, or the date shown, other than the one typed; the focus gone elsewhere).
QStringList wholeDatesAfterEveryEntry(QDialog* screen, QDateEdit* box) {
    QStringList wrong;
    for (const Entry entry : {Entry::ShiftTab, Entry::Click, Entry::HandedBack, Entry::CalendarClosed})
        for (const WholeDate& whole : kWholeDates) {
            const QString where =
                QStringLiteral("%1, %2, \"%3\"").arg(box->objectName(), QLatin1String(entryName(entry)), whole.typed);
            box->setDate(kShownBefore);
            if (!enter(screen, box, entry)) {
                wrong << where + QLatin1String(": not entered at the day, highlighted");
                continue;
            }
            typeText(screen, QLatin1String(whole.typed));
            if (box->text() != whole.date.toString(QStringLiteral("dd/MM/yyyy")))
                wrong << where + QLatin1String(" shows ") + box->text();
            if (focusName() != box->objectName()) wrong << where + QLatin1String(": the focus went to ") + focusName();
            if (readOnTab(screen, box) != whole.date)
                wrong << where + QLatin1String(" keeps ") + box->date().toString(Qt::ISODate);
        }
    return wrong;
}

}  // namespace

class TestDateBoxes : public QObject {
    Q_OBJECT

private slots:
    void init() { DialogScript::clearShown(); }

    // The date typed with its separators, from the day, is the box's date, and the box keeps
    // the focus.
    void separatorsStayInTheBoxWhileEntering_data() { addEnteringScreenRows(); }
    void separatorsStayInTheBoxWhileEntering() {
        QFETCH(QString, screen);
        QFETCH(int, saleType);
        OpenedOverSmallBook opened(screen, saleType, true);
        std::unique_ptr<QDialog>& s = opened.screen;
        QVERIFY(s);
        const QList<QDateEdit*> boxes = usableDateBoxes(s.get());
        QVERIFY(!boxes.isEmpty());
        for (QDateEdit* box : boxes) {
            box->setDate(kShownBefore);
            QVERIFY2(focusFromTheDay(box), qPrintable(box->objectName()));
            typeText(s.get(), kTyped);
            QCOMPARE(focusName(), box->objectName());
            QVERIFY2(readOnTab(s.get(), box) == kTypedDate,
                     qPrintable(box->objectName() + QLatin1String(": ") + box->text()));
        }
        QVERIFY(qobject_cast<RecordScreen*>(s.get())->isEntering());
        QCOMPARE(shownTexts(), QStringList());
    }

    // The same in every date box of every screen as it opens (the registers' From and To, the
    // reports' As On).
    void separatorsStayInTheBoxAsOpened_data() { addRegisteredScreenRows(); }
    void separatorsStayInTheBoxAsOpened() {
        QFETCH(QString, screen);
        const ShownRegisteredScreen shown(screen);
        if (!shown.screen) QSKIP("opens only with its caller's hand-over");
        QDialog* s = shown.screen.get();
        s->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s, kEventDeadlineMs));
        QStringList wrong;
        for (QDateEdit* box : usableDateBoxes(s)) {
            box->setDate(kShownBefore);
            if (!focusFromTheDay(box)) {
                wrong << box->objectName() + QLatin1String(": takes no focus at the day");
                continue;
            }
            typeText(s, kTyped);
            if (focusName() != box->objectName())
                wrong << box->objectName() + QLatin1String(": the focus went to ") + focusName();
            if (readOnTab(s, box) != kTypedDate) wrong << box->objectName() + QLatin1String(" shows ") + box->text();
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1String("; "))));
    }

    // Shift+Tab, a click on the year, a message box handing the focus back and the calendar closed
    // by Esc (after which Qt would leave the year current) bring the focus in at the day, shown
    // highlighted; a whole date typed then is that date, shown as it is held, in every date box of
    // the bills and receipts being entered.
    void wholeDateHoweverEnteredWhileEntering_data() { addEnteringScreenRows(); }
    void wholeDateHoweverEnteredWhileEntering() {
        QFETCH(QString, screen);
        QFETCH(int, saleType);
        OpenedOverSmallBook opened(screen, saleType, true);
        std::unique_ptr<QDialog>& s = opened.screen;
        QVERIFY(s);
        const QList<QDateEdit*> boxes = usableDateBoxes(s.get());
        QVERIFY(!boxes.isEmpty());
        QStringList wrong;
        for (QDateEdit* box : boxes) wrong << wholeDatesAfterEveryEntry(s.get(), box);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1String("; "))));
        QVERIFY(qobject_cast<RecordScreen*>(s.get())->isEntering());
    }

    // The same in every date box of every screen as it opens (the registers' From and To, the
    // reports' As On, the vouchers' dates).
    void wholeDateHoweverEnteredAsOpened_data() { addRegisteredScreenRows(); }
    void wholeDateHoweverEnteredAsOpened() {
        QFETCH(QString, screen);
        const ShownRegisteredScreen shown(screen);
        if (!shown.screen) QSKIP("opens only with its caller's hand-over");
        QDialog* s = shown.screen.get();
        s->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s, kEventDeadlineMs));
        QStringList wrong;
        for (QDateEdit* box : usableDateBoxes(s)) wrong << wholeDatesAfterEveryEntry(s, box);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1String("; "))));
    }

    // The same in the cash voucher's date, open once Add has begun the day's vouchers.
    void wholeDateHoweverEnteredInTheCashVoucher() {
        OpenedOverSmallBook opened(QStringLiteral("CashTransNew"), 1, false);
        std::unique_ptr<QDialog>& s = opened.screen;
        QVERIFY(s);
        s->findChild<QPushButton*>(QStringLiteral("btnadd"))->click();
        auto* vrdate = s->findChild<QDateEdit*>(QStringLiteral("vrdate"));
        QVERIFY(usableDateBoxes(s.get()).contains(vrdate));
        const QStringList wrong = wholeDatesAfterEveryEntry(s.get(), vrdate);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1String("; "))));
    }

    // The same in the month's ledger, opened only from the monthly balance.
    void wholeDateHoweverEnteredInTheMonthsLedger() {
        ProgramFolder folder;
        ScriptedScreens scripted;
        buildSmallBook();
        LedgerMonthly ledger;
        ledger.show();
        ledger.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&ledger, kEventDeadlineMs));
        const QList<QDateEdit*> boxes = usableDateBoxes(&ledger);
        QCOMPARE(boxes.size(), 2);
        QStringList wrong;
        for (QDateEdit* box : boxes) wrong << wholeDatesAfterEveryEntry(&ledger, box);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1String("; "))));
    }

    // A stored purchase bill being edited: a date outside the year is refused ("Invalid Vr.
    // Date") and the focus comes back to the date box as the message box closes, at the day,
    // shown highlighted; the good date typed whole there is the one Update stores.
    void refusedDateTypedAgain() {
        ProgramFolder folder;
        ScriptedScreens scripted;
        const PurchaseScreenBook book = buildPurchaseScreenBook();
        addPurchaseBill(
            {.seller = book.seller, .comp = book.comp, .taxId = book.class4, .lines = {{book.rice, 1, 50, 2}}});
        frmpurentry screen;
        screen.show();
        screen.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&screen, kEventDeadlineMs));
        screen.VRNOUpDown->setValue(1);
        screen.btnedit->click();
        QCOMPARE(focusName(), QStringLiteral("mvrdt"));
        typeText(&screen, QStringLiteral("05/06/2027"));
        QCOMPARE(screen.mvrdt->text(), QStringLiteral("05/06/2027"));
        QVERIFY(clickThroughTheWindow(screen.btnadd));
        QCOMPARE(shownTexts(), QStringList{QStringLiteral("Invalid Vr. Date")});
        QVERIFY(handBackTheFocus(&screen, screen.mvrdt));
        QVERIFY(partHighlighted(screen.mvrdt, QDateTimeEdit::DaySection));

        typeText(&screen, QStringLiteral("5/6/2007"));
        QCOMPARE(screen.mvrdt->text(), QStringLiteral("05/06/2007"));
        QVERIFY(clickThroughTheWindow(screen.btnadd));
        QCOMPARE(shownTexts(), QStringList{QStringLiteral("Invalid Vr. Date")});
        QVERIFY(!screen.isEntering());
        QCOMPARE(DataDb->scalar(QStringLiteral("SELECT VrDt FROM Purchase WHERE Vrno = 1")).toString(),
                 QStringLiteral("2007-06-05"));
    }

    // A part chosen by Left, Right, Home, End or a click in the box that has the focus is shown
    // highlighted whole and takes the digits typed next; Up after Shift+Tab steps the day, the
    // part shown. The part the box shows highlighted after the digits is the one they moved on to
    // (the year, being the last, shows the digits typed with the cursor after them).
    void chosenPartTakesTheDigits_data() {
        QTest::addColumn<bool>("back");
        QTest::addColumn<QString>("typedFirst");  // a whole date typed before the keys, or none
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("clickBefore");  // a click before the character at; -1 for none
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("highlightedAfter");
        const QList<int> rightRight{Qt::Key_Right, Qt::Key_Right};
        QTest::newRow("Tab, Right, Right") << false << "" << rightRight << -1 << "2024"
                                           << "2028" << QDate(2028, 11, 28) << "";
        QTest::newRow("Shift+Tab, Right, Right") << true << "" << rightRight << -1 << "2024"
                                                 << "2028" << QDate(2028, 11, 28) << "";
        QTest::newRow("Right past the year")
            << false << "" << QList<int>{Qt::Key_Right, Qt::Key_Right, Qt::Key_Right} << -1 << "2024"
            << "2028" << QDate(2028, 11, 28) << "";
        QTest::newRow("Tab, Right") << false << "" << QList<int>{Qt::Key_Right} << -1 << "11"
                                    << "03" << QDate(2024, 3, 28) << "2024";
        QTest::newRow("Shift+Tab, End") << true << "" << QList<int>{Qt::Key_End} << -1 << "2024"
                                        << "2031" << QDate(2031, 11, 28) << "";
        QTest::newRow("End, Left") << false << "" << QList<int>{Qt::Key_End, Qt::Key_Left} << -1 << "11"
                                   << "3/" << QDate(2024, 3, 28) << "2024";
        QTest::newRow("End, Home") << false << "" << QList<int>{Qt::Key_End, Qt::Key_Home} << -1 << "28"
                                   << "15" << QDate(2024, 11, 15) << "11";
        QTest::newRow("Left before the day") << true << "" << QList<int>{Qt::Key_Left} << -1 << "28"
                                             << "15" << QDate(2024, 11, 15) << "11";
        QTest::newRow("Shift+Tab, Up") << true << "" << QList<int>{Qt::Key_Up} << -1 << "29"
                                       << "" << QDate(2024, 11, 29) << "29";
        QTest::newRow("Tab, a click on the year") << false << "" << QList<int>{} << 8 << "2024"
                                                  << "2028" << QDate(2028, 11, 28) << "";
        QTest::newRow("Shift+Tab, a click on the month") << true << "" << QList<int>{} << 4 << "11"
                                                         << "03" << QDate(2024, 3, 28) << "2024";
        QTest::newRow("a date typed whole, then End")
            << false << "28/11/2024" << QList<int>{Qt::Key_End} << -1 << "2024"
            << "2027" << QDate(2027, 11, 28) << "";
    }
    void chosenPartTakesTheDigits() {
        QFETCH(bool, back);
        QFETCH(QString, typedFirst);
        QFETCH(QList<int>, keys);
        QFETCH(int, clickBefore);
        QFETCH(QString, chosen);
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        QFETCH(QString, highlightedAfter);
        OpenedOverSmallBook opened(QStringLiteral("frmReportRecepit"), 1, false);
        std::unique_ptr<QDialog>& s = opened.screen;
        QVERIFY(s);
        auto* from = s->findChild<QDateEdit*>(QStringLiteral("dtFrom"));
        from->setDate(kShownBefore);
        QVERIFY(back ? enter(s.get(), from, Entry::ShiftTab) : focusFromTheDay(from));
        if (!typedFirst.isEmpty()) {
            typeText(s.get(), typedFirst);
            // the year typed stays chosen, the cursor after it
            QCOMPARE(textOf(from)->selectedText(), QString());
            QCOMPARE(textOf(from)->cursorPosition(), int(from->text().size()));
        }
        for (const int key : keys) typeKey(s.get(), Qt::Key(key));
        if (clickBefore >= 0) QTest::mouseClick(textOf(from), Qt::LeftButton, {}, partAt(from, clickBefore));
        QCOMPARE(textOf(from)->selectedText(), chosen);
        typeText(s.get(), typed);
        QCOMPARE(textOf(from)->selectedText(), highlightedAfter);
        QCOMPARE(focusName(), QStringLiteral("dtFrom"));
        QCOMPARE(readOnTab(s.get(), from), date);
    }

    // The year pressed and dragged over is chosen whole and takes the digits typed next.
    void dragSelectedYearTakesTheDigits() {
        OpenedOverSmallBook opened(QStringLiteral("frmReportRecepit"), 1, false);
        std::unique_ptr<QDialog>& s = opened.screen;
        QVERIFY(s);
        auto* from = s->findChild<QDateEdit*>(QStringLiteral("dtFrom"));
        from->setDate(kShownBefore);
        QVERIFY(focusFromTheDay(from));
        QLineEdit* text = textOf(from);
        QTest::mousePress(text, Qt::LeftButton, {}, partAt(from, 6));
        QTest::mouseMove(text, partAt(from, 10));
        QTest::mouseRelease(text, Qt::LeftButton, {}, partAt(from, 10));
        QCOMPARE(text->selectedText(), QStringLiteral("2024"));
        typeText(s.get(), QStringLiteral("2031"));
        QCOMPARE(focusName(), QStringLiteral("dtFrom"));
        QCOMPARE(readOnTab(s.get(), from), QDate(2031, 11, 28));
    }

    // A year typed with one or two digits over a date of another year is of the 2000s, shown
    // and held so once the box is left: by Tab, by Enter (the bill's moving on, the report's), by
    // a click on another field.
    void shortYearIsOfThe2000s_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("entering");
        QTest::addColumn<QDate>("before");  // invalid: the box shows no date
        QTest::addColumn<QString>("leave");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("date");
        const auto row = [](const char* name, const char* screen, const char* box, bool entering, QDate before,
                            const char* leave, const char* typed, QDate date) {
            QTest::newRow(name) << QString::fromLatin1(screen) << QString::fromLatin1(box) << entering << before
                                << QString::fromLatin1(leave) << QString::fromLatin1(typed) << date;
        };
        const QDate of2027(2027, 11, 28);
        const QDate august(2026, 8, 1);
        row("sale bill, Tab", "frmsaleentry", "mvrdt", true, of2027, "Tab", "1/8/26", august);
        row("sale bill, Enter", "frmsaleentry", "mvrdt", true, of2027, "Enter", "1/8/26", august);
        row("sale bill, a click elsewhere", "frmsaleentry", "mvrdt", true, of2027, "click", "1/8/26", august);
        row("receipt register, Tab", "frmReportRecepit", "dtFrom", false, of2027, "Tab", "1/8/26", august);
        row("receipt register, Enter", "frmReportRecepit", "dtFrom", false, of2027, "Enter", "1/8/26", august);
        row("receipt register, a click elsewhere", "frmReportRecepit", "dtFrom", false, of2027, "click", "01/08/26",
            august);
        row("trial balance, Tab", "TrialBalance", "todate", false, of2027, "Tab", "1/8/26", august);
        row("one digit", "frmReportRecepit", "dtFrom", false, of2027, "Tab", "5/6/7", QDate(2007, 6, 5));
        row("a leading zero", "frmsaleentry", "mvrdt", true, of2027, "Enter", "05/06/07", QDate(2007, 6, 5));
        row("the GR date, blank before", "frmsaleentry", "grdt", true, QDate(), "Tab", "1/8/09", QDate(2009, 8, 1));
    }
    void shortYearIsOfThe2000s() {
        QFETCH(QString, screen);
        QFETCH(QString, box);
        QFETCH(bool, entering);
        QFETCH(QDate, before);
        QFETCH(QString, leave);
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        OpenedOverSmallBook opened(screen, 1, entering);
        std::unique_ptr<QDialog>& s = opened.screen;
        QVERIFY(s);
        auto* dateBox = s->findChild<QDateEdit*>(box);
        QVERIFY(dateBox);
        setDateOrNone(dateBox, before);
        dateBox->setFocus(Qt::TabFocusReason);
        typeText(s.get(), typed);
        if (leave == QLatin1String("Tab")) {
            typeKey(s.get(), Qt::Key_Tab);
        } else if (leave == QLatin1String("Enter")) {
            typeKey(s.get(), Qt::Key_Return);
        } else {
            QVERIFY(clickThroughTheWindow(otherTextField(dateBox)));
        }
        if (leave != QLatin1String("Enter")) QVERIFY2(focusName() != box, "the box kept the keyboard");
        QCOMPARE(dateBox->date(), date);
        QCOMPARE(dateBox->text(), date.toString(QStringLiteral("dd/MM/yyyy")));
    }

    // A year typed with three digits is no year: the box keeps the keyboard, the year unread,
    // whatever would take it (Tab, Shift+Tab, Enter, an arrow, a click on another field, an
    // access key, the calendar's keys), the digits left as typed with the cursor after them; the
    // digit typed next finishes the year ("202", then "6", is 2026), the digits of a whole year
    // typed there after it are refused ("2027" gives 2022), and Tab leaves.
    void threeDigitYearKeepsTheBox_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("entering");
        QTest::addColumn<QString>("leave");
        QTest::addColumn<QString>("finish");
        QTest::addColumn<int>("year");
        for (const char* leave :
             {"Tab", "Shift+Tab", "Enter", "Up", "PageDown", "Left", "click", "Alt+C", "Alt+Down", "F4"}) {
            QTest::addRow("sale bill, %s", leave) << "frmsaleentry"
                                                  << "mvrdt" << true << QString::fromLatin1(leave) << "6" << 2026;
            QTest::addRow("receipt register, %s", leave)
                << "frmReportRecepit"
                << "dtFrom" << false << QString::fromLatin1(leave) << "6" << 2026;
        }
        QTest::newRow("sale bill, Tab, a whole year") << "frmsaleentry"
                                                      << "mvrdt" << true << "Tab"
                                                      << "2027" << 2022;
        QTest::newRow("trial balance, Tab") << "TrialBalance"
                                            << "todate" << false << "Tab"
                                            << "6" << 2026;
        QTest::newRow("trial balance, Enter, a whole year") << "TrialBalance"
                                                            << "todate" << false << "Enter"
                                                            << "2025" << 2022;
    }
    void threeDigitYearKeepsTheBox() {
        QFETCH(QString, screen);
        QFETCH(QString, box);
        QFETCH(bool, entering);
        QFETCH(QString, leave);
        QFETCH(QString, finish);
        QFETCH(int, year);
        OpenedOverSmallBook opened(screen, 1, entering);
        std::unique_ptr<QDialog>& s = opened.screen;
        QVERIFY(s);
        auto* dateBox = s->findChild<QDateEdit*>(box);
        QVERIFY(dateBox);
        const QDate before(2027, 11, 28);
        dateBox->setDate(before);
        QVERIFY(focusFromTheDay(dateBox));
        typeText(s.get(), QStringLiteral("1/8/202"));
        if (leave == QLatin1String("Tab")) {
            typeKey(s.get(), Qt::Key_Tab);
        } else if (leave == QLatin1String("Shift+Tab")) {
            typeKey(s.get(), Qt::Key_Tab, Qt::ShiftModifier);
        } else if (leave == QLatin1String("Enter")) {
            typeKey(s.get(), Qt::Key_Return);
        } else if (leave == QLatin1String("Up")) {
            typeKey(s.get(), Qt::Key_Up);
        } else if (leave == QLatin1String("PageDown")) {
            typeKey(s.get(), Qt::Key_PageDown);
        } else if (leave == QLatin1String("Left")) {
            typeKey(s.get(), Qt::Key_Left);
        } else if (leave == QLatin1String("Alt+C")) {
            typeKey(s.get(), Qt::Key_C, Qt::AltModifier);
        } else if (leave == QLatin1String("Alt+Down")) {
            typeKey(s.get(), Qt::Key_Down, Qt::AltModifier);
        } else if (leave == QLatin1String("F4")) {
            typeKey(s.get(), Qt::Key_F4);
        } else {
            QVERIFY(clickThroughTheWindow(otherTextField(dateBox)));
        }
        QVERIFY(s->isVisible());
        QCOMPARE(focusName(), box);
        QCOMPARE(dateBox->text(), QStringLiteral("01/08/202"));
        QCOMPARE(textOf(dateBox)->selectedText(), QString());
        QCOMPARE(textOf(dateBox)->cursorPosition(), 9);
        QCOMPARE(dateBox->date().year(), before.year());  // the year not read
        if (entering) QVERIFY(qobject_cast<RecordScreen*>(s.get())->isEntering());

        typeText(s.get(), finish);
        QCOMPARE(dateBox->text(), QDate(year, 8, 1).toString(QStringLiteral("dd/MM/yyyy")));
        typeKey(s.get(), Qt::Key_Tab);
        QVERIFY(focusName() != box);
        QCOMPARE(dateBox->date(), QDate(year, 8, 1));
        QCOMPARE(dateBox->text(), QDate(year, 8, 1).toString(QStringLiteral("dd/MM/yyyy")));
    }

    // With three digits in the year, Esc and the screen's Exit (a click, its access key) or
    // Cancel do what they do with a whole date: the screen closes, the entry is left, and the
    // half-typed date is neither read nor stored.
    void leavingWithAHalfTypedYear_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("entering");
        QTest::addColumn<QString>("how");  // "Esc", "Alt+<letter>", or a button's name to click
        const auto row = [](const char* name, const char* screen, const char* box, bool entering, const char* how) {
            QTest::newRow(name) << QString::fromLatin1(screen) << QString::fromLatin1(box) << entering
                                << QString::fromLatin1(how);
        };
        row("trial balance, Esc", "TrialBalance", "todate", false, "Esc");
        row("trial balance, Exit clicked", "TrialBalance", "todate", false, "cmbexit");
        row("trial balance, Alt+E", "TrialBalance", "todate", false, "Alt+E");
        row("VAT reports, Esc", "VAT1Reports", "mfrom", false, "Esc");
        row("VAT reports, Exit clicked", "VAT1Reports", "mfrom", false, "cmdExit");
        row("VAT reports, Alt+E", "VAT1Reports", "mto", false, "Alt+E");
        row("sale bill, CANCEL clicked", "frmsaleentry", "mvrdt", true, "btnedit");
        row("receipt register, Exit clicked", "frmReportRecepit", "dtTo", false, "cmdClose");
        row("bazaar-wise ledger, Esc", "Ledgerbazaar", "frdate", false, "Esc");
        row("ledger of a head, Exit clicked", "frmContiLedg", "trdate", false, "ok");
        row("ledger of a head, Alt+X", "frmContiLedg", "frdate", false, "Alt+X");
        row("journal, Esc on the date", "frmJournal1", "mDate", false, "Esc");
    }
    void leavingWithAHalfTypedYear() {
        QFETCH(QString, screen);
        QFETCH(QString, box);
        QFETCH(bool, entering);
        QFETCH(QString, how);
        OpenedOverSmallBook opened(screen, 1, entering);
        std::unique_ptr<QDialog>& s = opened.screen;
        QVERIFY(s);
        auto* dateBox = s->findChild<QDateEdit*>(box);
        QVERIFY(dateBox);
        const QDate before = dateBox->date();
        QVERIFY(focusFromTheDay(dateBox));
        typeText(s.get(), QStringLiteral("5/4/202"));
        QCOMPARE(dateBox->text(), QStringLiteral("05/04/202"));
        if (how == QLatin1String("Esc")) {
            typeKey(s.get(), Qt::Key_Escape);
        } else if (how.startsWith(QLatin1String("Alt+"))) {
            typeKey(s.get(), Qt::Key(how.back().unicode()), Qt::AltModifier);
        } else {
            QVERIFY(clickThroughTheWindow(s->findChild<QAbstractButton*>(how)));
        }
        QTRY_VERIFY_WITH_TIMEOUT(!s->isVisible(), kEventDeadlineMs);
        QCOMPARE(dateBox->date().year(), before.year());  // the year not read
        if (entering) {
            QVERIFY(!qobject_cast<RecordScreen*>(s.get())->isEntering());
            QCOMPARE(DataDb->scalar(QStringLiteral("SELECT COUNT(*) FROM Sale WHERE VrDt < '2000-01-01'")).toInt(), 0);
        }
        QCOMPARE(shownTexts(), QStringList());
    }

    // Another window taking the keyboard while the year has three digits leaves the year as typed;
    // back in the box, Tab still does not leave it.
    void threeDigitYearStaysAsTypedWhileAway() {
        OpenedOverSmallBook opened(QStringLiteral("frmReportRecepit"), 1, false);
        std::unique_ptr<QDialog>& s = opened.screen;
        QVERIFY(s);
        auto* from = s->findChild<QDateEdit*>(QStringLiteral("dtFrom"));
        from->setDate(QDate(2027, 11, 28));
        QVERIFY(focusFromTheDay(from));
        typeText(s.get(), QStringLiteral("1/8/202"));
        {
            QWidget message;
            message.show();
            message.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&message, kEventDeadlineMs));
            QVERIFY(!from->hasFocus());
            QCOMPARE(from->text(), QStringLiteral("01/08/202"));
        }
        s->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s.get(), kEventDeadlineMs));
        QCOMPARE(focusName(), QStringLiteral("dtFrom"));
        QCOMPARE(from->text(), QStringLiteral("01/08/202"));
        typeKey(s.get(), Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("dtFrom"));
        QCOMPARE(from->text(), QStringLiteral("01/08/202"));
        QCOMPARE(textOf(from)->selectedText(), QString());
        typeText(s.get(), QStringLiteral("6"));
        typeKey(s.get(), Qt::Key_Tab);
        QVERIFY(focusName() != QStringLiteral("dtFrom"));
        QCOMPARE(from->date(), QDate(2026, 8, 1));
    }

    // The screen's code giving another field the focus while the year has three digits (as Esc
    // on the journal's date moves it to Exit) leaves the box showing the date it holds, the one
    // the screen reads; the digits typed never show as a date that is not held.
    void threeDigitYearLeftByTheScreen() {
        OpenedOverSmallBook opened(QStringLiteral("frmReportRecepit"), 1, false);
        std::unique_ptr<QDialog>& s = opened.screen;
        QVERIFY(s);
        auto* from = s->findChild<QDateEdit*>(QStringLiteral("dtFrom"));
        auto* to = s->findChild<QDateEdit*>(QStringLiteral("dtTo"));
        from->setDate(QDate(2027, 11, 28));
        QVERIFY(focusFromTheDay(from));
        typeText(s.get(), QStringLiteral("1/8/202"));
        to->setFocus(Qt::OtherFocusReason);
        QCOMPARE(focusName(), QStringLiteral("dtTo"));
        QCOMPARE(from->date().year(), 2027);
        QCOMPARE(from->text(), from->date().toString(QStringLiteral("dd/MM/yyyy")));
    }

    // Shift pressed alone, as on a keyboard whose digits or "/" take Shift, is no key of the
    // date's: the date typed after Shift+Tab still starts at the day, and the "/" after a day that
    // filled itself still ends only the day.
    void shiftAloneIsNoKeyOfTheDate() {
        OpenedOverSmallBook opened(QStringLiteral("frmReportRecepit"), 1, false);
        std::unique_ptr<QDialog>& s = opened.screen;
        QVERIFY(s);
        auto* from = s->findChild<QDateEdit*>(QStringLiteral("dtFrom"));
        from->setDate(kShownBefore);
        QVERIFY(enter(s.get(), from, Entry::ShiftTab));
        typeKey(s.get(), Qt::Key_Shift);
        typeText(s.get(), QStringLiteral("05"));
        typeKey(s.get(), Qt::Key_Shift);
        typeText(s.get(), QStringLiteral("/06/2026"));
        QCOMPARE(from->text(), QStringLiteral("05/06/2026"));
        QCOMPARE(readOnTab(s.get(), from), QDate(2026, 6, 5));
    }

    // The forms a user types a date in, each read whole from the day: with or without the
    // leading zeros, a part ended by its separator or filled by its digits.
    void typedForms_data() {
        QTest::addColumn<QDate>("shown");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("date");
        QTest::newRow("leading zeros") << kShownBefore << "05/06/2026" << QDate(2026, 6, 5);
        QTest::newRow("single digits") << kShownBefore << "5/6/2026" << QDate(2026, 6, 5);
        QTest::newRow("a day and month that could take a second digit")
            << kShownBefore << "1/1/2026" << QDate(2026, 1, 1);
        QTest::newRow("two-digit day and month") << kShownBefore << "12/10/2025" << QDate(2025, 10, 12);
        QTest::newRow("no separators") << kShownBefore << "01042026" << QDate(2026, 4, 1);
        // Days the month shown has not: kept for the month typed after them.
        QTest::newRow("31 over a month of 30") << kShownBefore << "31/12/2025" << QDate(2025, 12, 31);
        QTest::newRow("31 March, the year's end") << kShownBefore << "31/03/2026" << QDate(2026, 3, 31);
        QTest::newRow("29 February of a leap year") << kShownBefore << "29/02/2028" << QDate(2028, 2, 29);
        const QDate february(2027, 2, 28);
        QTest::newRow("31 over February") << february << "31/3/2027" << QDate(2027, 3, 31);
        QTest::newRow("30 over February") << february << "30/1/2027" << QDate(2027, 1, 30);
        QTest::newRow("31 over February, leading zeros") << february << "31/01/2027" << QDate(2027, 1, 31);
        QTest::newRow("31 over February, no separators") << february << "31122026" << QDate(2026, 12, 31);
        QTest::newRow("3 over February") << february << "3/1/2027" << QDate(2027, 1, 3);
        QTest::newRow("29 over February of a common year") << february << "29/3/2027" << QDate(2027, 3, 29);
        QTest::newRow("31 over a leap February") << QDate(2028, 2, 29) << "31/5/2028" << QDate(2028, 5, 31);
        // A day the month typed has not is that month's last.
        QTest::newRow("31 November over February") << february << "31/11/2026" << QDate(2026, 11, 30);
        QTest::newRow("31 April") << kShownBefore << "31/4/2026" << QDate(2026, 4, 30);
        // Other separators count as "/".
        QTest::newRow("dashes") << kShownBefore << "1-8-2026" << QDate(2026, 8, 1);
        QTest::newRow("dots") << kShownBefore << "1.8.2026" << QDate(2026, 8, 1);
        QTest::newRow("spaces") << kShownBefore << "1 8 2026" << QDate(2026, 8, 1);
        QTest::newRow("dashes, two-digit parts") << kShownBefore << "15-12-2026" << QDate(2026, 12, 15);
        // Digits that make no day are dropped, never moving into the month: "35" is the 3rd.
        QTest::newRow("35 over February") << february << "35" << QDate(2027, 2, 3);
        QTest::newRow("35/3/2027 over February") << february << "35/3/2027" << QDate(2027, 3, 3);
        QTest::newRow("35/3/2027 over January") << QDate(2027, 1, 28) << "35/3/2027" << QDate(2027, 3, 3);
        QTest::newRow("39 over February") << february << "39" << QDate(2027, 2, 3);
    }
    void typedForms() {
        QFETCH(QDate, shown);
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        OpenedOverSmallBook opened(QStringLiteral("frmReportRecepit"), 1, false);
        std::unique_ptr<QDialog>& s = opened.screen;
        QVERIFY(s);
        auto* from = s->findChild<QDateEdit*>(QStringLiteral("dtFrom"));
        from->setDate(shown);
        QVERIFY(focusFromTheDay(from));
        typeText(s.get(), typed);
        QCOMPARE(focusName(), QStringLiteral("dtFrom"));
        QCOMPARE(readOnTab(s.get(), from), date);
        QCOMPARE(from->text(), date.toString(QStringLiteral("dd/MM/yyyy")));
    }

    // A box allowing no date and showing none (the GR date of a bill stored without one, the
    // receipt's date) takes the date typed into it.
    void blankBoxTakesTheTypedDate_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("box");
        QTest::newRow("sale bill: GR date") << "frmsaleentry"
                                            << "grdt";
        QTest::newRow("receipt: date") << "frmReceipts"
                                       << "rcptDate";
    }
    void blankBoxTakesTheTypedDate() {
        QFETCH(QString, screen);
        QFETCH(QString, box);
        OpenedOverSmallBook opened(screen, 1, true);
        std::unique_ptr<QDialog>& s = opened.screen;
        QVERIFY(s);
        auto* date = s->findChild<QDateEdit*>(box);
        QVERIFY(date);
        date->setDate(date->minimumDate());
        QCOMPARE(date->text().trimmed(), QString());
        date->setFocus(Qt::TabFocusReason);
        typeText(s.get(), kTyped);
        QCOMPARE(focusName(), box);
        QCOMPARE(readOnTab(s.get(), date), kTypedDate);
    }

    // Tab leaves the box forward and Shift+Tab backward from whichever part of the date is
    // selected, the date unchanged.
    void tabLeavesFromEveryPart_data() {
        QTest::addColumn<int>("section");
        QTest::addColumn<bool>("back");
        for (const auto& [name, section] :
             {std::pair{"day", QDateTimeEdit::DaySection}, std::pair{"month", QDateTimeEdit::MonthSection},
              std::pair{"year", QDateTimeEdit::YearSection}}) {
            QTest::addRow("Tab, %s", name) << int(section) << false;
            QTest::addRow("Shift+Tab, %s", name) << int(section) << true;
        }
    }
    void tabLeavesFromEveryPart() {
        QFETCH(int, section);
        QFETCH(bool, back);
        OpenedOverSmallBook opened(QStringLiteral("frmReportRecepit"), 1, false);
        std::unique_ptr<QDialog>& s = opened.screen;
        QVERIFY(s);
        auto* from = s->findChild<QDateEdit*>(QStringLiteral("dtFrom"));
        auto* to = s->findChild<QDateEdit*>(QStringLiteral("dtTo"));
        QDateEdit* box = back ? to : from;
        box->setFocus(Qt::TabFocusReason);
        box->setSelectedSection(QDateTimeEdit::Section(section));
        const QDate before = box->date();
        typeKey(s.get(), Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
        QCOMPARE(focusName(), back ? QStringLiteral("dtFrom") : QStringLiteral("dtTo"));
        QCOMPARE(box->date(), before);
    }

    // Alt+Down and F4 in every date box of a bill or receipt being entered, on the day or the
    // year: the calendar opens and the date stays; Esc then closes the calendar alone, the
    // entry still open and the focus back in the box.
    void dropDownKeysChangeNoDate_data() { addEnteringScreenRows(); }
    void dropDownKeysChangeNoDate() {
        QFETCH(QString, screen);
        QFETCH(int, saleType);
        OpenedOverSmallBook opened(screen, saleType, true);
        std::unique_ptr<QDialog>& s = opened.screen;
        QVERIFY(s);
        QStringList wrong;
        const QList<QDateEdit*> boxes = usableDateBoxes(s.get());
        QVERIFY(!boxes.isEmpty());
        for (QDateEdit* box : boxes)
            for (const auto& [keyName, key, modifiers] :
                 {std::tuple{"Alt+Down", Qt::Key_Down, Qt::KeyboardModifiers(Qt::AltModifier)},
                  std::tuple{"F4", Qt::Key_F4, Qt::KeyboardModifiers()}})
                for (const QDateTimeEdit::Section section : {QDateTimeEdit::DaySection, QDateTimeEdit::YearSection}) {
                    const QString where = QStringLiteral("%1 %2 on the %3")
                                              .arg(box->objectName(), QLatin1String(keyName),
                                                   section == QDateTimeEdit::DaySection ? "day" : "year");
                    box->setDate(kShownBefore);
                    box->setFocus(Qt::TabFocusReason);
                    box->setSelectedSection(section);
                    typeKey(s.get(), key, modifiers);
                    if (box->date() != kShownBefore)
                        wrong << where + QLatin1String(" changes the date to ") + box->text();
                    if (!openCalendar()) wrong << where + QLatin1String(" opens no calendar");
                    typeKey(s.get(), Qt::Key_Escape);
                    if (openCalendar()) wrong << where + QLatin1String(": Esc leaves the calendar open");
                    if (!s->isVisible() || !qobject_cast<RecordScreen*>(s.get())->isEntering()) {
                        wrong << where + QLatin1String(": Esc ends the entry");
                        break;
                    }
                    if (box->date() != kShownBefore)
                        wrong << where + QLatin1String(", Esc: the date is ") + box->text();
                    if (focusName() != box->objectName())
                        wrong << where + QLatin1String(", Esc: the focus went to ") + focusName();
                }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1String("; "))));
    }

    // The calendar opened and closed by Esc leaves the date; days moved to in it, each shown in
    // the box, and left by Esc or a click outside it: the date it opened on; the day moved to
    // and taken with Enter is the box's date. Digits typed into the calendar change nothing. A
    // screen that Esc closes from every control (the trial balance) stays open when Esc closes
    // its calendar.
    void calendarPicksTheDay_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("entering");
        QTest::addColumn<bool>("leftByClick");
        for (const bool byClick : {false, true}) {
            const char* how = byClick ? "left by a click outside" : "left by Esc";
            QTest::addRow("sale bill: date, %s", how) << "frmsaleentry"
                                                      << "mvrdt" << true << byClick;
            QTest::addRow("trial balance: As On, %s", how) << "TrialBalance"
                                                           << "todate" << false << byClick;
        }
    }
    void calendarPicksTheDay() {
        QFETCH(QString, screen);
        QFETCH(QString, box);
        QFETCH(bool, entering);
        QFETCH(bool, leftByClick);
        OpenedOverSmallBook opened(screen, 1, entering);
        std::unique_ptr<QDialog>& s = opened.screen;
        QVERIFY(s);
        auto* date = s->findChild<QDateEdit*>(box);
        QVERIFY(date);
        date->setDate(kShownBefore);
        date->setFocus(Qt::TabFocusReason);

        typeKey(s.get(), Qt::Key_Down, Qt::AltModifier);
        QCalendarWidget* calendar = openCalendar();
        QVERIFY(calendar);
        QCOMPARE(calendar->selectedDate(), kShownBefore);
        typeKey(s.get(), Qt::Key_Escape);
        QVERIFY(!openCalendar());
        QVERIFY(s->isVisible());
        QCOMPARE(date->date(), kShownBefore);
        QCOMPARE(focusName(), box);

        typeKey(s.get(), Qt::Key_F4);
        QVERIFY(openCalendar());
        typeKey(s.get(), Qt::Key_Right);
        typeKey(s.get(), Qt::Key_Right);
        typeText(s.get(), QStringLiteral("0108"));  // no date of the calendar's own
        QCOMPARE(date->date(), kShownBefore.addDays(2));
        if (leftByClick) {
            QWidget* popup = calendar->window();
            QTest::mouseClick(popup->windowHandle(), Qt::LeftButton, {},
                              QPoint(popup->width() + 20, popup->height() + 20));
        } else {
            typeKey(s.get(), Qt::Key_Escape);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!openCalendar(), kEventDeadlineMs);
        QTRY_COMPARE_WITH_TIMEOUT(date->date(), kShownBefore, kEventDeadlineMs);
        QCOMPARE(date->text(), kShownBefore.toString(QStringLiteral("dd/MM/yyyy")));
        QVERIFY(s->isVisible());

        typeKey(s.get(), Qt::Key_F4);
        QVERIFY(openCalendar());
        typeKey(s.get(), Qt::Key_Right);
        typeText(s.get(), QStringLiteral("01082026"));
        typeKey(s.get(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!openCalendar(), kEventDeadlineMs);
        QCOMPARE(date->date(), kShownBefore.addDays(1));
        QVERIFY(s->isVisible());
        QCOMPARE(focusName(), box);
        if (entering) QVERIFY(qobject_cast<RecordScreen*>(s.get())->isEntering());
        QCOMPARE(shownTexts(), QStringList());
    }

    // The same digits give the same date however the part they go to is chosen: "31" typed over
    // February, then "3" in the month it moved on to, or in the month chosen by Left and Right or
    // by a click, is 31 March. A day half typed, then a date set by the screen's code, then the
    // month typed, keeps the day of the date set.
    void sameDigitsHoweverThePartIsChosen() {
        OpenedOverSmallBook opened(QStringLiteral("frmReportRecepit"), 1, false);
        std::unique_ptr<QDialog>& s = opened.screen;
        QVERIFY(s);
        auto* from = s->findChild<QDateEdit*>(QStringLiteral("dtFrom"));
        for (const char* road : {"typed on", "Left, Right", "a click"}) {
            from->setDate(QDate(2027, 2, 28));
            from->clearFocus();
            QVERIFY(focusFromTheDay(from));
            typeText(s.get(), QStringLiteral("31"));
            if (road == std::string_view("Left, Right")) {
                typeKey(s.get(), Qt::Key_Left);
                typeKey(s.get(), Qt::Key_Right);
            } else if (road == std::string_view("a click")) {
                QTest::mouseClick(textOf(from), Qt::LeftButton, {}, partAt(from, 4));
            }
            QVERIFY2(partHighlighted(from, QDateTimeEdit::MonthSection), road);
            typeText(s.get(), QStringLiteral("3"));
            QVERIFY2(readOnTab(s.get(), from) == QDate(2027, 3, 31),
                     qPrintable(QLatin1String(road) + QLatin1String(": ") + from->text()));
        }

        from->setDate(kShownBefore);
        from->clearFocus();
        QVERIFY(focusFromTheDay(from));
        typeText(s.get(), QStringLiteral("3"));
        from->setDate(QDate(2025, 5, 15));  // the next record shown
        typeKey(s.get(), Qt::Key_Right);
        typeText(s.get(), QStringLiteral("8"));
        QCOMPARE(readOnTab(s.get(), from), QDate(2025, 8, 15));
    }

    // A box showing no date (the sale bill's GR date) never steps from the hidden date that
    // stands for none: Up, Down, PageUp and PageDown show today's date, the next step goes on
    // from it; its calendar opens on today, and Esc there leaves it blank. Read-only, it stays
    // blank.
    void blankBoxStepsFromToday_data() {
        QTest::addColumn<Qt::Key>("step");
        QTest::addColumn<int>("steps");  // as a date box steps on that key
        QTest::newRow("Up") << Qt::Key_Up << 1;
        QTest::newRow("Down") << Qt::Key_Down << -1;
        QTest::newRow("PageUp") << Qt::Key_PageUp << 10;
        QTest::newRow("PageDown") << Qt::Key_PageDown << -10;
    }
    void blankBoxStepsFromToday() {
        QFETCH(Qt::Key, step);
        QFETCH(int, steps);
        OpenedOverSmallBook opened(QStringLiteral("frmsaleentry"), 1, true);
        std::unique_ptr<QDialog>& s = opened.screen;
        QVERIFY(s);
        auto* grdt = s->findChild<QDateEdit*>(QStringLiteral("grdt"));
        const QDate today = QDate::currentDate();
        setDateOrNone(grdt, QDate());
        grdt->setFocus(Qt::TabFocusReason);
        typeKey(s.get(), step);
        QCOMPARE(dateOrNone(grdt), today);
        QCOMPARE(grdt->text(), today.toString(QStringLiteral("dd/MM/yyyy")));
        QDateEdit fromToday(today);  // the day stepped as from any date
        fromToday.setDisplayFormat(grdt->displayFormat());
        fromToday.setCurrentSection(QDateTimeEdit::DaySection);
        fromToday.stepBy(steps);
        typeKey(s.get(), step);
        QCOMPARE(dateOrNone(grdt), fromToday.date());

        setDateOrNone(grdt, QDate());
        typeKey(s.get(), Qt::Key_F4);
        QCalendarWidget* calendar = openCalendar();
        QVERIFY(calendar);
        QCOMPARE(calendar->selectedDate(), today);
        QCOMPARE(calendar->yearShown(), today.year());
        QCOMPARE(calendar->monthShown(), today.month());
        typeKey(s.get(), Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!openCalendar(), kEventDeadlineMs);
        QTRY_COMPARE_WITH_TIMEOUT(dateOrNone(grdt), QDate(), kEventDeadlineMs);
        QCOMPARE(grdt->text().trimmed(), QString());

        grdt->setReadOnly(true);  // a box only shown takes no date from a step or a digit
        typeKey(s.get(), step);
        typeText(s.get(), QStringLiteral("5"));
        QCOMPARE(dateOrNone(grdt), QDate());
    }

    // Up and Down step a part half typed from what was typed: "1" in the day, Up, is the 2nd.
    void arrowsStepWhatWasTyped_data() {
        QTest::addColumn<QDateTimeEdit::Section>("part");
        QTest::addColumn<Qt::Key>("step");
        QTest::addColumn<QDate>("date");
        QTest::newRow("the day, Up") << QDateTimeEdit::DaySection << Qt::Key_Up << QDate(2024, 11, 2);
        QTest::newRow("the month, Up") << QDateTimeEdit::MonthSection << Qt::Key_Up << QDate(2024, 2, 28);
    }
    void arrowsStepWhatWasTyped() {
        QFETCH(QDateTimeEdit::Section, part);
        QFETCH(Qt::Key, step);
        QFETCH(QDate, date);
        OpenedOverSmallBook opened(QStringLiteral("frmReportRecepit"), 1, false);
        std::unique_ptr<QDialog>& s = opened.screen;
        QVERIFY(s);
        auto* from = s->findChild<QDateEdit*>(QStringLiteral("dtFrom"));
        from->setDate(kShownBefore);
        QVERIFY(focusFromTheDay(from));
        if (part == QDateTimeEdit::MonthSection) typeKey(s.get(), Qt::Key_Right);
        typeText(s.get(), QStringLiteral("1"));
        typeKey(s.get(), step);
        QCOMPARE(from->date(), date);
        QCOMPARE(from->text(), date.toString(QStringLiteral("dd/MM/yyyy")));
        QVERIFY(partHighlighted(from, part));
    }

    // Up and Down alone still step the selected part of the date.
    void arrowsStepThePart() {
        OpenedOverSmallBook opened(QStringLiteral("frmReportRecepit"), 1, false);
        std::unique_ptr<QDialog>& s = opened.screen;
        QVERIFY(s);
        auto* from = s->findChild<QDateEdit*>(QStringLiteral("dtFrom"));
        from->setDate(kShownBefore);
        from->setFocus(Qt::TabFocusReason);
        from->setSelectedSection(QDateTimeEdit::YearSection);
        typeKey(s.get(), Qt::Key_Down);
        QCOMPARE(from->date(), kShownBefore.addYears(-1));
        from->setSelectedSection(QDateTimeEdit::DaySection);
        typeKey(s.get(), Qt::Key_Up);
        QCOMPARE(from->date(), kShownBefore.addYears(-1).addDays(1));
        QVERIFY(!openCalendar());
    }
};

QTEST_MAIN(TestDateBoxes)
#include "test_dateboxes.moc"
