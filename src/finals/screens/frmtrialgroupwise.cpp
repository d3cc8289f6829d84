/*
 * The group-wise trial balance screen builds group rows into the data file's work table for a date
 * and shows them in a grid, with the total line shaded. It can print those rows or write them as
 * text. shownAsOn_ keeps the date the grid was built for, so both prints use that date even after
 * the picker changes. Both prints also build the rows again first, because opening a group's heads
 * refills the same work table. Enter on a grid line sets TrialGpCode and opens a TrialBalance
 * dialog for that group.
 */
#include "finals/screens/frmtrialgroupwise.h"

#include "common/databasefiles.h"
#include "common/runstate.h"
#include "common/screens/fieldhelpers.h"
#include "common/screens/gridfit.h"
#include "common/screens/screenkit.h"
#include "finals/screens/finalskit.h"
#include "finals/screens/trialbalance.h"
#include "finals/trialdata.h"
#include "finals/trialprints.h"
#include "platform/dates.h"
#include "platform/screens/screens.h"
#include "print/screens/printerselect.h"
#include "print/textreport.h"
#include "shell/screens/frmdosprint.h"
#include "shell/screens/screenregistry.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace bahi {

frmTrialGroupWise::frmTrialGroupWise(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmTrialGroupWise"));
    setWindowTitle(QString());
    useFinalsLook(this, QColor(224, 224, 224));

    Label1 = makeWidget<QLabel>(this, "Label1", QStringLiteral("TRIAL BALANCE"));
    QFont heading(QStringLiteral("Verdana"), 12);
    heading.setBold(true);
    Label1->setFont(heading);
    Label2 = makeWidget<QLabel>(this, "Label2", QStringLiteral("Trial As On"));
    dtAsNo = makeDatePicker(this, QStringLiteral("dtAsNo"));
    cmdShow = makeWidget<QPushButton>(this, "cmdShow", QStringLiteral("&Show"));
    CmdPrint = makeWidget<QPushButton>(this, "CmdPrint", QStringLiteral("&Print"));
    Command1 = makeWidget<QPushButton>(this, "Command1", QStringLiteral("&Dos Print"));
    cmdExit = makeWidget<QPushButton>(this, "cmdExit", QStringLiteral("&Exit"));
    markLeaves(cmdExit);
    FlexGrid = makeWidget<QTableWidget>(this, "FlexGrid");

    auto* layout = new QGridLayout(this);
    layout->addWidget(Label1, 0, 0, 1, 6, Qt::AlignHCenter);
    layout->addWidget(Label2, 1, 0);
    layout->addWidget(dtAsNo, 1, 1);
    layout->addWidget(cmdShow, 1, 2);
    layout->addWidget(CmdPrint, 1, 3);
    layout->addWidget(Command1, 1, 4);
    layout->addWidget(cmdExit, 1, 5);
    layout->addWidget(FlexGrid, 2, 0, 1, 6);
    resize(720, 520);

    noAutoDefaultUnder(this);
    for (QPushButton* b : {cmdShow, CmdPrint, Command1, cmdExit}) pressOnEnter(b);
    connect(cmdShow, &QPushButton::clicked, this, [this] { cmdShow_Click(); });
    connect(CmdPrint, &QPushButton::clicked, this, [this] { CmdPrint_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
    // Enter goes through openGroup, which ignores the total line and the case of no current row
    // (-1).
    onKey(FlexGrid, Qt::Key_Return, [this] { openGroup(FlexGrid->currentRow()); });
    onKey(FlexGrid, Qt::Key_Escape, [this] { reject(); });

    // fillgrid
    setGridColumns(FlexGrid,
                   {{QString(), 0},
                    {QStringLiteral("Group Name"), 5500},
                    {QStringLiteral("Debit"), 2500},
                    {QStringLiteral("Credit"), 2500}});
    fitGridToColumns(FlexGrid);
    QFont bold = FlexGrid->horizontalHeader()->font();
    bold.setBold(true);
    FlexGrid->horizontalHeader()->setFont(bold);

    // The files are opened, the year is read again and the date is set to the year's end before
    // the first build, so the grid opens already filled. If any step fails, a warning is shown and
    // the grid has its headers but no rows.
    runStep(this, [this] {
        OpenCompInfo();
        OpenDataFile();
        rereadFinId();
        dtAsNo->setDate(yearEndDate());
        create_data();
        showDetails();
    });
}

void frmTrialGroupWise::create_data() {
    BusyCursor busy;
    buildGroupTrial(dataFile(), dtAsNo->date());
    // This is set only after the build returns. After a failed build the grid, which is not
    // refilled, still matches the old date.
    shownAsOn_ = dtAsNo->date();
}

void frmTrialGroupWise::rebuildShownRows() {
    // A look at a group's heads fills the shared work table with that group's heads: the
    // prints build again the group rows the grid shows, as on the grid's date.
    BusyCursor busy;
    buildGroupTrial(dataFile(), shownAsOn_);
}

void frmTrialGroupWise::showDetails() {
    fillGrid(FlexGrid, groupTrialGrid(dataFile()), [this](const TrialGridLine& line, int row) {
        if (line.kind == TrialGridLine::Total) styleRow(FlexGrid, row, 0, true, QColor(), kTotalBackColor);
    });
    // The first line is selected at column 1 so Enter works at once; an empty grid gets no current
    // cell.
    if (FlexGrid->rowCount() > 0) FlexGrid->setCurrentCell(0, 1);
}

void frmTrialGroupWise::cmdShow_Click() {
    runStep(this, [this] {
        create_data();
        showDetails();
    });
}

void frmTrialGroupWise::CmdPrint_Click() {
    // The rebuild runs inside prepare, after runFinalsPrint has chosen the work tables. The report
    // gets shownAsOn_ as "todt", not the picker's date.
    runFinalsPrint([this] { rebuildShownRows(); },
                   [this] {
                       setUpReport(
                           cr, QStringLiteral("trialalpha.rpt"),
                           {{QStringLiteral("compname"), CompanyName}, {QStringLiteral("todt"), dmyText(shownAsOn_)}});
                       // The printer is chosen before Action 1 starts the report.
                       SelectPrinter();
                       cr.Action = 1;
                   });
}

void frmTrialGroupWise::Command1_Click() {
    runStep(this, [this] {
        // The rebuild comes first, so the text lists the group rows and not the heads of a group
        // opened since.
        rebuildShownRows();
        TextReportFile out(QString::fromLatin1(kDosPtFile));
        writeGroupTrialText(dataFile(), out, CompanyName, shownAsOn_);
        showTextReport(out, this);
    });
}

void frmTrialGroupWise::openGroup(int row) {
    // For example, with 10 rows, rows 0 to 8 open a group and row 9, the total line, is refused.
    if (row < 0 || row >= FlexGrid->rowCount() - 1) return;  // the total line opens nothing
    // The hidden column 0 holds the group code, which is handed over through TrialGpCode before
    // the head-wise dialog is made.
    TrialGpCode = gridText(FlexGrid, row, 0).toInt();
    TrialBalance heads(this);
    heads.lblHEADNAME->setText(gridText(FlexGrid, row, 1));
    showModal(heads);
}

}  // namespace bahi

BAHI_REGISTER_SCREEN("frmTrialGroupWise", bahi::frmTrialGroupWise)
