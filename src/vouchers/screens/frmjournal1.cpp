/*
 * A journal entry screen for the lines of one date. The date field lists that date's lines in the
 * grid, and the field chain runs from date to ADD, head, amount, side and particulars, where Enter
 * saves one line at a time. ShowGrid is the single refresh: it rereads the lines and the date's
 * revision from DataDb, rebuilds totals_, and pre-fills the amount and side that would balance
 * them. totals_ is shared state: modeCondition reports it, closeEvent and dateEsc refuse to leave
 * while it disagrees, and formLoad and saveLine choose where focus goes by it.
 */
#include "vouchers/screens/frmjournal1.h"

#include "common/databasefiles.h"
#include "common/lookups.h"
#include "common/rights.h"
#include "common/runstate.h"
#include "common/screens/fieldchain.h"
#include "common/screens/fieldhelpers.h"
#include "common/screens/screenkit.h"
#include "masters/heads/screens/headpicker.h"
#include "platform/dates.h"
#include "platform/numbers.h"
#include "shell/screens/screenregistry.h"
#include "shell/users.h"
#include "vouchers/screens/voucherscreens.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

// Registers the class with the screen registry under the string "frmJournal1".
BAHI_REGISTER_SCREEN("frmJournal1", bahi::frmJournal1)

namespace bahi {

// buildControls must run first, because every toolbar, chain and key call below uses the widget
// pointers it creates. formLoad runs last, once the chain and handlers exist.
frmJournal1::frmJournal1(QWidget* parent) : RecordScreen(ScreenFamily::Journal, parent) {
    buildControls();
    addToolbarButton(ToolRole::Add, btnadd);
    addToolbarButton(ToolRole::Delete, btndel);
    addToolbarButton(ToolRole::Find, btnfind);
    addToolbarButton(ToolRole::Exit, Btnexit);
    addToolbarButton(ToolRole::Browse, btnprev);
    addToolbarButton(ToolRole::Browse, btnnext);
    // The date field is registered under the same Browse role as the two day buttons, so it is
    // handled together with them.
    addToolbarButton(ToolRole::Browse, mDate);
    // Of the toolbar only ADD and the date take Esc (the chain below); on the others it does
    // nothing.
    for (QWidget* b : std::initializer_list<QWidget*>{btndel, btnfind, Btnexit, btnprev, btnnext})
        onKey(b, Qt::Key_Escape, [] {});
    // Grid1 closes the entry fields list. setItemGrid marks it as the grid that holds the date's
    // lines.
    setEntryFields({maccounthead, mamounttype, txtAmt, txtParticular, Grid1});
    setItemGrid(Grid1);

    // Each day button moves the date by one day and relists through dayStep.
    connect(btnprev, &QPushButton::clicked, this, [this] { dayStep(-1); });
    connect(btnnext, &QPushButton::clicked, this, [this] { dayStep(1); });
    // Choosing a head shows its balance in mpartybal and its side in txtHeadBalType. Any database
    // error is reported rather than thrown out of the slot.
    connect(maccounthead, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this] { runReportingErrors(this, [this] { showBalanceOf(maccounthead, mpartybal, txtHeadBalType); }); });

    // Enter and Esc follow this order unless a field has its own action or target. mVrno and Grid1
    // are not in it, so the keys never land on them.
    chain_ = new FieldChain(this, {mDate, btnadd, maccounthead, txtAmt, mamounttype, txtParticular});
    chain_->setEnterAction(mDate, [this] { runReportingErrors(this, [this] { dateEnter(); }); });
    chain_->setEscAction(mDate, [this] { dateEsc(); });
    chain_->setEnterAction(btnadd, [this] { btnadd->click(); });
    chain_->setEscTarget(btnadd, mDate);
    chain_->setEnterAction(maccounthead, [this] { runReportingErrors(this, [this] { pickHead(); }); });
    chain_->setEscTarget(maccounthead, mDate);
    chain_->setDownTarget(maccounthead, Grid1);
    // Enter leaves the amount only when it is non-empty and not the exact text "0". So after Reset
    // sets "0" the amount must be retyped, while "0.00" still passes this check.
    chain_->setEnterCheck(txtAmt, [this] { return !txtAmt->text().isEmpty() && txtAmt->text() != u"0"; });
    chain_->setEscTarget(txtAmt, maccounthead);
    chain_->setEnterCheck(mamounttype, [this] { return mamounttype->currentIndex() >= 0; });
    // An empty Esc action makes Esc do nothing on the side combo. The same holds on the
    // particulars below.
    chain_->setEscAction(mamounttype, {});
    chain_->setEnterAction(txtParticular, [this] { runReportingErrors(this, [this] { saveLine(); }); });
    chain_->setEscAction(txtParticular, {});
    // The grid's keys act only while a line is current.
    onKey(Grid1, Qt::Key_Delete, [this] { runReportingErrors(this, [this] { deleteLine(); }); });
    // With no row current, Esc on the grid stays where it is.
    onKey(Grid1, Qt::Key_Escape, [this] {
        if (Grid1->currentRow() >= 0) btnadd->setFocus();
    });

    // The amount text is selected on focus, so typing replaces the proposed balancing figure.
    selectAllOnFocus(txtAmt);
    useFocusBackColor({maccounthead, txtAmt, mamounttype, txtParticular});
    runReportingErrors(this, [this] { formLoad(); });
}

// Builds the widgets in a vertical stack: title, toolbar, header fields, the line grid, and the
// totals row.
void frmJournal1::buildControls() {
    setObjectName(QStringLiteral("frmJournal1"));
    setWindowTitle(QStringLiteral("Journal Entry Form"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setStyleSheet(QStringLiteral("QDialog#frmJournal1 { background: rgb(99,136,197); }"));
    auto* root = new QVBoxLayout(this);
    Label1 = makeWidget<QLabel>(this, "Label1", QStringLiteral("J O U R N A L   E N T R Y"));
    Label1->setAlignment(Qt::AlignCenter);
    root->addWidget(Label1);

    auto* toolbar = new QHBoxLayout;
    btnfind = makeWidget<QPushButton>(this, "btnfind", QStringLiteral("FIND"));
    Btnexit = makeWidget<QPushButton>(this, "Btnexit", QStringLiteral("EXIT"));
    btndel = makeWidget<QPushButton>(this, "btndel", QStringLiteral("DELETE"));
    btnadd = makeWidget<QPushButton>(this, "btnadd", QStringLiteral("ADD"));
    btnprev = makeWidget<QPushButton>(this, "btnprev", QStringLiteral("<<"));
    btnnext = makeWidget<QPushButton>(this, "btnnext", QStringLiteral(">>"));
    for (QPushButton* b : {btnfind, Btnexit, btndel, btnadd, btnprev, btnnext}) toolbar->addWidget(b);
    root->addLayout(toolbar);

    auto* grid = new QGridLayout;
    mDate = makeDateEdit(this, "mDate");
    mVrno = makeWidget<QLineEdit>(this, "mVrno");
    mVrno->setMaxLength(12);
    // mVrno takes focus only by mouse. Code fills it from the next voucher number, a clicked line,
    // or ShowGrid's pick.
    mVrno->setFocusPolicy(Qt::ClickFocus);
    maccounthead = makeComboBox(this, "maccounthead", true);
    mpartybal = makeWidget<QLineEdit>(this, "mpartybal");
    mpartybal->setEnabled(false);
    mpartybal->setAlignment(Qt::AlignRight);
    txtHeadBalType = makeWidget<QLineEdit>(this, "txtHeadBalType");
    txtHeadBalType->setEnabled(false);
    // Shows "Dr" until a head's balance is shown.
    txtHeadBalType->setText(QStringLiteral("Dr"));
    txtAmt = makeWidget<QLineEdit>(this, "txtAmt");
    txtAmt->setMaxLength(12);
    mamounttype = makeComboBox(this, "mamounttype");
    txtParticular = makeWidget<QPlainTextEdit>(this, "txtParticular");
    txtParticular->setMaximumHeight(50);
    txtParticular->setTabChangesFocus(true);
    grid->addWidget(new QLabel(QStringLiteral("Date:"), this), 0, 0);
    grid->addWidget(mDate, 0, 1);
    grid->addWidget(mVrno, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("A/c  Head :"), this), 1, 0);
    grid->addWidget(maccounthead, 1, 1, 1, 2);
    grid->addWidget(mpartybal, 1, 3);
    grid->addWidget(txtHeadBalType, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("Amount :"), this), 2, 0);
    grid->addWidget(txtAmt, 2, 1);
    grid->addWidget(mamounttype, 2, 2);
    grid->addWidget(new QLabel(QStringLiteral("Particulars :"), this), 3, 0);
    grid->addWidget(txtParticular, 3, 1, 1, 4);
    root->addLayout(grid);

    Grid1 = makeWidget<QTableWidget>(this, "Grid1");
    // The columns with width 0 are hidden. Column 2 (Vrno) is copied into mVrno and column 8
    // (Trno) gives deleteLine the line id. Both indices are hard-coded there and in ShowGrid, so
    // the order here must not change.
    setGridColumns(Grid1,
                   {{QStringLiteral("Srno"), 0},
                    {QStringLiteral("Vrdate"), 0},
                    {QStringLiteral("Vrno"), 700},
                    {QStringLiteral("Name"), 2500},
                    {QStringLiteral("Particulars"), 3000},
                    {QStringLiteral("Amount"), 1500},
                    {QStringLiteral("Type"), 1000},
                    {QStringLiteral("Headcode"), 0},
                    {QStringLiteral("Trno"), 0}});
    // A stretch factor of 1 gives the grid all spare height.
    root->addWidget(Grid1, 1);

    auto* totals = new QHBoxLayout;
    dramt = makeWidget<QLineEdit>(this, "dramt");
    cramt = makeWidget<QLineEdit>(this, "cramt");
    for (QLineEdit* e : {dramt, cramt}) {
        // The totals are display only. ShowGrid writes them.
        e->setEnabled(false);
        e->setStyleSheet(QStringLiteral("background: rgb(255,255,192);"));
    }
    totals->addStretch();
    totals->addWidget(new QLabel(QStringLiteral("Total Debit  :"), this));
    totals->addWidget(dramt);
    totals->addWidget(new QLabel(QStringLiteral("Total Credit :"), this));
    totals->addWidget(cramt);
    root->addLayout(totals);
}

// ---- opening and listing ------------------------------------------------------------------

void frmJournal1::formLoad() {
    // Loads the user's rights for this screen's register before any button state is set.
    LoadUserRights(registerFile());
    mamounttype->clear();
    // Each side carries its key as item data. selectByKey and chosenKey work through that data,
    // not through the text.
    mamounttype->addItem(QStringLiteral("Dr."), kJournalDebit);
    mamounttype->addItem(QStringLiteral("Cr."), kJournalCredit);
    // No side is chosen until ShowGrid proposes one.
    mamounttype->setCurrentIndex(-1);
    mDate->setDate(QDate::currentDate());
    dramt->setText(QStringLiteral("0"));
    cramt->setText(QStringLiteral("0"));
    ShowGrid(QDate::currentDate());
    // An unbalanced date leaves the screen in ShowGrid's button state with focus on the head, so
    // the missing lines can be entered at once.
    if (!totals_.agree()) {
        // Lines left unbalanced: the entry goes on with the fields open.
        maccounthead->setFocus();
        return;
    }
    // Text status 2 and button mode 2, then focus rests on the date.
    txtStatus(2);
    btnstatus(2);
    mDate->setFocus();
}

QDate frmJournal1::fieldDate() const { return mDate->date(); }

// Lets the base screen ask whether the shown date balances. Every other condition goes to
// RecordScreen.
bool frmJournal1::modeCondition(ModeCondition condition) {
    if (condition == ModeCondition::TotalsAgree) return totals_.agree();
    return RecordScreen::modeCondition(condition);
}

void frmJournal1::ShowGrid(const QDate& date) {
    dramt->setText(QStringLiteral("0"));
    cramt->setText(QStringLiteral("0"));
    // Kept so that deleteClicked can pass it to deleteJournalDate, which compares it with the
    // date's current revision.
    shownDateRevision_ = journalDateRevision(*DataDb, date);
    const QList<JournalLine> lines = journalLines(*DataDb, date);
    Grid1->setRowCount(int(lines.size()));
    for (int r = 0; r < lines.size(); ++r) {
        const JournalLine& l = lines[r];
        setGridText(Grid1, r, 0, QString::number(l.serial));
        setGridText(Grid1, r, 1, dmyText(l.date));
        setGridText(Grid1, r, 2, QString::number(l.vrNo));
        setGridText(Grid1, r, 3, GetHeadNameStation(dataFile(), l.headCode));
        setGridText(Grid1, r, 4, l.particulars);
        // The absolute value is shown. The direction is carried by the side in column 6.
        setGridText(Grid1, r, 5, plainNumber(std::abs(l.amount)));
        setGridText(Grid1, r, 6, l.side == kJournalDebit ? QStringLiteral("DR.") : QStringLiteral("CR."));
        setGridText(Grid1, r, 7, QString::number(l.headCode));
        setGridText(Grid1, r, 8, QString::number(l.lineId));
    }
    totals_ = journalTotals(lines);
    // For example, lines with voucher numbers 5, 5 and 6 and an mVrno of "7" set mVrno to "6". An
    // mVrno of "5" is kept. A balanced or empty date leaves mVrno as it was.
    if (!totals_.agree() && !lines.isEmpty()) {
        // An unbalanced date is finished on one of its own vouchers: the one in the number
        // field when it has lines here, else the last one listed.
        const QString shown = mVrno->text().trimmed();
        const bool onDate = std::any_of(lines.begin(), lines.end(),
                                        [&shown](const JournalLine& l) { return QString::number(l.vrNo) == shown; });
        if (!onDate) mVrno->setText(QString::number(lines.last().vrNo));
    }
    // totals_ holds money values, and fromMoney converts them for display.
    dramt->setText(plainNumber(fromMoney(totals_.debit)));
    cramt->setText(plainNumber(fromMoney(totals_.credit)));
    btnstatus(1);
    // Pre-fills the amount and side that would balance the date, so the next line starts from the
    // difference.
    txtAmt->setText(plainNumber(totals_.proposedAmount()));
    selectByKey(mamounttype, totals_.proposedSide());
}

// The editable head combo keeps typed text after its index is cleared, so the text is cleared too.
// The amount goes back to "0", which the chain's Enter check refuses.
void frmJournal1::Reset() {
    txtParticular->clear();
    maccounthead->setCurrentIndex(-1);
    maccounthead->setEditText(QString());
    txtAmt->setText(QStringLiteral("0"));
}

// ---- keys and buttons -----------------------------------------------------------------------

void frmJournal1::dateEnter() {
    const QDate date = fieldDate();
    // ADD is enabled and focused before the listing, and the grid is enabled after it.
    btnadd->setEnabled(true);
    btnadd->setFocus();
    ShowGrid(date);
    btnstatus(1);
    Grid1->setEnabled(true);
}

// Focus moves to Exit when it is enabled. Otherwise the screen closes only for a balanced date,
// matching closeEvent's rule.
void frmJournal1::dateEsc() {
    if (Btnexit->isEnabled())
        Btnexit->setFocus();
    else if (totals_.agree())
        close();
}

void frmJournal1::addClicked() {
    runReportingErrors(this, [this] {
        const QDate date = fieldDate();
        // Takes the next voucher number for the date from the database.
        mVrno->setText(QString::number(nextJournalVrNo(*DataDb, date)));
        txtStatus(1);
        maccounthead->setFocus();
        ShowGrid(date);
        // The total boxes show "0" after ADD even when the date has lines. totals_ keeps the real
        // sums, so balance checks are not affected.
        dramt->setText(QStringLiteral("0"));
        cramt->setText(QStringLiteral("0"));
    });
}

void frmJournal1::deleteClicked() {
    runReportingErrors(this, [this] {
        const QDate date = fieldDate();
        // Deletes every line of the date only if its revision still equals the one last shown.
        // Otherwise acceptOrShow shows the warning and nothing is relisted.
        if (!acceptOrShow(deleteJournalDate(*DataDb, date, shownDateRevision_), this, {}, kVoucherWarningTitle)) return;
        ShowGrid(date);
        Reset();
    });
}

void frmJournal1::findClicked() {
    runReportingErrors(this, [this] {
        const QDate date = askVoucherDate(this);
        // An invalid date means the question was cancelled.
        if (!date.isValid()) return;
        if (!journalDateHasLines(*DataDb, date)) {
            msgBox(QStringLiteral("No record found ..."), MsgButtons::Ok, MsgIcon::None, kVoucherWarningTitle, this);
            return;
        }
        // The date field follows the found date, so that ADD, a line and DELETE act on the lines shown.
        mDate->setDate(date);
        ShowGrid(date);
    });
}

void frmJournal1::dayStep(int days) {
    runReportingErrors(this, [this, days] {
        const QDate date = fieldDate();
        // The field and the listing both use the same shifted date.
        mDate->setDate(date.addDays(days));
        ShowGrid(date.addDays(days));
    });
}

void frmJournal1::pickHead() {
    // With a head selected, the picker starts from that head's name. Otherwise it starts from the
    // typed text.
    const QString search = maccounthead->currentIndex() >= 0
        ? GetHeadNameStation(dataFile(), comboKey(maccounthead)).trimmed()
        : maccounthead->currentText().trimmed();
    const auto picked = pickVoucherHead(this, search, true);
    if (picked) showPickedHead(*maccounthead, *picked);
    // Focus moves to the amount whether or not a head was picked.
    txtAmt->setFocus();
}

void frmJournal1::saveLine() {
    JournalLineEntry e;
    e.date = fieldDate();
    e.vrNoText = mVrno->text();
    e.headCode = chosenKey(maccounthead);
    e.amountText = txtAmt->text();
    // The side is set only when one is chosen, so an unchosen side is reported as an incomplete
    // field.
    if (const auto side = chosenKey(mamounttype)) e.side = int(*side);
    e.particulars = txtParticular->toPlainText();
    // An incomplete line sends the focus back without a word.
    if (const auto field = incompleteJournalField(e)) {
        if (*field == JournalField::Head)
            maccounthead->setFocus();
        else if (*field == JournalField::Amount)
            txtAmt->setFocus();
        else
            mamounttype->setFocus();
        return;
    }
    // A refused save shows its warning, and the matching field in this map gets focus.
    if (!acceptOrShow(saveJournalLine(*DataDb, e), this,
                      {{JournalField::Head, maccounthead},
                       {JournalField::Amount, txtAmt},
                       {JournalField::Side, mamounttype},
                       {JournalField::VoucherNo, mVrno}},
                      kVoucherWarningTitle))
        return;
    maccounthead->setFocus();
    // Reset must come before ShowGrid. In the other order, its "0" would overwrite the proposed
    // balancing amount.
    Reset();
    ShowGrid(e.date);
    // Once the date balances, focus moves to ADD for the next voucher. Otherwise it stays on the
    // head for the next line.
    if (totals_.agree()) {
        btnadd->setFocus();
        txtStatus(2);
    }
}

void frmJournal1::deleteLine() {
    const int row = Grid1->currentRow();
    // Covers an empty grid, where currentRow is -1.
    if (row < 0 || row >= Grid1->rowCount()) return;
    // The line's voucher number is shown even if the rights check or the confirmation then stops
    // the delete.
    mVrno->setText(gridText(Grid1, row, 2));
    if (!acceptOrShow(requireDeleteRight(), this, {}, kVoucherWarningTitle)) return;
    if (msgBox(QStringLiteral("Delete.....!"), MsgButtons::OkCancel, MsgIcon::None, QString(), this) != MsgAnswer::Ok)
        return;
    // Deletes by the line id from hidden column 8.
    if (!acceptOrShow(deleteJournalLine(*DataDb, gridText(Grid1, row, 8).toLongLong()), this, {}, kVoucherWarningTitle))
        return;
    ShowGrid(fieldDate());
    maccounthead->setFocus();
}

void frmJournal1::keyPressEvent(QKeyEvent* event) {
    // F2 from anywhere on the screen goes to the grid.
    if (event->key() == Qt::Key_F2) {
        // F2 is consumed even when the grid is disabled.
        if (Grid1->isEnabled()) Grid1->setFocus();
        return;
    }
    RecordScreen::keyPressEvent(event);
}

void frmJournal1::closeEvent(QCloseEvent* event) {
    // The screen is left only with the date's lines in balance.
    if (!totals_.agree()) {
        event->ignore();
        return;
    }
    RecordScreen::closeEvent(event);
}

}  // namespace bahi
