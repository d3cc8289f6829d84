/*
 * Builds a one-box prompt and opens the company and data files as it is built. On Enter it writes
 * the box's text as the address of the head whose code is in PickedHeadCode.
 */
#include "masters/heads/screens/frmaddress.h"

#include "common/databasefiles.h"
#include "common/runstate.h"
#include "common/screens/screenkit.h"
#include "masters/heads/prompts.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace bahi {

frmAddress::frmAddress(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAddress"));
    setWindowTitle(QStringLiteral("ADDRESS OF PARTY"));
    setFont(QFont(QStringLiteral("Verdana")));
    txtAddress = makeWidget<QLineEdit>(this, "txtAddress");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txtAddress);
    resize(420, 60);

    // The files are opened here, so dataFile() is ready whenever Enter is pressed.
    OpenDataFile();
    OpenCompInfo();

    // Only Enter in the box does anything; Esc does not close the prompt.
    onKey(txtAddress, Qt::Key_Return, [this] {
        // accept() runs only when the write reports no error, so a failed write leaves the prompt
        // open for another try.
        if (runReportingErrors(this, [this] { setPartyAddress(dataFile(), PickedHeadCode, txtAddress->text()); }))
            accept();
    });
    onKey(this, Qt::Key_Escape, [] {});
}

}  // namespace bahi
