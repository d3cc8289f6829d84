#pragma once
// The company profile: the user picks a company, presses Edit, changes its particulars and
// presses Update, which checks them in a fixed order and writes them back. The screen only
// updates; the company's name is never changed. Its administrator password is never shown.

#include "common/screens/recordscreen.h"
#include "common/screens/screenkit.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace bahi {

enum class ProfileField;

class EditCompanyprofile : public RecordScreen {
    Q_OBJECT
public:
    explicit EditCompanyprofile(QWidget* parent = nullptr);

    void fillcompname();
    void showData(int companyId);
    void show_form(const QVariant& key) override;

    QComboBox* txtCompanyName = nullptr;
    QGroupBox* frameCompany = nullptr;
    QGroupBox* frameDetails = nullptr;
    QPlainTextEdit* txtAddress = nullptr;
    QLineEdit* txtCity = nullptr;
    QLineEdit* txtPhone = nullptr;
    QLineEdit* txtFax = nullptr;
    QLineEdit* txtEmail = nullptr;
    QLineEdit* txtWebSite = nullptr;
    QLineEdit* txtSuperuser = nullptr;
    QLineEdit* txtPassword = nullptr;
    QLineEdit* txtcst = nullptr;
    QLineEdit* txtMobile = nullptr;
    QLineEdit* txtvrntrn = nullptr;
    QLineEdit* txtvalidfrom = nullptr;
    QPushButton* btnadd = nullptr;
    QPushButton* Btnexit = nullptr;

protected:
    QVariant shownKey() const override;
    void addClicked() override;

private:
    void companyChosen();
    void update();
    void clearBoxes();
    FieldWidgets<ProfileField> fieldWidgets() const;
};

}  // namespace bahi
