/*
 * Runs the cash entry screen, which lists, adds, edits and deletes the cash vouchers of one date
 * and one cash book. show_form sets the date and cash book, and showDetails then fills the grid
 * and recomputes the day totals and the two balances. At the same time it records the revisions
 * that later deletes compare against. The toolbar's modes from button_status and txtStatus are
 * remembered in buttonMode_ and fieldMode_. This lets closePanel restore them after openPanel has
 * disabled everything outside the entry panel. ad_Click and ed_Click prepare the panel, NewVoucher
 * tells btnok_Click whether to insert or update, and DeleteCashVoucher and deleteClicked remove
 * one voucher or a whole date.
 */
#include "vouchers/screens/cashtransnew.h"

#include "common/databasefiles.h"
#include "common/fillers.h"
#include "common/lookups.h"
#include "common/rights.h"
#include "common/runstate.h"
#include "common/screens/fieldchain.h"
#include "common/screens/fieldhelpers.h"
#include "common/screens/gridfit.h"
#include "common/screens/screenkit.h"
#include "platform/dates.h"
#include "platform/numbers.h"
#include "shell/screens/screenregistry.h"
#include "shell/users.h"
#include "vouchers/cashvouchers.h"
#include "vouchers/screens/voucherscreens.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

BAHI_REGISTER_SCREEN("CashTransNew", bahi::CashTransNew)

namespace bahi {

namespace {

// The phrases the function keys append to the particulars.
QString phraseOf(int key) {
    // Only F2 to F7 are bound below. Any other key yields an empty phrase, which appends nothing.
    switch (key) {
    case Qt::Key_F2: return QStringLiteral(" Cash Paid ");
    case Qt::Key_F3: return QStringLiteral(" Cash Received ");
    case Qt::Key_F4: return QStringLiteral(" Chq No : ");
    case Qt::Key_F5: return QStringLiteral(" Bank Changes ");
    case Qt::Key_F6: return QStringLiteral(" D.D No.: ");
    case Qt::Key_F7: return QStringLiteral(" R.No.: ");
    default: return {};
    }
}

}  // namespace

CashTransNew::CashTransNew(QWidget* parent) : RecordScreen(ScreenFamily::CashVoucher, parent) {
    buildControls();
    addToolbarButton(ToolRole::Add, btnadd);
    addToolbarButton(ToolRole::Edit, btnedit);
    addToolbarButton(ToolRole::Delete, btndel);
    addToolbarButton(ToolRole::Find, btnfind);
    addToolbarButton(ToolRole::Exit, Btnexit);
    setBrowseButtons(btnfirst, btnprev, btnnext, btnlast);
    setFieldGroup({vrdate, mCashBook, CboStation, FlexCash, cmdAdd, cmdEdit, cmdDel}, Switch::On, Switch::Off);
    setComputedFields({vrno, mBalanceOnDt, mbalance, mtotPayments, mtotReceipts});

    // Every action that reaches the database runs inside runReportingErrors. Cancel only closes
    // the panel, so it is connected directly.
    connect(cmdAdd, &QPushButton::clicked, this, [this] { runReportingErrors(this, [this] { ad_Click(); }); });
    connect(cmdEdit, &QPushButton::clicked, this, [this] { runReportingErrors(this, [this] { ed_Click(); }); });
    connect(cmdDel, &QPushButton::clicked, this, [this] { runReportingErrors(this, [this] { DeleteCashVoucher(); }); });
    connect(btnok, &QPushButton::clicked, this, [this] { runReportingErrors(this, [this] { btnok_Click(); }); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancel_Click(); });
    // activated fires only when the user picks a book. The programmatic setCurrentIndex calls in
    // show_form and addClicked therefore do not trigger this refresh a second time.
    connect(mCashBook, qOverload<int>(&QComboBox::activated), this, [this] {
        runReportingErrors(this, [this] {
            fillbalamt();
            showDetails();
        });
    });
    // currentIndexChanged also fires when setSingleItem replaces the head from code, so the party
    // balance follows EditCash and pickAccountHead as well as user choices.
    connect(maccounthead, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this] { runReportingErrors(this, [this] { showBalanceOf(maccounthead, mpartybal, mbalamttype); }); });

    // Enter and Esc move through these widgets in this order, and each entry below overrides or
    // blocks the default step for one widget.
    chain_ = new FieldChain(
        this, {vrdate, mCashBook, CboStation, cmdAdd, maccounthead, mamount, mamounttype, mparticulars, btnok});
    chain_->setEnterAction(vrdate, [this] { runReportingErrors(this, [this] { dateEnter(); }); });
    chain_->setEscAction(vrdate, {});
    chain_->setEnterAction(mCashBook, [this] {
        // Enter on the cash book does nothing until a book is chosen, so the station and Add are
        // never reached without one.
        if (!chosenCashBook()) return;
        txtStatus(1);
        CboStation->setFocus();
    });
    chain_->setEscAction(mCashBook, [this] { close(); });
    chain_->setEnterTarget(CboStation, cmdAdd);
    chain_->setEscAction(CboStation, {});
    chain_->setEnterAction(cmdAdd, [this] { cmdAdd->click(); });
    chain_->setEscTarget(cmdAdd, btnadd);
    chain_->setEnterAction(maccounthead, [this] { runReportingErrors(this, [this] { pickAccountHead(); }); });
    chain_->setEscTarget(maccounthead, btnadd);
    chain_->setEnterAction(mamount, [this] {
        // Enter on the amount is ignored unless the text is numeric. An unchosen type is preset to
        // index 1, Receipts, as ordered by fillamttype.
        if (!isNumericText(mamount->text())) return;
        if (mamounttype->currentIndex() < 0) mamounttype->setCurrentIndex(1);
        mamounttype->setFocus();
    });
    chain_->setEscAction(mamount, {});
    chain_->setEnterAction(mamounttype, [this] { amountTypeEnter(); });
    chain_->setEscAction(mamounttype, {});
    chain_->setEnterTarget(mparticulars, btnok);
    chain_->setEscAction(mparticulars, {});
    chain_->setEnterAction(btnok, [this] { btnok->click(); });
    chain_->setEscAction(btnok, {});
    // Each function key appends its phrase to the particulars, the caret after it.
    for (const int key : {Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F5, Qt::Key_F6, Qt::Key_F7})
        onKey(mparticulars, key, [this, key] {
            mparticulars->setText(mparticulars->text() + phraseOf(key));
            // The caret is moved to the end so that typing continues after the inserted phrase.
            mparticulars->setCursorPosition(int(mparticulars->text().size()));
        });

    upperCaseAsTyped(maccounthead);
    selectAllOnFocus(mamount);
    selectAllOnFocus(mparticulars);
    useFocusBackColor({btnfind, btnfirst, btnprev, btnnext, btnlast, btnedit, btnadd, btndel, Btnexit, btnok, mCashBook,
                       maccounthead, mamounttype, mamount, mparticulars});

    // formLoad runs after the controls, connections and key chain exist, because its list fills
    // and refreshes rely on them.
    runReportingErrors(this, [this] { formLoad(); });
}

void CashTransNew::buildControls() {
    setObjectName(QStringLiteral("CashTransNew"));
    setWindowTitle(QStringLiteral("Cash Transaction"));
    auto* root = new QVBoxLayout(this);

    Label1 = makeWidget<QLabel>(this, "Label1", QStringLiteral("CASH ENTRY"));
    Label1->setAlignment(Qt::AlignCenter);
    QFont f = Label1->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    Label1->setFont(f);
    root->addWidget(Label1);

    auto* toolbar = new QHBoxLayout;
    btnfind = makeWidget<QPushButton>(this, "btnfind", QStringLiteral("FIND"));
    btnfirst = makeWidget<QPushButton>(this, "btnfirst", QStringLiteral("|<"));
    btnprev = makeWidget<QPushButton>(this, "btnprev", QStringLiteral("<<"));
    btnnext = makeWidget<QPushButton>(this, "btnnext", QStringLiteral(">>"));
    btnlast = makeWidget<QPushButton>(this, "btnlast", QStringLiteral(">|"));
    btnedit = makeWidget<QPushButton>(this, "btnedit", QStringLiteral("EDIT"));
    btnadd = makeWidget<QPushButton>(this, "btnadd", QStringLiteral("ADD"));
    btndel = makeWidget<QPushButton>(this, "btndel", QStringLiteral("DELETE"));
    Btnexit = makeWidget<QPushButton>(this, "Btnexit", QStringLiteral("EXIT"));
    for (QPushButton* b : {btnfind, btnfirst, btnprev, btnnext, btnlast, btnedit, btnadd, btndel, Btnexit})
        toolbar->addWidget(b);
    root->addLayout(toolbar);

    auto* head = new QGridLayout;
    vrdate = makeDateEdit(this, "vrdate");
    mBalanceOnDt = makeWidget<QLineEdit>(this, "mBalanceOnDt");
    mBalanceOnDt->setAlignment(Qt::AlignRight);
    mCashBook = makeComboBox(this, "mCashBook");
    mbalance = makeWidget<QLineEdit>(this, "mbalance");
    mbalance->setAlignment(Qt::AlignRight);
    CboStation = makeComboBox(this, "CboStation");
    head->addWidget(new QLabel(QStringLiteral("VOUCHER DATE :"), this), 0, 0);
    head->addWidget(vrdate, 0, 1);
    head->addWidget(new QLabel(QStringLiteral("BALANCE ON DATE :"), this), 0, 2);
    head->addWidget(mBalanceOnDt, 0, 3);
    head->addWidget(new QLabel(QStringLiteral("CASH Book :"), this), 1, 0);
    head->addWidget(mCashBook, 1, 1);
    head->addWidget(new QLabel(QStringLiteral("CUR. BAL. :"), this), 1, 2);
    head->addWidget(mbalance, 1, 3);
    head->addWidget(CboStation, 1, 4);
    root->addLayout(head);

    FlexCash = makeWidget<QTableWidget>(this, "FlexCash");
    // Column 0 holds the voucher number, which ed_Click and DeleteCashVoucher read back from the
    // current row. showDetails writes the station into both columns 7 and 8.
    setGridColumns(FlexCash,
                   {{QStringLiteral("VrNo"), 0},
                    {QStringLiteral("PARTY"), 3100},
                    {QStringLiteral("NARRATION"), 2000},
                    {QStringLiteral("AmountType"), 2000},
                    {QStringLiteral("TYPE"), 0},
                    {QStringLiteral("Amount"), 1000},
                    {QStringLiteral("CashBookcode"), 2000},
                    {QStringLiteral("descr"), 0},
                    {QStringLiteral("descr"), 1500}});
    fitGridToColumns(FlexCash);
    root->addWidget(FlexCash, 1);

    auto* under = new QHBoxLayout;
    cmdAdd = makeWidget<QPushButton>(this, "cmdAdd", QStringLiteral("&Add"));
    cmdEdit = makeWidget<QPushButton>(this, "cmdEdit", QStringLiteral("&Edit"));
    cmdDel = makeWidget<QPushButton>(this, "cmdDel", QStringLiteral("&Del"));
    cmdShowStationWise = makeWidget<QPushButton>(this, "cmdShowStationWise", QStringLiteral("&Station Wise Total"));
    cmdShowStationWise->hide();
    mtotPayments = makeWidget<QLineEdit>(this, "mtotPayments");
    mtotReceipts = makeWidget<QLineEdit>(this, "mtotReceipts");
    mtotPayments->setAlignment(Qt::AlignRight);
    mtotReceipts->setAlignment(Qt::AlignRight);
    under->addWidget(cmdAdd);
    under->addWidget(cmdEdit);
    under->addWidget(cmdDel);
    under->addStretch();
    under->addWidget(new QLabel(QStringLiteral("PAYMENT :"), this));
    under->addWidget(mtotPayments);
    under->addWidget(new QLabel(QStringLiteral("RECEIPT :"), this));
    under->addWidget(mtotReceipts);
    root->addLayout(under);

    CashFrame = makeWidget<QFrame>(this, "CashFrame");
    CashFrame->setFrameShape(QFrame::Box);
    auto* panel = new QGridLayout(CashFrame);
    vrno = makeWidget<QLineEdit>(CashFrame, "vrno");
    maccounthead = makeComboBox(CashFrame, "maccounthead", true);
    mpartybal = makeWidget<QLineEdit>(CashFrame, "mpartybal");
    mpartybal->setReadOnly(true);
    mbalamttype = makeWidget<QLineEdit>(CashFrame, "mbalamttype");
    // The balance-type box starts at "DR" until a party balance is shown for a head.
    mbalamttype->setText(QStringLiteral("DR"));
    mamount = makeWidget<QLineEdit>(CashFrame, "mamount");
    mamounttype = makeComboBox(CashFrame, "mamounttype");
    mparticulars = makeWidget<QLineEdit>(CashFrame, "mparticulars");
    btnok = makeWidget<QPushButton>(CashFrame, "btnok", QStringLiteral("&OK"));
    btnCancel = makeWidget<QPushButton>(CashFrame, "btnCancel", QStringLiteral("&Cancel"));
    markLeaves(btnCancel);
    panel->addWidget(new QLabel(QStringLiteral("SrNo :"), CashFrame), 0, 0);
    panel->addWidget(vrno, 0, 1);
    panel->addWidget(new QLabel(QStringLiteral("ACCOUNT :"), CashFrame), 1, 0);
    panel->addWidget(maccounthead, 1, 1, 1, 3);
    panel->addWidget(new QLabel(QStringLiteral("PARTY BAL. :"), CashFrame), 2, 0);
    panel->addWidget(mpartybal, 2, 1);
    panel->addWidget(mbalamttype, 2, 2);
    panel->addWidget(new QLabel(QStringLiteral("AMOUNT :"), CashFrame), 3, 0);
    panel->addWidget(mamount, 3, 1);
    panel->addWidget(mamounttype, 3, 2);
    panel->addWidget(new QLabel(QStringLiteral("PARTICULARS:"), CashFrame), 4, 0);
    panel->addWidget(mparticulars, 4, 1, 1, 3);
    panel->addWidget(btnok, 5, 2);
    panel->addWidget(btnCancel, 5, 3);
    const QStringList legend = {QStringLiteral("F2 -> Cash Paid"), QStringLiteral("F3 -> Cash Received"),
                                QStringLiteral("F4 -> Chq No :"),  QStringLiteral("F5 -> Bank Changes "),
                                QStringLiteral("F6 -> D.D No.:"),  QStringLiteral("F7 -> R.No:")};
    // The key legend fills column 4, rows 0 to 5, beside the entry fields.
    for (int i = 0; i < legend.size(); ++i) panel->addWidget(new QLabel(legend[i], CashFrame), i, 4);
    root->addWidget(CashFrame);
}

// ---- opening and the lists -------------------------------------------------------------

void CashTransNew::fillcashbook() {
    // No book is chosen after filling, so chosenCashBook is empty and the balance and grid
    // refreshes return early until a book is picked or chosen from code.
    mCashBook->clear();
    for (const CashBookItem& b : cashBooks(*DataDb)) mCashBook->addItem(b.name, b.code);
    mCashBook->setCurrentIndex(-1);
}

void CashTransNew::fillamttype() {
    mamounttype->clear();
    mamounttype->addItem(QStringLiteral("Payments"), kCashPayment);
    mamounttype->addItem(QStringLiteral("Receipts"), kCashReceipt);
    mamounttype->setCurrentIndex(-1);
}

void CashTransNew::fillstation() {
    CboStation->clear();
    // "All Station" with key 999999 always comes first. It is selected only when the station list
    // has entries; with none, the combo keeps it but selects nothing.
    CboStation->addItem(QStringLiteral("All Station"), 999999);
    const ListEntries stations = stationComboEntries(dataFile());
    for (const ListEntry& s : stations) CboStation->addItem(s.text, s.key);
    CboStation->setCurrentIndex(stations.isEmpty() ? -1 : 0);
}

void CashTransNew::formLoad() {
    LoadUserRights(registerFile());
    fillcashbook();
    fillamttype();
    fillstation();
    // The starting date falls back to today when there is no start point or its date is invalid,
    // and the cash book falls back to 0 when there is no start point.
    const auto start = cashStartPoint(*DataDb);
    const QDate date = start && start->date.isValid() ? start->date : QDate::currentDate();
    vrdate->setDate(date);
    vrno->setText(QStringLiteral("0"));
    show_form(date, start ? start->cashBook : 0);
    fillbalamt();
    fillcuramt();
    txtStatus(2);
    button_status(2);
    CashFrame->hide();
    FlexCash->setEnabled(false);
    btnadd->setFocus();
}

void CashTransNew::button_status(int mode) {
    // The mode is kept so that closePanel can replay it after openPanel has disabled the toolbar.
    buttonMode_ = mode;
    RecordScreen::button_status(mode);
    // While entering, the toolbar's Update only shuts the fields: it leaves the entry reading
    // nothing, not even the date.
    markLeaves(btnadd, entering());
}

void CashTransNew::txtStatus(int mode) {
    // Only the two known modes are remembered. Any other value is passed on without changing what
    // closePanel restores.
    if (mode == 1 || mode == 2) fieldMode_ = mode;
    RecordScreen::txtStatus(mode);
}

QDate CashTransNew::shownDate() const { return vrdate->date(); }

std::optional<qint64> CashTransNew::chosenCashBook() const { return chosenKey(mCashBook); }

void CashTransNew::chooseCashBook(qint64 code) {
    // A cash book that is not in the list leaves the chosen one as it is.
    if (const int i = indexOfKey(mCashBook, code); i >= 0) mCashBook->setCurrentIndex(i);
}

// ---- the show procedure, the grid, totals and balances ----------------------------------

void CashTransNew::show_form(const QDate& date, qint64 cashBook) {
    vrdate->setDate(date);
    // A date with no vouchers for the book only resets the number and refreshes the grid, leaving
    // the modes as they were. A date with vouchers also selects the book and returns both modes to
    // 2. The current balance is refreshed in both cases.
    if (!cashBookHasVouchers(*DataDb, date, cashBook)) {
        vrno->setText(QStringLiteral("0"));
        showDetails();
    } else {
        chooseCashBook(cashBook);
        totpayrece();
        txtStatus(2);
        button_status(2);
        showDetails();
    }
    fillbalamt();
}

void CashTransNew::showDetails() {
    const auto book = chosenCashBook();
    if (!book) return;
    // The revisions are taken before the rows are read. deleteClicked and DeleteCashVoucher later
    // pass them on, so a delete is checked against the date as it was listed.
    shownDateRevision_ = cashDateRevision(*DataDb, shownDate());
    shownVoucherRevisions_ = cashVoucherRevisions(*DataDb, shownDate());
    const QList<CashGridRow> rows = cashGridRows(*DataDb, shownDate(), *book);
    fillGrid(FlexCash, rows, [](const CashGridRow& row) {
        return QStringList{QString::number(row.vrNo),       row.party,   row.narration,
                           QString::number(row.amountType), row.type,    plainNumber(row.amount),
                           QString::number(row.cashBook),   row.station, row.station};
    });
    // The first row's party cell becomes current, so Edit and Del act on the first voucher without
    // a click.
    if (!rows.isEmpty()) FlexCash->setCurrentCell(0, 1);
    totpayrece();
    fillcuramt();
    fillbalamt();
}

void CashTransNew::totpayrece() {
    mtotPayments->setText(QStringLiteral("0"));
    mtotReceipts->setText(QStringLiteral("0"));
    // The day totals cover every voucher of the date, not only the chosen cash book.
    const CashDayTotals t = cashDayTotals(*DataDb, shownDate());
    mtotPayments->setText(groupedNumber(t.payments));
    mtotReceipts->setText(groupedNumber(t.receipts));
}

void CashTransNew::fillbalamt() {
    const auto book = chosenCashBook();
    if (!book) return;
    // The current balance is written as a plain number, unlike the grouped totals. amountTypeEnter
    // compares it with the amount through leadingNumber.
    mbalance->setText(plainNumber(GetHeadBalance(dataFile(), *book)));
}

void CashTransNew::fillcuramt() {
    const auto book = chosenCashBook();
    if (!book) return;
    // The balance on the date is for the chosen book as of the shown date, while mbalance covers
    // all dates.
    mBalanceOnDt->setText(groupedNumber(cashBalanceOnDate(*DataDb, *book, shownDate())));
}

// ---- the toolbar ----------------------------------------------------------------------

void CashTransNew::addClicked() {
    runReportingErrors(this, [this] {
        // ADD toggles entry mode. Outside entry it resets the number and date to 0 and today,
        // chooses the first book and enters mode 1. Inside entry it only returns to mode 2, and
        // nothing is saved either way.
        if (!entering()) {
            vrno->setText(QStringLiteral("0"));
            vrdate->setDate(QDate::currentDate());
            if (mCashBook->count() > 0) {
                // The first book is chosen before showDetails, which returns early without a
                // chosen book.
                mCashBook->setCurrentIndex(0);
                fillbalamt();
            }
            showDetails();
            button_status(1);
            txtStatus(1);
            vrdate->setFocus();
        } else {
            button_status(2);
            txtStatus(2);
        }
    });
}

void CashTransNew::editClicked() {
    runReportingErrors(this, [this] {
        if (!entering()) {
            // The edit right is checked before the fields open. A refusal is shown and leaves the
            // modes unchanged.
            if (!acceptOrShow(mayEditCashVoucher(), this, {}, kVoucherWarningTitle)) return;
            txtStatus(1);
            button_status(1);
            return;
        }
        // While entering, EDIT acts as Cancel. It reloads the shown date with the cash book of
        // that date's first voucher, or book 0 when the date has none.
        const QDate date = shownDate();
        const auto first = firstCashVoucherOf(*DataDb, date);
        vrno->setText(first ? QString::number(first->vrNo) : QStringLiteral("0"));
        show_form(date, first ? first->cashBook : 0);
        txtStatus(2);
        button_status(2);
    });
}

void CashTransNew::deleteClicked() {
    runReportingErrors(this, [this] {
        const QDate date = shownDate();
        // A date without vouchers ends silently, before the right is even checked.
        if (!cashDateHasVouchers(*DataDb, date)) return;
        if (!acceptOrShow(requireDeleteRight(), this, {}, kVoucherWarningTitle)) return;
        const MsgAnswer a = msgBox(
            QStringLiteral("Do you want to delete all entry in this date ") + dmyText(date) + QStringLiteral(" ?"),
            MsgButtons::YesNo, MsgIcon::Warning, kVoucherWarningTitle, this);
        if (a != MsgAnswer::Yes) return;
        // The whole date is deleted only if it still matches the revision recorded when the grid
        // was last filled.
        if (!acceptOrShow(deleteCashDate(*DataDb, date, shownDateRevision_), this, {}, kVoucherWarningTitle)) return;
        // After the delete, the screen moves to the start point or, without one, stays on the same
        // date with book 0.
        const auto start = cashStartPoint(*DataDb);
        if (start)
            show_form(start->date, start->cashBook);
        else
            show_form(date, 0);
    });
}

void CashTransNew::findClicked() {
    runReportingErrors(this, [this] {
        QDate date = askVoucherDate(this);
        // A cancelled or invalid date answer falls back to today.
        if (!date.isValid()) date = QDate::currentDate();
        if (!cashDateHasVouchers(*DataDb, date)) {
            msgBox(QStringLiteral("No record found ..."), MsgButtons::Ok, MsgIcon::None, kVoucherWarningTitle, this);
            return;
        }
        // The date is shown with the current book, or book 0 when none is chosen.
        show_form(date, chosenCashBook().value_or(0));
    });
}

void CashTransNew::browse(int step) {
    runReportingErrors(this, [this, step] {
        const auto book = chosenCashBook();
        if (!book) return;
        // Steps 0 to 3 come from the first, previous, next and last overrides. An empty result,
        // with no date that way, leaves the screen as it is.
        const auto date = cashBrowseDate(*DataDb, static_cast<DateStep>(step), shownDate());
        if (!date) return;
        show_form(*date, *book);
        FlexCash->setEnabled(false);
    });
}

// ---- keys -----------------------------------------------------------------------------

void CashTransNew::dateEnter() {
    // A new date starts with voucher number 0, and the totals, grid and balances are recomputed
    // for it.
    vrno->setText(QStringLiteral("0"));
    totpayrece();
    showDetails();
    fillcuramt();
    fillbalamt();
    CboStation->setFocus();
}

void CashTransNew::amountTypeEnter() {
    // Enter does nothing until a type is chosen.
    if (mamounttype->currentIndex() < 0) return;
    mparticulars->setFocus();
    // Index 0 is Payments, so receipts skip the balance check.
    if (mamounttype->currentIndex() != 0) return;
    // A payment may not take the cash book below zero (its balance over all dates).
    if (leadingNumber(mbalance->text()) < leadingNumber(mamount->text())) {
        msgBox(QStringLiteral("Negative Balance Not Allowed"), MsgButtons::Ok, MsgIcon::Critical, kVoucherWarningTitle,
               this);
        mamounttype->setCurrentIndex(-1);
        mamounttype->setFocus();
    }
}

void CashTransNew::pickAccountHead() {
    // When the box still shows its chosen item's text, the search uses that head's name with
    // station, looked up by key. When the user has typed over it, the search uses the typed text,
    // for example "ABC".
    const QString search = maccounthead->currentIndex() >= 0
            && maccounthead->currentText() == maccounthead->itemText(maccounthead->currentIndex())
        ? GetHeadNameStation(dataFile(), comboKey(maccounthead)).trimmed()
        : maccounthead->currentText().trimmed();
    const auto picked = pickVoucherHead(this, search, true);
    // A picked head becomes the box's only item. A cancelled pick leaves the box unchanged, and
    // the focus moves to the amount only when an item is chosen.
    if (picked) setSingleItem(maccounthead, GetHeadNameStation(dataFile(), *picked).trimmed(), *picked);
    if (maccounthead->currentIndex() >= 0) mamount->setFocus();
}

void CashTransNew::showEvent(QShowEvent* event) {
    RecordScreen::showEvent(event);
    // The toolbar's ADD holds the focus when the screen is first shown.
    if (!shown_) btnadd->setFocus();
    shown_ = true;
}

// ---- the entry panel ------------------------------------------------------------------

void CashTransNew::openPanel() {
    // The voucher is bound to the shown date and cash book until the panel closes.
    for (QWidget* w : QList<QWidget*>{vrdate, mCashBook, CboStation, FlexCash, cmdAdd, cmdEdit, cmdDel, btnfind,
                                      btnfirst, btnprev, btnnext, btnlast, btnedit, btnadd, btndel, Btnexit})
        w->setEnabled(false);
    // Everything disabled here comes back through closePanel replaying the remembered modes.
    CashFrame->show();
}

void CashTransNew::closePanel() {
    CashFrame->hide();
    button_status(buttonMode_);
    txtStatus(fieldMode_);
}

void CashTransNew::ad_Click() {
    vrno->setText(QStringLiteral("0"));
    mamount->clear();
    mpartybal->clear();
    maccounthead->clear();
    mamounttype->setCurrentIndex(-1);
    // The number is the next free one for the shown date. It replaces the 0 set above before the
    // panel opens.
    vrno->setText(QString::number(nextCashVoucherNo(*DataDb, shownDate())));
    openPanel();
    // The balance-type box is disabled while a new voucher is being added.
    mbalamttype->setEnabled(false);
    // NewVoucher true makes btnok_Click insert rather than update.
    NewVoucher = true;
    maccounthead->setFocus();
}

void CashTransNew::ed_Click() {
    const int row = FlexCash->currentRow();
    // Without a current row in range, nothing happens and the panel stays closed.
    if (row < 0 || row >= FlexCash->rowCount()) return;
    if (!acceptOrShow(mayEditCashVoucher(), this, {}, kVoucherWarningTitle)) return;
    NewVoucher = false;
    // The voucher number comes from the grid's column 0 of the current row.
    SelectedId = gridText(FlexCash, row, 0).toInt();
    EditCash(SelectedId);
    openPanel();
}

void CashTransNew::EditCash(qint64 number) {
    // The revision is read before the voucher is loaded, so the later save is compared against the
    // voucher as Edit opened it.
    editRevision_ = cashVoucherRevision(*DataDb, number, shownDate());
    const auto v = loadCashVoucher(*DataDb, number, shownDate());
    // If the voucher no longer loads, the panel fields keep what they already held.
    if (!v) return;
    vrno->setText(QString::number(v->vrNo));
    setSingleItem(maccounthead, GetHeadNameStation(dataFile(), v->headCode).trimmed(), v->headCode);
    mamount->setText(plainNumber(v->amount));
    selectByKey(mamounttype, v->amountType);
    mparticulars->setText(v->particulars);
}

void CashTransNew::DeleteCashVoucher() {
    const int row = FlexCash->currentRow();
    if (row < 0 || row >= FlexCash->rowCount()) return;
    // The number is read from the grid before the delete right is checked.
    const qint64 number = gridText(FlexCash, row, 0).toLongLong();
    if (!acceptOrShow(requireDeleteRight(), this, {}, kVoucherWarningTitle)) return;
    // A zero number, or a voucher that no longer loads for the shown date, shows the no-record
    // message and deletes nothing.
    if (number == 0 || !loadCashVoucher(*DataDb, number, shownDate())) {
        msgBox(kCashNoRecord, MsgButtons::Ok, MsgIcon::None, QStringLiteral("Warning..."), this);
        return;
    }
    const MsgAnswer a = msgBox(QStringLiteral("Do you want to delele this entry?"), MsgButtons::YesNo,
                               MsgIcon::Question, QStringLiteral("Warning..."), this);
    if (a == MsgAnswer::Yes)
        acceptOrShow(deleteCashVoucher(*DataDb, number, shownDate(), shownVoucherRevisions_.value(number)), this, {},
                     kVoucherWarningTitle);
    // The balances, totals and grid are refreshed whether or not the user confirmed.
    fillbalamt();
    totpayrece();
    showDetails();
    NewVoucher = true;
}

void CashTransNew::btnok_Click() {
    CashVoucherEntry e;
    e.vrNo = vrno->text().toLongLong();
    e.date = shownDate();
    // The cash book, head and type are optional here. saveCashVoucher judges what is missing, and
    // the list pairs each CashField with its widget for acceptOrShow.
    e.cashBook = chosenCashBook();
    e.headCode = chosenKey(maccounthead);
    e.amountText = mamount->text();
    if (const auto type = chosenKey(mamounttype)) e.amountType = int(*type);
    e.particulars = mparticulars->text();
    // Only an edit carries the revision read in EditCash.
    if (!NewVoucher) e.revision = editRevision_;
    if (!acceptOrShow(saveCashVoucher(*DataDb, e, NewVoucher), this,
                      {{CashField::CashBook, mCashBook},
                       {CashField::AccountHead, maccounthead},
                       {CashField::Amount, mamount},
                       {CashField::AmountType, mamounttype},
                       {CashField::AddButton, btnadd}},
                      kVoucherWarningTitle))
        return;
    // After an edit is saved, the next OK adds a new voucher again.
    if (!NewVoucher) NewVoucher = true;
    // The panel closes before the refresh, so the grid and the revisions reflect the saved
    // voucher.
    closePanel();
    showDetails();
    cmdAdd->setFocus();
}

void CashTransNew::btnCancel_Click() { closePanel(); }

}  // namespace bahi
