#include "support/screentest.h"

#include "common/screens/fieldhelpers.h"
#include "platform/screens/dialogs.h"
#include "platform/screens/screens.h"

#include <QApplication>
#include <QTableWidget>

namespace bahi::test {

QString focusName() {
    QWidget* w = QApplication::focusWidget();
    return w ? w->objectName() : QString();
}

QString cell(const QTableWidget* grid, int row, int column) { return gridText(grid, row, column); }

ScriptedDialogs::ScriptedDialogs() { DialogScript::begin(); }

ScriptedDialogs::~ScriptedDialogs() {
    setModalHook({});
    DialogScript::end();
}

}  // namespace bahi::test
