#include "masters/heads/screens/formaccounts.h"

#include "common/databasefiles.h"
#include "common/runstate.h"
#include "common/screens/fieldchain.h"
#include "common/screens/fieldhelpers.h"
#include "common/screens/fillerwidgets.h"
#include "common/screens/findbox.h"
#include "masters/heads/groups.h"
#include "masters/heads/heads.h"
#include "platform/numbers.h"
#include "platform/screens/dialogs.h"
#include "shell/screens/screenregistry.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace bahi {

namespace {

const QString kWarning = QStringLiteral("Warning ...");
const QColor kFindAllColor(198, 202, 222);
// The head grid's heights with and without the party frame below it (twips).
constexpr int kShortGrid = 4335;
constexpr int kTallGrid = 6735;

bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

int selectedKey(const QComboBox* combo) { return combo->currentIndex() < 0 ? 0 : combo->currentData().toInt(); }

QLabel* caption(const QString& text, QWidget* parent) { return new QLabel(text, parent); }

}  // namespace

FormAccounts::FormAccounts(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormAccounts"));
    setWindowTitle(QStringLiteral("ACCOUNT HEAD INSTALLATION"));

    auto lineEdit = [](QWidget* owner, const QString& name) {
        auto* e = new QLineEdit(owner);
        e->setObjectName(name);
        return e;
    };
    auto combo = [](QWidget* owner, const QString& name) {
        auto* c = new QComboBox(owner);
        c->setObjectName(name);
        return c;
    };
    auto button = [](QWidget* owner, const QString& name, const QString& text) {
        auto* b = new QPushButton(text, owner);
        b->setObjectName(name);
        return b;
    };
    auto grid = [](QWidget* owner, const QString& name) {
        auto* g = new QTableWidget(owner);
        g->setObjectName(name);
        return g;
    };

    pages_ = new QStackedWidget(this);
    auto* main = new QWidget(pages_);

    // The group.
    auto* groupFrame = new QGroupBox(QStringLiteral("Account Group"), main);
    cmbAccGp = combo(groupFrame, QStringLiteral("cmbAccGp"));
    cmbAccGp->installEventFilter(this);  // read only
    auto* groupLayout = new QHBoxLayout(groupFrame);
    groupLayout->addWidget(caption(QStringLiteral(" Group:"), groupFrame));
    groupLayout->addWidget(cmbAccGp, 1);

    auto* title = caption(QStringLiteral("ACCOUNT HEAD INSTALLATION"), main);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    title->setAlignment(Qt::AlignCenter);

    // The head.
    auto* headFrame = new QGroupBox(QStringLiteral("Account Head"), main);
    txtAccHead = lineEdit(headFrame, QStringLiteral("txtAccHead"));
    txtBal = lineEdit(headFrame, QStringLiteral("txtBal"));
    cmbBal = combo(headFrame, QStringLiteral("cmbBal"));
    cmbType = combo(headFrame, QStringLiteral("cmbType"));
    txtDiscount = lineEdit(headFrame, QStringLiteral("txtDiscount"));
    auto* headLayout = new QGridLayout(headFrame);
    headLayout->addWidget(caption(QStringLiteral("Name:"), headFrame), 0, 0);
    headLayout->addWidget(txtAccHead, 0, 1, 1, 5);
    headLayout->addWidget(caption(QStringLiteral("Op. Bal. :"), headFrame), 1, 0);
    headLayout->addWidget(txtBal, 1, 1);
    headLayout->addWidget(cmbBal, 1, 2);
    headLayout->addWidget(caption(QStringLiteral("Type :"), headFrame), 1, 3);
    headLayout->addWidget(cmbType, 1, 4);
    headLayout->addWidget(caption(QStringLiteral("Disc %"), headFrame), 1, 5);
    headLayout->addWidget(txtDiscount, 1, 6);

    // The head list.
    FrameAcHd = new QFrame(main);
    FrameAcHd->setObjectName(QStringLiteral("FrameAcHd"));
    mFindAcchead = lineEdit(FrameAcHd, QStringLiteral("mFindAcchead"));
    cmdSearch = button(FrameAcHd, QStringLiteral("cmdSearch"), QStringLiteral("Find All"));
    FlexAcHd = grid(FrameAcHd, QStringLiteral("FlexAcHd"));
    auto* listLayout = new QGridLayout(FrameAcHd);
    listLayout->addWidget(caption(QStringLiteral("Find :"), FrameAcHd), 0, 0);
    listLayout->addWidget(mFindAcchead, 0, 1);
    listLayout->addWidget(cmdSearch, 0, 2);
    listLayout->addWidget(FlexAcHd, 1, 0, 1, 3);

    // The party details.
    frmDetail = new QGroupBox(main);
    frmDetail->setObjectName(QStringLiteral("frmDetail"));
    txtAdd1 = lineEdit(frmDetail, QStringLiteral("txtAdd1"));
    txtAdd2 = lineEdit(frmDetail, QStringLiteral("txtAdd2"));
    selstation = combo(frmDetail, QStringLiteral("selstation"));
    cmdstat = button(frmDetail, QStringLiteral("cmdstat"), QStringLiteral("...."));
    txtPanNo = lineEdit(frmDetail, QStringLiteral("txtPanNo"));
    txtSTNo = lineEdit(frmDetail, QStringLiteral("txtSTNo"));
    txtPhoff = lineEdit(frmDetail, QStringLiteral("txtPhoff"));
    txtPhRes = lineEdit(frmDetail, QStringLiteral("txtPhRes"));
    txtFax = lineEdit(frmDetail, QStringLiteral("txtFax"));
    txtMobile = lineEdit(frmDetail, QStringLiteral("txtMobile"));
    txtEmail = lineEdit(frmDetail, QStringLiteral("txtEmail"));
    btnexit = button(frmDetail, QStringLiteral("btnexit"), QStringLiteral("E&xit"));
    // Wide enough to show an address.
    txtAdd1->setMinimumWidth(340);
    txtAdd2->setMinimumWidth(340);
    txtAdd1->setMaxLength(200);
    txtAdd2->setMaxLength(200);
    txtMobile->setMaxLength(100);
    auto* partyLayout = new QGridLayout(frmDetail);
    partyLayout->addWidget(caption(QStringLiteral("Add :"), frmDetail), 0, 0);
    partyLayout->addWidget(txtAdd1, 0, 1, 1, 2);
    partyLayout->addWidget(txtAdd2, 1, 1, 1, 2);
    partyLayout->addWidget(caption(QStringLiteral("City :"), frmDetail), 2, 0);
    partyLayout->addWidget(selstation, 2, 1);
    partyLayout->addWidget(cmdstat, 2, 2);
    partyLayout->addWidget(caption(QStringLiteral("VAT No:"), frmDetail), 3, 0);
    partyLayout->addWidget(txtPanNo, 3, 1, 1, 2);
    partyLayout->addWidget(caption(QStringLiteral("Date  :"), frmDetail), 4, 0);
    partyLayout->addWidget(txtSTNo, 4, 1, 1, 2);
    partyLayout->addWidget(caption(QStringLiteral("Phone (O) :"), frmDetail), 0, 3);
    partyLayout->addWidget(txtPhoff, 0, 4);
    partyLayout->addWidget(caption(QStringLiteral("Phone (R) :"), frmDetail), 1, 3);
    partyLayout->addWidget(txtPhRes, 1, 4);
    partyLayout->addWidget(caption(QStringLiteral("Mobile   :"), frmDetail), 2, 3);
    partyLayout->addWidget(txtFax, 2, 4);
    partyLayout->addWidget(caption(QStringLiteral("DL No  :"), frmDetail), 3, 3);
    partyLayout->addWidget(txtMobile, 3, 4);
    partyLayout->addWidget(caption(QStringLiteral("Email :"), frmDetail), 4, 3);
    partyLayout->addWidget(txtEmail, 4, 4);
    partyLayout->addWidget(btnexit, 5, 4, Qt::AlignRight);

    auto* mainLayout = new QVBoxLayout(main);
    mainLayout->addWidget(groupFrame);
    mainLayout->addWidget(title);
    mainLayout->addWidget(headFrame);
    mainLayout->addWidget(FrameAcHd);
    mainLayout->addWidget(frmDetail);
    mainLayout->addStretch();

    // The search panel, over the whole screen when shown.
    FrmSearch = new QFrame(pages_);
    FrmSearch->setObjectName(QStringLiteral("FrmSearch"));
    auto* searchTitle = caption(QStringLiteral("SEARCH ACCOUNT HEAD"), FrmSearch);
    searchTitle->setFont(bold);
    searchTitle->setAlignment(Qt::AlignCenter);
    txtFind = lineEdit(FrmSearch, QStringLiteral("txtFind"));
    FlexFindAll = grid(FrmSearch, QStringLiteral("FlexFindAll"));
    cmdExit = button(FrmSearch, QStringLiteral("cmdExit"), QStringLiteral("&Exit"));
    auto* searchLayout = new QVBoxLayout(FrmSearch);
    searchLayout->addWidget(searchTitle);
    searchLayout->addWidget(txtFind);
    searchLayout->addWidget(FlexFindAll, 1);
    searchLayout->addWidget(cmdExit, 0, Qt::AlignRight);

    pages_->addWidget(main);
    pages_->addWidget(FrmSearch);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pages_);
    resize(11500 / 15 + 40, 9500 / 15);

    // Field behaviour.
    noAutoDefaultUnder(this);
    for (QLineEdit* e : {txtAccHead, txtAdd1, txtAdd2, txtPanNo, txtSTNo, txtPhoff, txtPhRes, txtFax, txtMobile,
                         mFindAcchead, txtFind})
        upperCaseAsTyped(e);
    for (QLineEdit* e : {txtAccHead, txtBal, txtDiscount, txtAdd1, txtAdd2, txtPanNo, txtSTNo, txtPhoff, txtPhRes,
                         txtFax, txtMobile, txtEmail, mFindAcchead, txtFind}) {
        useFocusBackColor(e);
        selectAllOnFocus(e);
    }
    useFocusBackColor({cmbBal, cmbType, selstation});
    setBackColor(cmdSearch, kFindAllColor);
    useFocusBackColor(cmdSearch, kFindAllColor);

    chain_ = new FieldChain(this,
                            {txtAccHead, txtBal, cmbBal, cmbType, txtDiscount, txtAdd1, txtAdd2, selstation, txtPanNo,
                             txtSTNo, txtPhoff, txtPhRes, txtFax, txtMobile, txtEmail});
    chain_->setEnterCheck(txtAccHead, [this] { return !txtAccHead->text().trimmed().isEmpty(); });
    chain_->setEscCloses(txtAccHead);
    chain_->setDownTarget(txtAccHead, mFindAcchead);
    chain_->setEnterCheck(txtBal, [this] { return readsAsOpeningAmount(txtBal->text()); });
    chain_->setEnterCheck(cmbBal, [this] { return cmbBal->currentIndex() >= 0; });
    chain_->setEnterCheck(cmbType, [this] { return cmbType->currentIndex() >= 0; });
    chain_->setEnterAction(txtDiscount, [this] { saveHead(); });
    chain_->setEscTarget(txtAdd1, mFindAcchead);
    chain_->setEnterAction(txtEmail, [this] { savePartyDetails(); });
    chain_->setEscAction(txtEmail, {});

    for (QWidget* w : std::initializer_list<QWidget*>{mFindAcchead, FlexAcHd, cmdSearch, txtFind, FlexFindAll})
        w->installEventFilter(this);
    new FindBox(mFindAcchead, [this](const QString&) { showDetails(); });
    new FindBox(txtFind, [this](const QString&) { fillFindAll(); });

    connect(FlexAcHd, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (!filling_ && row >= 0) openGridRow(row);
    });
    connect(FlexAcHd, &QTableWidget::cellClicked, this, [this](int row) { openGridRow(row); });
    connect(FlexFindAll, &QTableWidget::cellClicked, this, [this](int row) { chooseFindAllRow(row); });
    connect(cmdSearch, &QPushButton::clicked, this, [this] { showSearchPanel(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { hideSearchPanel(); });
    connect(btnexit, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdstat, &QPushButton::clicked, this, [this] { createStation(); });

    // Load.
    if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    setPartyFrame(keepsPartyDetails(SelectedId));
    runReportingErrors(this, [this] {
        OpenDataFile();
        filltype();
        fillStationCombo(*selstation);
        cmbBal->addItem(QStringLiteral("Dr."), kBalanceDr);
        cmbBal->addItem(QStringLiteral("Cr."), kBalanceCr);
        cmbBal->setCurrentIndex(0);
        pages_->setCurrentIndex(0);
        fillAccGps();
        cmbAccGp->setCurrentIndex(-1);
        for (int i = 0; i < cmbAccGp->count(); ++i)
            if (cmbAccGp->itemData(i).toInt() == SelectedId) {
                cmbAccGp->setCurrentIndex(i);
                break;
            }
        showDetails();
    });
    editing_ = false;
    owner_ = 0;
    cmbType->setCurrentIndex(keepsPartyDetails(SelectedId) ? 0 : 2);
    clearHeadFields();
    txtAccHead->setFocus(Qt::OtherFocusReason);
}

template <typename Field>
void FormAccounts::showRefusal(const SaveResult<Field>& result) {
    msgBox(result.message, MsgButtons::Ok, result.critical ? MsgIcon::Critical : MsgIcon::None, result.title, this);
}

int FormAccounts::screenGroup() const { return selectedKey(cmbAccGp); }

void FormAccounts::setPartyFrame(bool shown) {
    frmDetail->setVisible(shown);
    FlexAcHd->setFixedHeight((shown ? kShortGrid : kTallGrid) / 15);
}

void FormAccounts::clearHeadFields() {
    txtAccHead->clear();
    txtBal->setText(QStringLiteral("0"));
    txtDiscount->setText(QStringLiteral("0"));
    cmbBal->setCurrentIndex(-1);
}

void FormAccounts::fillAccGps() {
    cmbAccGp->clear();
    for (const GroupRecord& g : groupsByName()) cmbAccGp->addItem(g.name, g.code);
    if (cmbAccGp->count() > 0) cmbAccGp->setCurrentIndex(0);
}

void FormAccounts::filltype() {
    cmbType->clear();
    cmbType->addItem(QStringLiteral("V.A.T"), 1);
    cmbType->addItem(QStringLiteral("T.O.T"), 2);
    cmbType->addItem(QStringLiteral("NONE"), 3);
}

void FormAccounts::showDetails() {
    const int group = screenGroup();
    if (cmbAccGp->currentIndex() < 0) return;
    QList<HeadGridRow> rows;
    runReportingErrors(this, [&] { rows = headGridRows(group, mFindAcchead->text()); });
    filling_ = true;
    FlexAcHd->setRowCount(0);
    setGridColumns(FlexAcHd,
                   {{QStringLiteral("SrNo."), 1000},
                    {QStringLiteral("Account Head"), 5000},
                    {QStringLiteral("Amount"), 3000},
                    {QStringLiteral("Type"), 1000},
                    {QStringLiteral("Discount"), 1000},
                    {QString(), 0}});
    FlexAcHd->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        const HeadGridRow& r = rows.at(i);
        setGridText(FlexAcHd, i, 0, QString::number(i + 1));
        setGridText(FlexAcHd, i, 1, r.name);
        setGridText(FlexAcHd, i, 2, headAmountText(r.opening));
        setGridText(FlexAcHd, i, 3, headTypeText(r.vatType));
        setGridText(FlexAcHd, i, 4, QString());
        setGridText(FlexAcHd, i, 5, QString::number(r.code));
    }
    // Like the first data row of a list grid, row 1 is the current row after a refill.
    if (!rows.isEmpty()) FlexAcHd->setCurrentCell(0, 1);
    filling_ = false;
}

void FormAccounts::resetform() {
    for (QLineEdit* e : {txtAdd1, txtAdd2, txtPanNo, txtSTNo, txtPhoff, txtPhRes, txtFax, txtMobile, txtEmail})
        e->clear();
}

void FormAccounts::showform(int code) {
    resetform();
    runReportingErrors(this, [&] {
        if (const auto head = readHead(code)) {
            editing_ = true;
            opened_ = code;
            owner_ = code;
            txtAccHead->setText(head->name);
            txtBal->setText(openingAmountText(head->opening));
            cmbBal->setCurrentIndex(openingBalanceType(head->opening, screenGroup()) == kBalanceCr ? 1 : 0);
            cmbType->setCurrentIndex(FindItemIndex(*cmbType, head->vatType.isNull() ? 0 : head->vatType.toInt()));
        }
        if (code == 0) {
            txtAccHead->setFocus(Qt::OtherFocusReason);
            return;
        }
        if (const auto party = readPartyDetails(code)) {
            txtAdd1->setText(party->address1);
            txtAdd2->setText(party->address2);
            txtPanNo->setText(party->eccCode);
            txtSTNo->setText(party->cstCode);
            txtPhoff->setText(party->telOff);
            txtPhRes->setText(party->telRes);
            txtFax->setText(party->fax);
            txtMobile->setText(party->destination);
            txtEmail->setText(party->email);
            selstation->setCurrentIndex(-1);
            for (int i = 0; i < selstation->count(); ++i)
                if (selstation->itemData(i).toInt() == party->stationId) {
                    selstation->setCurrentIndex(i);
                    break;
                }
        }
    });
}

void FormAccounts::openGridRow(int row) {
    const QTableWidgetItem* item = FlexAcHd->item(row, 5);
    if (item) showform(item->text().toInt());
}

void FormAccounts::saveHead() {
    HeadEntry entry;
    entry.group = cmbAccGp->currentIndex() < 0 ? 0 : screenGroup();
    entry.name = txtAccHead->text();
    entry.balance = txtBal->text();
    entry.balanceType = selectedKey(cmbBal);
    entry.vatType = selectedKey(cmbType);
    entry.discount = txtDiscount->text();

    HeadSaveResult result;
    bool failed = true;
    runReportingErrors(this, [&] {
        result = bahi::saveHead(entry, editing_ ? opened_ : 0);
        failed = false;
    });
    if (failed) return;
    if (!result.ok()) {
        showRefusal(result);
        QWidget* focus = txtAccHead;
        if (result.focus == HeadField::Balance) focus = txtBal;
        if (result.focus == HeadField::BalanceType) focus = cmbBal;
        if (result.focus == HeadField::Discount) focus = txtDiscount;
        focus->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (editing_) {
        owner_ = opened_;
        editing_ = false;
    } else {
        lastInserted_ = int(result.key);
        owner_ = int(result.key);
    }
    showDetails();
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
    party.address1 = txtAdd1->text();
    party.address2 = txtAdd2->text();
    party.telOff = txtPhoff->text();
    party.telRes = txtPhRes->text();
    party.fax = txtFax->text();
    party.email = txtEmail->text();
    party.destination = txtMobile->text();
    party.eccCode = txtPanNo->text();
    party.cstCode = txtSTNo->text();
    party.stationId = selectedKey(selstation);

    SaveResult<> result;
    bool failed = true;
    runReportingErrors(this, [&] {
        result = bahi::savePartyDetails(owner_, party);
        failed = false;
    });
    if (failed) return;
    if (!result) {
        showRefusal(result);
        return;
    }
    owner_ = 0;
    editing_ = false;
    resetform();
    clearHeadFields();
    setPartyFrame(keepsPartyDetails(SelectedId));
    showDetails();
    txtAccHead->setFocus(Qt::OtherFocusReason);
}

void FormAccounts::deleteCurrentHead() {
    const int row = FlexAcHd->currentRow();
    const QTableWidgetItem* item = row >= 0 ? FlexAcHd->item(row, 5) : nullptr;
    if (!item) return;
    const int code = item->text().toInt();
    SaveResult<> result;
    bool failed = true;
    runReportingErrors(this, [&] {
        result = headDeleteRefusal(code);
        failed = false;
    });
    if (failed) return;
    if (result) {
        if (msgBox(QStringLiteral("Confirm ?"), MsgButtons::OkCancel, MsgIcon::Warning, kWarning, MsgAnswer::Cancel,
                   this)
            != MsgAnswer::Ok)
            return;
        failed = true;
        runReportingErrors(this, [&] {
            result = deleteHead(code);
            failed = false;
        });
        if (failed) return;
    }
    if (!result) {
        showRefusal(result);
        return;
    }
    showDetails();
    resetform();
    clearHeadFields();
    editing_ = false;
    owner_ = 0;
}

void FormAccounts::fillFindAll() {
    QList<FindAllRow> rows;
    runReportingErrors(this, [&] { rows = findAllRows(txtFind->text()); });
    FlexFindAll->setRowCount(0);
    setGridColumns(FlexFindAll,
                   {{QString(), 0},
                    {QStringLiteral("Account Head"), 2500},
                    {QStringLiteral("Station"), 3500},
                    {QStringLiteral("Opening Bal."), 2000},
                    {QStringLiteral("Group Name"), 1500},
                    {QString(), 0}});
    FlexFindAll->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        const FindAllRow& r = rows.at(i);
        setGridText(FlexFindAll, i, 0, QString::number(r.code));
        setGridText(FlexFindAll, i, 1, r.name);
        setGridText(FlexFindAll, i, 2, r.station);
        setGridText(FlexFindAll, i, 3, headAmountText(r.opening));
        setGridText(FlexFindAll, i, 4, r.groupName);
        setGridText(FlexFindAll, i, 5, QString::number(r.group));
    }
}

void FormAccounts::chooseFindAllRow(int row) {
    const QTableWidgetItem* codeItem = row >= 0 ? FlexFindAll->item(row, 0) : nullptr;
    const QTableWidgetItem* groupItem = row >= 0 ? FlexFindAll->item(row, 5) : nullptr;
    if (codeItem && groupItem) {
        const int group = groupItem->text().toInt();
        cmbAccGp->setCurrentIndex(-1);
        for (int i = 0; i < cmbAccGp->count(); ++i)
            if (cmbAccGp->itemData(i).toInt() == group) {
                cmbAccGp->setCurrentIndex(i);
                break;
            }
        showDetails();
        showform(codeItem->text().toInt());
    }
    hideSearchPanel();
}

void FormAccounts::showSearchPanel() {
    fillFindAll();
    pages_->setCurrentWidget(FrmSearch);
    txtFind->setFocus(Qt::OtherFocusReason);
}

void FormAccounts::hideSearchPanel() {
    pages_->setCurrentIndex(0);
    txtAccHead->setFocus(Qt::OtherFocusReason);
}

void FormAccounts::createStation() {
    MasterTable = QStringLiteral("MastStation");
    // The station master belongs to the product masters; until it is registered the button
    // opens nothing.
    if (!openScreen(QStringLiteral("frmMaincategory"), this)) return;
    runReportingErrors(this, [this] { fillStationCombo(*selstation); });
}

bool FormAccounts::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cmbAccGp) {
        // The group box shows the screen's group; the user does not change it.
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel: return true;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            return key != Qt::Key_Escape && key != Qt::Key_Tab && key != Qt::Key_Backtab;
        }
        default: return QDialog::eventFilter(watched, event);
        }
    }
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (watched == mFindAcchead) {
        if (key == Qt::Key_Escape) {
            txtAccHead->setFocus(Qt::OtherFocusReason);
            return true;
        }
        if (key == Qt::Key_Down) {
            FlexAcHd->setFocus(Qt::OtherFocusReason);
            return true;
        }
    } else if (watched == FlexAcHd) {
        if (isEnter(key)) {
            const int row = FlexAcHd->currentRow();
            if (row >= 0)
                openGridRow(row);
            else
                resetform();  // no data row: only the party fields are emptied
            txtAccHead->setFocus(Qt::OtherFocusReason);
            return true;
        }
        if (key == Qt::Key_Escape) {
            txtAccHead->setFocus(Qt::OtherFocusReason);
            return true;
        }
        if (key == Qt::Key_Delete) {
            deleteCurrentHead();
            return true;
        }
    } else if (watched == cmdSearch) {
        if (isEnter(key)) {
            cmdSearch->click();
            return true;
        }
    } else if (watched == txtFind) {
        if (key == Qt::Key_Escape) {
            hideSearchPanel();
            return true;
        }
        if (key == Qt::Key_Down) {
            FlexFindAll->setFocus(Qt::OtherFocusReason);
            return true;
        }
    } else if (watched == FlexFindAll) {
        if (isEnter(key)) {
            chooseFindAllRow(FlexFindAll->currentRow());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace bahi
