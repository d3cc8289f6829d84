/*
 * A dialog that lists the data file's ledger differences in a four-column grid. The constructor
 * builds the heading, grid and Close button. Then, reporting any error, it opens the company and
 * data files, sets the grid's columns with fillFlex and fills the grid from ledgerDifferences
 * through differenceCells. Nothing refreshes the grid afterwards.
 */
#include "yearend/screens/frmdispdiff.h"

#include "common/databasefiles.h"
#include "common/screens/fieldhelpers.h"
#include "shell/screens/screenregistry.h"
#include "yearend/ledgerdifferences.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

BAHI_REGISTER_SCREEN("frmDispDiff", bahi::frmDispDiff)

namespace bahi {

frmDispDiff::frmDispDiff(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmDispDiff"));
    Label1 = makeWidget<QLabel>(this, "Label1", QStringLiteral("DIFFERENCE DETAIL"));
    QFont heading = Label1->font();
    heading.setBold(true);
    Label1->setFont(heading);
    Label1->setAlignment(Qt::AlignCenter);
    FlexGrid = makeWidget<QTableWidget>(this, "FlexGrid");
    cmdClose = makeWidget<QPushButton>(this, "cmdClose", QStringLiteral("&Close"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(FlexGrid);
    layout->addWidget(cmdClose, 0, Qt::AlignRight);
    resize(pixels(6000), pixels(6000));
    noAutoDefaultUnder(this);
    pressOnEnter(cmdClose);
    // Close rejects the dialog, which has no other outcome.
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);

    runReportingErrors(this, [this] {
        OpenCompInfo();
        OpenDataFile();
        // The columns are set before fillGrid adds the rows under them.
        fillFlex();
        fillGrid(FlexGrid, ledgerDifferences(dataFile()), differenceCells);
    });
}

void frmDispDiff::fillFlex() {
    setGridColumns(FlexGrid,
                   {{QString(), 800},
                    {QStringLiteral("Date"), 1200},
                    {QStringLiteral("Amount"), 1800},
                    {QStringLiteral("Voucher Type"), 1500}});
}

}  // namespace bahi
