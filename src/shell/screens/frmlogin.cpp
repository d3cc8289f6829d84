#include "shell/screens/frmlogin.h"

#include "common/runstate.h"
#include "common/screens/fillerwidgets.h"
#include "platform/programfolder.h"
#include "platform/screens/dialogs.h"
#include "platform/screens/screens.h"
#include "shell/login.h"
#include "shell/screens/welcomescreen.h"
#include "shell/startup.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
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

    auto* topBand = new QLabel(this);
    auto* bottomBand = new QLabel(this);
    for (QLabel* band : {topBand, bottomBand}) {
        band->setFixedHeight(24);
        band->setAutoFillBackground(true);
        QPalette bp = band->palette();
        bp.setColor(QPalette::Window, QColor(0, 0, 128));
        band->setPalette(bp);
    }

    lblUserName_ = new QLabel(QStringLiteral("&User Name:"), this);
    lblPassword_ = new QLabel(QStringLiteral("&Password:"), this);
    txtUserName = new QComboBox(this);
    txtUserName->setObjectName(QStringLiteral("txtUserName"));
    txtUserName->setEditable(false);
    txtUserName->setMinimumWidth(220);
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 9679;"));  // a bullet per character
    lblUserName_->setBuddy(txtUserName);
    lblPassword_->setBuddy(txtPassword);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    for (QPushButton* b : {cmdOK, cmdCancel}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    lblabel3 = new QLabel(this);
    lblabel3->setObjectName(QStringLiteral("lblabel3"));
    QFont bold = lblabel3->font();
    bold.setBold(true);
    lblabel3->setFont(bold);
    lblabel3->hide();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(welcomeShownMs());
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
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
    closeOnEsc(*this);  // Esc presses Cancel (reject)
    connect(Timer2, &QTimer::timeout, this, &frmLogin::pro);
    connect(Timer1, &QTimer::timeout, this, [this] {
        Timer1->stop();
        Timer2->stop();
        accept();
    });
    txtUserName->installEventFilter(this);
    txtPassword->installEventFilter(this);

    filluser();
    txtUserName->setFocus();
}

void frmLogin::filluser() {
    txtUserName->clear();
    txtUserName->addItems(loginUserNames());
    txtUserName->setCurrentIndex(-1);  // nothing is selected when the screen opens
}

void frmLogin::pro() {
    lblabel3->setText(welcomeLine(welcomeName_, WelcomeCount));
    ++WelcomeCount;
}

bool frmLogin::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == txtUserName) {
                userNameEnter();
                return true;
            }
            if (watched == txtPassword) {
                if (!txtPassword->text().isEmpty()) cmdOK_Click();
                return true;
            }
        }
    } else if (event->type() == QEvent::KeyRelease && watched == txtUserName) {
        DropDownCombo(*txtUserName, static_cast<QKeyEvent*>(event)->key());
    }
    return QDialog::eventFilter(watched, event);
}

void frmLogin::userNameEnter() {
    std::optional<int> id;
    try {
        id = findUserId(txtUserName->currentText().trimmed().toUpper());
    } catch (const DbError& e) {
        msgBox(e.message(), MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("Warning ..."), this);
        return;
    }
    if (!id) {
        msgBox(kInvalidUserMessage, MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("Warning ..."), this);
        return;
    }
    txtPassword->setFocus();
}

void frmLogin::cmdOK_Click() {
    const QString name = txtUserName->currentText().trimmed().toUpper();
    LoginOk = true;
    std::optional<int> id;
    try {
        id = checkLogin(name, txtPassword->text());
        if (id) beginUserSession(*id);
    } catch (const DbError& e) {
        // The register cannot be read: no password is refused or accepted.
        LoginOk = false;
        msgBox(e.message(), MsgButtons::Ok, MsgIcon::Critical, kLoginTitle, this);
        return;
    }
    if (!id) LoginOk = false;
    if (!LoginOk) {
        msgBox(kInvalidPasswordMessage, MsgButtons::Ok, MsgIcon::Critical, kLoginTitle, this);
        txtPassword->setFocus();
        txtPassword->selectAll();
        ++FailCount;
        if (FailCount >= kLoginAttempts) {
            msgBox(kNotValidUserMessage, MsgButtons::Ok, MsgIcon::None, kLoginTitle, this);
            endRun(1);
            QDialog::reject();
        }
        return;
    }
    welcomeName_ = name;
    for (QWidget* w :
         std::initializer_list<QWidget*>{lblUserName_, lblPassword_, txtPassword, txtUserName, cmdOK, cmdCancel})
        w->hide();
    lblabel3->show();
    Timer1->start();
    Timer2->start();
    pro();
    UserCaption = userCaptionFor(name);
}

void frmLogin::cmdCancel_Click() {
    msgBox(kByeMessage, MsgButtons::Ok, MsgIcon::None, kLoginTitle, this);
    endRun(0);
    QDialog::reject();
}

void frmLogin::reject() {
    // Esc presses Cancel; once the welcome line shows, the screen is closing by itself.
    if (Timer1->isActive()) return;
    cmdCancel_Click();
}

}  // namespace bahi
