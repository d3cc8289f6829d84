#pragma once
// Every screen is a QDialog shown modally through showModal(), which a test can
// intercept, and after which listeners run (the main form rewrites its caption there).

#include <functional>

class QDialog;
class QWidget;

namespace bahi {

int showModal(QDialog& screen);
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
