/*
 * Shows the detailed trial balance of every group as on a date, with the difference of the two
 * sides under the grid. Construction runs Form_Load, which raises FromTrial, opens the company and
 * data files, sets the date to the year's end and computes. Show recomputes for the picked date.
 * compute refills the shared trial table and the grid and keeps the difference. Print writes that
 * table as text, and a double-click hands a head's line to its ledger, then runs Form_Load again.
 */
#include "finals/screens/trialbalconsol.h"

#include "common/databasefiles.h"
#include "common/runstate.h"
#include "common/screens/fieldhelpers.h"
#include "finals/screens/finalskit.h"
#include "finals/screens/ledgerhandover.h"
#include "finals/trialdata.h"
#include "finals/trialprints.h"
#include "platform/dates.h"
#include "print/textreport.h"
#include "shell/screens/frmdosprint.h"
#include "shell/screens/screenregistry.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace bahi {

TrialBalConsol::TrialBalConsol(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TrialBalConsol"));
    setWindowTitle(QStringLiteral("Trial Balance"));
    setFont(QFont(QStringLiteral("Verdana")));

    Label4 = makeWidget<QLabel>(this, "Label4", QStringLiteral("Trial Balance"));
    Label2 = makeWidget<QLabel>(this, "Label2", QStringLiteral("As On :"));
    todate = makeDatePicker(this, QStringLiteral("todate"));
    display = makeWidget<QPushButton>(this, "display", QStringLiteral("Show"));
    pRpt = makeWidget<QPushButton>(this, "pRpt", QStringLiteral("Print"));
    ok = makeWidget<QPushButton>(this, "ok", QStringLiteral("&Ok"));
    markLeaves(ok);
    Flex = makeWidget<QTableWidget>(this, "Flex");
    labeldiff = makeWidget<QLabel>(this, "labeldiff");
    QFont bold = labeldiff->font();
    bold.setBold(true);
    labeldiff->setFont(bold);
    cmdDiff = makeWidget<QPushButton>(this, "cmdDiff", QStringLiteral("&Difference"));
    mDate = makeWidget<QLabel>(this, "mDate");
    mDate->setVisible(false);
    mason = makeWidget<QLabel>(this, "mason", QStringLiteral("As on :"));
    mason->setVisible(false);

    auto* layout = new QGridLayout(this);
    layout->addWidget(Label4, 0, 0, 1, 6, Qt::AlignHCenter);
    layout->addWidget(Label2, 1, 0);
    layout->addWidget(todate, 1, 1);
    layout->addWidget(display, 1, 2);
    layout->addWidget(pRpt, 1, 3);
    layout->addWidget(ok, 1, 4);
    layout->addWidget(Flex, 2, 0, 1, 6);
    layout->addWidget(labeldiff, 3, 0, 1, 3);
    layout->addWidget(mason, 3, 3);
    layout->addWidget(mDate, 3, 4);
    layout->addWidget(cmdDiff, 3, 5);
    resize(820, 560);

    noAutoDefaultUnder(this);
    for (QPushButton* b : {display, pRpt, ok, cmdDiff}) pressOnEnter(b);
    connect(display, &QPushButton::clicked, this, [this] { display_Click(); });
    connect(pRpt, &QPushButton::clicked, this, [this] { pRpt_Click(); });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdDiff, &QPushButton::clicked, this, [this] { cmdDiff_Click(); });
    connect(Flex, &QTableWidget::cellDoubleClicked, this, [this] { Flex_DblClick(); });

    // Loaded in the constructor so the grid is full before the dialog is first shown.
    Form_Load();
}

void TrialBalConsol::Form_Load() {
    BusyCursor busy;
    // Zeroed before the steps so a load that stops early does not report the difference of an
    // earlier date.
    difference_ = 0;
    FromTrial = true;
    runStep(this, [this] {
        OpenCompInfo();
        OpenDataFile();
        mason->setVisible(true);
        rereadFinId();
        todate->setDate(yearEndDate());
        compute();
    });
}

void TrialBalConsol::compute() {
    difference_ = 0;
    // Emptied before addAllHeadRows so the rows of an earlier date do not stay in the table that
    // Print later reads.
    emptyTrialTable(dataFile());
    mDate->setText(formatDate(todate->date(), QStringLiteral("dd/mm/yy")));
    addAllHeadRows(dataFile(), todate->date());
    setTrialHeadColumns(Flex, 3600, 4500);
    const DetailedTrialGrid grid = detailedTrialGrid(dataFile());
    fillGrid(Flex, grid.lines, [this](const TrialGridLine& line, int row) {
        // Group totals get their own background; heads and group lines are styled by
        // styleGroupOrHead.
        if (!styleGroupOrHead(Flex, line, row) && line.kind == TrialGridLine::GroupTotal)
            styleRow(Flex, row, 1, true, QColor(), kGroupTotalBackColor);
    });
    // Taken from the same grid build as the rows, so the label matches the rows shown.
    difference_ = grid.difference;
    labeldiff->setText(differenceLabel(difference_));
}

void TrialBalConsol::display_Click() {
    runStep(this, [this] { compute(); });
}

void TrialBalConsol::pRpt_Click() {
    // The rows of the last computation, under the date the picker shows now. When the file
    // cannot be written the user is told so and no window opens on an older file.
    runStep(this, [this] {
        TextReportFile out(QString::fromLatin1(kLedgerLogFile));
        writeDetailedTrialText(dataFile(), out, CompanyName, todate->date());
        showTextReport(out, this);
    });
}

void TrialBalConsol::cmdDiff_Click() { openScreen(QStringLiteral("frmDispDiff"), this); }

void TrialBalConsol::openLedger(int row) {
    runStep(this, [this, row] {
        LedgerHandOver h;
        // The hand-over reads the line's cells: column 2 gives the account, column 6 the group
        // code and column 5 the head code. A cell without a number gives code 0.
        h.account = gridText(Flex, row, 2);
        h.groupCode = gridText(Flex, row, 6).toLongLong();
        h.headCode = gridText(Flex, row, 5).toLongLong();
        // The year row is read again so the ledger starts on the current year's first day.
        rereadFinId();
        h.from = yearStartDate();
        h.to = todate->date();
        openHeadLedger(h, this);
    });
}

void TrialBalConsol::Flex_DblClick() {
    const int row = Flex->currentRow();
    if (row >= 0 && !gridText(Flex, row, 5).isEmpty()) openLedger(row);
    // Runs whether or not a ledger was opened. The grid is recomputed and the date picker goes
    // back to the year's end, dropping any other date that was shown.
    Form_Load();
}

void TrialBalConsol::done(int result) {
    // Ledgers opened later from the menu take their own account again.
    FromTrial = false;
    QDialog::done(result);
}

}  // namespace bahi

BAHI_REGISTER_SCREEN("TrialBalConsol", bahi::TrialBalConsol)
