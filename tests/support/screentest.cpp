#include "support/screentest.h"

#include "common/screens/fieldhelpers.h"
#include "platform/screens/dialogs.h"
#include "platform/screens/screens.h"

#include <QApplication>
#include <QPrintPreviewDialog>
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

QStringList shownTexts() {
    QStringList texts;
    for (const ShownBox& box : DialogScript::shown()) texts << box.text;
    return texts;
}

ScriptedScreens::ScriptedScreens() {
    setModalHook([this](QDialog& d) {
        shown << (qobject_cast<QPrintPreviewDialog*>(&d) ? QStringLiteral("preview") : d.objectName());
        if (onShow) onShow(d);
        return int(QDialog::Rejected);
    });
}

}  // namespace bahi::test
