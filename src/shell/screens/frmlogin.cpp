/*
 * The run's login: a maximised welcome screen with a user list and a password box. Enter in the
 * list checks the name with userNameKnown, and OK checks name and password with checkLogin and
 * starts the user's session. After that the form is hidden and a welcome line shows: Timer2
 * advances it every 200 ms until Timer1, after welcomeShownMs, stops both timers and accepts.
 * Refused passwords are counted in FailCount, and reaching kLoginAttempts ends the run with code
 * 1. Cancel and Esc say goodbye and end the run with code 0, except while the welcome line shows.
 */
#include "shell/screens/frmlogin.h"

#include "common/runstate.h"
#include "common/screens/fieldchain.h"
#include "common/screens/fieldhelpers.h"
#include "common/screens/fillerwidgets.h"
#include "common/screens/screenkit.h"
#include "platform/programfolder.h"
#include "platform/screens/dialogs.h"
#include "platform/screens/screens.h"
#include "shell/login.h"
#include "shell/screens/welcomescreen.h"
#include "shell/startup.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace bahi {

namespace {
const QString kLoginTitle = QStringLiteral("Login");
}

frmLogin::frmLogin(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("Login"));
    styleWelcomeScreen(*this);  // maximised, white, without a close box
    auto* picture = welcomePicture(*this);

    auto* topBand = makeWidget<QLabel>(this, "lblTopBand");
    auto* bottomBand = makeWidget<QLabel>(this, "lblBottomBand");
    for (QLabel* band : {topBand, bottomBand}) {
        band->setFixedHeight(24);
        band->setAutoFillBackground(true);
        QPalette bp = band->palette();
        bp.setColor(QPalette::Window, QColor(0, 0, 128));
        band->setPalette(bp);
    }

    lblUserName_ = makeWidget<QLabel>(this, "lblUserName", QStringLiteral("&User Name:"));
    lblPassword_ = makeWidget<QLabel>(this, "lblPassword", QStringLiteral("&Password:"));
    txtUserName = makeComboBox(this, "txtUserName");
    txtUserName->setMinimumWidth(220);
    txtPassword = makeWidget<QLineEdit>(this, "txtPassword");
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 9679;"));  // a bullet per character
    lblUserName_->setBuddy(txtUserName);
    lblPassword_->setBuddy(txtPassword);

    cmdOK = makeWidget<QPushButton>(this, "cmdOK", QStringLiteral("OK"));
    cmdCancel = makeWidget<QPushButton>(this, "cmdCancel", QStringLiteral("Cancel"));
    noAutoDefaultUnder(this);

    lblabel3 = makeWidget<QLabel>(this, "lblabel3");
    QFont bold = lblabel3->font();
    bold.setBold(true);
    lblabel3->setFont(bold);
    lblabel3->hide();

    Timer1 = makeWidget<QTimer>(this, "Timer1");
    // Timer1 repeats by default, but its handler stops it on the first timeout, so the screen is
    // accepted once.
    Timer1->setInterval(welcomeShownMs());
    Timer2 = makeWidget<QTimer>(this, "Timer2");
    Timer2->setInterval(200);

    auto* form = new QVBoxLayout;
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(lblUserName_);
    nameRow->addWidget(txtUserName);
    auto* passwordRow = new QHBoxLayout;
    passwordRow->addWidget(lblPassword_);
    passwordRow->addWidget(txtPassword);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    form->addStretch();
    form->addLayout(nameRow);
    form->addLayout(passwordRow);
    form->addLayout(buttons);
    form->addWidget(lblabel3);
    form->addStretch();
    auto* middle = new QHBoxLayout;
    middle->addWidget(picture);
    middle->addSpacing(40);
    middle->addLayout(form);
    middle->addStretch();
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(topBand);
    outer->addLayout(middle, 1);
    outer->addWidget(bottomBand);

    connect(cmdOK, &QPushButton::clicked, this, &frmLogin::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmLogin::cmdCancel_Click);
    closeOnEsc(*this);  // Esc presses Cancel (reject), from every control
    // Enter in the user list goes on to the password once the name is a user's; Enter with a
    // password typed is OK.
    auto* chain = new FieldChain(this, {txtUserName, txtPassword});
    // Enter moves on to the password only when the name is a user's. Otherwise focus stays in the
    // list.
    chain->setEnterCheck(txtUserName, [this] { return userNameKnown(); });
    chain->setEnterAction(txtPassword, [this] {
        // Enter with an empty password does nothing, so an accidental Enter is not counted as a
        // refused attempt.
        if (!txtPassword->text().isEmpty()) cmdOK_Click();
    });
    connect(Timer2, &QTimer::timeout, this, &frmLogin::pro);
    connect(Timer1, &QTimer::timeout, this, [this] {
        // Both timers stop before accept, so pro is not called on a closed screen.
        Timer1->stop();
        Timer2->stop();
        accept();
    });
    dropDownOnLetters(*txtUserName);  // a letter opens the list

    filluser();
    txtUserName->setFocus();
}

void frmLogin::filluser() {
    txtUserName->clear();
    txtUserName->addItems(loginUserNames());
    txtUserName->setCurrentIndex(-1);  // nothing is selected when the screen opens
}

void frmLogin::pro() {
    // WelcomeCount is not reset here, so each call hands welcomeLine the number of calls made
    // before it.
    lblabel3->setText(welcomeLine(welcomeName_, WelcomeCount));
    ++WelcomeCount;
}

bool frmLogin::userNameKnown() {
    std::optional<int> id;
    try {
        // The name is trimmed and put in capitals as in cmdOK_Click: " admin " is looked up as
        // "ADMIN".
        id = findUserId(txtUserName->currentText().trimmed().toUpper());
    } catch (const DbError& e) {
        // A register that cannot be read is told and gives false, so Enter stays in the user list.
        msgBox(e.message(), MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("Warning ..."), this);
        return false;
    }
    if (!id) msgBox(kInvalidUserMessage, MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("Warning ..."), this);
    return id.has_value();
}

void frmLogin::cmdOK_Click() {
    const QString name = txtUserName->currentText().trimmed().toUpper();
    // LoginOk starts true and each failing path below clears it.
    LoginOk = true;
    std::optional<int> id;
    try {
        id = checkLogin(name, txtPassword->text());
        // beginUserSession runs inside the try, so a DbError it throws is handled like one from
        // checkLogin.
        if (id) beginUserSession(*id);
    } catch (const DbError& e) {
        // The register cannot be read: no password is refused or accepted.
        LoginOk = false;
        // This path does not add to FailCount, because no password was judged.
        msgBox(e.message(), MsgButtons::Ok, MsgIcon::Critical, kLoginTitle, this);
        return;
    }
    if (!id) LoginOk = false;
    if (!LoginOk) {
        msgBox(kInvalidPasswordMessage, MsgButtons::Ok, MsgIcon::Critical, kLoginTitle, this);
        txtPassword->setFocus();
        // The refused password is selected, so the next typing replaces it.
        txtPassword->selectAll();
        ++FailCount;
        // FailCount is not reset between attempts. When it reaches kLoginAttempts the run is ended
        // with code 1.
        if (FailCount >= kLoginAttempts) {
            msgBox(kNotValidUserMessage, MsgButtons::Ok, MsgIcon::None, kLoginTitle, this);
            endRun(1);
            // The base reject is called, not this class's override, so no goodbye message follows
            // the refusal.
            QDialog::reject();
        }
        return;
    }
    welcomeName_ = name;
    // Every input is hidden, so OK cannot be pressed again while the welcome line runs.
    for (QWidget* w :
         std::initializer_list<QWidget*>{lblUserName_, lblPassword_, txtPassword, txtUserName, cmdOK, cmdCancel})
        w->hide();
    lblabel3->show();
    Timer1->start();
    Timer2->start();
    // The first welcome line shows at once rather than after Timer2's first 200 ms.
    pro();
    UserCaption = userCaptionFor(name);
}

void frmLogin::cmdCancel_Click() {
    msgBox(kByeMessage, MsgButtons::Ok, MsgIcon::None, kLoginTitle, this);
    endRun(0);
    // The base reject avoids re-entering the override, which would call this method again.
    QDialog::reject();
}

void frmLogin::reject() {
    // Esc presses Cancel; once the welcome line shows, the screen is closing by itself.
    if (Timer1->isActive()) return;
    cmdCancel_Click();
}

}  // namespace bahi
