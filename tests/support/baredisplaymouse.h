#pragma once
// The mouse on a real X display with no window manager, beside the keys of baredisplay.h: a
// click made in the display (xdotool), as a user clicks, not sent to a widget.

#include <QPoint>

class QWidget;

namespace bahi::test {

// Clicks the left button at a point of the widget (in its own coordinates); false when it failed.
bool clickOnDisplay(const QWidget* widget, QPoint at);

}  // namespace bahi::test
