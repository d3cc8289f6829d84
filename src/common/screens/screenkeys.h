#pragma once
// The keys that every screen of the program shares, through filters on the application that
// the program's start (and every screen test) installs once with installScreenKeys():
//
// - Enter on a focused button presses it, once (pressFocusedButtonsOnEnter, fieldhelpers.h).
// - Esc closes a screen only where the screen binds it: a FieldChain's first field or
//   setEscCloses, onKey, the screen's own keyPressEvent, or closeOnEsc (platform/screens/
//   screens.h) for a screen that Esc closes from every control, or closeOnEscReachingScreen for
//   one that Esc closes from every control that does not take the key. Esc that no field takes and
//   that would reach the dialog's default (which closes it) goes to the screen's own key handler
//   alone, so that a date picker, a plain text box or a grid never closes its screen.
// - An access key (Alt and a letter or digit) presses its button, or gives the focus to its
//   label's field, from every field of a screen, also from a field whose own key handling would
//   take the key; an Alt and letter that is no access key of the screen does nothing: no field
//   types the letter or searches its list by it.
// - A drop-down list opened with nothing chosen highlights its first item on the first Down (or
//   Up), and Enter takes the highlighted item; with none highlighted Enter does nothing. Down on
//   the closed list with nothing chosen takes the first item (the toolkit's own). A list box with
//   nothing chosen (no current item, or only the one it took as it got the keyboard) takes its
//   first item on the first Down (or Up) as well; an item the screen made current is chosen: it is
//   shown highlighted, and Down moves on from it. A list's choice by click and keyboard goes
//   through onListChosen (common/screens/fillerwidgets.h).
// - A screen takes the keyboard as it opens, also on a display without a window manager: its
//   window is activated, and its first control has the focus where the screen gives it to none.
// - Every control that has the focus shows it: a text box its caret, a grid the focus colour
//   behind its current row (common/screens/gridfit.h: every grid keeps its current row shown and
//   in view), and a control that shows neither (a push button, a drop-down list, a list box, a
//   read-only text) the focus colour, RGB(250,240,190), unless it has a focus colour of its own.
//   Enter (above) or Space presses a focused button.
// - A hidden or disabled control never keeps the keyboard: when the control with the focus is
//   hidden or disabled and no other control of the screen takes it in the same handling (the
//   screen's own choice, or Qt's next control), the screen's first control takes it.

namespace bahi {

void installScreenKeys();

}  // namespace bahi
