/*
 * Builds the company setup screen on RecordScreen and moves it between browsing and editing. The
 * constructor fills the company box from the register with nothing selected and Edit off.
 * Activating a company loads its fields through show_form and showData. A press of the add button
 * either starts editing or, when its caption reads Update, collects every box into
 * CompanyProfileFields and writes them with updateCompanyProfile. On success the screen returns to
 * the empty, nothing-selected state. The company key always comes from the data of the selected
 * combo item, through shownKey.
 */
#include "shell/screens/editcompanyprofile.h"

#include "common/databasefiles.h"
#include "common/screens/fieldhelpers.h"
#include "platform/screens/dialogs.h"
#include "shell/companyprofile.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace bahi {

namespace {

QLineEdit* textBox(QAnyStringView name, int maxLength, QWidget* parent) {
    auto* box = makeWidget<QLineEdit>(parent, name);
    // A maxLength of 0 or less leaves the QLineEdit default, so District, Username, Password,
    // VRN/TRN and Valid From have no limit.
    if (maxLength > 0) box->setMaxLength(maxLength);
    return box;
}

}  // namespace

EditCompanyprofile::EditCompanyprofile(QWidget* parent) : RecordScreen(ScreenFamily::CompanyProfile, parent) {
    setObjectName(QStringLiteral("EditCompanyprofile"));
    setWindowTitle(QStringLiteral("Company Setup"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);  // no close, minimize, maximize
    useSetupLook(this);

    txtCompanyName = makeComboBox(this, "txtCompanyName");
    txtCompanyName->setMinimumWidth(320);

    frameCompany = makeWidget<QGroupBox>(this, "frameCompany", QStringLiteral("Company "));
    txtAddress = makeWidget<QPlainTextEdit>(frameCompany, "txtAddress");
    txtAddress->setTabChangesFocus(true);
    txtAddress->setFixedHeight(70);
    txtCity = textBox("txtCity", 0, frameCompany);
    auto* company = new QFormLayout(frameCompany);
    company->addRow(QStringLiteral("Address           :"), txtAddress);
    company->addRow(QStringLiteral("District          :"), txtCity);

    frameDetails = makeWidget<QGroupBox>(this, "frameDetails", QStringLiteral("Details"));
    txtPhone = textBox("txtPhone", 10, frameDetails);
    txtFax = textBox("txtFax", 16, frameDetails);
    txtEmail = textBox("txtEmail", 50, frameDetails);
    txtWebSite = textBox("txtWebSite", 50, frameDetails);
    txtSuperuser = textBox("txtSuperuser", 0, frameDetails);
    txtPassword = textBox("txtPassword", 0, frameDetails);
    txtPassword->setEchoMode(QLineEdit::Password);  // typed, never shown, never loaded
    txtcst = textBox("txtcst", 15, frameDetails);
    txtMobile = textBox("txtMobile", 15, frameDetails);
    txtvrntrn = textBox("txtvrntrn", 0, frameDetails);
    txtvalidfrom = textBox("txtvalidfrom", 0, frameDetails);
    auto* details = new QFormLayout(frameDetails);
    details->addRow(QStringLiteral("Phone         :"), txtPhone);
    details->addRow(QStringLiteral("Fax             :"), txtFax);
    details->addRow(QStringLiteral("Email          :"), txtEmail);
    details->addRow(QStringLiteral("Web Site    :"), txtWebSite);
    details->addRow(QStringLiteral("Username  :"), txtSuperuser);
    details->addRow(QStringLiteral("Password  :"), txtPassword);
    details->addRow(QStringLiteral("ST/CST No   :"), txtcst);
    details->addRow(QStringLiteral("Ward :"), txtMobile);
    details->addRow(QStringLiteral("VRN/TRN :"), txtvrntrn);
    details->addRow(QStringLiteral("Valid From :"), txtvalidfrom);

    btnadd = makeWidget<QPushButton>(this, "btnadd", QStringLiteral("Edit"));
    Btnexit = makeWidget<QPushButton>(this, "Btnexit", QStringLiteral("Exit"));

    auto* top = new QFormLayout;
    top->addRow(QStringLiteral("Company Name      :"), txtCompanyName);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnadd);
    buttons->addWidget(Btnexit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(frameCompany);
    layout->addWidget(frameDetails);
    layout->addLayout(buttons);

    addToolbarButton(ToolRole::Add, btnadd);
    addToolbarButton(ToolRole::Exit, Btnexit);
    setFieldGroup({txtCompanyName}, Switch::On, Switch::On);
    setEntryFields({txtAddress, txtCity, txtPhone, txtFax, txtEmail, txtWebSite, txtSuperuser, txtPassword, txtcst,
                    txtMobile, txtvrntrn, txtvalidfrom});
    setFirstField(txtCompanyName);
    noAutoDefaultUnder(this);

    // Every box and both buttons take the focus colour and return to white; the buttons start light blue.
    useFocusBackColor({txtCompanyName, txtAddress, txtCity, txtPhone, txtFax, txtEmail, txtWebSite, txtSuperuser,
                       txtPassword, txtcst, txtMobile, txtvrntrn, txtvalidfrom, btnadd, Btnexit},
                      kWhite);
    setBackColor(btnadd, QColor(202, 225, 251));
    setBackColor(Btnexit, QColor(202, 225, 251));

    connect(txtCompanyName, &QComboBox::activated, this,
            [this] { runReportingErrors(this, [this] { companyChosen(); }); });
    // Enter in District jumps to ST/CST No, and Enter in Fax jumps to VRN/TRN, skipping the boxes
    // in between. The target box is the connection's context object.
    connect(txtCity, &QLineEdit::returnPressed, txtcst, [this] { txtcst->setFocus(); });
    connect(txtFax, &QLineEdit::returnPressed, txtvrntrn, [this] { txtvrntrn->setFocus(); });

    // Load: the register afresh, the companies listed, Edit off until a company is chosen.
    OpenCompInfo();
    fillcompname();
    // Index -1 leaves the box blank, so no company is shown until the user activates one.
    txtCompanyName->setCurrentIndex(-1);
    button_status(3);
    txtStatus(2);
}

void EditCompanyprofile::fillcompname() {
    txtCompanyName->clear();
    // Each item carries the company id as its data, and that data is the key used for loading and
    // updating.
    for (const CompanyItem& item : companyItems(registerFile())) txtCompanyName->addItem(item.text, item.id);
}

void EditCompanyprofile::showData(int companyId) {
    const std::optional<CompanyProfileFields> f = loadCompanyProfile(registerFile(), companyId);
    // A company without a profile leaves every box as it was.
    if (!f) return;
    txtAddress->setPlainText(f->address);
    txtCity->setText(f->city);
    txtPhone->setText(f->phone);
    txtFax->setText(f->fax);
    txtEmail->setText(f->email);
    txtWebSite->setText(f->webSite);
    txtSuperuser->setText(f->superuser);
    txtPassword->clear();  // the stored password is a hash and is never shown
    txtcst->setText(f->cstno);
    txtMobile->setText(f->mobile);
    txtvrntrn->setText(f->vrntrn);
    txtvalidfrom->setText(f->validFrom);
}

void EditCompanyprofile::show_form(const QVariant& key) {
    // The profile is read here only as an existence check and is read again in showData. A missing
    // company leaves the buttons and status unchanged.
    if (!loadCompanyProfile(registerFile(), key.toInt())) return;
    showData(key.toInt());
    button_status(4);
    txtStatus(2);
}

QVariant EditCompanyprofile::shownKey() const {
    const auto company = chosenKey(txtCompanyName);
    // Nothing chosen gives an empty QVariant, which toInt later turns into 0.
    return company ? QVariant(*company) : QVariant();
}

void EditCompanyprofile::companyChosen() {
    if (const std::optional<qint64> company = chosenKey(txtCompanyName)) show_form(*company);
}

void EditCompanyprofile::addClicked() {
    // One button serves as both Edit and Update, and its caption decides which press this is. Any
    // caption change elsewhere must keep the exact text Update for the write to happen.
    if (btnadd->text() == QStringLiteral("Update")) {
        update();
        return;
    }
    // Edit switches the buttons and status to editing and returns the focus to the company box.
    button_status(1);
    txtStatus(1);
    txtCompanyName->setFocus();
}

void EditCompanyprofile::update() {
    CompanyProfileFields f;
    f.address = txtAddress->toPlainText();
    f.city = txtCity->text();
    f.phone = txtPhone->text();
    f.fax = txtFax->text();
    f.email = txtEmail->text();
    f.webSite = txtWebSite->text();
    f.superuser = txtSuperuser->text();
    // showData clears the password box, so this is empty unless the user typed a new one, and
    // updateCompanyProfile receives that empty text.
    f.password = txtPassword->text();
    f.cstno = txtcst->text();
    f.mobile = txtMobile->text();
    f.vrntrn = txtvrntrn->text();
    f.validFrom = txtvalidfrom->text();
    // The key is read at Update time from whatever item the combo holds now. Activating another
    // item reloads the boxes first through show_form.
    const ProfileResult result = updateCompanyProfile(registerFile(), shownKey().toInt(), f);
    // On a refused result the typed values and the edit state stay as they are. fieldWidgets lets
    // acceptOrShow relate each ProfileField to its box.
    if (!acceptOrShow(result, this, fieldWidgets())) return;
    clearBoxes();
    txtCompanyName->setCurrentIndex(-1);
    button_status(3);
    txtStatus(2);
}

void EditCompanyprofile::clearBoxes() {
    txtAddress->clear();
    // txtAddress is a QPlainTextEdit, so it is cleared apart from this QLineEdit list. The caller
    // resets the company box.
    for (QLineEdit* box : {txtCity, txtPhone, txtFax, txtEmail, txtWebSite, txtSuperuser, txtPassword, txtcst,
                           txtMobile, txtvrntrn, txtvalidfrom})
        box->clear();
}

FieldWidgets<ProfileField> EditCompanyprofile::fieldWidgets() const {
    // Fax and Web Site have no entry in this map.
    return {{ProfileField::CompanyBox, txtCompanyName},
            {ProfileField::Address, txtAddress},
            {ProfileField::City, txtCity},
            {ProfileField::Email, txtEmail},
            {ProfileField::ValidFrom, txtvalidfrom},
            {ProfileField::Superuser, txtSuperuser},
            {ProfileField::Password, txtPassword},
            {ProfileField::Cst, txtcst},
            {ProfileField::Phone, txtPhone},
            {ProfileField::Mobile, txtMobile},
            {ProfileField::Vrntrn, txtvrntrn}};
}

}  // namespace bahi
