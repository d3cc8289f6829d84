// The buttons that leave a screen without reading its dates, over every registered screen with a
// date box and every screen with one that only another screen opens, found from what opens it
// (every button of the screens, and the rows of their lists), each tried as it opens, after Enter
// in its first date box (the journal shows the date's vouchers and opens its toolbar) and, for an
// entry screen, after Add: each button, named or not, that closes the screen reading nothing (no
// message, no other screen) is marked as leaving, each marked button closes the screen or leaves
// the entry reading nothing (the cash entry's Update), and with a year left at three digits
// ("202") in any date box a marked button still leaves, clicked through the window and by its
// access key, and Esc from the box leaves wherever it leaves with a whole date. Enter in a date
// box showing no date does what its screen says.

#include "common/runstate.h"
#include "common/screens/datebox.h"
#include "common/screens/recordscreen.h"
#include "common/screens/screenkit.h"
#include "shell/screens/screenregistry.h"
#include "support/screentest.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QDateEdit>
#include <QDialog>
#include <QKeySequence>
#include <QMap>
#include <QSet>
#include <QTest>
#include <QWindow>

#include <functional>
#include <optional>
#include <utility>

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

// The name a shown screen is known by: its object name, else its class without the namespace.
QString shownName(const QDialog& d) {
    if (!d.objectName().isEmpty()) return d.objectName();
    return QString::fromLatin1(d.metaObject()->className()).section(QStringLiteral("::"), -1);
}

// The buttons of the screen's own window a user can press, named or not.
QList<QAbstractButton*> pressableButtons(const QDialog& screen) {
    QList<QAbstractButton*> buttons;
    for (QAbstractButton* b : screen.findChildren<QAbstractButton*>())
        if (b->window() == &screen && b->isVisible() && b->isEnabled()) buttons << b;
    return buttons;
}

// A button as a message names it: its object name, else its caption, else its class.
QString buttonName(const QAbstractButton* button) {
    if (!button->objectName().isEmpty()) return button->objectName();
    if (!button->text().isEmpty()) return u'"' + button->text() + u'"';
    return QString::fromLatin1(button->metaObject()->className());
}

// The lists of the screen's own window a user can click into.
QList<QAbstractItemView*> clickableLists(const QDialog& screen) {
    QList<QAbstractItemView*> lists;
    for (QAbstractItemView* v : screen.findChildren<QAbstractItemView*>())
        if (v->window() == &screen && v->isVisible() && v->isEnabled() && v->model()) lists << v;
    return lists;
}

// Where a click on the row lands, in the screen's coordinates: its first shown cell; none when
// the row is out of the list's view.
std::optional<QPoint> rowPoint(const QDialog& screen, const QAbstractItemView* list, int row) {
    for (int column = 0; column < list->model()->columnCount(); ++column) {
        const QRect cell = list->visualRect(list->model()->index(row, column));
        if (cell.isEmpty()) continue;
        if (!list->viewport()->rect().contains(cell.center())) return std::nullopt;
        return list->viewport()->mapTo(&screen, cell.center());
    }
    return std::nullopt;
}

// A press that may open another screen, in a state the screen is tried in: a button of its
// window, or a click on a row of one of its lists.
struct Press {
    State state = State::Opened;
    qsizetype button = -1;  // among pressableButtons
    qsizetype list = -1;    // among clickableLists, with the row clicked
    int row = -1;
    QString what;
};

// Makes the press on the screen; false when the button or the row is not there as it was found.
bool makePress(QDialog& screen, const Press& press) {
    if (press.button >= 0) {
        const QList<QAbstractButton*> buttons = pressableButtons(screen);
        if (press.button >= buttons.size()) return false;
        buttons[press.button]->click();
        return true;
    }
    const QList<QAbstractItemView*> lists = clickableLists(screen);
    if (press.list >= lists.size()) return false;
    const std::optional<QPoint> at = rowPoint(screen, lists[press.list], press.row);
    if (!at) return false;
    QTest::mouseClick(screen.windowHandle(), Qt::LeftButton, {}, *at);
    return true;
}

// A screen that no menu opens, only another screen: the opener and the press on it that opens it.
struct Way {
    QString opener;
    Press press;
};

// The screens with a date box that only another screen opens, by name, found from what opens
// them (initTestCase).
QMap<QString, Way>& openedByScreens() {
    static QMap<QString, Way> ways;
    return ways;
}

void addWalkedScreenRows() {
    addRegisteredScreenRows();
    for (auto way = openedByScreens().cbegin(); way != openedByScreens().cend(); ++way)
        QTest::addRow("%s, from %s by %s", qPrintable(way.key()), qPrintable(way->opener), qPrintable(way->press.what))
            << way.key();
}

// The date boxes a user can type into: shown and enabled.
QList<QDateEdit*> usableDateBoxes(const QDialog& screen) {
    QList<QDateEdit*> boxes;
    for (QDateEdit* box : screen.findChildren<QDateEdit*>())
        if (box->isVisible() && box->isEnabled() && !box->isReadOnly()) boxes << box;
    return boxes;
}

QDateEdit* firstDateBox(const QDialog& screen) {
    const QList<QDateEdit*> boxes = usableDateBoxes(screen);
    return boxes.isEmpty() ? nullptr : boxes.first();
}

// The screen's Add begins an entry in which the Add button reads otherwise (the save word, the
// cash entry's Update): the caption it has while entering; empty for a screen without one.
QString enteringAddCaption(const RecordScreen& record) {
    const ModeRow* entering = record.modes().row(ModeEntering);
    const ModeRow* browsing = record.modes().row(ModeBrowsing);
    if (!entering || !browsing || entering->look.addCaption.isEmpty()) return {};
    return entering->look.addCaption == browsing->look.addCaption ? QString() : entering->look.addCaption;
}

// The screen is in the entry that Add began: entering by its own account, its Cancel still
// marked, or its Add still reading as while entering.
bool stillEntering(QDialog& screen) {
    auto* record = qobject_cast<RecordScreen*>(&screen);
    if (!record) return false;
    if (record->isEntering()) return true;
    const QList<QWidget*> edit = record->toolbarWidgets(ToolRole::Edit);
    if (!edit.isEmpty() && leavesWithoutReading(qobject_cast<QAbstractButton*>(edit.first()))) return true;
    const QList<QWidget*> add = record->toolbarWidgets(ToolRole::Add);
    auto* addButton = add.isEmpty() ? nullptr : qobject_cast<QAbstractButton*>(add.first());
    const QString caption = enteringAddCaption(*record);
    return addButton && !caption.isEmpty() && addButton->text() == caption;
}

// The screen shown, active, and in the state asked: after Enter in its first date box, with the
// screen still open and nothing shown; entering, a new record begun with its Add button. False
// when it has no date box or no Add for the state, or leaves that state; false with the case
// failed when it never became active.
bool putIn(QDialog& s, State state) {
    s.show();
    s.activateWindow();
    if (!QTest::qWaitForWindowActive(&s, kEventDeadlineMs)) {
        QTest::qFail(qPrintable(shownName(s) + QStringLiteral(" never became the active window")), __FILE__, __LINE__);
        return false;
    }
    if (state == State::Entering) {
        auto* record = qobject_cast<RecordScreen*>(&s);
        const QList<QWidget*> add = record ? record->toolbarWidgets(ToolRole::Add) : QList<QWidget*>{};
        auto* button = add.isEmpty() ? nullptr : qobject_cast<QAbstractButton*>(add.first());
        if (!button || !button->isVisible() || !button->isEnabled()) return false;
        button->click();
        if (!postedEventsHandled() || !s.isVisible()) return false;
    }
    if (state == State::DateEntered) {
        QDateEdit* box = firstDateBox(s);
        if (!box) return false;
        DialogScript::clearShown();
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClick(s.windowHandle(), Qt::Key_Return);
        if (!postedEventsHandled() || !s.isVisible() || !shownTexts().isEmpty()) return false;
    }
    return true;
}

// The window the keys go to: an open box's or pop-up's, else the screen's.
QWindow* keyWindow(QDialog& screen) {
    return QGuiApplication::focusWindow() ? QGuiApplication::focusWindow() : screen.windowHandle();
}

void typeText(QDialog& screen, const QString& text) {
    for (const QChar c : text) {
        QTest::keyClick(keyWindow(screen), c.toLatin1());
        QCoreApplication::processEvents();
    }
}

// A button's access key (Alt and the letter after "&"); empty when its caption has none.
QKeySequence accessKey(const QAbstractButton* button) { return QKeySequence::mnemonic(button->text()); }

// A screen's case: the small book with scripted boxes and screens. A screen shown over the one
// worked goes to the last watcher that takes it (returns true).
struct Opened {
    explicit Opened(const QString& name) : shown(name) {
        shown.screen.reset();
        shown.scripted.onShow = [this](QDialog& d) {
            for (qsizetype i = watchers.size(); i-- > 0;) {
                const std::function<bool(QDialog&)> watcher = watchers[i];  // a watcher may add others
                if (watcher(d)) return;
            }
        };
    }
    Opened(const Opened&) = delete;
    Opened& operator=(const Opened&) = delete;
    ShownRegisteredScreen shown;
    QList<std::function<bool(QDialog&)>> watchers;
    void clearShown() {
        DialogScript::clearShown();
        shown.scripted.shown.clear();
    }
    // Nothing was shown over the screen: no message or input box, no other screen.
    bool nothingShown() const { return shownTexts().isEmpty() && shown.scripted.shown.isEmpty(); }
    QString whatWasShown() const { return (shownTexts() + shown.scripted.shown).join(u'/'); }
};

// Opens the screen, puts it in the state (putIn) and works it there: a registered screen as the
// menu makes it, any other by the press on its opener that opens it, the opener opened so in
// turn. False, the work not done, when it does not come to that state.
bool openIn(Opened& opened, const QString& name, State state, const std::function<void(QDialog&)>& work,
            int saleType = 1) {
    const auto way = openedByScreens().constFind(name);
    if (way == openedByScreens().cend()) {
        SaleType = saleType;
        if (name == QLatin1String("frmMaincategory")) MasterTable = QStringLiteral("Category");
        std::unique_ptr<QDialog> s = createScreen(name);
        if (!s || !putIn(*s, state)) return false;
        work(*s);
        return true;
    }
    const Way through = *way;
    bool reached = false;
    bool worked = false;
    openIn(
        opened, through.opener, through.press.state,
        [&](QDialog& opener) {
            opened.watchers << [&](QDialog& d) {
                if (reached || shownName(d) != name) return false;
                reached = true;
                if (putIn(d, state)) {
                    work(d);
                    worked = true;
                }
                d.hide();
                return true;
            };
            makePress(opener, through.press);
            opened.watchers.removeLast();
        },
        saleType);
    return worked;
}

// The presses of the screen in each state: every button, and a click on each row of each list
// in view.
QList<Press> pressesOf(Opened& opened, const QString& name) {
    QList<Press> presses;
    for (const State state : kStates) {
        openIn(opened, name, state, [&](QDialog& s) {
            const QList<QAbstractButton*> buttons = pressableButtons(s);
            for (qsizetype b = 0; b < buttons.size(); ++b)
                presses << Press{state, b, -1, -1,
                                 QStringLiteral("%1 %2").arg(buttonName(buttons[b]), QLatin1String(stateName(state)))};
            const QList<QAbstractItemView*> lists = clickableLists(s);
            for (qsizetype l = 0; l < lists.size(); ++l)
                for (int row = 0; row < lists[l]->model()->rowCount() && rowPoint(s, lists[l], row); ++row)
                    presses << Press{state, -1, l, row,
                                     QStringLiteral("a click on row %1 of %2 %3")
                                         .arg(row)
                                         .arg(lists[l]->objectName(), QLatin1String(stateName(state)))};
        });
    }
    return presses;
}

// Types a year of three digits into the box, which has the keyboard: empty when the year is left
// so, otherwise what went wrong.
QString typeHalfYear(QDialog& screen, QDateEdit* box, const QString& where) {
    box->setFocus(Qt::TabFocusReason);
    typeText(screen, QStringLiteral("5/4/202"));
    if (box->hasFocus() && box->text().endsWith(QLatin1String("/202"))) return {};
    return where + QStringLiteral(": the year is not left at three digits, ") + box->text();
}

// What went wrong with leaving a screen from a year of three digits: refused, something shown,
// the year typed read, or, the screen still open, the box showing other than the date it holds;
// empty when it left reading nothing.
QString leftUnread(bool left, const Opened& opened, const QDateEdit* box, int yearHeld, const QString& where) {
    if (!left) return where + QStringLiteral(": refused");
    if (!opened.nothingShown()) return where + QStringLiteral(": shows ") + opened.whatWasShown();
    if (box->date().year() != yearHeld) return where + QStringLiteral(": the year typed is read");
    const QDate held = dateOrNone(box);
    const QString heldText = held.isValid() ? held.toString(box->displayFormat()) : box->specialValueText();
    if (box->isVisible() && box->text() != heldText)
        return where + QStringLiteral(": the box shows ") + box->text() + QStringLiteral(", holding ") + heldText;
    return {};
}

}  // namespace

class TestLeavingButtons : public QObject {
    Q_OBJECT

private slots:
    // The screens with a date box that only other screens open, found from what opens them:
    // every press of every registered screen, in each state, and of each screen found so. A list's
    // rows are clicked in turn until one opens a screen.
    void initTestCase() {
        QStringList openers = registeredScreens();
        QSet<QString> known(openers.cbegin(), openers.cend());
        for (qsizetype i = 0; i < openers.size(); ++i) {
            Opened opened(openers[i]);
            bool pressing = false;
            QStringList found;
            opened.watchers << [&](QDialog& d) {
                if (pressing && !d.findChildren<QDateEdit*>().isEmpty()) found << shownName(d);
                return false;
            };
            std::optional<std::pair<State, qsizetype>> listOpened;  // a list whose row opened a screen
            for (const Press& press : pressesOf(opened, openers[i])) {
                if (listOpened && *listOpened == std::pair{press.state, press.list}) continue;
                found.clear();
                openIn(opened, openers[i], press.state, [&](QDialog& s) {
                    opened.clearShown();
                    pressing = true;
                    makePress(s, press);
                    QVERIFY(postedEventsHandled());
                    pressing = false;
                    if (press.list >= 0 && !opened.shown.scripted.shown.isEmpty())
                        listOpened = std::pair{press.state, press.list};
                });
                pressing = false;
                if (QTest::currentTestFailed()) return;
                for (const QString& name : found) {
                    if (known.contains(name)) continue;
                    known.insert(name);
                    openedByScreens().insert(name, Way{openers[i], press});
                    openers << name;
                }
            }
        }
        // The ledger of a month's head, which only the month-wise balances open, by a click on a month.
        QVERIFY2(openedByScreens().value(QStringLiteral("LedgerMonthly")).opener == QLatin1String("frmMonthlyBal"),
                 qPrintable(openedByScreens().keys().join(u',')));
    }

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
            QStringList buttons;
            openIn(opened, screen, state, [&](QDialog& s) {
                if (usableDateBoxes(s).isEmpty()) return;
                anyDateBox = true;
                for (const QAbstractButton* b : pressableButtons(s)) buttons << buttonName(b);
            });
            if (QTest::currentTestFailed()) return;
            for (qsizetype i = 0; i < buttons.size(); ++i) {
                const bool worked = openIn(opened, screen, state, [&](QDialog& s) {
                    opened.clearShown();
                    const QList<QAbstractButton*> pressable = pressableButtons(s);
                    QVERIFY2(i < pressable.size() && buttonName(pressable[i]) == buttons[i], qPrintable(buttons[i]));
                    QAbstractButton* button = pressable[i];
                    const bool marked = leavesWithoutReading(button);
                    button->click();
                    QVERIFY(postedEventsHandled());
                    const bool closed = !s.isVisible();
                    const bool left = closed || (state == State::Entering && !stillEntering(s));
                    const QString where = QStringLiteral("%1 (%2)").arg(buttons[i], QLatin1String(stateName(state)));
                    if (marked && !left)
                        wrong << where + QStringLiteral(": marked as leaving, stays");
                    else if (marked && !opened.nothingShown())
                        wrong << where + QStringLiteral(": marked as leaving, shows ") + opened.whatWasShown();
                    else if (!marked && closed && opened.nothingShown())
                        wrong << where + QStringLiteral(": closes the screen reading nothing, not marked");
                });
                if (QTest::currentTestFailed()) return;
                QVERIFY2(worked, qPrintable(screen + QStringLiteral(" did not open again")));
            }
        }
        if (!anyDateBox) QSKIP("no date box to type into");
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1String("; "))));
    }

    // With a year of three digits typed into a date box that has the keyboard, each marked
    // button leaves as with a whole date, clicked through the window and by its access key; the
    // year typed is not read, nothing is shown, and a screen left open shows the date its box
    // holds.
    void markedButtonsLeaveWithAHalfTypedYear_data() { addWalkedScreenRows(); }
    void markedButtonsLeaveWithAHalfTypedYear() {
        QFETCH(QString, screen);
        Opened opened(screen);
        QStringList wrong;
        int tried = 0;
        for (const State state : kStates) {
            qsizetype boxes = 0;
            QList<qsizetype> marked;
            openIn(opened, screen, state, [&](QDialog& s) {
                boxes = usableDateBoxes(s).size();
                const QList<QAbstractButton*> buttons = pressableButtons(s);
                for (qsizetype i = 0; i < buttons.size(); ++i)
                    if (leavesWithoutReading(buttons[i])) marked << i;
            });
            if (QTest::currentTestFailed()) return;
            for (const qsizetype m : marked) {
                for (qsizetype b = 0; b < boxes; ++b) {
                    for (const bool byAccessKey : {false, true}) {
                        const bool worked = openIn(opened, screen, state, [&](QDialog& s) {
                            const QList<QAbstractButton*> buttons = pressableButtons(s);
                            const QList<QDateEdit*> dateBoxes = usableDateBoxes(s);
                            QVERIFY(m < buttons.size() && b < dateBoxes.size());
                            QAbstractButton* button = buttons[m];
                            QDateEdit* box = dateBoxes[b];
                            QVERIFY(leavesWithoutReading(button));
                            const QKeySequence key = accessKey(button);
                            if (byAccessKey && key.isEmpty()) return;
                            const QString where =
                                QStringLiteral("%1 %2 from %3 (%4)")
                                    .arg(byAccessKey ? QStringLiteral("Alt+") + key.toString().back()
                                                     : QStringLiteral("a click on"),
                                         buttonName(button), box->objectName(), QLatin1String(stateName(state)));
                            const int yearHeld = box->date().year();
                            const QString typed = typeHalfYear(s, box, where);
                            QVERIFY2(typed.isEmpty(), qPrintable(typed));
                            opened.clearShown();
                            ++tried;
                            QWindow* window = s.windowHandle();
                            if (byAccessKey) {
                                QTest::keyClick(window, key[0].key(), Qt::AltModifier);
                            } else {
                                const QPoint at = button->mapTo(&s, button->rect().center());
                                QCOMPARE(s.childAt(at), static_cast<QWidget*>(button));
                                QTest::mouseClick(window, Qt::LeftButton, {}, at);
                            }
                            const bool left = QTest::qWaitFor(
                                [&] { return !s.isVisible() || (state == State::Entering && !stillEntering(s)); },
                                kEventDeadlineMs);
                            QVERIFY(postedEventsHandled());
                            if (const QString fault = leftUnread(left, opened, box, yearHeld, where); !fault.isEmpty())
                                wrong << fault;
                        });
                        if (QTest::currentTestFailed()) return;
                        QVERIFY2(worked, qPrintable(screen + QStringLiteral(" did not open again")));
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
            qsizetype boxes = 0;
            openIn(opened, screen, state, [&](QDialog& s) { boxes = usableDateBoxes(s).size(); });
            if (QTest::currentTestFailed()) return;
            for (qsizetype b = 0; b < boxes; ++b) {
                for (const bool halfTyped : {false, true}) {
                    bool leavesWhole = false;
                    const bool worked = openIn(opened, screen, state, [&](QDialog& s) {
                        const QList<QDateEdit*> dateBoxes = usableDateBoxes(s);
                        QVERIFY(b < dateBoxes.size());
                        QDateEdit* box = dateBoxes[b];
                        const QString where =
                            QStringLiteral("Esc from %1 (%2)").arg(box->objectName(), QLatin1String(stateName(state)));
                        const int yearHeld = box->date().year();
                        box->setFocus(Qt::TabFocusReason);
                        if (halfTyped) {
                            const QString typed = typeHalfYear(s, box, where);
                            QVERIFY2(typed.isEmpty(), qPrintable(typed));
                        }
                        opened.clearShown();
                        QTest::keyClick(keyWindow(s), Qt::Key_Escape);
                        QVERIFY(postedEventsHandled());
                        const bool left = !s.isVisible() || (state == State::Entering && !stillEntering(s));
                        if (!halfTyped)
                            leavesWhole = left && opened.nothingShown();
                        else if (const QString fault = leftUnread(left, opened, box, yearHeld, where); !fault.isEmpty())
                            wrong << fault;
                    });
                    if (QTest::currentTestFailed()) return;
                    QVERIFY2(worked, qPrintable(screen + QStringLiteral(" did not open again")));
                    if (!halfTyped) {
                        if (!leavesWhole) break;  // Esc from here does not leave
                        ++tried;
                    }
                }
            }
        }
        if (tried == 0) QSKIP("Esc from no date box leaves");
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1String("; "))));
    }

    // The cash entry's toolbar while entering, with a year of three digits in the voucher date:
    // Update ends the entry reading nothing, clicked or by Alt+U, the fields shut and the box
    // showing the date it holds; Cancel shows the date typed again, so it is refused, the box
    // keeping the keyboard.
    void cashEntryToolbarWithAHalfTypedYear_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("byAccessKey");
        QTest::addColumn<bool>("leaves");
        QTest::newRow("Update clicked") << "btnadd" << false << true;
        QTest::newRow("Alt+U") << "btnadd" << true << true;
        QTest::newRow("Cancel clicked") << "btnedit" << false << false;
    }
    void cashEntryToolbarWithAHalfTypedYear() {
        QFETCH(QString, button);
        QFETCH(bool, byAccessKey);
        QFETCH(bool, leaves);
        const QString screen = QStringLiteral("CashTransNew");
        Opened opened(screen);
        const bool worked = openIn(opened, screen, State::Entering, [&](QDialog& s) {
            auto* pressed = s.findChild<QAbstractButton*>(button);
            auto* box = s.findChild<QDateEdit*>(QStringLiteral("vrdate"));
            QVERIFY(pressed && box && box->isEnabled());
            QCOMPARE(leavesWithoutReading(pressed), leaves);
            const QDate held = box->date();
            const QString typed = typeHalfYear(s, box, QStringLiteral("vrdate"));
            QVERIFY2(typed.isEmpty(), qPrintable(typed));
            opened.clearShown();
            if (byAccessKey)
                QTest::keyClick(s.windowHandle(), accessKey(pressed)[0].key(), Qt::AltModifier);
            else
                QTest::mouseClick(s.windowHandle(), Qt::LeftButton, {}, pressed->mapTo(&s, pressed->rect().center()));
            QVERIFY(postedEventsHandled());
            QVERIFY(s.isVisible());
            if (leaves) {
                QVERIFY(QTest::qWaitFor([&] { return !stillEntering(s); }, kEventDeadlineMs));
                const QString fault = leftUnread(true, opened, box, held.year(), pressed->text());
                QVERIFY2(fault.isEmpty(), qPrintable(fault));
                QCOMPARE(box->date(), held);
                QVERIFY(!box->isEnabled());
            } else {
                QVERIFY(stillEntering(s));
                QVERIFY(box->hasFocus());
                QVERIFY(box->text().endsWith(QLatin1String("/202")));
                QCOMPARE(box->date(), held);
                QCOMPARE(shownTexts(), QStringList());
            }
        });
        if (QTest::currentTestFailed()) return;
        QVERIFY(worked);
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
        const bool worked = openIn(
            opened, screen, State::Entering,
            [&](QDialog& s) {
                auto* date = s.findChild<QDateEdit*>(box);
                QVERIFY(date && date->isEnabled());
                setDateOrNone(date, blank ? QDate() : QDate(2027, 5, 4));
                date->setFocus(Qt::TabFocusReason);
                QCOMPARE(focusName(), box);
                opened.clearShown();
                QTest::keyClick(keyWindow(s), Qt::Key_Return);
                QVERIFY(postedEventsHandled());
                QVERIFY(s.isVisible());
                QCOMPARE(focusName(), focus);
                QCOMPARE(shownTexts(), message.isEmpty() ? QStringList() : QStringList{message});
                QCOMPARE(dateOrNone(date), blank ? QDate() : QDate(2027, 5, 4));
            },
            saleType);
        if (QTest::currentTestFailed()) return;
        QVERIFY(worked);
    }
};

QTEST_MAIN(TestLeavingButtons)
#include "test_leavingbuttons.moc"
