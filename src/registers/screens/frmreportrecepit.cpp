/*
 * A receipt register screen. Show fills the grid with the receipts of the period and sets the
 * record count and total. Print writes the register text and shows it in the paged text window.
 * Opening the screen opens the company info and the data file and reports any error. It is
 * registered as "frmReportRecepit".
 */
#include "registers/screens/frmreportrecepit.h"

#include "common/databasefiles.h"
#include "common/runstate.h"
#include "common/screens/fieldhelpers.h"
#include "common/screens/screenkit.h"
#include "ledgers/screens/ledgerkit.h"
#include "platform/numbers.h"
#include "registers/receiptregister.h"
#include "print/booktext.h"
#include "shell/screens/screenregistry.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace bahi {

frmReportRecepit::frmReportRecepit(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmReportRecepit"));
    setWindowTitle(QString());
    // The grid shows its twelve columns side by side, with room for its frame and scroll bar.
    const int columnTwips = 1200;
    const QStringList headings = receiptRegisterColumns();
    // With twelve headings: 12 × 1200 + 360 = 14760 twips of grid. Adding 120 on each side makes
    // the window 15000 twips wide.
    const int gridTwips = int(headings.size()) * columnTwips + 360;
    // The grid ends at 1080 + 5880 = 6960, and the totals row at 7140 + 285 = 7425, inside the
    // 7800 height.
    setFixedSize(pixels(gridTwips + 240), pixels(7800));
    auto* Frame1 = makeWidget<QGroupBox>(this, "Frame1");
    // The frame takes the grid's width, so the buttons line up above it.
    placeAt(Frame1, 120, 60, gridTwips, 900);
    placeAt(makeWidget<QLabel>(Frame1, "Label1", QStringLiteral("From  :")), 120, 360, 800, 285);
    dtFrom = makeDateEdit(Frame1, "dtFrom");
    placeAt(dtFrom, 960, 300, 1600, 345);
    placeAt(makeWidget<QLabel>(Frame1, "Label2", QStringLiteral("To  :")), 2760, 360, 600, 285);
    dtTo = makeDateEdit(Frame1, "dtTo");
    placeAt(dtTo, 3360, 300, 1600, 345);
    cmdShow = makeWidget<QPushButton>(Frame1, "cmdShow", QStringLiteral("&Show"));
    placeAt(cmdShow, 5400, 270, 1215, 405);
    CmdPrint = makeWidget<QPushButton>(Frame1, "CmdPrint", QStringLiteral("&Print"));
    placeAt(CmdPrint, 6720, 270, 1215, 405);
    cmdClose = makeWidget<QPushButton>(Frame1, "cmdClose", QStringLiteral("&Exit"));
    markLeaves(cmdClose);
    placeAt(cmdClose, 8040, 270, 1215, 405);
    FlexGrid = makeWidget<QTableWidget>(this, "FlexGrid");
    placeAt(FlexGrid, 120, 1080, gridTwips, 5880);
    QList<GridColumn> columns;
    for (const QString& name : headings) columns.append({name, columnTwips});
    setGridColumns(FlexGrid, columns);
    placeAt(makeWidget<QLabel>(this, "Label3", QStringLiteral("TOTAL RECORDS :")), 120, 7140, 1800, 285);
    // The placeholder text stays until the first successful Show.
    LblRecords = makeWidget<QLabel>(this, "LblRecords", QStringLiteral("XXXXXXXXXX"));
    placeAt(LblRecords, 1980, 7140, 1800, 285);
    placeAt(makeWidget<QLabel>(this, "Label4", QStringLiteral("TOTAL AMOUNT  :")), 5400, 7140, 1800, 285);
    LblAMOUNT = makeWidget<QLabel>(this, "LblAMOUNT", QStringLiteral("XXXXXXXXXX"));
    placeAt(LblAMOUNT, 7260, 7140, 2400, 285);
    noAutoDefaultUnder(this);

    connect(cmdShow, &QPushButton::clicked, this, [this] { cmdShow_Click(); });
    connect(CmdPrint, &QPushButton::clicked, this, [this] { CmdPrint_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    // The period starts at today, not at the financial year as on the day book screen.
    dtFrom->setDate(QDate::currentDate());
    dtTo->setDate(QDate::currentDate());
    // An error here is shown, but the screen still opens. Show and Print then meet any failure of
    // their own.
    runReportingErrors(this, [] {
        OpenCompInfo();
        OpenDataFile();
    });
}

void frmReportRecepit::cmdShow_Click() {
    QList<ReceiptRegisterRow> rows;
    // On a failure the grid and both totals keep what they showed before.
    if (!runReportingErrors(this, [&] { rows = receiptRegisterRows(dataFile(), dtFrom->date(), dtTo->date()); }))
        return;
    fillGrid(FlexGrid, rows, [](const ReceiptRegisterRow& r) { return r.cells; });
    // The count is the number of rows put in the grid, shown with no decimals.
    LblRecords->setText(groupedNumber(double(rows.size()), 0));
    // The total is summed from the same rows the grid shows, so it always matches the grid.
    LblAMOUNT->setText(moneyText(receiptRegisterTotal(rows)));
}

void frmReportRecepit::CmdPrint_Click() {
    // Print reads the pickers again rather than reusing what Show used, so after a date change it
    // covers a different period than the grid.
    const QDate from = dtFrom->date();
    const QDate to = dtTo->date();
    showPagedText(QString::fromLatin1(kReceiptRegisterFile), this,
                  [&](PagedText& out) { writeReceiptRegisterText(out, dataFile(), CompanyName, from, to); });
}

}  // namespace bahi

BAHI_REGISTER_SCREEN("frmReportRecepit", bahi::frmReportRecepit)
