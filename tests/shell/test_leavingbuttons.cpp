// The buttons that leave a screen without reading its dates, over every registered screen with a
// date box and the screens with one that only another screen opens, as it opens, after Enter in
// its first date box (the journal shows the date's vouchers and opens its toolbar) and, for an
// entry screen, after Add: each button that closes the screen reading nothing (no message, no
// other screen) is marked as leaving, each marked button closes the screen or leaves the entry
// reading nothing, and with a year left at three digits ("202") in any date box a marked button
// still leaves, clicked through the window and by its access key, and Esc from the box leaves
// wherever it leaves with a whole date. Enter in a date box showing no date does what its screen
// says.

#include "common/runstate.h"
#include "common/screens/datebox.h"
#include "common/screens/recordscreen.h"
#include "common/screens/screenkit.h"
#include "ledgers/screens/ledgermonthly.h"
#include "shell/screens/screenregistry.h"
#include "support/screentest.h"

#include <QAbstractButton>
#include <QDateEdit>
#include <QDialog>
#include <QHash>
#include <QKeySequence>
#include <QTest>
#include <QWindow>

#include <functional>

using namespace bahi;
using namespace bahi::test;

namespace {

// The states a screen is tried in: as it opens, after Enter in its first date box, and an entry
// screen after its Add.
enum class State { Opened, DateEntered, Entering };
constexpr State kStates[] = {State::Opened, State::DateEntered, State::Entering};

const char* stateName(State state) {
    switch (state) {
    case State::Opened: return "as opened";
    case State::DateEntered: return "after Enter in its date";
    case State::Entering: return "entering";
    }
    return "";
}

// The screens with a date box that no menu opens, only another screen, each made as its opener
// makes it.
const QHash<QString, std::function<std::unique_ptr<QDialog>()>>& openedByScreens() {
    static const QHash<QString, std::function<std::unique_ptr<QDialog>()>> screens = {
        {QStringLiteral("LedgerMonthly"), [] { return std::make_unique<LedgerMonthly>(); }},  // the month-wise balances
    };
    return screens;
}

void addWalkedScreenRows() {
    addRegisteredScreenRows();
    for (const QString& name : openedByScreens().keys()) QTest::newRow(qPrintable(name)) << name;
}

// The date boxes a user can type into: shown and enabled.
QList<QDateEdit*> usableDateBoxes(const QDialog* screen) {
    QList<QDateEdit*> boxes;
    for (QDateEdit* box : screen->findChildren<QDateEdit*>())
        if (box->isVisible() && box->isEnabled() && !box->isReadOnly()) boxes << box;
    return boxes;
}

QDateEdit* firstDateBox(const QDialog* screen) {
    const QList<QDateEdit*> boxes = usableDateBoxes(screen);
    return boxes.isEmpty() ? nullptr : boxes.first();
}

// The screen shown and active, in the state asked: after Enter in its first date box, with the
// screen still open and nothing shown; entering, a new record begun with its Add button. Null
// when it does not open without its caller's hand-over, has no date box or no Add for the state,
// or leaves that state; null with the case failed when it never became active.
std::unique_ptr<QDialog> openIn(const QString& name, State state, int saleType = 1) {
    SaleType = saleType;
    if (name == QLatin1String("frmMaincategory")) MasterTable = QStringLiteral("Category");
    std::unique_ptr<QDialog> s =
        openedByScreens().contains(name) ? openedByScreens().value(name)() : createScreen(name);
    if (!s) return s;
    s->show();
    s->activateWindow();
    if (!QTest::qWaitForWindowActive(s.get(), kEventDeadlineMs)) {
        QTest::qFail(qPrintable(name + QStringLiteral(" never became the active window")), __FILE__, __LINE__);
        return nullptr;
    }
    if (state == State::Entering) {
        auto* record = qobject_cast<RecordScreen*>(s.get());
        const QList<QWidget*> add = record ? record->toolbarWidgets(ToolRole::Add) : QList<QWidget*>{};
        auto* button = add.isEmpty() ? nullptr : qobject_cast<QAbstractButton*>(add.first());
        if (!button || !button->isVisible() || !button->isEnabled()) return nullptr;
        button->click();
        if (!postedEventsHandled() || !s->isVisible()) return nullptr;
    }
    if (state == State::DateEntered) {
        QDateEdit* box = firstDateBox(s.get());
        if (!box) return nullptr;
        DialogScript::clearShown();
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClick(s->windowHandle(), Qt::Key_Return);
        if (!postedEventsHandled() || !s->isVisible() || !shownTexts().isEmpty()) return nullptr;
    }
    return s;
}

// The buttons of the screen's own window a user can press, by name.
QStringList pressableButtons(const QDialog* screen) {
    QStringList names;
    for (const QAbstractButton* b : screen->findChildren<QAbstractButton*>())
        if (b->window() == screen && b->isVisible() && b->isEnabled() && !b->objectName().isEmpty())
            names << b->objectName();
    return names;
}

// The screen is in the entry that Add began (its Cancel still marked).
bool stillEntering(QDialog* screen) {
    auto* record = qobject_cast<RecordScreen*>(screen);
    if (!record) return false;
    if (record->isEntering()) return true;
    const QList<QWidget*> edit = record->toolbarWidgets(ToolRole::Edit);
    return !edit.isEmpty() && leavesWithoutReading(qobject_cast<QAbstractButton*>(edit.first()));
}

// The window the keys go to: an open box's or pop-up's, else the screen's.
QWindow* keyWindow(QDialog* screen) {
    return QGuiApplication::focusWindow() ? QGuiApplication::focusWindow() : screen->windowHandle();
}

void typeText(QDialog* screen, const QString& text) {
    for (const QChar c : text) {
        QTest::keyClick(keyWindow(screen), c.toLatin1());
        QCoreApplication::processEvents();
    }
}

// A button's access key (Alt and the letter after "&"); empty when its caption has none.
QKeySequence accessKey(const QAbstractButton* button) { return QKeySequence::mnemonic(button->text()); }

struct Opened {
    explicit Opened(const QString& name) : shown(name) { shown.screen.reset(); }
    ShownRegisteredScreen shown;
    void clearShown() {
        DialogScript::clearShown();
        shown.scripted.shown.clear();
    }
    // Nothing was shown over the screen: no message or input box, no other screen.
    bool nothingShown() const { return shownTexts().isEmpty() && shown.scripted.shown.isEmpty(); }
    QString whatWasShown() const { return (shownTexts() + shown.scripted.shown).join(u'/'); }
};

// Types a year of three digits into the box, which has the keyboard: empty when the year is left
// so, otherwise what went wrong.
QString typeHalfYear(QDialog* screen, QDateEdit* box, const QString& where) {
    box->setFocus(Qt::TabFocusReason);
    typeText(screen, QStringLiteral("5/4/202"));
    if (box->hasFocus() && box->text().endsWith(QLatin1String("/202"))) return {};
    return where + QStringLiteral(": the year is not left at three digits, ") + box->text();
}

// What went wrong with leaving a screen from a year of three digits: refused, something shown,
// or the year typed read; empty when it left reading nothing.
QString leftUnread(bool left, const Opened& opened, const QDateEdit* box, int yearHeld, const QString& where) {
    if (!left) return where + QStringLiteral(": refused");
    if (!opened.nothingShown()) return where + QStringLiteral(": shows ") + opened.whatWasShown();
    if (box->date().year() != yearHeld) return where + QStringLiteral(": the year typed is read");
    return {};
}

}  // namespace

class TestLeavingButtons : public QObject {
    Q_OBJECT

private slots:
    // With whole dates in the boxes, every button pressed in turn on a fresh screen: one that
    // closes the screen with nothing shown is marked as leaving; a marked one closes the screen,
    // or leaves the entry, with nothing shown.
    void marksMatchWhatButtonsDo_data() { addWalkedScreenRows(); }
    void marksMatchWhatButtonsDo() {
        QFETCH(QString, screen);
        Opened opened(screen);
        QStringList wrong;
        bool anyDateBox = false;
        for (const State state : kStates) {
            std::unique_ptr<QDialog> first = openIn(screen, state);
            if (!first || usableDateBoxes(first.get()).isEmpty()) continue;
            anyDateBox = true;
            const QStringList buttons = pressableButtons(first.get());
            first.reset();
            for (const QString& name : buttons) {
                std::unique_ptr<QDialog> s = openIn(screen, state);
                QVERIFY(s);
                opened.clearShown();
                auto* button = s->findChild<QAbstractButton*>(name);
                QVERIFY2(button && button->isVisible() && button->isEnabled(), qPrintable(name));
                const bool marked = leavesWithoutReading(button);
                button->click();
                QVERIFY(postedEventsHandled());
                const bool closed = !s->isVisible();
                const bool left = closed || (state == State::Entering && !stillEntering(s.get()));
                const QString where = QStringLiteral("%1 (%2)").arg(name, QLatin1String(stateName(state)));
                if (marked && !left)
                    wrong << where + QStringLiteral(": marked as leaving, stays");
                else if (marked && !opened.nothingShown())
                    wrong << where + QStringLiteral(": marked as leaving, shows ") + opened.whatWasShown();
                else if (!marked && closed && opened.nothingShown())
                    wrong << where + QStringLiteral(": closes the screen reading nothing, not marked");
            }
        }
        if (!anyDateBox) QSKIP("no date box to type into");
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1String("; "))));
    }

    // With a year of three digits typed into a date box that has the keyboard, each marked
    // button leaves as with a whole date, clicked through the window and by its access key; the
    // year typed is not read and nothing is shown.
    void markedButtonsLeaveWithAHalfTypedYear_data() { addWalkedScreenRows(); }
    void markedButtonsLeaveWithAHalfTypedYear() {
        QFETCH(QString, screen);
        Opened opened(screen);
        QStringList wrong;
        int tried = 0;
        for (const State state : kStates) {
            std::unique_ptr<QDialog> first = openIn(screen, state);
            if (!first) continue;
            QStringList boxes;
            for (const QDateEdit* box : usableDateBoxes(first.get())) boxes << box->objectName();
            QStringList marked;
            for (const QString& name : pressableButtons(first.get()))
                if (leavesWithoutReading(first->findChild<QAbstractButton*>(name))) marked << name;
            first.reset();
            for (const QString& name : marked) {
                for (const QString& boxName : boxes) {
                    for (const bool byAccessKey : {false, true}) {
                        std::unique_ptr<QDialog> s = openIn(screen, state);
                        QVERIFY(s);
                        auto* button = s->findChild<QAbstractButton*>(name);
                        auto* box = s->findChild<QDateEdit*>(boxName);
                        QVERIFY(button && box);
                        const QKeySequence key = accessKey(button);
                        if (byAccessKey && key.isEmpty()) continue;
                        const QString where = QStringLiteral("%1 %2 from %3 (%4)")
                                                  .arg(byAccessKey ? QStringLiteral("Alt+") + key.toString().back()
                                                                   : QStringLiteral("a click on"),
                                                       name, boxName, QLatin1String(stateName(state)));
                        const int yearHeld = box->date().year();
                        const QString typed = typeHalfYear(s.get(), box, where);
                        QVERIFY2(typed.isEmpty(), qPrintable(typed));
                        opened.clearShown();
                        ++tried;
                        QWindow* window = s->windowHandle();
                        if (byAccessKey) {
                            QTest::keyClick(window, key[0].key(), Qt::AltModifier);
                        } else {
                            const QPoint at = button->mapTo(s.get(), button->rect().center());
                            QCOMPARE(s->childAt(at), static_cast<QWidget*>(button));
                            QTest::mouseClick(window, Qt::LeftButton, {}, at);
                        }
                        const bool left = QTest::qWaitFor(
                            [&] { return !s->isVisible() || (state == State::Entering && !stillEntering(s.get())); },
                            kEventDeadlineMs);
                        if (const QString fault = leftUnread(left, opened, box, yearHeld, where); !fault.isEmpty())
                            wrong << fault;
                    }
                }
            }
        }
        if (tried == 0) QSKIP("no marked button beside a date box");
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1String("; "))));
    }

    // Esc from a date box with a year of three digits leaves wherever Esc from it leaves with a
    // whole date, reading nothing: the screen closes or the entry is left, the year typed is not
    // read and nothing is shown.
    void escLeavesWithAHalfTypedYear_data() { addWalkedScreenRows(); }
    void escLeavesWithAHalfTypedYear() {
        QFETCH(QString, screen);
        Opened opened(screen);
        QStringList wrong;
        int tried = 0;
        for (const State state : kStates) {
            std::unique_ptr<QDialog> first = openIn(screen, state);
            if (!first) continue;
            QStringList boxes;
            for (const QDateEdit* box : usableDateBoxes(first.get())) boxes << box->objectName();
            first.reset();
            for (const QString& boxName : boxes) {
                const QString where = QStringLiteral("Esc from %1 (%2)").arg(boxName, QLatin1String(stateName(state)));
                for (const bool halfTyped : {false, true}) {
                    std::unique_ptr<QDialog> s = openIn(screen, state);
                    QVERIFY(s);
                    auto* box = s->findChild<QDateEdit*>(boxName);
                    QVERIFY(box);
                    const int yearHeld = box->date().year();
                    box->setFocus(Qt::TabFocusReason);
                    if (halfTyped) {
                        const QString typed = typeHalfYear(s.get(), box, where);
                        QVERIFY2(typed.isEmpty(), qPrintable(typed));
                    }
                    opened.clearShown();
                    QTest::keyClick(keyWindow(s.get()), Qt::Key_Escape);
                    QVERIFY(postedEventsHandled());
                    const bool left = !s->isVisible() || (state == State::Entering && !stillEntering(s.get()));
                    if (!halfTyped) {
                        if (!left || !opened.nothingShown()) break;  // Esc from here does not leave
                        ++tried;
                    } else if (const QString fault = leftUnread(left, opened, box, yearHeld, where); !fault.isEmpty()) {
                        wrong << fault;
                    }
                }
            }
        }
        if (tried == 0) QSKIP("Esc from no date box leaves");
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1String("; "))));
    }

    // Enter in a date box showing no date: the GR date of a sale bill or return keeps the focus,
    // and moves on to the bill number with a date; the receipt's date goes on to the type, and
    // left without a date takes the focus back with its message.
    void enterInABlankDate_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("saleType");
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("blank");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("message");
        for (const auto& [name, saleType] :
             {std::pair{"frmsaleentry", 1}, std::pair{"frmsaleentry", 2}, std::pair{"frmSaleReturnEntry", 1}}) {
            QTest::addRow("%s, sale type %d, blank GR date", name, saleType)
                << name << saleType << "grdt" << true << "grdt"
                << "";
            QTest::addRow("%s, sale type %d, a GR date", name, saleType)
                << name << saleType << "grdt" << false << "txtBillNo"
                << "";
        }
        QTest::newRow("receipt, blank date") << "frmReceipts" << 1 << "rcptDate" << true << "rcptDate"
                                             << "please select the date";
        QTest::newRow("receipt, a date") << "frmReceipts" << 1 << "rcptDate" << false << "mtype"
                                         << "";
    }
    void enterInABlankDate() {
        QFETCH(QString, screen);
        QFETCH(int, saleType);
        QFETCH(QString, box);
        QFETCH(bool, blank);
        QFETCH(QString, focus);
        QFETCH(QString, message);
        Opened opened(screen);
        std::unique_ptr<QDialog> s = openIn(screen, State::Entering, saleType);
        QVERIFY(s);
        auto* date = s->findChild<QDateEdit*>(box);
        QVERIFY(date && date->isEnabled());
        setDateOrNone(date, blank ? QDate() : QDate(2027, 5, 4));
        date->setFocus(Qt::TabFocusReason);
        QCOMPARE(focusName(), box);
        opened.clearShown();
        QTest::keyClick(keyWindow(s.get()), Qt::Key_Return);
        QVERIFY(postedEventsHandled());
        QVERIFY(s->isVisible());
        QCOMPARE(focusName(), focus);
        QCOMPARE(shownTexts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(dateOrNone(date), blank ? QDate() : QDate(2027, 5, 4));
    }
};

QTEST_MAIN(TestLeavingButtons)
#include "test_leavingbuttons.moc"
