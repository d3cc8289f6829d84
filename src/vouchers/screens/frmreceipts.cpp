/*
 * A receipt voucher screen that shows one stored receipt at a time, keyed by the voucher number in
 * rcptno. RecordScreen drives browsing, add, edit and delete through the overrides show_form,
 * prepareNew, saveRecord, deleteRecord and shownKey. show_form records the receipt's revision in
 * shownRevision_, and saveRecord and deleteRecord hand it back so the store can compare it with
 * the stored one. The Cash/Bank type decides the debit account list and whether the cheque group
 * is enabled. When opened from a ledger line, the screen shows that voucher and may open it for
 * editing.
 */
#include "vouchers/screens/frmreceipts.h"

#include "common/databasefiles.h"
#include "common/lookups.h"
#include "common/rights.h"
#include "common/runstate.h"
#include "common/screens/fieldchain.h"
#include "common/screens/fieldhelpers.h"
#include "common/screens/focussettle.h"
#include "common/screens/screenkit.h"
#include "masters/heads/screens/headpicker.h"
#include "platform/numbers.h"
#include "print/textreport.h"
#include "shell/screens/frmdosprint.h"
#include "shell/screens/screenregistry.h"
#include "shell/users.h"
#include "vouchers/receipts.h"
#include "vouchers/receiptslip.h"
#include "vouchers/screens/voucherscreens.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Registers the class with the screen registry under the string "frmReceipts".
BAHI_REGISTER_SCREEN("frmReceipts", bahi::frmReceipts)

namespace bahi {

namespace {

// The focus colour for the buttons and main boxes, set apart from the default focus colour used on
// the other fields.
const QColor kReceiptFocusColor(240, 240, 140);

QLineEdit* box(QWidget* parent, const char* name, int maxLength = 0) {
    auto* e = makeWidget<QLineEdit>(parent, name);
    // A length of 0 or less keeps the line edit's default maximum.
    if (maxLength > 0) e->setMaxLength(maxLength);
    return e;
}

// The open year as the register has it now; the run's FinID when the row is gone.
int currentFinId() {
    rereadFinId();
    return finIdYear();
}

}  // namespace

// buildControls runs first because every call below uses its widgets.
frmReceipts::frmReceipts(QWidget* parent) : RecordScreen(ScreenFamily::Receipt, parent) {
    buildControls();
    addToolbarButton(ToolRole::Add, btnadd);
    addToolbarButton(ToolRole::Edit, btnedit);
    addToolbarButton(ToolRole::Delete, btndel);
    addToolbarButton(ToolRole::Exit, Btnexit);
    addToolbarButton(ToolRole::Print, btnprn);
    setBrowseButtons(cmdFirst, btnprev, btnnext, cmdLast);
    setEntryFields({rcptDate, rcptnumber, mtype, Rcptfrom, ACDebit, rcptamt, RcptNarration, RcptChqDD, RcptChqddDate,
                    rcptBank, rcptPayableAt, mbillamt, mcashdis, mexpenses});
    // The voucher number and net amount are filled by code, not typed.
    setComputedFields({rcptno, mnetamt});
    setFirstField(rcptnumber);
    // The record is keyed by RcptVrNo in the Receipts table.
    setRecordKeys(RecordKeys(QStringLiteral("Receipts"), QStringLiteral("RcptVrNo")));
    setDeleteConfirm(QString());  // "Confirm ?" with the program's title

    connect(btnprn, &QPushButton::clicked, this, [this] { runReportingErrors(this, [this] { RcptSlipPrint(); }); });
    connect(mtype, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this] { runReportingErrors(this, [this] { typeChanged(); }); });
    // Any change to an amount box recomputes the net amount.
    for (QLineEdit* e : {rcptamt, mbillamt, mcashdis, mexpenses})
        connect(e, &QLineEdit::textChanged, this, [this] { SETNETAMT(); });

    // Enter in the narration moves on (to the cheque boxes of a bank receipt, else to the
    // Add/Update button): the narration is one line.
    chain_ = new FieldChain(this,
                            {rcptnumber, rcptDate, mtype, Rcptfrom, ACDebit, rcptamt, RcptNarration, RcptChqDD,
                             RcptChqddDate, rcptBank, rcptPayableAt, btnadd});
    // Esc is first turned off on every chain field, then given back only on the narration and the
    // button below.
    for (QWidget* w : chain_->fields()) chain_->setEscAction(w, {});
    chain_->setEscAction(RcptNarration, [this] { btnadd->setFocus(Qt::OtherFocusReason); });
    chain_->setEscAction(btnadd, [this] { reject(); });  // a toolbar button: Esc closes the screen
    // Enter does not leave the type combo until Cash or Bank is chosen.
    chain_->setEnterCheck(mtype, [this] { return mtype->currentIndex() >= 0; });
    // Enter in the party combo opens the head picker, which then moves focus itself.
    chain_->setEnterAction(Rcptfrom, [this] { runReportingErrors(this, [this] { pickParty(); }); });
    // Each time the narration takes focus, its text is replaced with this fixed wording and the
    // cursor goes to its end. This includes a narration shown from a stored receipt.
    onFocusEntered(RcptNarration, [this](Qt::FocusReason) {
        RcptNarration->setPlainText(QStringLiteral("CASH PAYMENT RECIEVED."));
        RcptNarration->moveCursor(QTextCursor::End);
    });
    // Leaving the cheque date replaces the narration with the cheque date text.
    onFocusLeft(RcptChqddDate, [this](Qt::FocusReason) {
        RcptNarration->setPlainText(QStringLiteral("Chq/DD Date :") + RcptChqddDate->text());
    });
    // The date check waits until focus has settled on another widget, so a passing focus change
    // does not raise the message.
    onFocusSettledElsewhere(rcptDate, [this] { checkDateLeft(); });

    upperCaseAsTyped(Rcptfrom);
    upperCaseAsTyped(rcptBank);
    upperCaseAsTyped(rcptPayableAt);
    upperCaseAsTyped(RcptNarration);
    for (QLineEdit* e : {rcptnumber, rcptamt, RcptChqDD, RcptChqddDate, rcptBank, rcptPayableAt}) selectAllOnFocus(e);
    // A non-number in the amount is refused when focus leaves, with this message.
    refuseNonNumberOnLeave(rcptamt, QStringLiteral("Please check out for amount ..."), true);
    useFocusBackColor({mtype, RcptNarration, RcptChqDD, RcptChqddDate, rcptBank, rcptPayableAt});
    // The buttons and the main boxes take the receipt screen's own focus colour.
    useFocusBackColor({cmdFirst, btnprev, btnadd, btnedit, btndel, Btnexit, btnprn, btnnext, cmdLast}, kButtonGrey,
                      kReceiptFocusColor);
    useFocusBackColor({rcptnumber, Rcptfrom, ACDebit, rcptamt}, kWhite, kReceiptFocusColor);

    // Rights are loaded before the first record is shown, so the button states use them.
    runReportingErrors(this, [this] {
        LoadUserRights(registerFile());
        if (!FromLedger) {
            // This assumes the next new number is one above the last stored one, so subtracting 1
            // shows the latest receipt. For example, 41 shows receipt 40. If that number is not
            // stored, the screen is emptied.
            show_form(makeNewRcptNo(*DataDb) - 1);
            txtStatus(2);
            button_status(ModeBrowsing);
            return;
        }
        show_form(LedgerVrNo);
        txtStatus(2);
        button_status(ModeBrowsing);
        // From a ledger line the receipt opens ready for a save, for a user who may change it.
        if (editRightGranted() && receiptStored(*DataDb, shownKey().toLongLong())) {
            beginEntry(false);
            button_status(ModeSaveOnly);
            txtStatus(1);
            NewReceipt = false;
        }
    });
}

void frmReceipts::buildControls() {
    setObjectName(QStringLiteral("frmReceipts"));
    setWindowTitle(QStringLiteral("Receipts Entry Form"));
    setStyleSheet(QStringLiteral("QDialog#frmReceipts { background: rgb(99,136,197); }"));
    auto* root = new QVBoxLayout(this);
    Label1 = makeWidget<QLabel>(this, "Label1", QStringLiteral("Receipts Entry Form"));
    Label1->setAlignment(Qt::AlignCenter);
    root->addWidget(Label1);

    auto* grid = new QGridLayout;
    rcptno = box(this, "rcptno");
    rcptDate = makeDateEdit(this, "rcptDate");
    // The date may be left empty. holdsDate and checkDateLeft test for that.
    allowNoDate(rcptDate);
    rcptnumber = box(this, "rcptnumber");
    mtype = makeComboBox(this, "mtype");
    mtype->addItem(QStringLiteral("Cash"), kReceiptCash);
    mtype->addItem(QStringLiteral("Bank"), kReceiptBank);
    mtype->setCurrentIndex(-1);
    Rcptfrom = makeComboBox(this, "Rcptfrom", true);
    ACDebit = makeComboBox(this, "ACDebit");
    rcptamt = box(this, "rcptamt");
    RcptNarration = makeWidget<QPlainTextEdit>(this, "RcptNarration");
    RcptNarration->setTabChangesFocus(true);
    RcptNarration->setMaximumHeight(60);
    int row = 0;
    // Each call puts the label in column 0 and the widget in column 1, then moves to the next row.
    auto add = [&](const QString& label, QWidget* w) {
        grid->addWidget(new QLabel(label, this), row, 0);
        grid->addWidget(w, row++, 1);
    };
    add(QStringLiteral("Vr. No :"), rcptno);
    add(QStringLiteral("Receipt Date :"), rcptDate);
    add(QStringLiteral("Check Receipt Sr.No :"), rcptnumber);
    add(QStringLiteral("Type :"), mtype);
    add(QStringLiteral("Receipt From :"), Rcptfrom);
    add(QStringLiteral("Debit A/C :"), ACDebit);
    add(QStringLiteral("Amount :"), rcptamt);
    add(QStringLiteral("Narration :"), RcptNarration);
    root->addLayout(grid);

    Frame4 = makeWidget<QGroupBox>(this, "Frame4");
    auto* cheque = new QGridLayout(Frame4);
    RcptChqDD = box(Frame4, "RcptChqDD", 20);
    RcptChqddDate = box(Frame4, "RcptChqddDate", 20);
    rcptBank = box(Frame4, "rcptBank", 20);
    rcptPayableAt = box(Frame4, "rcptPayableAt");
    cheque->addWidget(new QLabel(QStringLiteral("Cheque/D.D. No. :"), Frame4), 0, 0);
    cheque->addWidget(RcptChqDD, 0, 1);
    cheque->addWidget(new QLabel(QStringLiteral(" DD Date :"), Frame4), 0, 2);
    cheque->addWidget(RcptChqddDate, 0, 3);
    cheque->addWidget(new QLabel(QStringLiteral("Bank :"), Frame4), 1, 0);
    cheque->addWidget(rcptBank, 1, 1);
    cheque->addWidget(new QLabel(QStringLiteral("Payable at :"), Frame4), 1, 2);
    cheque->addWidget(rcptPayableAt, 1, 3);
    root->addWidget(Frame4);

    mbillamt = box(this, "mbillamt", 20);
    mcashdis = box(this, "mcashdis", 20);
    mexpenses = box(this, "mexpenses", 20);
    // These boxes are hidden but keep "0", because SETNETAMT stops unless all three are numeric.
    for (QLineEdit* e : {mbillamt, mcashdis, mexpenses}) {
        e->setText(QStringLiteral("0"));
        e->hide();
    }
    mnetamt = box(this, "mnetamt", 20);
    auto* net = new QHBoxLayout;
    net->addStretch();
    net->addWidget(new QLabel(QStringLiteral("Net Amount :"), this));
    net->addWidget(mnetamt);
    root->addLayout(net);

    auto* bar = new QHBoxLayout;
    cmdFirst = makeWidget<QPushButton>(this, "cmdFirst", QStringLiteral("|<"));
    btnprev = makeWidget<QPushButton>(this, "btnprev", QStringLiteral("<<"));
    btnadd = makeWidget<QPushButton>(this, "btnadd", QStringLiteral("Add"));
    btnedit = makeWidget<QPushButton>(this, "btnedit", QStringLiteral("Edit"));
    btndel = makeWidget<QPushButton>(this, "btndel", QStringLiteral("Delete"));
    Btnexit = makeWidget<QPushButton>(this, "Btnexit", QStringLiteral("Exit"));
    btnprn = makeWidget<QPushButton>(this, "btnprn", QStringLiteral("Print"));
    btnnext = makeWidget<QPushButton>(this, "btnnext", QStringLiteral(">>"));
    cmdLast = makeWidget<QPushButton>(this, "cmdLast", QStringLiteral(">|"));
    for (QPushButton* b : {cmdFirst, btnprev, btnadd, btnedit, btndel, Btnexit, btnprn, btnnext, cmdLast})
        bar->addWidget(b);
    root->addLayout(bar);
}

// ---- showing a receipt ----------------------------------------------------------------

QVariant frmReceipts::shownKey() const { return rcptno->text().toLongLong(); }

bool frmReceipts::holdsDate() const { return dateOrNone(rcptDate).isValid(); }

void frmReceipts::emptyScreen() {
    Rcptfrom->setEditText(QString());
    ACDebit->setCurrentIndex(-1);
    // An empty screen shows today's date and "0" in the number boxes.
    rcptDate->setDate(QDate::currentDate());
    rcptno->setText(QStringLiteral("0"));
    rcptnumber->setText(QStringLiteral("0"));
    mtype->setCurrentIndex(-1);
    Rcptfrom->clear();
    ACDebit->clear();
    rcptamt->setText(QStringLiteral("0"));
    RcptNarration->clear();
    rcptBank->clear();
    RcptChqDD->clear();
    rcptPayableAt->clear();
    for (QLineEdit* e : {mbillamt, mcashdis, mexpenses, mnetamt}) e->setText(QStringLiteral("0"));
}

void frmReceipts::show_form(const QVariant& no) {
    bool isNumber = false;
    // A key that is not a number loads nothing and reads no revision, so the screen is emptied.
    const qint64 number = no.toString().trimmed().toLongLong(&isNumber);
    shownRevision_ = isNumber ? receiptRevision(*DataDb, number) : QByteArray();
    const auto r = isNumber ? loadReceipt(*DataDb, number) : std::nullopt;
    if (!r) {
        emptyScreen();
        return;
    }
    rcptno->setText(QString::number(r->rcptVrNo));
    rcptDate->setDate(r->date.value_or(QDate::currentDate()));
    rcptnumber->setText(r->rcptNo ? plainNumber(*r->rcptNo) : QStringLiteral("0"));
    // The type is set before the accounts, because its change signal runs typeChanged. That
    // refills ACDebit and enables or disables the cheque group. A type outside Cash and Bank
    // leaves the combo as it was.
    if (r->type == kReceiptCash)
        mtype->setCurrentIndex(0);
    else if (r->type == kReceiptBank)
        mtype->setCurrentIndex(1);
    Rcptfrom->clear();
    const QString party = GetHeadName(dataFile(), r->party.value_or(0));
    // The party combo holds only the stored head, so chosenKey returns the stored code. A missing
    // party is looked up as code 0, and an empty name leaves the combo empty.
    if (!party.isEmpty()) setSingleItem(Rcptfrom, party, r->party.value_or(0));
    const QString account = GetHeadName(dataFile(), r->account.value_or(0));
    ACDebit->clear();
    if (!account.isEmpty()) setSingleItem(ACDebit, account, r->account.value_or(0));
    // Setting the amount fires SETNETAMT. The stored net amount written last overrides what it
    // computed.
    rcptamt->setText(r->amount ? plainNumber(*r->amount) : QString());
    RcptNarration->setPlainText(r->narration);
    RcptChqDD->setText(r->chqDDNo.value_or(QStringLiteral("0")));
    // A missing cheque date is shown as the literal placeholder text.
    RcptChqddDate->setText(r->chqDDDate.value_or(QStringLiteral("00/00/0000")));
    rcptBank->setText(r->bank);
    rcptPayableAt->setText(r->payableAt);
    mbillamt->setText(r->billAmount ? plainNumber(*r->billAmount) : QStringLiteral("0"));
    mcashdis->setText(r->discount ? plainNumber(*r->discount) : QStringLiteral("0"));
    mexpenses->setText(r->expenses ? plainNumber(*r->expenses) : QStringLiteral("0"));
    mnetamt->setText(r->netAmount ? plainNumber(*r->netAmount) : QStringLiteral("0"));
}

void frmReceipts::typeChanged() {
    if (mtype->currentIndex() < 0) return;
    const bool cash = comboKey(mtype) == kReceiptCash;
    // The code passes 3 for Cash and 2 for Bank to the account query.
    const QList<ReceiptAccount> accounts = receiptAccounts(*DataDb, cash ? 3 : 2);
    // An empty result keeps the combo's earlier accounts.
    if (!accounts.isEmpty()) {
        ACDebit->clear();
        for (const ReceiptAccount& a : accounts) ACDebit->addItem(a.name, a.code);
    }
    // Cash preselects the first account. Bank leaves the debit account to be chosen.
    ACDebit->setCurrentIndex(cash && ACDebit->count() > 0 ? 0 : -1);
    Frame4->setEnabled(!cash);
}

void frmReceipts::pickParty() {
    // The picker is not opened before a type is chosen.
    if (mtype->currentIndex() < 0) return;
    const auto picked = pickVoucherHead(this, Rcptfrom->currentText(), false);
    if (picked) showPickedHead(*Rcptfrom, *picked);
    // For cash the debit account is already chosen, so focus skips to the amount.
    if (comboKey(mtype) == kReceiptCash)
        rcptamt->setFocus();
    else
        ACDebit->setFocus();
}

void frmReceipts::SETNETAMT() {
    for (QLineEdit* e : {mbillamt, mexpenses, mcashdis}) {
        // Setting "0" here fires textChanged and runs this method again. That call finds the box
        // filled and goes on.
        if (e->text().isEmpty()) e->setText(QStringLiteral("0"));
        // Any non-numeric hidden box leaves the net amount as it was.
        if (!isNumericText(e->text())) return;
    }
    // The net amount is computed from the receipt amount text alone.
    mnetamt->setText(plainNumber(receiptNetAmount(rcptamt->text())));
}

// ---- Add, save, Edit, Delete ------------------------------------------------------------

void frmReceipts::prepareNew(qint64 number) {
    emptyScreen();
    rcptno->setText(QString::number(number));
    // The base screen passes the new voucher number. NewReceipt marks the next save as an insert.
    NewReceipt = true;
}

bool frmReceipts::saveRecord(bool isNew) {
    ReceiptEntry e;
    e.rcptVrNo = rcptno->text().toLongLong();
    // An empty date leaves e.date unset.
    if (holdsDate()) e.date = rcptDate->date();
    e.rcptNoText = rcptnumber->text();
    if (const auto type = chosenKey(mtype)) e.type = int(*type);
    e.party = chosenKey(Rcptfrom);
    e.account = chosenKey(ACDebit);
    e.amountText = rcptamt->text();
    e.narration = RcptNarration->toPlainText();
    e.chqDDNo = RcptChqDD->text();
    e.chqDDDate = RcptChqddDate->text();
    e.bank = rcptBank->text();
    e.payableAt = rcptPayableAt->text();
    // Only an update carries the shown revision, so the store can compare it with the stored one.
    if (!isNew) e.revision = shownRevision_;
    // The financial year is reread at each save. A refused save shows its warning and focuses the
    // field in this map.
    if (!acceptOrShow(saveReceipt(*DataDb, e, isNew, currentFinId()), this,
                      {{ReceiptField::RcptNumber, rcptnumber},
                       {ReceiptField::Date, rcptDate},
                       {ReceiptField::Type, mtype},
                       {ReceiptField::From, Rcptfrom},
                       {ReceiptField::Debit, ACDebit},
                       {ReceiptField::Amount, rcptamt},
                       {ReceiptField::ChqDD, RcptChqDD},
                       {ReceiptField::Bank, rcptBank},
                       {ReceiptField::PayableAt, rcptPayableAt}},
                      kVoucherWarningTitle))
        return false;
    // For example, a net of 10.125 is shown as 10.12.
    mnetamt->setText(plainNumber(roundHalfEven(receiptNetAmount(rcptamt->text()), 2)));
    // Rereads the revision so a later edit or delete compares with the state just saved.
    shownRevision_ = receiptRevision(*DataDb, e.rcptVrNo);
    return true;
}

void frmReceipts::editClicked() {
    // The edit right is checked only when starting an edit. A click while already entering goes
    // straight to the base.
    if (!isEntering()) {
        if (!acceptOrShow(mayEditReceipt(), this, {}, kVoucherWarningTitle)) return;
        NewReceipt = false;
    }
    runReportingErrors(this, [this] { RecordScreen::editClicked(); });
}

void frmReceipts::deleteClicked() {
    // Delete does nothing during entry.
    if (isEntering()) return;
    if (!acceptOrShow(requireDeleteRight(), this, {}, kVoucherWarningTitle)) return;
    runReportingErrors(this, [this] { RecordScreen::deleteClicked(); });
}

bool frmReceipts::deleteRecord(const QVariant& key) {
    const auto r = deleteReceipt(*DataDb, key.toLongLong(), shownRevision_);
    // The delete counts as done only when the result is accepted and carries a non-zero key.
    return acceptOrShow(r, this, {}, kVoucherWarningTitle) && r.key != 0;
}

// ---- the slip ---------------------------------------------------------------------------

void frmReceipts::RcptSlipPrint() {
    // A slip needs a type. Otherwise the warning is shown and nothing is written.
    if (mtype->currentIndex() < 0) {
        msgBox(kSlipNoType, MsgButtons::Ok, MsgIcon::Warning, kVoucherWarningTitle, this);
        return;
    }
    ReceiptSlipValues v;
    v.voucherNo = rcptno->text();
    v.date = rcptDate->date();
    v.party = Rcptfrom->currentText();
    // Both the amount and the net amount on the slip come from mnetamt.
    v.amountText = mnetamt->text();
    v.typeData = int(comboKey(mtype));
    v.typeText = mtype->currentText();
    v.narration = RcptNarration->toPlainText();
    v.chqDDNo = RcptChqDD->text();
    v.chqDDDate = RcptChqddDate->text();
    v.bank = rcptBank->text();
    v.payableAt = rcptPayableAt->text();
    v.netAmount = mnetamt->text();
    bool number = false;
    const qint64 no = rcptno->text().toLongLong(&number);
    // The slip is told whether the voucher number exists in the database.
    const bool stored = number && receiptStored(*DataDb, no);
    // The slip is written to the report file "ledger.txt" and then shown.
    TextReportFile report(QStringLiteral("ledger.txt"));
    writeReceiptSlip(report, v, receiptSlipCompany(), stored);
    showTextReport(report, this);
}

// ---- keys ---------------------------------------------------------------------------------

void frmReceipts::checkDateLeft() {
    // Nothing is checked when the screen is hidden, the date is disabled, the date still has
    // focus, or a date is present.
    if (!isVisible() || !rcptDate->isEnabled() || rcptDate->hasFocus() || holdsDate()) return;
    msgBox(QStringLiteral("please select the date"), MsgButtons::Ok, MsgIcon::Critical, {}, this);
    rcptDate->setFocus(Qt::OtherFocusReason);
}

}  // namespace bahi
