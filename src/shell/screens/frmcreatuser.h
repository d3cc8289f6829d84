#pragma once
// The users screen: lists the users with their rights and creates, edits and deletes them.
// ADMIN (user 1) is neither edited nor deleted here. Passwords are never shown: the password
// box starts empty, and left empty on an edit it keeps the stored password.

#include <QDialog>
#include <QVariant>

#include <memory>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace bahi {

class frmcreatuser : public QDialog {
    Q_OBJECT
public:
    explicit frmcreatuser(QWidget* parent = nullptr);

    void fillgrid();
    void showDetails();
    // Loads user id into the entry frame (the name is inherited from the entry screens).
    void EditSale(int id);

    enum class Mode { Idle, Creating, Editing };
    Mode mode() const { return mode_; }

    QTableWidget* Flexuser = nullptr;
    QPushButton* btncreatuser = nullptr;
    QPushButton* btnedituser = nullptr;
    QPushButton* btndeluser = nullptr;
    QPushButton* Btnexit = nullptr;
    QGroupBox* Frame3 = nullptr;
    QLineEdit* mcreateuser = nullptr;
    QLineEdit* mpassword = nullptr;
    QCheckBox* Checedit = nullptr;
    QCheckBox* ChecDelete = nullptr;
    QPushButton* cmdok = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    // The id of the user on the row shown current; 0 when none is.
    int chosenId() const;
    // The users again, the one of the id current (else the one just added, else the row in the
    // same place).
    void refillShowing(const QVariant& id);
    void createClicked();
    void editClicked();
    void deleteClicked();
    void okClicked();
    void cancelClicked();

    Mode mode_ = Mode::Idle;
    int editId_ = 0;
};

// Makes the users screen for the menu. A user other than ADMIN gives ADMIN's password first;
// after a wrong or cancelled password nothing is made (null), so nothing opens.
std::unique_ptr<QDialog> makeUsersScreen(QWidget* parent = nullptr);

}  // namespace bahi
