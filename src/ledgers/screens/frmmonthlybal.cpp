/*
 * Shows one head's opening balance, its twelve month rows from April to March and a total row in a
 * 14-row grid, all taken from monthlyBalances. The constructor builds the widgets and keys, then
 * opens the company and data files, lays out the grid and fills it for MonthlyHeadCode. A click or
 * Enter on a month row opens LedgerMonthly for the whole financial year, with FromTrial set while
 * it is open. Closing stores where to go next in after_, and done acts on it unless goesOn_ has
 * been switched off.
 */
#include "ledgers/screens/frmmonthlybal.h"

#include "common/databasefiles.h"
#include "common/runstate.h"
#include "common/screens/fieldhelpers.h"
#include "common/screens/gridfit.h"
#include "common/screens/screenkit.h"
#include "ledgers/ledgerlines.h"
#include "ledgers/monthlybalances.h"
#include "ledgers/screens/ledgerkit.h"
#include "ledgers/screens/ledgermonthly.h"
#include "ledgers/tmptrail.h"
#include "platform/dates.h"
#include "platform/screens/screens.h"
#include "shell/screens/screenregistry.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <cmath>

namespace bahi {

frmMonthlyBal::frmMonthlyBal(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmMonthlyBal"));
    LblName = makeWidget<QLabel>(this, "LblName");
    QFont bold(QStringLiteral("Verdana"));
    bold.setBold(true);
    LblName->setFont(bold);
    lblstation = makeWidget<QLabel>(this, "lblstation");
    FlexGrid = makeWidget<QTableWidget>(this, "FlexGrid");
    CmdPrint = makeWidget<QPushButton>(this, "CmdPrint", QStringLiteral("&Print"));
    cmdClose = makeWidget<QPushButton>(this, "cmdClose", QStringLiteral("&Close"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(LblName, 0, 0, 1, 3);
    layout->addWidget(lblstation, 1, 0, 1, 3);
    layout->addWidget(FlexGrid, 2, 0, 1, 3);
    layout->addWidget(CmdPrint, 3, 1);
    layout->addWidget(cmdClose, 3, 2);
    layout->setColumnStretch(0, 1);
    resize(pixels(11500), pixels(6500));
    setTabOrder(FlexGrid, CmdPrint);
    setTabOrder(CmdPrint, cmdClose);

    noAutoDefaultUnder(this);
    pressOnEnter(cmdClose);
    // Close always goes back to the head list, whatever MonthlyFromTrial holds; only Esc can
    // return to the trial balance.
    connect(cmdClose, &QPushButton::clicked, this, [this] { leave(AfterMonths::HeadList); });
    // Esc from anywhere goes back to where the months were opened from.
    closeOnEsc(*this, [this] { leave(MonthlyFromTrial ? AfterMonths::TrialBalance : AfterMonths::HeadList); });
    // The clicked column is dropped; openLedger decides by the row alone.
    connect(FlexGrid, &QTableWidget::cellClicked, this, [this](int row) { openLedger(row); });
    // Enter passes the current row, which may be -1 or a non-month row; openLedger ignores those.
    onKey(FlexGrid, Qt::Key_Return, [this] { openLedger(FlexGrid->currentRow()); });
    onKey(this, Qt::Key_F1, [this] { startCalculator(this); });  // from every control

    // Load.
    runReportingErrors(this, [this] {
        // The steps run in this order because showDetails reads the data file and writes into the
        // rows and columns that fillgrid creates.
        OpenCompInfo();
        OpenDataFile();
        fillgrid();
        showDetails(MonthlyHeadCode);
    });
    FlexGrid->setFocus(Qt::OtherFocusReason);
}

void frmMonthlyBal::fillgrid() {
    // Seven columns: the hidden head code, Period, Debit, Credit, Balance, the hidden group code
    // and the hidden month number; the zero widths hide the codes that openLedger reads back.
    setGridColumns(FlexGrid,
                   {{QString(), 0},
                    {QStringLiteral("Period"), 3000},
                    {QStringLiteral("Debit"), 2500},
                    {QStringLiteral("Credit"), 2500},
                    {QStringLiteral("Balance"), 2800},
                    {QString(), 0},
                    {QString(), 0}});
    FlexGrid->setRowCount(14);
    fitGridToColumns(FlexGrid, 14);  // the opening line, April to March and the total, all in sight
    setGridText(FlexGrid, 0, 1, QStringLiteral("OpeningBalance"));
    // (i + 3) % 12 + 1 turns the row index into the month of the financial year: i = 0 gives 4
    // (April), i = 8 gives 12, i = 9 gives 1 (January) and i = 11 gives 3 (March).
    for (int i = 0; i < 12; ++i) setGridText(FlexGrid, i + 1, 1, fullMonthName((i + 3) % 12 + 1));
}

void frmMonthlyBal::showDetails(qint64 headCode) {
    const MonthlyBalances m = monthlyBalances(dataFile(), headCode, ledgerFinId());
    LblName->setText(m.name);
    lblstation->setText(m.station);
    // A positive opening goes in the Debit column, any other in the Credit column as its absolute
    // value: -250 shows 250 under Credit, and 0 also lands under Credit.
    setGridText(FlexGrid, 0, m.opening > 0 ? 2 : 3, ledgerAmountText(std::fabs(m.opening)));
    for (int i = 0; i < m.months.size(); ++i) {
        const MonthFigures& f = m.months.at(i);
        // The head code is written only on month rows, which is what lets openLedger tell them
        // from the opening and total rows.
        setGridText(FlexGrid, i + 1, 0, QString::number(headCode));
        setGridText(FlexGrid, i + 1, 2, ledgerAmountText(f.debit));
        setGridText(FlexGrid, i + 1, 3, ledgerAmountText(f.credit));
        setGridText(FlexGrid, i + 1, 4, drCrText(f.balance));
        setGridText(FlexGrid, i + 1, 5, QString::number(m.gpCode));
        setGridText(FlexGrid, i + 1, 6, QString::number(f.month));
    }
    setGridText(FlexGrid, 13, 1, QStringLiteral("Total"));
    setGridText(FlexGrid, 13, 2, ledgerAmountText(m.debitTotal));
    setGridText(FlexGrid, 13, 3, ledgerAmountText(m.creditTotal));
    // Total-row cells with no value yet get an empty item so each of columns 1 to 6 has an item
    // whose font can be made bold.
    for (int c = 1; c <= 6; ++c) {
        if (!FlexGrid->item(13, c)) setGridText(FlexGrid, 13, c, QString());
        QFont font = FlexGrid->item(13, c)->font();
        font.setBold(true);
        FlexGrid->item(13, c)->setFont(font);
    }
    // The cursor starts on the opening row.
    FlexGrid->setCurrentCell(0, 1);
}

void frmMonthlyBal::openLedger(int row) {
    // Rows 0 and 13 and any row without a head code open nothing.
    if (row < 1 || row > 12 || gridText(FlexGrid, row, 0).isEmpty()) return;
    FromTrial = true;
    LedgerAccount = gridText(FlexGrid, row, 0);
    {
        LedgerMonthly ledger(this);
        ledger.acLabel->setText(LblName->text());
        runReportingErrors(this, [&] {
            const qint64 head = gridText(FlexGrid, row, 0).toLongLong();
            const qint64 group = gridText(FlexGrid, row, 5).toLongLong();
            // The opening balance is read for the row's group and head, the codes stored in the
            // hidden columns.
            const double opening = headOpeningBalance(dataFile(), group, head);
            const int finId = ledgerFinId();
            const QDate from = finYearStart(finId);
            // The period is the whole financial year of ledgerFinId, whichever month row was
            // chosen.
            const QDate to = finYearEnd(finId);
            ledger.frdate->setDate(from);
            ledger.trdate->setDate(to);
            ledger.ShowLedDetails(group, head, from, to, opening);
        });
        showModal(ledger);
    }
    FromTrial = false;
}

void frmMonthlyBal::leave(AfterMonths next) {
    after_ = next;
    // reject ends the dialog through done, which reads after_.
    reject();
}

// When goesOn_ is off, after_ is kept for the caller to read through after(); otherwise it is
// cleared before acting, so a later done does not repeat the step.
void frmMonthlyBal::done(int result) {
    QDialog::done(result);
    if (!goesOn_) return;
    const AfterMonths next = after_;
    after_ = AfterMonths::Nothing;
    if (next == AfterMonths::HeadList) runHeadListRoad(parentWidget());
    if (next == AfterMonths::TrialBalance) openScreen(QStringLiteral("TrialBalance"), parentWidget());
}

}  // namespace bahi

BAHI_REGISTER_SCREEN("frmMonthlyBal", bahi::frmMonthlyBal)
