/*
 * Lets a user view and edit the closing-stock valuation of the data file in a grid. The
 * constructor opens the data file, fills one row per runValuation row and shows valuationTotal.
 * Double-clicking a row, given edit rights, overlays two line editors on its rate and amount
 * cells. Enter in the rate editor recomputes the amount from rate and weight, and Enter in either
 * editor saves the row through saveValuationRate, keyed by its Desc text. editRow_ ties both
 * editors and the save to the row they were opened on.
 */
#include "stock/screens/closestock.h"

#include "common/databasefiles.h"
#include "common/rights.h"
#include "common/screens/fieldhelpers.h"
#include "common/screens/screenkit.h"
#include "platform/numbers.h"
#include "shell/screens/screenregistry.h"
#include "stock/valuation.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace bahi {

namespace {
// saveValuationRate keys the stored rate by the text in column 2. Columns 3 to 5 are weight, rate
// and amount, and columns 0 and 6 have zero width.
constexpr int kNameColumn = 2;
constexpr int kWeightColumn = 3;
constexpr int kRateColumn = 4;
constexpr int kAmountColumn = 5;
}  // namespace

CloseStock::CloseStock(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CloseStock"));
    useSetupLook(this);
    Flex = makeWidget<QTableWidget>(this, "Flex");
    // These editors are children of the viewport, so columnViewportPosition and
    // rowViewportPosition place them directly over a cell.
    txtrate = makeWidget<QLineEdit>(Flex->viewport(), "txtrate");
    txtAmt = makeWidget<QLineEdit>(Flex->viewport(), "txtAmt");
    auto* Label2 = makeWidget<QLabel>(this, "Label2", QStringLiteral("Double Click on The Grid to put the values"));
    auto* Label1 = makeWidget<QLabel>(this, "Label1", QStringLiteral("Total :"));
    totclosing = makeWidget<QLabel>(this, "totclosing");
    Btnexit = makeWidget<QPushButton>(this, "Btnexit", QStringLiteral("Exit"));
    auto* layout = new QGridLayout(this);
    layout->addWidget(Flex, 0, 0, 1, 4);
    layout->addWidget(Label2, 1, 0);
    layout->addWidget(Label1, 1, 1);
    layout->addWidget(totclosing, 1, 2);
    layout->addWidget(Btnexit, 1, 3);
    resize(620, 420);
    // The editors act on a key's release (Enter once, on its release).
    for (QLineEdit* editor : {txtrate, txtAmt}) editor->hide();
    onKeyUp(txtrate, [this](int key) { txtrate_KeyUp(key); });
    onKeyUp(txtAmt, [this](int key) { txtAmt_KeyUp(key); });
    // A key an open editor leaves (an arrow, a page key, Ctrl+Home) passes on to the grid's cells,
    // where the editors lie: there it moves neither the grid's current row nor the editors.
    for (const int key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End})
        onKey(Flex->viewport(), key, [] {});
    noAutoDefaultUnder(this);
    pressOnEnter(Btnexit);
    connect(Flex, &QTableWidget::cellDoubleClicked, this, [this] { Flex_DblClick(); });
    connect(Btnexit, &QPushButton::clicked, this, &QDialog::reject);

    // The columns are set first; each cell list below has seven entries to match, with blanks for
    // the hidden columns.
    fillgrid();
    runReportingErrors(this, [this] {
        OpenDataFile();
        const QList<ValuationRow> rows = runValuation(dataFile());
        QList<QStringList> cells;
        for (const ValuationRow& r : rows)
            cells.append({QString(), QString::number(r.slno), r.particulars, plainNumber(r.weight), plainNumber(r.rate),
                          plainNumber(r.amount), QString()});
        bahi::fillGrid(Flex, cells);
        placesumclose();
    });
}

void CloseStock::fillgrid() {
    setGridColumns(Flex,
                   {{QString(), 0},
                    {QStringLiteral("Sl No"), 1500},
                    {QStringLiteral("Desc"), 1500},
                    {QStringLiteral("Weight"), 1500},
                    {QStringLiteral("Rate"), 1500},
                    {QStringLiteral("Amount"), 1500},
                    {QString(), 0}});
    Flex->setRowCount(0);
}

void CloseStock::placesumclose() {
    runReportingErrors(this, [this] { totclosing->setText(plainNumber(valuationTotal(dataFile()))); });
}

void CloseStock::updaterateamt() {
    const int row = editRow_;
    // Nothing is saved unless the remembered row still exists.
    if (row < 0 || row >= Flex->rowCount()) return;
    runReportingErrors(this, [&] {
        // Rate and amount are read back from the grid, so the stored figures are the ones shown; a
        // refused save is reported to the user.
        acceptOrShow(saveValuationRate(dataFile(), gridText(Flex, row, kNameColumn),
                                       readAmount(gridText(Flex, row, kRateColumn)),
                                       readAmount(gridText(Flex, row, kAmountColumn))),
                     this);
    });
}

void CloseStock::placeEditor(QLineEdit* editor, int column) {
    editor->setGeometry(Flex->columnViewportPosition(column), Flex->rowViewportPosition(editRow_),
                        Flex->columnWidth(column), Flex->rowHeight(editRow_));
    editor->setText(gridText(Flex, editRow_, column));
    editor->show();
}

void CloseStock::Flex_DblClick() {
    if (Flex->currentRow() < 0) return;
    // The remembered rates are shared with the year-end processing: only a user who may edit
    // changes them.
    if (!acceptOrShow(requireEditRight(), this)) return;
    // The row is remembered so that later changes of the current row do not move the edit.
    editRow_ = Flex->currentRow();
    placeEditor(txtrate, kRateColumn);
    txtrate->setFocus(Qt::OtherFocusReason);
    placeEditor(txtAmt, kAmountColumn);
}

void CloseStock::focusAfterEditing(QLineEdit* other) {
    (other->isHidden() ? static_cast<QWidget*>(Flex) : other)->setFocus(Qt::OtherFocusReason);
}

void CloseStock::txtrate_KeyUp(int key) {
    if (txtrate->isHidden() || (key != Qt::Key_Return && key != Qt::Key_Enter)) return;
    const int row = editRow_;
    const double rate = valuationFigure(txtrate->text());
    setGridText(Flex, row, kRateColumn, plainNumber(rate));
    txtrate->hide();
    // The amount is worked from the cell's rate and weight rather than the typed text, and it is
    // also copied into the amount editor that is still open.
    const double amount =
        valuationAmount(readAmount(gridText(Flex, row, kRateColumn)), readAmount(gridText(Flex, row, kWeightColumn)));
    setGridText(Flex, row, kAmountColumn, plainNumber(amount));
    txtAmt->setText(plainNumber(amount));
    updaterateamt();
    focusAfterEditing(txtAmt);
}

void CloseStock::txtAmt_KeyUp(int key) {
    if (txtAmt->isHidden()) return;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        setGridText(Flex, editRow_, kAmountColumn, plainNumber(valuationFigure(txtAmt->text())));
        txtAmt->hide();
        updaterateamt();
        focusAfterEditing(txtrate);
    }
    // This runs on every key released while the editor is open, so the total follows the stored
    // figures, not the typed text.
    placesumclose();
}

}  // namespace bahi

BAHI_REGISTER_SCREEN("CloseStock", bahi::CloseStock)
