/*
 * Asks the logged-in user to give their password again. The name shown is UserCaption in capitals,
 * read-only, and the password is checked against UserId with reconfirmPassword. PasswordOk holds
 * the outcome: only a confirmed password sets it true and accepts, while Cancel, Esc and the close
 * box all go through reject, which sets it false. A refused password keeps the dialog open for
 * another try.
 */
#include "shell/screens/frmlogin1.h"

#include "common/runstate.h"
#include "common/screens/screenkit.h"
#include "platform/screens/dialogs.h"
#include "platform/screens/screens.h"
#include "shell/login.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace bahi {

frmLogin1::frmLogin1(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmLogin1"));
    setWindowTitle(QStringLiteral("Login"));
    // The close box stays. QDialog routes closing through reject, so it too leaves PasswordOk
    // false.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    txtUserName = makeWidget<QLineEdit>(this, "txtUserName", UserCaption.toUpper());
    txtUserName->setReadOnly(true);
    txtPassword = makeWidget<QLineEdit>(this, "txtPassword");
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));  // a "*" per character
    cmdOK = makeWidget<QPushButton>(this, "cmdOK", QStringLiteral("OK"));
    cmdOK->setDefault(true);  // Enter presses OK
    cmdCancel = makeWidget<QPushButton>(this, "cmdCancel", QStringLiteral("Cancel"));
    // Without auto-default, Cancel does not become the default when focused, so Enter still
    // presses OK.
    cmdCancel->setAutoDefault(false);

    auto* nameLabel = makeWidget<QLabel>(this, "lblUserName", QStringLiteral("&User Name:"));
    nameLabel->setBuddy(txtUserName);
    auto* passwordLabel = makeWidget<QLabel>(this, "lblPassword", QStringLiteral("&Password:"));
    passwordLabel->setBuddy(txtPassword);
    auto* grid = new QGridLayout;
    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(txtUserName, 0, 1);
    grid->addWidget(passwordLabel, 1, 0);
    grid->addWidget(txtPassword, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(grid);
    outer->addLayout(buttons);
    outer->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdOK, &QPushButton::clicked, this, &frmLogin1::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmLogin1::reject);
    closeOnEsc(*this);  // Esc presses Cancel (reject), from every control
    txtPassword->setFocus();
}

void frmLogin1::cmdOK_Click() {
    // A DbError returns before the switch, which leaves PasswordOk untouched and the dialog open.
    Reconfirm answer = Reconfirm::NoUser;
    try {
        answer = reconfirmPassword(UserId, txtPassword->text());
    } catch (const DbError& e) {
        msgBox(e.message(), MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("Login"), this);
        return;
    }
    switch (answer) {
    case Reconfirm::Confirmed:
        PasswordOk = true;
        accept();
        return;
    // NoUser keeps the typed text, while Refused clears it before the message. Both leave the
    // dialog open.
    case Reconfirm::NoUser:
        msgBox(kInvalidPasswordMessage, MsgButtons::Ok, MsgIcon::None, QStringLiteral("Login"), this);
        txtPassword->setFocus();
        return;
    case Reconfirm::Refused:
        txtPassword->clear();
        msgBox(kInvalidPasswordMessage, MsgButtons::Ok, MsgIcon::None, QStringLiteral("Login"), this);
        txtPassword->setFocus();
        return;
    }
}

void frmLogin1::reject() {
    // Set before closing, so a caller reading PasswordOk after any non-OK exit sees false.
    PasswordOk = false;
    QDialog::reject();
}

}  // namespace bahi
