/*
 * Lists the register's users in a grid and creates, edits and deletes them through one entry
 * frame. The grid keeps each user's id in a hidden first column, and chosenId reads it from the
 * row shown. Create and Edit set mode_ (and editId_ when editing) and enable the frame. OK then
 * sends the frame's fields to createUser or updateUser, depending on mode_, shuts the frame and
 * refills the grid. The register-touching buttons run inside runReportingErrors. makeUsersScreen
 * asks any user other than user 1 for ADMIN's password before the screen is made.
 */
#include "shell/screens/frmcreatuser.h"

#include "common/databasefiles.h"
#include "common/runstate.h"
#include "common/screens/fieldhelpers.h"
#include "common/screens/fillerwidgets.h"
#include "common/screens/listmaster.h"
#include "platform/screens/dialogs.h"
#include "platform/screens/screens.h"
#include "shell/users.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace bahi {

namespace {

const QString kTitle = QStringLiteral("Warning ...");
// fillgrid gives this column a width of 0, and both chosenId and refillShowing find rows by the id
// kept in it.
constexpr int kIdColumn = 0;  // hidden: the user's id

// Shared by the entry frame and the ADMIN password dialog, so both mask a typed password the same
// way.
QLineEdit* passwordBox(QAnyStringView name, QWidget* parent) {
    auto* box = makeWidget<QLineEdit>(parent, name);
    box->setEchoMode(QLineEdit::Password);
    box->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));  // "*"
    return box;
}

// A right's check box. The program sets it undecided (a new user); a click only ever checks
// or unchecks it, so the user never clicks his way into "undecided".
class RightCheckBox : public QCheckBox {
public:
    // Tristate lets the program put the box into Qt::PartiallyChecked, which createClicked does
    // for a new user.
    RightCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent) { setTristate(true); }

protected:
    // Anything that is not Checked goes to Checked: undecided, then click gives Checked, then
    // click gives Unchecked, then click gives Checked.
    void nextCheckState() override { setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked); }
};

// PartiallyChecked, and any other state, becomes RightBox::Undecided, so a new user's box that was
// never clicked reaches createUser as undecided rather than as a refusal.
RightBox rightOf(const QCheckBox* box) {
    switch (box->checkState()) {
    case Qt::Checked: return RightBox::Checked;
    case Qt::Unchecked: return RightBox::Unchecked;
    default: return RightBox::Undecided;
    }
}

}  // namespace

frmcreatuser::frmcreatuser(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmcreatuser"));
    setWindowTitle(QStringLiteral("Create New User"));
    setFont(QFont(QStringLiteral("Verdana"), 8));

    Flexuser = makeWidget<QTableWidget>(this, "Flexuser");
    btncreatuser = makeWidget<QPushButton>(this, "btncreatuser", QStringLiteral("&Create User"));
    btnedituser = makeWidget<QPushButton>(this, "btnedituser", QStringLiteral("&Edit"));
    btndeluser = makeWidget<QPushButton>(this, "btndeluser", QStringLiteral("&Delete"));
    Btnexit = makeWidget<QPushButton>(this, "Btnexit", QStringLiteral("&Exit"));

    Frame3 = makeWidget<QGroupBox>(this, "Frame3");
    mcreateuser = makeWidget<QLineEdit>(Frame3, "mcreateuser");
    // The name and the password are each limited to ten characters at entry.
    mcreateuser->setMaxLength(10);
    mpassword = passwordBox("mpassword", Frame3);
    mpassword->setMaxLength(10);
    Checedit = makeWidget<RightCheckBox>(Frame3, "Checedit", QStringLiteral("Edit"));
    ChecDelete = makeWidget<RightCheckBox>(Frame3, "ChecDelete", QStringLiteral("Delete"));
    cmdok = makeWidget<QPushButton>(Frame3, "cmdok", QStringLiteral("&OK"));
    cmdCancel = makeWidget<QPushButton>(Frame3, "cmdCancel", QStringLiteral("&Cancel"));

    auto* entry = new QGridLayout(Frame3);
    addCaptioned(entry, 0, 0, QStringLiteral("User Name :"), mcreateuser, 2);
    addCaptioned(entry, 1, 0, QStringLiteral("Password :"), mpassword, 2);
    addCaptioned(entry, 2, 0, QStringLiteral("Permission :"), Checedit);
    entry->addWidget(ChecDelete, 2, 2);
    auto* entryButtons = new QHBoxLayout;
    entryButtons->addStretch();
    entryButtons->addWidget(cmdok);
    entryButtons->addWidget(cmdCancel);
    entry->addLayout(entryButtons, 3, 0, 1, 3);

    auto* side = new QVBoxLayout;
    for (QPushButton* b : {btncreatuser, btnedituser, btndeluser, Btnexit}) side->addWidget(b);
    side->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(Flexuser, 1);
    top->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(Frame3);
    resize(520, 420);

    noAutoDefaultUnder(this);
    // Enter on a focused button presses it, as on the record screens.
    for (QPushButton* b : findChildren<QPushButton*>()) pressOnEnter(b);
    // A register that cannot be read or written is reported, and the screen stays as it was.
    const auto reporting = [this](void (frmcreatuser::*handler)()) {
        // The handler is passed as a member pointer and called inside runReportingErrors, with
        // this screen as the parent of any report.
        return [this, handler] { runReportingErrors(this, [this, handler] { (this->*handler)(); }); };
    };
    connect(btncreatuser, &QPushButton::clicked, this, reporting(&frmcreatuser::createClicked));
    connect(btnedituser, &QPushButton::clicked, this, reporting(&frmcreatuser::editClicked));
    connect(btndeluser, &QPushButton::clicked, this, reporting(&frmcreatuser::deleteClicked));
    // Exit and Cancel read and write nothing, so they are connected directly, without the error
    // wrapper.
    connect(Btnexit, &QPushButton::clicked, this, &QDialog::close);
    connect(cmdok, &QPushButton::clicked, this, reporting(&frmcreatuser::okClicked));
    connect(cmdCancel, &QPushButton::clicked, this, &frmcreatuser::cancelClicked);

    // Load: the register and the data file afresh, the entry frame shut, the grid filled.
    OpenCompInfo();
    OpenDataFile();
    // With the frame disabled, its fields and its OK button cannot be used until Create or Edit
    // enables it. mode_ also starts Idle.
    Frame3->setEnabled(false);
    // fillgrid sets the columns and empties the rows, then showDetails reads the register and
    // fills them. The columns must exist before the rows are filled.
    fillgrid();
    showDetails();
    holdCurrentRow(Flexuser);  // Edit and Delete act on the row shown
}

void frmcreatuser::fillgrid() {
    // The id column gets width 0, so it is hidden. The other three hold the name and the two
    // rights as text.
    setGridColumns(Flexuser,
                   {{QString(), 0},
                    {QStringLiteral("User Name"), 2200},
                    {QStringLiteral("Edit"), 1000},
                    {QStringLiteral("Delete"), 1000}});
    Flexuser->setRowCount(0);
}

void frmcreatuser::showDetails() {
    // The register is read afresh on every fill, so the grid shows what another screen may have
    // changed.
    const QList<UserRow> users = listUsers(registerFile());
    // The cells of each row follow fillgrid's column order, with the id first so that kIdColumn
    // finds it.
    fillGrid(Flexuser, users, [](const UserRow& user) {
        return QStringList{QString::number(user.id), user.name, userRightText(user.edit), userRightText(user.remove)};
    });
}

void frmcreatuser::refillShowing(const QVariant& id) {
    // The grid is refilled by showDetails. The row made current is then chosen from the given id.
    // An empty QVariant, as okClicked passes after a create, leaves that choice to refillListGrid.
    refillListGrid(
        Flexuser, kIdColumn, [this] { showDetails(); }, id);
}

void frmcreatuser::EditSale(int id) {
    const std::optional<UserRow> user = findUser(registerFile(), id);
    // An id the register no longer holds returns at once and leaves the fields as they were.
    if (!user) return;
    mcreateuser->setText(user->name);
    mpassword->clear();  // a password is never read back; left empty it stays as it is
    // The rights are stored as text, and any nonzero number checks the box. "1" gives Checked,
    // while "0" or text that is not a number gives Unchecked, because toLongLong then yields 0. An
    // edit therefore never starts undecided.
    Checedit->setCheckState(user->edit.toLongLong() != 0 ? Qt::Checked : Qt::Unchecked);
    ChecDelete->setCheckState(user->remove.toLongLong() != 0 ? Qt::Checked : Qt::Unchecked);
}

int frmcreatuser::chosenId() const {
    const int row = shownRow(Flexuser);
    // No current row gives 0. Unreadable id text also gives 0 from toInt, and callers treat 0 as
    // "no user chosen".
    return row >= 0 ? gridText(Flexuser, row, kIdColumn).toInt() : 0;
}

void frmcreatuser::createClicked() {
    mcreateuser->clear();
    mpassword->clear();
    // Both rights start undecided and stay so until clicked, since RightCheckBox never clicks back
    // into that state.
    Checedit->setCheckState(Qt::PartiallyChecked);
    ChecDelete->setCheckState(Qt::PartiallyChecked);
    Frame3->setEnabled(true);
    mode_ = Mode::Creating;
    mcreateuser->setFocus();
}

void frmcreatuser::editClicked() {
    const int id = chosenId();
    // An empty grid, or no row shown, does nothing.
    if (id == 0) return;
    // User 1 is ADMIN, whose rights are never opened for editing.
    if (id == 1) {
        msgBox(kAdminNoEdit, MsgButtons::Ok, MsgIcon::Critical, kTitle, this);
        return;
    }
    EditSale(id);  // first: a register that cannot be read leaves the mode as it was
    mode_ = Mode::Editing;
    editId_ = id;
    Frame3->setEnabled(true);
}

void frmcreatuser::deleteClicked() {
    const int id = chosenId();
    if (id == 0) return;
    // SelectedId is set before the refusals below, so it records the chosen id even when the
    // delete is refused.
    SelectedId = id;
    if (id == 1) {
        msgBox(kAdminNoDelete, MsgButtons::Ok, MsgIcon::Critical, kTitle, this);
        return;
    }
    if (id == UserId) {  // refused before the question, as ADMIN is
        msgBox(kLoggedInNoDelete, MsgButtons::Ok, MsgIcon::Critical, kTitle, this);
        return;
    }
    // A user already gone from the register skips the question. The question defaults to No, so
    // Enter does not delete.
    if (findUser(registerFile(), id)
        && msgBox(QStringLiteral("Do you want delete?"), MsgButtons::YesNo, MsgIcon::Warning, kTitle, MsgAnswer::No,
                  this)
            == MsgAnswer::Yes) {
        // A failed delete is shown with no field to point at, hence the empty field list.
        acceptOrShow(deleteUser(registerFile(), id), this, {}, kTitle, MsgIcon::Critical);
    }
    // The grid is refilled whether the delete was made, declined or refused. The id's row is gone
    // after a delete, so the refill falls back as refillListGrid decides.
    refillShowing(id);
}

void frmcreatuser::okClicked() {
    // cmdok sits inside Frame3 and is usable only while the frame is enabled. This check covers a
    // call with no Create or Edit behind it.
    if (mode_ == Mode::Idle) return;
    const UserEntry entry{mcreateuser->text(), mpassword->text(), rightOf(Checedit), rightOf(ChecDelete)};
    const UserResult result =
        mode_ == Mode::Creating ? createUser(registerFile(), entry) : updateUser(registerFile(), editId_, entry);
    // On a refused entry, acceptOrShow shows the reason and returns false. The frame then stays
    // open in its mode, and the map lets a result that names a field point at its widget.
    if (!acceptOrShow(result, this,
                      {{UserField::Name, mcreateuser},
                       {UserField::Password, mpassword},
                       {UserField::DeleteBox, ChecDelete},
                       {UserField::EditBox, Checedit}},
                      kTitle))
        return;
    // The typed password is not left in the box once it is saved.
    mpassword->clear();
    Frame3->setEnabled(false);
    // After an edit the grid returns to the edited user's row. After a create, an empty QVariant
    // is passed.
    const QVariant saved = mode_ == Mode::Editing ? QVariant(editId_) : QVariant();
    mode_ = Mode::Idle;
    refillShowing(saved);
}

// mode_ and editId_ are left as they are. OK cannot be pressed while the frame is disabled, and
// Create or Edit sets both afresh.
void frmcreatuser::cancelClicked() { Frame3->setEnabled(false); }

// ---- the way in from the menu ----------------------------------------------------------

namespace {

// Asks for ADMIN's password, masked; true when it is given correctly.
bool adminConfirms(QWidget* parent) {
    QDialog box(parent);
    box.setObjectName(QStringLiteral("AdminPassword"));
    box.setWindowTitle(QStringLiteral("Login"));
    QLineEdit* password = passwordBox(QStringLiteral("txtPassword"), &box);
    auto* buttons = makeWidget<QDialogButtonBox>(&box, "buttons", QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &box, &QDialog::reject);
    auto* layout = new QGridLayout(&box);
    auto* label = makeWidget<QLabel>(&box, "lblPassword", QStringLiteral("ADMIN &Password:"));
    label->setBuddy(password);
    layout->addWidget(label, 0, 0);
    layout->addWidget(password, 0, 1);
    layout->addWidget(buttons, 1, 0, 1, 2);
    // Cancel or closing the box returns false with no message. Only an accepted box has its
    // password checked.
    if (showModal(box) != QDialog::Accepted) return false;
    // The typed text is checked against ADMIN's password in the register. A wrong one is told
    // below and gives false.
    if (adminPasswordOk(registerFile(), password->text())) return true;
    msgBox(QStringLiteral("Invalid Password, try again!"), MsgButtons::Ok, MsgIcon::Critical, kTitle, parent);
    return false;
}

}  // namespace

std::unique_ptr<QDialog> makeUsersScreen(QWidget* parent) {
    // User 1 (ADMIN) skips the question. For anyone else, a refused or cancelled password returns
    // null, so the menu opens nothing.
    if (UserId != 1 && !adminConfirms(parent)) return nullptr;
    return std::make_unique<frmcreatuser>(parent);
}

}  // namespace bahi
