/*
 * Implements the account head screen for one group, the one in SelectedId, which is shown in
 * cmbAccGp and not changed there. A FieldChain moves Enter through the head fields and saves the
 * head at the discount. When the group keeps party details, focus then moves on to the party
 * fields, which are saved at the e-mail for the head in owner_. editing_ and opened_ record that a
 * head was opened from a list, so the next save updates it instead of adding one. A second page of
 * the stacked widget searches heads across all groups and can switch the screen to a found head's
 * group.
 */
#include "masters/heads/screens/formaccounts.h"

#include "common/databasefiles.h"
#include "common/runstate.h"
#include "common/screens/fieldchain.h"
#include "common/screens/fieldhelpers.h"
#include "common/screens/fillerwidgets.h"
#include "common/screens/findbox.h"
#include "common/screens/screenkit.h"
#include "masters/heads/groups.h"
#include "platform/screens/dialogs.h"
#include "shell/screens/screenregistry.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace bahi {

namespace {

// The background colour of the Find All button, used both normally and when it has focus.
const QColor kFindAllColor(198, 202, 222);
// The head grid's heights with and without the party frame below it (twips).
constexpr int kShortGrid = 4335;
// The 2400-twip difference is the room the party frame takes when it is shown.
constexpr int kTallGrid = 6735;
// The hidden columns that hold the rows' keys.
constexpr int kHeadCodeColumn = 5;    // FlexAcHd: HeadCode
constexpr int kFoundCodeColumn = 0;   // FlexFindAll: HeadCode
constexpr int kFoundGroupColumn = 5;  // FlexFindAll: GpCode

QLabel* heading(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

// The constructor builds the widgets, then wires keys and signals to them, then loads the data.
// The order matters because buildKeys and load both use the widgets.
FormAccounts::FormAccounts(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormAccounts"));
    setWindowTitle(QStringLiteral("ACCOUNT HEAD INSTALLATION"));
    buildControls();
    buildKeys();
    load();
}

void FormAccounts::buildControls() {
    pages_ = new QStackedWidget(this);
    auto* main = new QWidget(pages_);

    // The group: the screen's own, shown and not changed.
    auto* groupFrame = new QGroupBox(QStringLiteral("Account Group"), main);
    cmbAccGp = makeComboBox(groupFrame, "cmbAccGp");
    // The group combo only displays the screen's group. Find All may switch it to another group,
    // and showDetails and saving both use it.
    showChoiceOnly(cmbAccGp);  // the screen's group, which the user does not change here
    auto* groupLayout = new QHBoxLayout(groupFrame);
    groupLayout->addWidget(new QLabel(QStringLiteral(" Group:"), groupFrame));
    groupLayout->addWidget(cmbAccGp, 1);

    // The head.
    auto* headFrame = new QGroupBox(QStringLiteral("Account Head"), main);
    txtAccHead = makeWidget<QLineEdit>(headFrame, "txtAccHead");
    txtBal = makeWidget<QLineEdit>(headFrame, "txtBal");
    cmbBal = makeComboBox(headFrame, "cmbBal");
    cmbType = makeComboBox(headFrame, "cmbType");
    txtDiscount = makeWidget<QLineEdit>(headFrame, "txtDiscount");
    auto* head = new QGridLayout(headFrame);
    addCaptioned(head, 0, 0, QStringLiteral("Name:"), txtAccHead, 5);
    addCaptioned(head, 1, 0, QStringLiteral("Op. Bal. :"), txtBal);
    head->addWidget(cmbBal, 1, 2);
    addCaptioned(head, 1, 3, QStringLiteral("Type :"), cmbType);
    addCaptioned(head, 1, 5, QStringLiteral("Disc %"), txtDiscount);

    // The heads of the group, narrowed by the find box.
    FrameAcHd = makeWidget<QFrame>(main, "FrameAcHd");
    mFindAcchead = makeWidget<QLineEdit>(FrameAcHd, "mFindAcchead");
    cmdSearch = makeWidget<QPushButton>(FrameAcHd, "cmdSearch", QStringLiteral("Find All"));
    FlexAcHd = makeWidget<QTableWidget>(FrameAcHd, "FlexAcHd");
    auto* list = new QGridLayout(FrameAcHd);
    addCaptioned(list, 0, 0, QStringLiteral("Find :"), mFindAcchead);
    list->addWidget(cmdSearch, 0, 2);
    list->addWidget(FlexAcHd, 1, 0, 1, 3);

    // The party details.
    frmDetail = makeWidget<QGroupBox>(main, "frmDetail");
    txtAdd1 = makeWidget<QLineEdit>(frmDetail, "txtAdd1");
    txtAdd2 = makeWidget<QLineEdit>(frmDetail, "txtAdd2");
    selstation = makeComboBox(frmDetail, "selstation");
    cmdstat = makeWidget<QPushButton>(frmDetail, "cmdstat", QStringLiteral("...."));
    txtPanNo = makeWidget<QLineEdit>(frmDetail, "txtPanNo");
    txtSTNo = makeWidget<QLineEdit>(frmDetail, "txtSTNo");
    txtPhoff = makeWidget<QLineEdit>(frmDetail, "txtPhoff");
    txtPhRes = makeWidget<QLineEdit>(frmDetail, "txtPhRes");
    txtFax = makeWidget<QLineEdit>(frmDetail, "txtFax");
    txtMobile = makeWidget<QLineEdit>(frmDetail, "txtMobile");
    txtEmail = makeWidget<QLineEdit>(frmDetail, "txtEmail");
    btnexit = makeWidget<QPushButton>(frmDetail, "btnexit", QStringLiteral("E&xit"));
    // Both address lines accept up to 200 characters.
    for (QLineEdit* address : {txtAdd1, txtAdd2}) {
        address->setMinimumWidth(340);  // wide enough to show an address
        address->setMaxLength(200);
    }
    txtMobile->setMaxLength(100);
    auto* party = new QGridLayout(frmDetail);
    addCaptioned(party, 0, 0, QStringLiteral("Add :"), txtAdd1, 2);
    party->addWidget(txtAdd2, 1, 1, 1, 2);
    addCaptioned(party, 2, 0, QStringLiteral("City :"), selstation);
    party->addWidget(cmdstat, 2, 2);
    addCaptioned(party, 3, 0, QStringLiteral("VAT No:"), txtPanNo, 2);
    addCaptioned(party, 4, 0, QStringLiteral("Date  :"), txtSTNo, 2);
    addCaptioned(party, 0, 3, QStringLiteral("Phone (O) :"), txtPhoff);
    addCaptioned(party, 1, 3, QStringLiteral("Phone (R) :"), txtPhRes);
    // The captions do not match the widget names. "Mobile" sits on txtFax, which is saved as fax,
    // and "DL No" sits on txtMobile, which is saved as destination (see partyFields).
    addCaptioned(party, 2, 3, QStringLiteral("Mobile   :"), txtFax);
    addCaptioned(party, 3, 3, QStringLiteral("DL No  :"), txtMobile);
    addCaptioned(party, 4, 3, QStringLiteral("Email :"), txtEmail);
    party->addWidget(btnexit, 5, 4, Qt::AlignRight);

    auto* mainLayout = new QVBoxLayout(main);
    mainLayout->addWidget(groupFrame);
    mainLayout->addWidget(heading(QStringLiteral("ACCOUNT HEAD INSTALLATION"), main));
    mainLayout->addWidget(headFrame);
    mainLayout->addWidget(FrameAcHd);
    mainLayout->addWidget(frmDetail);
    mainLayout->addStretch();

    // The search panel across every group, over the whole screen when shown.
    FrmSearch = makeWidget<QFrame>(pages_, "FrmSearch");
    txtFind = makeWidget<QLineEdit>(FrmSearch, "txtFind");
    FlexFindAll = makeWidget<QTableWidget>(FrmSearch, "FlexFindAll");
    cmdExit = makeWidget<QPushButton>(FrmSearch, "cmdExit", QStringLiteral("&Exit"));
    auto* search = new QVBoxLayout(FrmSearch);
    search->addWidget(heading(QStringLiteral("SEARCH ACCOUNT HEAD"), FrmSearch));
    search->addWidget(txtFind);
    search->addWidget(FlexFindAll, 1);
    search->addWidget(cmdExit, 0, Qt::AlignRight);

    pages_->addWidget(main);
    pages_->addWidget(FrmSearch);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pages_);
    resize(pixels(11500) + 40, pixels(9500));
}

void FormAccounts::buildKeys() {
    noAutoDefaultUnder(this);
    // Typed letters become capitals, but in the amounts and the e-mail.
    for (QLineEdit* e : {txtAccHead, txtAdd1, txtAdd2, txtPanNo, txtSTNo, txtPhoff, txtPhRes, txtFax, txtMobile,
                         mFindAcchead, txtFind})
        upperCaseAsTyped(e);
    // Every line edit, from both pages, gets the focus colour and selects all its text on focus.
    for (QLineEdit* e : findChildren<QLineEdit*>()) {
        useFocusBackColor(e);
        selectAllOnFocus(e);
    }
    useFocusBackColor({cmbBal, cmbType, selstation});
    setBackColor(cmdSearch, kFindAllColor);
    useFocusBackColor(cmdSearch, kFindAllColor);
    pressOnEnter(cmdSearch);

    // Enter runs the head's fields and saves the head at the discount; the party fields follow
    // and are saved at the e-mail.
    chain_ = new FieldChain(this,
                            {txtAccHead, txtBal, cmbBal, cmbType, txtDiscount, txtAdd1, txtAdd2, selstation, txtPanNo,
                             txtSTNo, txtPhoff, txtPhRes, txtFax, txtMobile, txtEmail});
    // Enter does not leave an empty name, an opening amount that fails readsAsOpeningAmount, or a
    // balance or type combo with nothing chosen.
    chain_->setEnterCheck(txtAccHead, [this] { return !txtAccHead->text().trimmed().isEmpty(); });
    // Esc in the head name closes the screen, and Down jumps to the find box above the head list.
    chain_->setEscCloses(txtAccHead);
    chain_->setDownTarget(txtAccHead, mFindAcchead);
    chain_->setEnterCheck(txtBal, [this] { return readsAsOpeningAmount(txtBal->text()); });
    chain_->setEnterCheck(cmbBal, [this] { return cmbBal->currentIndex() >= 0; });
    chain_->setEnterCheck(cmbType, [this] { return cmbType->currentIndex() >= 0; });
    // The discount is the last head field. Enter there saves the head instead of moving to the
    // party fields, and saveHead decides where focus goes next.
    chain_->setEnterAction(txtDiscount, [this] { saveHead(); });
    // Esc in the first address line leaves the party fields for the list's find box.
    chain_->setEscTarget(txtAdd1, mFindAcchead);
    chain_->setEnterAction(txtEmail, [this] { savePartyDetails(); });
    chain_->setEscAction(txtEmail, {});

    // The lists and their find boxes.
    auto focusHeadName = [this] { txtAccHead->setFocus(Qt::OtherFocusReason); };
    onKey(mFindAcchead, Qt::Key_Escape, focusHeadName);
    onKey(mFindAcchead, Qt::Key_Down, [this] { FlexAcHd->setFocus(Qt::OtherFocusReason); });
    onKey(FlexAcHd, Qt::Key_Return, [this] { openCurrentRow(); });
    onKey(FlexAcHd, Qt::Key_Escape, focusHeadName);
    onKey(FlexAcHd, Qt::Key_Delete, [this] { deleteCurrentHead(); });
    onKey(txtFind, Qt::Key_Escape, [this] { hideSearchPanel(); });
    onKey(txtFind, Qt::Key_Down, [this] { FlexFindAll->setFocus(Qt::OtherFocusReason); });
    onKey(FlexFindAll, Qt::Key_Return, [this] { chooseFindAllRow(FlexFindAll->currentRow()); });
    // Each FindBox refills its list from the typed text: the group's heads for mFindAcchead and
    // all groups for txtFind.
    new FindBox(mFindAcchead, [this](const QString&) { showDetails(); });
    new FindBox(txtFind, [this](const QString&) { fillFindAll(); });

    // Choosing a row in the head list opens it through openGridRow.
    onListChosen(*FlexAcHd, this, [this](int row) { openGridRow(row); }, ListChoice::Move);
    connect(FlexFindAll, &QTableWidget::cellClicked, this, [this](int row) { chooseFindAllRow(row); });
    connect(cmdSearch, &QPushButton::clicked, this, [this] { showSearchPanel(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { hideSearchPanel(); });
    connect(btnexit, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdstat, &QPushButton::clicked, this, [this] { createStation(); });
}

void FormAccounts::load() {
    // Whether the party frame shows depends on the screen's group. This is set before loading, so
    // the list's height is right on first display.
    setPartyFrame(keepsPartyDetails(SelectedId));
    runReportingErrors(this, [this] {
        OpenDataFile();
        filltype();
        fillStationCombo(*selstation);
        fillCombo(*cmbBal, balanceTypes());
        fillAccGps();
        selectByKey(cmbAccGp, SelectedId);
        showDetails();
    });
    // The default type for a new head is chosen outside the error-reporting block, so it is set
    // even if loading failed.
    selectByKey(cmbType, newHeadVatType(SelectedId));
    clearHeadFields();
    txtAccHead->setFocus(Qt::OtherFocusReason);
}

// Pairs each party line edit with its PartyEntry member. resetform, showform and savePartyDetails
// all walk this one list, so fields are cleared, read and written in step. The city combo is
// handled separately through stationId.
QList<std::pair<QLineEdit*, QString PartyEntry::*>> FormAccounts::partyFields() const {
    return {{txtAdd1, &PartyEntry::address1}, {txtAdd2, &PartyEntry::address2},      {txtPanNo, &PartyEntry::eccCode},
            {txtSTNo, &PartyEntry::cstCode},  {txtPhoff, &PartyEntry::telOff},       {txtPhRes, &PartyEntry::telRes},
            {txtFax, &PartyEntry::fax},       {txtMobile, &PartyEntry::destination}, {txtEmail, &PartyEntry::email}};
}

int FormAccounts::screenGroup() const { return comboKey(cmbAccGp); }

// Example: with the frame shown, the grid is fixed at 4335 twips; without it, the grid takes 6735
// and fills the freed space.
void FormAccounts::setPartyFrame(bool shown) {
    frmDetail->setVisible(shown);
    FlexAcHd->setFixedHeight(pixels(shown ? kShortGrid : kTallGrid));
}

// cmbType is not reset, so the last chosen type carries over to the next head.
void FormAccounts::clearHeadFields() {
    txtAccHead->clear();
    txtBal->setText(QStringLiteral("0"));
    txtDiscount->setText(QStringLiteral("0"));
    cmbBal->setCurrentIndex(-1);
}

void FormAccounts::fillAccGps() {
    cmbAccGp->clear();
    for (const GroupRecord& g : groupsByName(dataFile())) cmbAccGp->addItem(g.name, g.code);
}

void FormAccounts::filltype() { fillCombo(*cmbType, headVatTypes()); }

void FormAccounts::showDetails() {
    // With no group selected, there is nothing to list and the grid keeps its rows.
    if (cmbAccGp->currentIndex() < 0) return;
    QList<HeadGridRow> rows;
    runReportingErrors(this, [&] { rows = headGridRows(dataFile(), screenGroup(), mFindAcchead->text()); });
    // Refilling opens no head; like the first data row of a list grid, row 1 is current after it.
    const QSignalBlocker quiet(FlexAcHd);
    setGridColumns(FlexAcHd,
                   {{QStringLiteral("SrNo."), 1000},
                    {QStringLiteral("Account Head"), 5000},
                    {QStringLiteral("Amount"), 3000},
                    {QStringLiteral("Type"), 1000},
                    {QStringLiteral("Discount"), 1000},
                    {QString(), 0}});
    refillGrid(FlexAcHd, rows, [](const HeadGridRow& r, int serial) {
        // The first column is a running serial number. The Discount column is left empty, and the
        // last, hidden column holds the head code.
        return QStringList{QString::number(serial), r.name,    headAmountText(r.opening),
                           headTypeText(r.vatType), QString(), QString::number(r.code)};
    });
    if (!rows.isEmpty()) FlexAcHd->setCurrentCell(0, 1);
}

void FormAccounts::resetform() {
    for (const auto& [field, member] : partyFields()) field->clear();
}

// Only the party fields are cleared first. editing_, opened_ and owner_ are set only when the head
// is found, so an unknown code leaves them as they were. Code 0 skips the party details and puts
// focus on the name. Any other code reads party details even when no head was found.
void FormAccounts::showform(qint64 code) {
    resetform();
    runReportingErrors(this, [&] {
        if (const auto head = readHead(dataFile(), code)) {
            editing_ = true;
            opened_ = code;
            owner_ = code;
            txtAccHead->setText(head->name);
            txtBal->setText(openingAmountText(head->opening));
            // The balance type is worked out from the stored opening amount and the screen's
            // group, so the group must be selected before this runs.
            selectByKey(cmbBal, openingBalanceType(head->opening, screenGroup()));
            selectByKey(cmbType, shownVatType(head->vatType));
        }
        if (code == 0) {
            txtAccHead->setFocus(Qt::OtherFocusReason);
            return;
        }
        if (const auto party = readPartyDetails(dataFile(), code)) {
            for (const auto& [field, member] : partyFields()) field->setText((*party).*member);
            selectByKey(selstation, party->stationId);
        }
    });
}

void FormAccounts::openGridRow(int row) {
    // The row index is checked against the grid, and the head code comes from the hidden column.
    if (row >= 0 && row < FlexAcHd->rowCount()) showform(gridText(FlexAcHd, row, kHeadCodeColumn).toLongLong());
}

void FormAccounts::openCurrentRow() {
    if (FlexAcHd->currentRow() >= 0)
        openGridRow(FlexAcHd->currentRow());
    else
        resetform();  // no data row: only the party fields are emptied
    txtAccHead->setFocus(Qt::OtherFocusReason);
}

FieldWidgets<HeadField> FormAccounts::fieldWidgets() const {
    // Rejections for balance, balance type and discount are shown at their own widgets. txtAccHead
    // is passed separately from the mapped fields.
    return {{{HeadField::Balance, txtBal}, {HeadField::BalanceType, cmbBal}, {HeadField::Discount, txtDiscount}},
            txtAccHead};
}

void FormAccounts::saveHead() {
    // The entry carries the raw field text, and saveHead checks it. An open head is saved over
    // opened_; otherwise key 0 adds a new head.
    HeadEntry entry;
    entry.group = screenGroup();
    entry.name = txtAccHead->text();
    entry.balance = txtBal->text();
    entry.balanceType = comboKey(cmbBal);
    entry.vatType = comboKey(cmbType);
    entry.discount = txtDiscount->text();
    HeadSaveResult result;
    if (!runReportingErrors(this, [&] { result = bahi::saveHead(dataFile(), entry, editing_ ? opened_ : 0); })) return;
    if (!acceptOrShow(result, this, fieldWidgets())) return;

    // After an update, the opened head owns the party details and the next save adds again. After
    // an add, the new key is both the last inserted head and the owner.
    if (editing_) {
        owner_ = opened_;
        editing_ = false;
    } else {
        lastInserted_ = result.key;
        owner_ = result.key;
    }
    showDetails();
    // Party-keeping groups go on to the address with the head's fields still filled. Other groups
    // clear the head fields and start the next head.
    if (keepsPartyDetails(entry.group)) {
        setPartyFrame(true);
        txtAdd1->setFocus(Qt::OtherFocusReason);
    } else {
        clearHeadFields();
        txtAccHead->setFocus(Qt::OtherFocusReason);
    }
}

void FormAccounts::savePartyDetails() {
    // Without a head that owns them, the party fields are written nowhere.
    if (owner_ == 0) return;
    PartyEntry party;
    // Each party member is read from its line edit, and the city from the station combo's key.
    for (const auto& [field, member] : partyFields()) party.*member = field->text();
    party.stationId = comboKey(selstation);
    SaveResult<> result;
    if (!runReportingErrors(this, [&] { result = bahi::savePartyDetails(dataFile(), owner_, party); })) return;
    if (!acceptOrShow(result, this)) return;

    // owner_ is cleared after the save, so Enter at the e-mail does nothing until another head is
    // saved or opened.
    owner_ = 0;
    editing_ = false;
    resetform();
    clearHeadFields();
    // The frame goes back to what the screen's group needs. Find All may have shown a head from
    // another group.
    setPartyFrame(keepsPartyDetails(SelectedId));
    showDetails();
    txtAccHead->setFocus(Qt::OtherFocusReason);
}

void FormAccounts::deleteCurrentHead() {
    const int row = FlexAcHd->currentRow();
    if (row < 0 || row >= FlexAcHd->rowCount()) return;
    const qint64 code = gridText(FlexAcHd, row, kHeadCodeColumn).toLongLong();
    // A head marked as built in is refused before the question; one still in use after it.
    SaveResult<> result;
    // The first check runs before the question, so a head that cannot be deleted never asks for
    // confirmation. The delete itself can still be refused.
    if (!runReportingErrors(this, [&] { result = headDeleteRefusal(dataFile(), code); }) || !acceptOrShow(result, this))
        return;
    // Cancel is the default answer, so only an explicit Ok deletes.
    if (msgBox(QStringLiteral("Confirm ?"), MsgButtons::OkCancel, MsgIcon::Warning, QStringLiteral("Warning ..."),
               MsgAnswer::Cancel, this)
        != MsgAnswer::Ok)
        return;
    if (!runReportingErrors(this, [&] { result = deleteHead(dataFile(), code); }) || !acceptOrShow(result, this))
        return;

    // The list, head fields and party fields are reset, and no head stays open or owns the party
    // fields.
    showDetails();
    resetform();
    clearHeadFields();
    editing_ = false;
    owner_ = 0;
}

void FormAccounts::fillFindAll() {
    QList<FindAllRow> rows;
    runReportingErrors(this, [&] { rows = findAllRows(dataFile(), txtFind->text()); });
    // Columns 0 and 5 have zero width and hold the head code and group code, which
    // chooseFindAllRow reads through the constants.
    setGridColumns(FlexFindAll,
                   {{QString(), 0},
                    {QStringLiteral("Account Head"), 2500},
                    {QStringLiteral("Station"), 3500},
                    {QStringLiteral("Opening Bal."), 2000},
                    {QStringLiteral("Group Name"), 1500},
                    {QString(), 0}});
    refillGrid(FlexFindAll, rows, [](const FindAllRow& r) {
        return QStringList{QString::number(r.code),   r.name,      r.station,
                           headAmountText(r.opening), r.groupName, QString::number(r.group)};
    });
}

void FormAccounts::chooseFindAllRow(int row) {
    if (row >= 0 && row < FlexFindAll->rowCount()) {
        // The group is switched first, so that showDetails lists that group and showform works out
        // the balance type against it.
        selectByKey(cmbAccGp, gridText(FlexFindAll, row, kFoundGroupColumn).toInt());
        showDetails();
        showform(gridText(FlexFindAll, row, kFoundCodeColumn).toLongLong());
    }
    // The panel closes even when the row is out of range, so Enter on an empty result also goes
    // back.
    hideSearchPanel();
}

void FormAccounts::showSearchPanel() {
    fillFindAll();
    pages_->setCurrentWidget(FrmSearch);
    txtFind->setFocus(Qt::OtherFocusReason);
}

void FormAccounts::hideSearchPanel() {
    // Index 0 is the main page, the first one added to the stack.
    pages_->setCurrentIndex(0);
    txtAccHead->setFocus(Qt::OtherFocusReason);
}

void FormAccounts::createStation() {
    // MasterTable is set before frmMaincategory is opened. The city combo is refilled only when
    // openScreen returns true, so a new station can be picked straight away.
    MasterTable = QStringLiteral("MastStation");
    if (!openScreen(QStringLiteral("frmMaincategory"), this)) return;
    runReportingErrors(this, [this] { fillStationCombo(*selstation); });
}

}  // namespace bahi
