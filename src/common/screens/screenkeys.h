#pragma once
// The keys that every screen of the program shares, through filters on the application that
// the program's start (and every screen test) installs once with installScreenKeys():
//
// - Enter on a focused button presses it, once (pressFocusedButtonsOnEnter, fieldhelpers.h).
// - Esc closes a screen only where the screen binds it: a FieldChain's first field or
//   setEscCloses, onKey, the screen's own keyPressEvent, or closeOnEsc (platform/screens/
//   screens.h) for a screen that Esc closes from anywhere. Esc that no field takes and that
//   would reach the dialog's default (which closes it) goes to the screen's own key handler
//   alone, so that a date picker, a plain text box or a grid never closes its screen.
// - An access key (Alt and a letter) presses its button from every field of a screen, also
//   from a field whose own key handling would type the letter.

namespace bahi {

void installScreenKeys();

}  // namespace bahi
