#pragma once
// Screens on a real X display with no window manager (a virtual one, Xvfb, started by the test's
// main): keys typed into the display (xdotool) as a user types them, not sent to a widget.
// Without Xvfb or xdotool a test's cases skip.
//
// A case reads what a step did once it shows, never after a set time: typing returns once the
// program has been handed the keys, and what they do is waited for (waitUntil) under a deadline
// generous enough for a loaded machine. Each of them says whether it came, and a step goes on
// only when it did:
//
//   QVERIFY(typeText(QStringLiteral("05/06/2026")));
//   QVERIFY(waitUntil([&] { return date->date() == QDate(2026, 6, 5); }));
//   typed = stateOf(date);     // the checks after the case compare it

#include "support/fixture.h"
#include "support/screentest.h"

#include <QDialog>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace bahi::test {

// True when the test's main found Xvfb and pointed the window toolkit at it.
bool onBareDisplay();
// Why the Xvfb found gave no display (it did not start in time, or ended); null when none was
// found or it gave one.
const char* bareDisplayProblem();

// Skips the case (QSKIP) where Xvfb or xdotool is not installed, and fails it where Xvfb is but gave
// no display; use in initTestCase.
#define BAHI_REQUIRE_BARE_DISPLAY()                                                 \
    do {                                                                            \
        if (const char* problem = bahi::test::bareDisplayProblem()) QFAIL(problem); \
        if (!bahi::test::onBareDisplay()) QSKIP("Xvfb is not installed");           \
        if (!bahi::test::haveXdotool()) QSKIP("xdotool is not installed");          \
    } while (false)
bool haveXdotool();

// How long a case waits for what a step does to show: far more than it takes on an idle machine,
// as long as any test waits for what the event loop does.
inline constexpr int kShowDeadlineMs = kEventDeadlineMs;
// How long a screen a case works may stay open before the case closes it, so that a case that
// goes wrong ends: far more than a case that goes well takes on a loaded machine.
inline constexpr int kCutOffMs = 90000;

// Types keys into the display (xdotool's names: "Escape", "Tab", "alt+Down"); true once the
// program has been handed them (each handled as it handles a key: a screen it opens has run and
// closed), false (with a warning saying why) when xdotool failed or did not end, or they never
// came, each within kShowDeadlineMs. No xdotool run outlives the call.
[[nodiscard]] bool typeKeys(const QStringList& keys);
// Types a text into the display as characters ("05/06/2026"), the same way.
[[nodiscard]] bool typeText(const QString& text);
// Clicks the left button in the display at a point of the widget (in its own coordinates), as a
// user clicks, the given number of times, the same way.
[[nodiscard]] bool clickOnDisplay(const QWidget* widget, QPoint at, int clicks = 1);
// Turns the wheel over a point of the widget, notches up (> 0) or down, the same way.
[[nodiscard]] bool turnWheelOnDisplay(const QWidget* widget, QPoint at, int notches);

// Waits until the condition holds, at most kShowDeadlineMs; whether it came to hold. What a step
// did that shows only later (a focus settled, a list built, a screen drawn) is read after it.
[[nodiscard]] bool waitUntil(const std::function<bool()>& condition);
// Waits until the widget has the focus, the same way; warns which control has it when it does not
// come.
[[nodiscard]] bool waitForFocus(const QWidget* widget);

// A window as the main form: shown and active when the screens open over it; ready() once it has
// the keyboard.
struct Opener {
    Opener();
    [[nodiscard]] bool ready();
    QWidget window;
};

// What a bare-display case opens its screens on: the small book (support/ledgerbuilders.h) in a
// program folder of its own, the message boxes scripted, and an opener window; ready() once the
// opener has the keyboard.
struct SmallBookOnDisplay {
    SmallBookOnDisplay();
    [[nodiscard]] bool ready();
    ProgramFolder folder;
    ScriptedDialogs dialogs;
    Opener opener;
};

// Shows the screen through the program's one way (modally over its opener), runs the user's
// steps once it is up, has the keyboard and has handled what its showing posted, and gives it
// kCutOffMs to close. A step that fails (QVERIFY) ends the steps and the screen is closed at
// once. False when the screen never came up, a step failed or the screen had to be cut off; the
// case then ends (QVERIFY) without reading what the steps left.
[[nodiscard]] bool showAndWork(QDialog& screen, const std::function<void()>& steps);

// Runs the action each time a screen of the name opens (its window shown).
class ScreenWatch : public QObject {
public:
    ScreenWatch(QString name, std::function<void(QDialog*)> opened);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString name_;
    std::function<void(QDialog*)> opened_;
};

// The main of a bare-display test: starts Xvfb on a free display, points the window toolkit at
// it (offscreen without Xvfb), runs the test object made by `makeAndRun` inside a QApplication,
// and stops Xvfb.
int runOnBareDisplay(int argc, char** argv, const std::function<int(int, char**)>& makeAndRun);

}  // namespace bahi::test

// The main of a bare-display test of the class.
#define BAHI_BARE_DISPLAY_MAIN(TestClass)                                     \
    int main(int argc, char** argv) {                                         \
        return bahi::test::runOnBareDisplay(argc, argv, [](int c, char** v) { \
            TestClass test;                                                   \
            return QTest::qExec(&test, c, v);                                 \
        });                                                                   \
    }
