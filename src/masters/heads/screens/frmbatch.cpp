/*
 * Lets the user pick one batch from a grid the caller fills, and hands the result back in
 * BatchChoice. Enter on the grid calls chooseCurrentRow, which reads column 1 when
 * BatchForPurchase is set or column 0 when BatchForSale is set, then clears both flags and
 * accepts. Cancel or Esc calls cancelChoice, which copies column 1's number into BatchChoice when
 * it parses and then rejects.
 */
#include "masters/heads/screens/frmbatch.h"

#include "common/runstate.h"
#include "common/screens/fieldhelpers.h"
#include "common/screens/screenkit.h"
#include "masters/heads/prompts.h"
#include "platform/screens/screens.h"
#include "shell/screens/screenregistry.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace bahi {

frmBatch::frmBatch(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmBatch"));
    setWindowTitle(QStringLiteral("Batch And Rate"));
    setFont(QFont(QStringLiteral("Verdana")));

    FlexGrid = makeWidget<QTableWidget>(this, "FlexGrid");
    // With whole-row, single, read-only selection, the current row is always the batch under the
    // highlight.
    FlexGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    FlexGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    FlexGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FlexGrid->verticalHeader()->hide();
    onKey(FlexGrid, Qt::Key_Return, [this] { chooseCurrentRow(); });

    auto label = [this](const QString& text) { return new QLabel(text, this); };
    lblcase = makeWidget<QLabel>(this, "lblcase");
    lblpcs = makeWidget<QLabel>(this, "lblpcs");
    lbltotal = makeWidget<QLabel>(this, "lbltotal");
    cmdCancel = makeWidget<QPushButton>(this, "cmdCancel", QStringLiteral("&Cancel"));
    cmdCancel->setAutoDefault(false);
    connect(cmdCancel, &QPushButton::clicked, this, &frmBatch::cancelChoice);
    closeOnEsc(*this, [this] { cancelChoice(); });  // Esc presses Cancel, from every control

    auto* layout = new QGridLayout(this);
    layout->addWidget(FlexGrid, 0, 0, 1, 8);
    layout->addWidget(label(QStringLiteral("Total Stock ")), 1, 0);
    layout->addWidget(label(QStringLiteral("Cases")), 1, 1);
    layout->addWidget(lblcase, 1, 2);
    layout->addWidget(label(QStringLiteral("Pcs.")), 1, 3);
    layout->addWidget(lblpcs, 1, 4);
    layout->addWidget(label(QStringLiteral("Total")), 1, 5);
    layout->addWidget(lbltotal, 1, 6);
    layout->addWidget(cmdCancel, 1, 7);
    resize(520, 300);
}

void frmBatch::chooseCurrentRow() {
    const int row = FlexGrid->currentRow();
    if (row >= 0) {
        // Purchase is checked first, so when both flags are set column 1 is used. When neither is
        // set, BatchChoice keeps its earlier value.
        if (BatchForPurchase)
            BatchChoice = batchCellChoice(gridText(FlexGrid, row, 1));
        else if (BatchForSale)
            BatchChoice = batchCellChoice(gridText(FlexGrid, row, 0));
    }
    // Both flags are cleared even when no row is current, so each caller must set its flag again
    // before the next pick.
    BatchForPurchase = false;
    BatchForSale = false;
    accept();
}

void frmBatch::cancelChoice() {
    const int row = FlexGrid->currentRow();
    if (row >= 0)
        if (const auto value = batchCellNumber(gridText(FlexGrid, row, 1))) BatchChoice = *value;
    reject();
}

}  // namespace bahi

// No screen opens the batch pick; it is reached through the registry.
BAHI_REGISTER_SCREEN("frmBatch", bahi::frmBatch)
