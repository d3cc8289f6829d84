#pragma once
// What must wait until a change of focus is over: a message box opened, or the focus moved,
// inside the change itself would leave the focus where the change was going. The one way a
// screen checks a field it has left, or gives the focus back, once the focus has settled.
//
//   onFocusSettledElsewhere(rcptDate, [this] { checkDateLeft(); });  // the field left for another
//   whenFocusSettles(mrate, [this] { mrate->setFocus(); });          // after the change under way

#include <functional>

class QObject;
class QWidget;

namespace bahi {

// Runs the action once the change of focus under way has ended, unless the context is gone by
// then.
void whenFocusSettles(QObject* context, std::function<void()> action);

// Each time the focus leaves the field for another control of the field's screen, the action runs
// once it has settled there: not when it goes to another window, a calendar or a pop-up list, nor
// when it has come back to the field by then.
void onFocusSettledElsewhere(QWidget* field, std::function<void()> action);

}  // namespace bahi
