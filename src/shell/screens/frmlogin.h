#pragma once
// The login of the run. The company and year dialog shows it once a company and year are
// accepted. A correct name and password set UserId and UserCaption, show the welcome line and
// close the screen half a second later; the third refused password of the run, and Cancel,
// end the run (see shell/startup.h: endRun).

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace bahi {

class frmLogin : public QDialog {
    Q_OBJECT
public:
    explicit frmLogin(QWidget* parent = nullptr);

    // Fills the user list with the users' names in capitals.
    void filluser();
    // Advances the welcome line by one dot.
    void pro();

    QComboBox* txtUserName = nullptr;
    QLineEdit* txtPassword = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QLabel* lblabel3 = nullptr;  // the welcome line
    QTimer* Timer1 = nullptr;    // closes the screen after a successful login
    QTimer* Timer2 = nullptr;    // advances the welcome line

public slots:
    void reject() override;  // Esc: as Cancel

private:
    bool userNameKnown();  // Enter in the user list: the name is a user's (told when not)
    void cmdOK_Click();
    void cmdCancel_Click();

    QLabel* lblUserName_ = nullptr;
    QLabel* lblPassword_ = nullptr;
    QString welcomeName_;
};

}  // namespace bahi
