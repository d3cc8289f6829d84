#pragma once
// Helpers of the screen tests: the focused control, a grid's cell, and the scripted message
// boxes and modal screens.

#include <QString>

class QTableWidget;

namespace bahi::test {

// The objectName of the control that has the focus; empty when none has.
QString focusName();

// The text of a grid's cell; empty when the cell holds no item.
QString cell(const QTableWidget* grid, int row, int column);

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

}  // namespace bahi::test
