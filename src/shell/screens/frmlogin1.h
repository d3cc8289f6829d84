#pragma once
// The re-confirmation of the logged-in user's password, which the bill screens show before
// they open a printed or existing bill. Show it modally (setting nothing before), then read
// PasswordOk: true when the password was confirmed, false when the screen was cancelled.

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace bahi {

class frmLogin1 : public QDialog {
    Q_OBJECT
public:
    explicit frmLogin1(QWidget* parent = nullptr);

    QLineEdit* txtUserName = nullptr;
    QLineEdit* txtPassword = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

public slots:
    void reject() override;  // Cancel, Esc and the close box

private:
    void cmdOK_Click();
};

}  // namespace bahi
