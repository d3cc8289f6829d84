#include "masters/heads/screens/frmaddress.h"

#include "common/databasefiles.h"
#include "common/runstate.h"
#include "masters/heads/prompts.h"
#include "platform/screens/dialogs.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

namespace bahi {

frmAddress::frmAddress(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAddress"));
    setWindowTitle(QStringLiteral("ADDRESS OF PARTY"));
    setFont(QFont(QStringLiteral("Verdana")));
    txtAddress = new QLineEdit(this);
    txtAddress->setObjectName(QStringLiteral("txtAddress"));
    txtAddress->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txtAddress);
    resize(420, 60);

    OpenDataFile();
    OpenCompInfo();
}

bool frmAddress::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtAddress && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            try {
                setPartyAddress(dataFile(), PickedHeadCode, txtAddress->text());
            } catch (const DbError& e) {
                msgBox(e.message(), MsgButtons::Ok, MsgIcon::Critical, {}, this);
                return true;
            }
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmAddress::keyPressEvent(QKeyEvent* event) {
    // Only Enter in the box does anything; Esc does not close the prompt.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace bahi
