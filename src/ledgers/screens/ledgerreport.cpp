/*
 * Runs the period ledger screen. The group combo fills the head list, the find box narrows that
 * list by the typed text, and choosing a head rebuilds TmpTrail and the grid for the period shown
 * in the From/To labels. heads_ holds the PeriodHead of each list row at the same index, so a
 * row's position gives its group, head and opening balance. CurGpCode, CurHeadCode and
 * CurOpnBalance then drive every rebuild, print and drill-down. The text print reads TmpTrail
 * back, so it prints whatever ledger was built last.
 */
#include "ledgers/screens/ledgerreport.h"

#include "common/databasefiles.h"
#include "common/lookups.h"
#include "common/runstate.h"
#include "common/screens/fieldchain.h"
#include "common/screens/fieldhelpers.h"
#include "common/screens/fillerwidgets.h"
#include "common/screens/gridfit.h"
#include "common/screens/screenkit.h"
#include "common/screens/worktablefeed.h"
#include "ledgers/drilldown.h"
#include "ledgers/ledgerlines.h"
#include "ledgers/ledgerprint.h"
#include "ledgers/ledgertext.h"
#include "ledgers/periodledger.h"
#include "ledgers/screens/ledgerkit.h"
#include "platform/db.h"
#include "platform/screens/screens.h"
#include "shell/screens/screenregistry.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

namespace bahi {

namespace {
constexpr int kBookTypeColumn = 9;  // hidden: the sale type a sale bill line hands over
QString shortDate(const QDate& date) { return date.toString(QStringLiteral("dd/MM/yy")); }
}  // namespace

// heads_ is owned here and deleted in the destructor. It starts empty, so AcHead_DblClick finds no
// head until a fill returns some.
LedgerReport::LedgerReport(QWidget* parent) : QDialog(parent), heads_(new QList<PeriodHead>) {
    setObjectName(QStringLiteral("LedgerReport"));
    setWindowTitle(QStringLiteral("LEDGER REPORT"));

    comhead = makeComboBox(this, "comhead");
    mfindAcchead = makeWidget<QLineEdit>(this, "mfindAcchead", QStringLiteral("SELECT A/C HEAD"));
    upperCaseAsTyped(mfindAcchead);
    selectAllOnFocus(mfindAcchead);
    AcHead = makeWidget<QListWidget>(this, "AcHead");
    // The head list shows again as it loses the focus.
    onFocusLeft(AcHead, [this](Qt::FocusReason) { AcHead->setVisible(true); });
    AcName = makeWidget<QPushButton>(this, "AcName", QStringLiteral("Select Account Head :"));
    acLabel = makeWidget<QLabel>(this, "acLabel", QStringLiteral("AccountHead"));
    frdate = makeDateEdit(this, "frdate");
    trdate = makeDateEdit(this, "trdate");
    fDate = makeWidget<QLabel>(this, "fDate", QStringLiteral("FROM"));
    tDate = makeWidget<QLabel>(this, "tDate", QStringLiteral("TO"));
    Flex = makeWidget<QTableWidget>(this, "Flex");
    // feed_ pages TmpTrail into Flex through tmpTrailWindowSql, which reads lines whose seq is
    // past a given one, up to a limit. Each row read becomes grid cells, and the feed reads on the
    // data file's connection, where the temporary table lives.
    feed_ = new WorkTableFeed(
        Flex, []() -> Database& { return dataFile(); }, tmpTrailWindowSql(),
        [](const Statement& row) { return periodLedgerLineCells(tmpTrailLine(row)); });
    desc = makeWidget<QLineEdit>(this, "desc");
    desc->setReadOnly(true);
    display = makeWidget<QPushButton>(this, "display", QStringLiteral("Show"));
    pRpt = makeWidget<QPushButton>(this, "pRpt", QStringLiteral("Print"));
    cmddostprint = makeWidget<QPushButton>(this, "cmddostprint", QStringLiteral("Dos-Print"));
    ok = makeWidget<QPushButton>(this, "ok", QStringLiteral("&Ok"));
    markLeaves(ok);
    mcst = makeWidget<QLabel>(this, "mcst", QStringLiteral("CST"));
    mstation = makeWidget<QLabel>(this, "mstation", QStringLiteral("Station"));
    lblbazar = makeWidget<QLabel>(this, "lblbazar", QStringLiteral("Bazaar"));
    auto* pmod = makeComboBox(this, "pmod", true);
    pmod->setEditText(QStringLiteral("Selected"));
    pmod->hide();

    auto* heading = makeTitle(this, QStringLiteral("LEDGER REPORT"));
    auto* layout = new QGridLayout(this);
    layout->addWidget(heading, 0, 0, 1, 6, Qt::AlignHCenter);
    layout->addWidget(comhead, 1, 0);
    layout->addWidget(mfindAcchead, 2, 0);
    layout->addWidget(AcHead, 3, 0, 4, 1);
    layout->addWidget(AcName, 1, 1);
    layout->addWidget(new QLabel(QStringLiteral("A/c Head :"), this), 2, 1);
    layout->addWidget(acLabel, 2, 2, 1, 4);
    auto* period = new QHBoxLayout;
    period->addWidget(new QLabel(QStringLiteral("From :"), this));
    period->addWidget(frdate);
    period->addWidget(new QLabel(QStringLiteral("To  :"), this));
    period->addWidget(trdate);
    period->addWidget(display);
    period->addWidget(new QLabel(QStringLiteral("From date :"), this));
    period->addWidget(fDate);
    period->addWidget(new QLabel(QStringLiteral("To :"), this));
    period->addWidget(tDate);
    period->addStretch(1);
    layout->addLayout(period, 3, 1, 1, 5);
    auto* party = new QHBoxLayout;
    party->addWidget(new QLabel(QStringLiteral("Station :"), this));
    party->addWidget(mstation);
    party->addWidget(new QLabel(QStringLiteral("ST / CST No. :"), this));
    party->addWidget(mcst);
    party->addWidget(new QLabel(QStringLiteral("Bazaar:"), this));
    party->addWidget(lblbazar);
    party->addStretch(1);
    layout->addLayout(party, 4, 1, 1, 5);
    layout->addWidget(Flex, 5, 1, 1, 5);
    layout->addWidget(desc, 6, 1, 1, 5);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(pRpt);
    buttons->addWidget(cmddostprint);
    buttons->addWidget(ok);
    layout->addLayout(buttons, 7, 0, 1, 6);
    layout->setColumnStretch(5, 1);
    resize(pixels(14000), pixels(8500));

    noAutoDefaultUnder(this);
    for (QPushButton* b : {display, pRpt, cmddostprint, ok}) pressOnEnter(b);
    connect(display, &QPushButton::clicked, this, [this] { display_Click(); });
    connect(pRpt, &QPushButton::clicked, this, [this] { pRpt_Click(); });
    connect(cmddostprint, &QPushButton::clicked, this, [this] { cmddostprint_Click(); });
    connect(ok, &QPushButton::clicked, this, &QDialog::reject);
    connect(AcName, &QPushButton::clicked, this, [this] { AcHead->setVisible(true); });
    // Enter and Esc: Esc steps back from the ledger to the head list, to the find box, and closes
    // the screen; Enter in the list goes to the ledger, and in the ledger opens its line.
    auto* chain = new FieldChain(this, {mfindAcchead, AcHead, Flex});
    chain->setEnterAction(mfindAcchead, {});
    chain->setEnterAction(Flex, [this] { Flex_DblClick(); });
    // Down in the find box chooses the list's first head, unless it is the one chosen, and gives
    // the list the keyboard: the next Down goes on to the second head.
    onKey(mfindAcchead, Qt::Key_Down, [this] {
        if (AcHead->count() > 0 && shownRow(AcHead) != 0) {
            AcHead->setCurrentRow(0);
            AcHead_DblClick();
        }
        AcHead->setFocus(Qt::OtherFocusReason);
    });

    connect(Flex, &QTableWidget::cellClicked, this, [this] { AcHead->setVisible(true); });
    connect(Flex, &QTableWidget::cellDoubleClicked, this, [this] { Flex_DblClick(); });
    followLineText(Flex, kLedgerParticularsColumn, desc);
    // A head is chosen by a click (a double click's first) or a move of the keyboard in the list.
    onListChosen(
        *AcHead, this, [this](int) { AcHead_DblClick(); }, ListChoice::Move);
    // Typing filters the chosen group's heads by the text, and clearing the box brings back the
    // group's full list. With no group chosen the list stays empty.
    connect(mfindAcchead, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (text.isEmpty()) {
            comhead_Click();
            return;
        }
        AcHead->clear();
        if (comhead->currentIndex() < 0) return;
        QList<PeriodHead> heads;
        runReportingErrors(this, [&] { heads = periodHeads(dataFile(), comboKey(comhead), text); });
        fillHeads(heads);
    });

    // Load.
    openLedgerYear(this, frdate, trdate);
    showLedger();
    AcHead->setVisible(true);
    fillAccountHead();
    fillgroup();
    // The period starts as the year openLedgerYear put in the date edits, and the labels show it
    // in dd/MM/yy form.
    shownFrom_ = frdate->date();
    shownTo_ = trdate->date();
    fDate->setText(shortDate(shownFrom_));
    tDate->setText(shortDate(shownTo_));
    // fillgroup leaves the combo with no selection, and its signal is connected only afterwards.
    // The first comhead_Click therefore runs once, explicitly, for the first group and replaces
    // the all-groups list that fillAccountHead just made.
    connect(comhead, &QComboBox::currentIndexChanged, this, [this] { comhead_Click(); });
    if (comhead->count() > 0) {
        comhead->setCurrentIndex(0);
        comhead_Click();
    }
}

LedgerReport::~LedgerReport() { delete heads_; }

void LedgerReport::showLedger() {
    setGridColumns(Flex,
                   {{QStringLiteral("Type"), 700},
                    {QStringLiteral("CompName"), 0},
                    {QStringLiteral("Vr.No."), 800},
                    {QStringLiteral("Date"), 1500},
                    {QStringLiteral("Particulars"), 0},
                    {QStringLiteral("Debit"), 2000},
                    {QStringLiteral("Credit"), 2000},
                    {QStringLiteral("Balance"), 2400},
                    {QString(), 0},
                    {QString(), 0},
                    {QString(), 0},
                    {QString(), 0},
                    {QString(), 0}});
    fitGridToColumns(Flex);
    Flex->setRowCount(0);
}

// Appends after whatever the list already holds; callers clear it first, so row i of AcHead
// matches entry i of heads_. No row is left current, so a fill never chooses a head by itself.
void LedgerReport::fillHeads(const QList<PeriodHead>& heads) {
    for (const PeriodHead& h : heads) AcHead->addItem(h.text);
    AcHead->setCurrentRow(-1);
    if (!heads.isEmpty()) *heads_ = heads;  // an empty result leaves the heads as they were
}

void LedgerReport::fillAccountHead() {
    QList<PeriodHead> heads;
    runReportingErrors(this, [&] { heads = periodHeads(dataFile(), kAllGroupsCode); });
    fillHeads(heads);
}

void LedgerReport::fillgroup() {
    QList<GroupEntry> groups;
    runReportingErrors(this, [&] { groups = ledgerGroups(dataFile()); });
    // Signals are blocked so that clearing and refilling do not run comhead_Click on each change.
    // The combo ends with no group selected.
    const QSignalBlocker quiet(comhead);
    comhead->clear();
    for (const GroupEntry& g : groups) comhead->addItem(g.name, g.code);
    comhead->setCurrentIndex(-1);
}

void LedgerReport::comhead_Click() {
    AcHead->clear();
    if (comhead->currentIndex() < 0) return;
    QList<PeriodHead> heads;
    runReportingErrors(this, [&] { heads = periodHeads(dataFile(), comboKey(comhead)); });
    fillHeads(heads);
}

void LedgerReport::AcHead_DblClick() {
    const int index = AcHead->currentRow();
    // With FromTrial set, the account text is LedgerAccount and the codes stay those
    // ShowLedDetails stored. Otherwise they come from the list row's PeriodHead. With no current
    // row the account is empty and nothing is built.
    CurAccount = FromTrial ? LedgerAccount : (index >= 0 ? AcHead->item(index)->text() : QString());
    if (CurAccount.isEmpty()) return;
    // TmpTrail is dropped and created afresh before any rebuild of the head's ledger.
    runReportingErrors(this, [] { recreateTmpTrail(dataFile()); });
    acLabel->setText(CurAccount);
    AcHead->setVisible(true);
    if (!FromTrial) {
        if (index < 0 || index >= heads_->size()) return;
        const PeriodHead& h = heads_->at(index);
        CurGpCode = h.gpCode;
        CurHeadCode = h.headCode;
        CurOpnBalance = h.opnBalance;
    }
    // The period last shown is kept rather than the date edits; only "Show" takes the edits.
    showPeriod(shownFrom_, shownTo_);
}

void LedgerReport::ShowLedDetails(qint64 gpCode, qint64 headCode, const QDate& fromDate, const QDate& toDate,
                                  double openingBalance) {
    // Outside FromTrial the head given is shown but not stored, so the screen's head stays the
    // list's choice.
    if (FromTrial) {
        CurGpCode = gpCode;
        CurHeadCode = headCode;
        CurOpnBalance = openingBalance;
    }
    shownFrom_ = fromDate;
    shownTo_ = toDate;
    fDate->setText(shortDate(fromDate));
    tDate->setText(shortDate(toDate));
    runReportingErrors(this, [&] {
        Database& db = dataFile();
        fillHeadTrail(db, gpCode, headCode, fromDate, toDate, openingBalance, TrailParticulars::ParticularsOnly);
        // If no opening line is read back, a default opening is used.
        const TrailOpening opening = trailOpening(db).value_or(TrailOpening{});
        fillLedgerGrid(Flex, ledgerOpeningCells(opening.balance, kPeriodLedgerColumns), {});
        // The feed starts under the opening line and reads only lines whose seq is past the
        // opening's.
        feed_->restart(1, opening.seq);
    });
}

void LedgerReport::ShowLedDetails(const QVariant& gpCode, qint64 headCode, const QDate& fromDate, const QDate& toDate,
                                  double openingBalance) {
    qint64 group = 0;
    // A code that cannot be read is reported, and the ledger is then built with group 0.
    runReportingErrors(this, [&] { group = codeValue(gpCode); });
    ShowLedDetails(group, headCode, fromDate, toDate, openingBalance);
}

void LedgerReport::showPeriod(const QDate& from, const QDate& to) {
    ShowLedDetails(CurGpCode, CurHeadCode, from, to, CurOpnBalance);
}

void LedgerReport::display_Click() {
    // headShown is false until a head has codes, as on a screen just opened; the user is told and
    // nothing is built.
    if (!headChosenOrTold(headShown(), this)) return;
    showPeriod(frdate->date(), trdate->date());
}

void LedgerReport::Flex_DblClick() {
    AcHead->setVisible(true);
    // The voucher is named by the current line's Type, Vr.No., hidden book type and Date columns.
    openLineVoucher(this, Flex, DrillScope::PeriodLedger, {0, 2, kBookTypeColumn, 3});
    // The ledger is built again afterwards so that changes made in the voucher show. Outside
    // FromTrial this needs a current row in the head list.
    AcHead_DblClick();
    endDrillDown();
}

void LedgerReport::cmddostprint_Click() {
    // The ledger shown is the one TmpTrail holds.
    showPagedText(QStringLiteral("ledger.txt"), this, [this](PagedText& out) {
        const PeriodTextHeader header{CompanyName, fDate->text(), tDate->text(), acLabel->text()};
        if (!headShown()) {
            // With no head, only the header is written, with a zero opening and no lines.
            writePeriodLedgerText(out, header, 0, {});
            return;
        }
        TrailCursor trail(dataFile());
        // TrailCursor walks TmpTrail line by line, so the text matches the ledger built last.
        writePeriodLedgerText(out, header, CurOpnBalance, [&](TmpTrailLine& line) { return trail.next(line); });
    });
}

void LedgerReport::pRpt_Click() {
    if (!headChosenOrTold(headShown(), this)) return;
    // The period as the labels show it.
    ReportFormulas formulas =
        ledgerReportFormulas(shownFrom_, shownTo_, acLabel->text(), CompanyName, QString(), QString());
    formulas[0].value = fDate->text();
    formulas[1].value = tDate->text();
    printLedgerReport(crrepo, CurGpCode, CurHeadCode, shownFrom_, shownTo_, CurOpnBalance, formulas);
}

void LedgerReport::mousePressEvent(QMouseEvent* event) {
    // Any click on the dialog itself shows the head list again.
    AcHead->setVisible(true);
    QDialog::mousePressEvent(event);
}

void showPeriodLedger(QWidget* parent, const QString& account, qint64 gpCode, qint64 headCode, const QDate& from,
                      const QDate& to, double openingBalance) {
    // The screen lives on the stack: showModal blocks until it closes, and the screen is destroyed
    // on return.
    LedgerReport screen(parent);
    screen.acLabel->setText(account);
    screen.AcName->hide();
    screen.AcHead->hide();
    screen.ShowLedDetails(gpCode, headCode, from, to, openingBalance);
    showModal(screen);
}

}  // namespace bahi

// Registers the class under the name "LedgerReport" with the screen registry.
BAHI_REGISTER_SCREEN("LedgerReport", bahi::LedgerReport)
