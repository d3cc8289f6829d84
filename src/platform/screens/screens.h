#pragma once
// Every screen is a QDialog shown modally through showModal(), which a test can
// intercept, and after which listeners run (the main form rewrites its caption there).

#include <QPointer>
#include <QWidget>

#include <functional>

class QDialog;

namespace bahi {

// Keeps the widget that has the focus (else the active window) when a screen or box opens, and
// when it has closed makes that window active again and gives the widget its focus back. A
// window manager would do this; without one nothing else does, and the keyboard would be dead.
class FocusReturn {
public:
    explicit FocusReturn(QWidget* opener = nullptr);
    ~FocusReturn();
    FocusReturn(const FocusReturn&) = delete;
    FocusReturn& operator=(const FocusReturn&) = delete;

private:
    QPointer<QWidget> widget_;
    QPointer<QWidget> window_;
};

// Shows the screen modally; its opener has the focus again when it closes (FocusReturn).
int showModal(QDialog& screen);
// Esc that reaches the screen itself (no field of it took the key) leaves it open: for the
// screens whose Esc closes them only from the fields that bind it, or nowhere. Every screen of
// the program behaves so once the screen keys are installed (common/screens/screenkeys.h).
void keepOpenOnEsc(QDialog& screen);
// A press of Esc alone (on the main keys or the keypad), as the screens' Esc handling takes it.
bool isEscPress(const QEvent* event);
// The form-wide Esc: the screen closes on Esc from every one of its controls, whatever the
// control would do with the key itself (a field chain's step back, a grid, a button, a date box):
// the screen sees the key before its controls. For a screen that Esc closes as a whole
// (a form-level key handler, "Esc anywhere closes it") and for a Cancel button that Esc
// presses. A drop-down list or calendar that is open takes its own Esc first (it is a window of
// its own); a message box too. The screen closes with reject(), or with the action given for a
// screen whose Esc does more than close (opens the screen it returns to).
void closeOnEsc(QDialog& screen);
void closeOnEsc(QDialog& screen, std::function<void()> close);
inline constexpr char kClosesOnEscProperty[] = "bahiClosesOnEsc";
// The screen's own Esc, seen after its controls: Esc closes the screen from every control that
// does not take the key itself (a field's own Esc step, a button's handler). For a screen whose
// handler closes it on Esc while its entry fields keep theirs, so that no entry is lost by a key.
void closeOnEscReachingScreen(QDialog& screen);
inline constexpr char kClosesOnUnclaimedEscProperty[] = "bahiClosesOnUnclaimedEsc";

// Maximises a screen; without a window manager to do it, the screen also takes the whole
// available area of its display, so it never opens as a small window.
void maximizeScreen(QWidget& screen);

// A test's hook: called in place of exec(); its result is the dialog's result.
using ModalHook = std::function<int(QDialog&)>;
void setModalHook(ModalHook hook);  // an empty hook restores exec()

// Called after each modal screen has closed.
void addModalClosedListener(std::function<void()> listener);
void clearModalClosedListeners();

}  // namespace bahi
