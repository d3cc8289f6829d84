/*
 * Lists account heads with their stations, narrows the list by a find box and shows the closing
 * balance of the head under the cursor. Closing balances are read in one pass into balances_ by
 * readBalances at load and on Refresh; showClosing looks the current head up there and reads that
 * head alone when it is missing. showDetails refills the grid from closingHeads, passing the find
 * text only after FindBox has reported a change. Choosing a row stores the head in chosen_ and
 * accepts, and done then runs the head-list road from that head unless goesOn_ is off.
 */
#include "ledgers/screens/frmshowclosing.h"

#include "common/databasefiles.h"
#include "common/runstate.h"
#include "common/screens/fieldchain.h"
#include "common/screens/fieldhelpers.h"
#include "common/screens/findbox.h"
#include "common/screens/screenkit.h"
#include "ledgers/closingbalances.h"
#include "ledgers/ledgerlines.h"
#include "ledgers/screens/ledgerkit.h"
#include "ledgers/screens/ledgerroad.h"
#include "platform/screens/screens.h"
#include "shell/screens/screenregistry.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace bahi {

frmShowClosing::frmShowClosing(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmShowClosing"));
    QPalette back = palette();
    back.setColor(QPalette::Window, QColor(224, 224, 224));
    setPalette(back);
    setAutoFillBackground(true);

    Label1 = makeTitle(this, QStringLiteral("LEDGER"));
    Label1->setObjectName(QStringLiteral("Label1"));
    auto* Label2 = makeWidget<QLabel>(this, "Label2", QStringLiteral("Find Name :"));
    txtName = makeWidget<QLineEdit>(this, "txtName");
    selectAllOnFocus(txtName);
    auto* Label3 = makeWidget<QLabel>(this, "Label3", QStringLiteral("Closing Balance"));
    txtClosBalace = makeWidget<QLineEdit>(this, "txtClosBalace", QStringLiteral("0"));
    txtClosBalace->setReadOnly(true);
    // With no focus the balance field is skipped by Tab and the keys, so it only displays.
    txtClosBalace->setFocusPolicy(Qt::NoFocus);
    QFont verdana(QStringLiteral("Verdana"));
    verdana.setBold(true);
    txtClosBalace->setFont(verdana);
    setBackColor(txtClosBalace, QColor(255, 255, 192));
    FlexGrid = makeWidget<QTableWidget>(this, "FlexGrid");
    cmdRefresh = makeWidget<QPushButton>(this, "cmdRefresh", QStringLiteral("&Refresh"));
    cmdClose = makeWidget<QPushButton>(this, "cmdClose", QStringLiteral("&Exit"));
    // Enter and Down in the find box go to the list, and Enter in the list opens the head's
    // ledger; Esc closes the screen and F1 starts the calculator from anywhere.
    auto* chain = new FieldChain(this, {txtName, FlexGrid});
    chain->setEnterAction(FlexGrid, [this] { chooseRow(FlexGrid->currentRow()); });
    chain->setDownTarget(txtName, FlexGrid);
    closeOnEsc(*this);
    onKey(this, Qt::Key_F1, [this] { startCalculator(this); });

    auto* layout = new QGridLayout(this);
    layout->addWidget(Label1, 0, 0, 1, 4, Qt::AlignHCenter);
    layout->addWidget(Label2, 1, 0);
    layout->addWidget(txtName, 1, 1);
    layout->addWidget(Label3, 1, 2);
    layout->addWidget(txtClosBalace, 1, 3);
    layout->addWidget(FlexGrid, 2, 0, 1, 4);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdRefresh);
    buttons->addWidget(cmdClose);
    layout->addLayout(buttons, 3, 0, 1, 4);
    layout->setColumnStretch(1, 1);
    resize(pixels(10800), pixels(7000));
    setTabOrder(txtName, FlexGrid);
    setTabOrder(FlexGrid, cmdRefresh);
    setTabOrder(cmdRefresh, cmdClose);

    noAutoDefaultUnder(this);
    pressOnEnter(cmdRefresh);
    pressOnEnter(cmdClose);
    // Balances are read again before the refill so the showClosing that showDetails calls sees the
    // new figures.
    connect(cmdRefresh, &QPushButton::clicked, this, [this] {
        readBalances();
        showDetails();
    });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    // Changes caused by filling the grid are ignored so no balance is looked up for each row
    // added; showDetails shows the current row once at the end.
    connect(FlexGrid, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (!filling_) showClosing(row);
    });
    connect(FlexGrid, &QTableWidget::cellDoubleClicked, this, [this](int row) { chooseRow(row); });

    // Load.
    runReportingErrors(this, [this] {
        OpenCompInfo();
        OpenDataFile();
    });
    fillgrid();
    // Balances are read before showDetails because showDetails ends by looking up the current
    // row's balance in them.
    readBalances();
    showDetails();
    findBox_ = new FindBox(txtName, [this](const QString&) {
        // The flag makes the next showDetails filter by the find text; showDetails clears it after
        // that one read.
        FindChanged = true;
        showDetails();
    });
    txtName->setFocus(Qt::OtherFocusReason);
}

void frmShowClosing::fillgrid() {
    // The Closing Balance column has no width and is never filled; the balance is shown in
    // txtClosBalace instead.
    setGridColumns(FlexGrid,
                   {{QString(), 0},
                    {QStringLiteral("Party Name"), 7000},
                    {QStringLiteral("Station"), 3000},
                    {QStringLiteral("Closing Balance"), 0}});
    FlexGrid->setRowCount(0);
}

void frmShowClosing::showDetails() {
    QList<ClosingHeadRow> rows;
    runReportingErrors(
        this, [&] { rows = FindChanged ? closingHeads(dataFile(), txtName->text()) : closingHeads(dataFile()); });
    FindChanged = false;
    // The find box turns red when no head matches and white when any does.
    setBackColor(txtName, rows.isEmpty() ? QColor(255, 0, 0) : QColor(255, 255, 255));
    filling_ = true;
    // Clearing to no rows first drops the old items before the new count is set.
    FlexGrid->setRowCount(0);
    FlexGrid->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        setGridText(FlexGrid, i, 0, rows.at(i).headCode);
        setGridText(FlexGrid, i, 1, rows.at(i).headName);
        setGridText(FlexGrid, i, 2, rows.at(i).station);
    }
    filling_ = false;
    // With no current row, or a row without a code, showClosing returns and the balance field
    // keeps its previous text.
    showClosing(FlexGrid->currentRow());
}

void frmShowClosing::readBalances() {
    balances_.clear();
    runReportingErrors(this, [&] { balances_ = closingBalances(dataFile()); });
}

void frmShowClosing::showClosing(int row) {
    const QString code = row >= 0 ? gridText(FlexGrid, row, 0) : QString();
    if (code.isEmpty()) return;
    // A head the pass did not give (none when the balances could not be read) is read alone.
    const auto found = balances_.constFind(code.toLongLong());
    if (found != balances_.constEnd()) {
        txtClosBalace->setText(drCrText(*found));
        return;
    }
    // A head not found in the pass gets its text from closingBalanceText, read for that head
    // alone.
    runReportingErrors(this, [&] { txtClosBalace->setText(closingBalanceText(dataFile(), code)); });
}

void frmShowClosing::chooseRow(int row) {
    // The range check is needed because Enter passes currentRow, which is -1 when the grid has no
    // current row.
    const QString code = row >= 0 && row < FlexGrid->rowCount() ? gridText(FlexGrid, row, 0) : QString();
    if (code.isEmpty()) return;
    // MonthlyHeadCode tells the month-wise screen which head to load, and MonthlyFromTrial false
    // makes Esc there go back to the head list instead of the trial balance.
    MonthlyHeadCode = code.toLongLong();
    MonthlyFromTrial = false;
    chosen_ = Chosen{code.toLongLong(), gridText(FlexGrid, row, 1), gridText(FlexGrid, row, 2)};
    accept();
}

void frmShowClosing::done(int result) {
    QDialog::done(result);
    // chosen_ is set only by chooseRow, so leaving by Exit or Esc goes nowhere further.
    if (goesOn_ && chosen_) runHeadListRoadFrom(parentWidget(), chosen_->headCode, chosen_->name, chosen_->station);
}

}  // namespace bahi

BAHI_REGISTER_SCREEN("frmShowClosing", bahi::frmShowClosing)
