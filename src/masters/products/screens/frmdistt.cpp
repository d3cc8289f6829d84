/*
 * Runs the district master as a plain QDialog with its own modes. A stacked widget shows either
 * the list (FlexRaw) or the entry frame (RawForm). add and edit switch to the frame and turn the
 * toolbar off with button_status(1). ok, after a successful save, and cancel return to the list
 * and turn it back on with button_status(2). addMode_ and editId_ carry which district ok writes
 * from add or edit to ok.
 */
#include "masters/products/screens/frmdistt.h"

#include "common/databasefiles.h"
#include "common/screens/fieldhelpers.h"
#include "common/screens/fillerwidgets.h"
#include "common/screens/listmaster.h"
#include "masters/products/screens/masterhelpers.h"
#include "masters/products/smallmasters.h"
#include "shell/screens/screenregistry.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

BAHI_REGISTER_SCREEN("frmDistt", bahi::frmDistt)

namespace bahi {

namespace {
const QString kTitle = QStringLiteral("DISTT. INTALLATION");
}  // namespace

// toolbar_ is built for the District family. The roles given to the buttons below let
// toolbar_.apply switch them by mode.
frmDistt::frmDistt(QWidget* parent) : QDialog(parent), toolbar_(ScreenFamily::District) {
    setObjectName(QStringLiteral("frmDistt"));
    useSetupLook(this);

    btnadd = makeWidget<QPushButton>(this, "btnadd", QStringLiteral("&Add"));
    btnedit = makeWidget<QPushButton>(this, "btnedit", QStringLiteral("&Edit"));
    btndel = makeWidget<QPushButton>(this, "btndel", QStringLiteral("&Delete"));
    Btnexit = makeWidget<QPushButton>(this, "Btnexit", QStringLiteral("&Exit"));
    toolbar_.add(ToolRole::Add, btnadd);
    toolbar_.add(ToolRole::Edit, btnedit);
    toolbar_.add(ToolRole::Delete, btndel);
    toolbar_.add(ToolRole::Exit, Btnexit);

    FlexRaw = makeWidget<QTableWidget>(this, "FlexRaw");

    // The entry frame lies exactly over the list.
    RawForm = makeWidget<QFrame>(this, "RawForm");
    RawForm->setFrameShape(QFrame::StyledPanel);
    mDisitName = makeWidget<QLineEdit>(RawForm, "mDisitName");
    btnok = makeWidget<QPushButton>(RawForm, "btnok", QStringLiteral("&Ok"));
    btncancel = makeWidget<QPushButton>(RawForm, "btncancel", QStringLiteral("&Cancel"));
    auto* entry = new QGridLayout(RawForm);
    entry->addWidget(headingLabel(kTitle, RawForm), 0, 0, 1, 3, Qt::AlignHCenter);
    entry->addWidget(new QLabel(QStringLiteral("DISTT :"), RawForm), 1, 0);
    entry->addWidget(mDisitName, 1, 1, 1, 2);
    entry->addWidget(btnok, 2, 1);
    entry->addWidget(btncancel, 2, 2);
    entry->setRowStretch(3, 1);

    // The list is page 0 and the frame page 1, so only one of them shows at a time.
    pages_ = new QStackedWidget(this);
    pages_->addWidget(FlexRaw);
    pages_->addWidget(RawForm);

    auto* tools = new QHBoxLayout;
    for (QPushButton* b : {btnadd, btnedit, btndel, Btnexit}) tools->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(headingLabel(kTitle, this), 0, Qt::AlignHCenter);
    layout->addWidget(pages_, 1);
    layout->addLayout(tools);
    resize(pixels(6600) + 40, pixels(5600));

    noAutoDefaultUnder(this);
    // Enter on OK or Cancel presses it.
    for (QPushButton* b : {btnok, btncancel}) pressOnEnter(b);
    upperCaseAsTyped(mDisitName);
    for (QPushButton* b : {btnadd, btnedit, btndel, Btnexit}) setBackColor(b, kWhite);
    useFocusBackColor({btnadd, btnedit, btndel, Btnexit}, kWhite);

    connect(btnadd, &QPushButton::clicked, this, [this] { add(); });
    connect(btnedit, &QPushButton::clicked, this, [this] { edit(); });
    connect(btndel, &QPushButton::clicked, this, [this] { remove(); });
    connect(Btnexit, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnok, &QPushButton::clicked, this, [this] { ok(); });
    connect(btncancel, &QPushButton::clicked, this, [this] { cancel(); });
    // A double-click on a row acts as Edit.
    connect(FlexRaw, &QTableWidget::cellDoubleClicked, this, [this] { edit(); });
    // Return in the name only moves the focus to OK, so saving always takes a press of OK.
    onKey(mDisitName, Qt::Key_Return, [this] { btnok->setFocus(Qt::OtherFocusReason); });
    // Esc is bound to an empty action, which stands in place of QDialog's reject on Escape.
    onKey(this, Qt::Key_Escape, [] {});  // Exit closes the screen

    runReportingErrors(this, [this] {
        OpenDataFile();
        fillgrid();
        showDetails();
    });
    holdCurrentRow(FlexRaw);  // Edit and Delete act on the row shown
}

void frmDistt::fillgrid() {
    const QSignalBlocker block(FlexRaw);
    // Three columns: a zero-width first, the name, and a zero-width third. The key is read from
    // kNamedRowKeyColumn of what namedRowCells writes.
    setGridColumns(FlexRaw, {{QString(), 0}, {QStringLiteral("Distt. Name"), 6000}, {QString(), 0}});
}

void frmDistt::showDetails() { refillGrid(FlexRaw, allDistricts(dataFile()), namedRowCells); }

// The frame opens before the load, so it shows even when no district matches. The key text goes
// through toLongLong: for example, "17" gives 17, and text that is not a number gives 0.
void frmDistt::Editshow(const QVariant& id) {
    pages_->setCurrentWidget(RawForm);
    const auto district = loadDistrict(dataFile(), qint32(id.toString().toLongLong()));
    if (district) mDisitName->setText(district->name);
}

void frmDistt::button_status(int mode) { toolbar_.apply(mode); }

// A row whose key cell is empty counts as no row, just like row -1.
QVariant frmDistt::keyOfShownRow() const {
    const int row = shownRow(FlexRaw);
    if (row < 0) return {};
    const QString key = gridText(FlexRaw, row, kNamedRowKeyColumn);
    return key.isEmpty() ? QVariant() : QVariant(key);
}

// addMode_ true makes ok pass id 0, which adds a district.
void frmDistt::add() {
    pages_->setCurrentWidget(RawForm);
    mDisitName->setFocus(Qt::OtherFocusReason);
    mDisitName->clear();
    addMode_ = true;
    button_status(1);
}

void frmDistt::edit() {
    const QVariant key = keyOfShownRow();
    // With no shown row, Edit does nothing and the list stays.
    if (!key.isValid()) return;
    addMode_ = false;
    // editId_ keeps the key until ok, which saves under it.
    editId_ = key;
    runReportingErrors(this, [this] { Editshow(editId_); });
    button_status(1);
    mDisitName->setFocus(Qt::OtherFocusReason);
}

void frmDistt::remove() {
    runReportingErrors(this, [this] {
        // An empty district table ends Delete at once, with no message.
        if (allDistricts(dataFile()).isEmpty()) return;
        const QVariant key = keyOfShownRow();
        if (!key.isValid()) return;
        editId_ = key;
        const qint32 id = qint32(key.toString().toLongLong());
        // The in-use check comes before the load and the question, so a district that a station
        // names is refused outright.
        if (districtInUse(dataFile(), id)) {
            msgBox(QString::fromLatin1(kDistrictInUse), MsgButtons::Ok, MsgIcon::Critical,
                   QStringLiteral("Warning ..."), this);
            return;
        }
        // The question is asked only while the district still loads. A failed delete is shown by
        // acceptOrShow.
        if (loadDistrict(dataFile(), id) && askConfirm({}, MsgIcon::None, false, this))
            acceptOrShow(deleteDistrict(dataFile(), id), this);
        // The list is refilled whatever the answer, with the district's key passed along.
        refillListGrid(
            FlexRaw, kNamedRowKeyColumn, [this] { showDetails(); }, key);
    });
}

void frmDistt::ok() {
    runReportingErrors(this, [this] {
        // Adding saves under id 0. Editing converts editId_ the same way Editshow does.
        const qint32 id = addMode_ ? 0 : qint32(editId_.toString().toLongLong());
        // A failed save leaves the frame open with the toolbar off, and acceptOrShow points at
        // mDisitName.
        if (!acceptOrShow(saveDistrict(dataFile(), mDisitName->text(), id), this, mDisitName)) return;
        pages_->setCurrentWidget(FlexRaw);
        // After an add no key is passed; after an edit the edited district's key is passed.
        refillListGrid(
            FlexRaw, kNamedRowKeyColumn, [this] { showDetails(); }, addMode_ ? QVariant() : editId_);
        button_status(2);
        btnedit->setFocus(Qt::OtherFocusReason);
    });
}

// Nothing is saved and the field keeps its text; add clears it next time and edit reloads it.
void frmDistt::cancel() {
    pages_->setCurrentWidget(FlexRaw);
    button_status(2);
    btnedit->setFocus(Qt::OtherFocusReason);
}

}  // namespace bahi
