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
//   the closed list with nothing chosen takes the first item (the toolkit's own).
// - A screen takes the keyboard as it opens, also on a display without a window manager: its
//   window is activated, and its first control has the focus where the screen gives it to none.
// - A focused button of a screen shows the focus colour, RGB(250,240,190); Enter (above) or
//   Space presses it.

namespace bahi {

void installScreenKeys();

}  // namespace bahi
