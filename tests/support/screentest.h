#pragma once
// Helpers of the screen tests: the focused control, a grid's cell, and the scripted message
// boxes and modal screens; the main of a test whose screens are measured on a display of 1366 x 800.

#include "support/fixture.h"

#include <QApplication>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

class QAbstractItemView;
class QCalendarWidget;
class QColor;
class QComboBox;
class QDialog;
class QLineEdit;
class QTableView;
class QTableWidget;
class QWidget;

namespace bahi::test {

// How long a test waits for what the event loop does (QTRY_*_WITH_TIMEOUT, postedEventsHandled):
// generous enough for a loaded machine, and spent only when the awaited thing does not come.
inline constexpr int kEventDeadlineMs = 20000;

// Waits, at most kEventDeadlineMs, until the event loop has handled what was posted to it before
// the call (events, queued calls, zero-time timers) and what those post in turn, a few rounds
// deep; false when the deadline passed first. A test that checks that something does not follow
// an event checks it once this is over.
[[nodiscard]] bool postedEventsHandled();

// The objectName of the control that has the focus; empty when none has.
QString focusName();

// What the control with the focus shows of it, as drawn: "caret" (a box typed into), "frame" (a
// check or radio box after keyboard use), "current row" (a grid with rows: its edge framed with
// the focus mark, its current row selected and wholly in view) or "focus colour" (drawn over a
// box's or a list's inside; a button's or a drop-down list's palette); empty when it shows none, or cannot hold the focus (hidden, shut, or lying outside its
// window).
// A screen with a focus colour of its own names it as `ownColour` ("own colour").
QString focusShown(QWidget* w, const QColor& ownColour);
QString focusShown(QWidget* w);
// What is wrong with the focus as the user sees it: no control of the screen has it, the control
// holding it is hidden or shut, or it shows no sign of it (focusShown). Empty when nothing is.
QString focusProblem(const QWidget& screen, const QColor& ownColour);
QString focusProblem(const QWidget& screen);
// The calendar of a date box, while it is open.
QCalendarWidget* openCalendar();
// The grid's row is selected and wholly in its view.
bool rowShownInView(const QTableView* grid, int row);

// The text of a grid's cell; empty when the cell holds no item.
QString cell(const QTableWidget* grid, int row, int column);

// The texts of a grid's row, column by column, and of a grid's column, row by row.
QStringList rowTexts(const QTableWidget* grid, int row);
QStringList columnTexts(const QTableWidget* grid, int column);

// Types over the whole text of a field, as a user who selects it first.
void typeInto(QLineEdit* field, const QString& text);

// Selects the combo's item that carries the key; the test fails when none does.
void chooseKey(QComboBox* combo, int key);

// The row of a list (or grid) is drawn highlighted: a point of its first shown cell, clear of its
// text, has the list's highlight colour.
bool rowDrawnHighlighted(QAbstractItemView* list, int row);

// A click on a list's (or grid's) row as the mouse gives it, also on a screen not shown: the row
// made current and selected, then the list's clicked.
void clickRow(QAbstractItemView* list, int row);

// While it lives, message and input boxes are recorded and answered from the script
// (DialogScript), so that no test waits on a modal box. On leaving it ends the script and
// restores the real modal show (a test may have set a modal hook).
class ScriptedDialogs {
public:
    ScriptedDialogs();
    ~ScriptedDialogs();
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;
};

// The texts of the message and input boxes shown so far, in order.
QStringList shownTexts();

// Scripted boxes as ScriptedDialogs, and every modal screen shown is recorded by its objectName
// ("preview" for a print preview), worked by onShow when one is set, and answered Rejected. A
// test that must answer otherwise sets its own modal hook; leaving restores the real show.
class ScriptedScreens : public ScriptedDialogs {
public:
    ScriptedScreens();
    QStringList shown;
    std::function<void(QDialog&)> onShow;
    int previews() const { return int(shown.count(QStringLiteral("preview"))); }
};

// A registered screen shown on a small book (support/ledgerbuilders.h), with scripted boxes and
// screens; `screen` is null for a screen that opens only with its caller's hand-over. For the
// tests that walk every screen: addRegisteredScreenRows() gives their data column "screen".
struct ShownRegisteredScreen {
    explicit ShownRegisteredScreen(const QString& name);
    ~ShownRegisteredScreen();
    ProgramFolder folder;
    ScriptedScreens scripted;
    std::unique_ptr<QDialog> screen;
};
void addRegisteredScreenRows();

// Points the offscreen platform at one display of 1366 x 800 (96 dpi), described in a file of
// the folder given; false when the file cannot be written. Called before the application starts.
bool useDisplay1366x800(const QString& folder);

// The main of a screen test that measures its screens on that display.
template <typename Test>
int execOnDisplay1366x800(int argc, char** argv) {
    QTemporaryDir dir;
    if (!useDisplay1366x800(dir.path())) return 1;
    QApplication app(argc, argv);
    Test test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace bahi::test
