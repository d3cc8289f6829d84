/*
 * Shows one head's ledger for a period in a grid filled from the temporary trail table. A caller
 * sets the head through ShowLedDetails, which stores its codes and opening balance in CurGpCode,
 * CurHeadCode and CurOpnBalance. build then refills the trail, puts the opening line in row 0 and
 * has the WorkTableFeed fetch the lines below it. Show, the report print and the voucher refresh
 * all rebuild from those stored values, and build also keeps the party's address and station for
 * the report. Double-clicking a line opens its voucher and, on return, rebuilds the ledger on the
 * same line.
 */
#include "ledgers/screens/ledgermonthly.h"

#include "common/databasefiles.h"
#include "common/lookups.h"
#include "common/runstate.h"
#include "common/screens/fieldhelpers.h"
#include "common/screens/gridfit.h"
#include "common/screens/screenkit.h"
#include "common/screens/worktablefeed.h"
#include "ledgers/drilldown.h"
#include "ledgers/ledgerlines.h"
#include "ledgers/ledgertext.h"
#include "ledgers/screens/ledgerkit.h"
#include "ledgers/tmptrail.h"
#include "platform/db.h"
#include "platform/screens/screens.h"
#include "shell/screens/screenregistry.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace bahi {

LedgerMonthly::LedgerMonthly(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("LedgerMonthly"));
    setWindowTitle(QStringLiteral("LEDGER REPORT"));

    auto* heading = makeTitle(this, QStringLiteral("LEDGER REPORT"));
    acLabel = makeWidget<QLabel>(this, "acLabel", QStringLiteral("AccountHead"));
    mstation = makeWidget<QLabel>(this, "mstation", QStringLiteral("Station"));
    lblbazar = makeWidget<QLabel>(this, "lblbazar", QStringLiteral("Bazaar"));
    mcst = makeWidget<QLabel>(this, "mcst", QStringLiteral("CST"));
    frdate = makeDateEdit(this, "frdate");
    trdate = makeDateEdit(this, "trdate");
    display = makeWidget<QPushButton>(this, "display", QStringLiteral("Show"));
    cmddostprint = makeWidget<QPushButton>(this, "cmddostprint", QStringLiteral("&DOS-PRINT"));
    pRpt = makeWidget<QPushButton>(this, "pRpt", QStringLiteral("&PRINT"));
    ok = makeWidget<QPushButton>(this, "ok", QStringLiteral("&Exit"));
    markLeaves(ok);
    Flex = makeWidget<QTableWidget>(this, "Flex");
    // The feed asks for the data file each time it runs and turns each trail row into grid cells
    // through tmpTrailLine and ledgerLineCells.
    feed_ = new WorkTableFeed(
        Flex, []() -> Database& { return dataFile(); }, tmpTrailWindowSql(),
        [](const Statement& row) { return ledgerLineCells(tmpTrailLine(row)); });
    desc = makeWidget<QLineEdit>(this, "desc");
    desc->setReadOnly(true);

    auto* layout = new QGridLayout(this);
    layout->addWidget(heading, 0, 0, 1, 6, Qt::AlignHCenter);
    layout->addWidget(new QLabel(QStringLiteral("A/c Head :"), this), 1, 0);
    layout->addWidget(acLabel, 1, 1, 1, 3);
    layout->addWidget(new QLabel(QStringLiteral("Station :"), this), 2, 0);
    layout->addWidget(mstation, 2, 1);
    layout->addWidget(new QLabel(QStringLiteral("Bazaar :"), this), 2, 2);
    layout->addWidget(lblbazar, 2, 3);
    layout->addWidget(new QLabel(QStringLiteral("ST / CST No. :"), this), 2, 4);
    layout->addWidget(mcst, 2, 5);
    auto* period = new QHBoxLayout;
    period->addWidget(new QLabel(QStringLiteral("From  :"), this));
    period->addWidget(frdate);
    period->addWidget(new QLabel(QStringLiteral("To :"), this));
    period->addWidget(trdate);
    period->addWidget(display);
    period->addStretch(1);
    layout->addLayout(period, 3, 0, 1, 6);
    layout->addWidget(Flex, 4, 0, 1, 6);
    layout->addWidget(desc, 5, 0, 1, 6);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmddostprint);
    buttons->addWidget(pRpt);
    buttons->addWidget(ok);
    layout->addLayout(buttons, 6, 0, 1, 6);
    layout->setColumnStretch(5, 1);
    resize(pixels(12000), pixels(8000));

    noAutoDefaultUnder(this);
    for (QPushButton* b : {display, cmddostprint, pRpt, ok}) pressOnEnter(b);
    connect(display, &QPushButton::clicked, this, [this] { display_Click(); });
    connect(cmddostprint, &QPushButton::clicked, this, [this] { cmddostprint_Click(); });
    connect(pRpt, &QPushButton::clicked, this, [this] { pRpt_Click(); });
    // Exit rejects the dialog.
    connect(ok, &QPushButton::clicked, this, &QDialog::reject);
    closeOnEsc(*this);  // as Exit, from every control
    onKey(this, Qt::Key_F1, [this] { startCalculator(this); });
    followLineText(Flex, kLedgerParticularsColumn, desc);
    connect(Flex, &QTableWidget::cellDoubleClicked, this, [this] { Flex_DblClick(); });

    // Load.
    openLedgerYear(this, frdate, trdate);
    showLedger();
}

// Sets the 14 columns and leaves the grid without rows until build fills it.
void LedgerMonthly::showLedger() {
    setGridColumns(Flex,
                   {{QStringLiteral("Book"), 700},
                    {QStringLiteral("Type"), 800},
                    {QStringLiteral("Vr.No."), 800},
                    {QStringLiteral("Date"), 2000},
                    {QStringLiteral("Particulars"), 0},
                    {QStringLiteral("Debit"), 2000},
                    {QStringLiteral("Credit"), 2000},
                    {QStringLiteral("Balance"), 2500},
                    {QStringLiteral("Bags"), 0},
                    {QStringLiteral("Weight"), 0},
                    {QString(), 0},
                    {QStringLiteral("DAMI"), 0},
                    {QStringLiteral("TDS"), 0},
                    {QString(), 0}});
    fitGridToColumns(Flex);
    Flex->setRowCount(0);
}

// The head is stored first, so later rebuilds (Show, the report and the voucher refresh) use it
// with the dates current then.
void LedgerMonthly::ShowLedDetails(qint64 gpCode, qint64 headCode, const QDate& fromDate, const QDate& toDate,
                                   double openingBalance) {
    CurGpCode = gpCode;
    CurHeadCode = headCode;
    CurOpnBalance = openingBalance;
    build(fromDate, toDate);
}

void LedgerMonthly::build(const QDate& from, const QDate& to, int currentRow) {
    runReportingErrors(this, [&] {
        Database& db = dataFile();
        // The labels keep their old text when the head has no party record.
        if (const std::optional<PartyLabels> party = partyLabels(db, CurHeadCode)) {
            PartyAddress = party->address1;
            PartyStation = party->station;
            mstation->setText(party->station);
            lblbazar->setText(party->bazaar);
            mcst->setText(party->eccCode);
        }
        // The trail table is refilled first, because both the opening and the lines the feed reads
        // are taken from it.
        fillHeadTrail(db, CurGpCode, CurHeadCode, from, to, CurOpnBalance, TrailParticulars::Joined);
        // With no opening row, a default TrailOpening is used.
        const TrailOpening opening = trailOpening(db).value_or(TrailOpening{});
        fillLedgerGrid(Flex, ledgerOpeningCells(opening.balance), {});
        // The feed starts at row 1, under the opening line, from the opening's sequence number.
        feed_->restart(1, opening.seq);
        // The ledger shows its last line, the closing balance, as its current line (or the line
        // asked for, when it is still there).
        feed_->fetchAll();
        const int last = Flex->rowCount() - 1;
        // A row out of range falls back to the last one. With rows 0 to 9 and row 12 asked for,
        // row 9 is shown.
        showRowAsCurrent(Flex, currentRow >= 0 && currentRow <= last ? currentRow : last);
    });
}

void LedgerMonthly::display_Click() {
    // A head counts as chosen when either code is non-zero; both zero means none.
    if (!headChosenOrTold(CurHeadCode != 0 || CurGpCode != 0, this)) return;
    build(frdate->date(), trdate->date());
}

void LedgerMonthly::RefreshMonthLedger() {
    QString account;
    // The account comes from LedgerAccount, not from the stored codes. An empty name, from no
    // match or a failure, stops the refresh and leaves the grid as it is.
    runReportingErrors(this, [&] { account = GetHeadNameStation(dataFile(), LedgerAccount); });
    if (account.isEmpty()) return;
    // The trail table is recreated before build fills it again.
    runReportingErrors(this, [] { recreateTmpTrail(dataFile()); });
    acLabel->setText(account);
    // Back from the voucher, the ledger stays on the line that opened it.
    build(frdate->date(), trdate->date(), Flex->currentRow());
}

void LedgerMonthly::Flex_DblClick() {
    // Here the book code is column 0, the voucher number column 2 and the date column 3; no screen
    // is refused.
    openLineVoucher(this, Flex, DrillScope::HeadLedger, {0, 2, kLedgerBookTypeColumn, 3});
    // The ledger is refreshed while the hand-over is still set, and then the hand-over ends.
    RefreshMonthLedger();
    endDrillDown();
}

void LedgerMonthly::cmddostprint_Click() {
    // There is no head check here. The text is written from the data file with the company name,
    // the period, the head label and the station label.
    showPagedText(QStringLiteral("ledger.txt"), this, [this](PagedText& out) {
        writeLedgerText(out, dataFile(),
                        {CompanyName, frdate->date(), trdate->date(), acLabel->text(), mstation->text()});
    });
}

void LedgerMonthly::pRpt_Click() {
    if (!headChosenOrTold(CurHeadCode != 0 || CurGpCode != 0, this)) return;
    const QDate from = frdate->date();
    const QDate to = trdate->date();
    // The formulas take the address and station that the last build stored.
    printLedgerReport(crrepo, CurGpCode, CurHeadCode, from, to, CurOpnBalance,
                      ledgerReportFormulas(from, to, acLabel->text(), CompanyName, PartyAddress, PartyStation));
}

}  // namespace bahi
