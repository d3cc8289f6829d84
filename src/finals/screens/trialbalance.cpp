/*
 * Shows the head-wise trial balance of the group in TrialGpCode as on a date, and lets a head open
 * its month-wise balances. Construction opens the company and data files, sets the date to the
 * year's end and builds. Show rebuilds for the picked date. build refills the shared trial table
 * and fills the grid from it, and Print reads that same table. FromTrial stays raised for the
 * screen's whole life and is lowered in done.
 */
#include "finals/screens/trialbalance.h"

#include "common/databasefiles.h"
#include "common/lookups.h"
#include "common/runstate.h"
#include "common/screens/fieldhelpers.h"
#include "common/screens/screenkit.h"
#include "finals/screens/finalskit.h"
#include "finals/trialdata.h"
#include "platform/dates.h"
#include "platform/screens/screens.h"
#include "print/screens/printerselect.h"
#include "shell/screens/screenregistry.h"

#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace bahi {

TrialBalance::TrialBalance(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TrialBalance"));
    setWindowTitle(QString());
    useFinalsLook(this, QColor(224, 224, 224));

    lblHEADNAME = makeWidget<QLabel>(this, "lblHEADNAME", QStringLiteral("HEAD NAME"));
    Label2 = makeWidget<QLabel>(this, "Label2", QStringLiteral("As On :"));
    todate = makeDatePicker(this, QStringLiteral("todate"));
    display = makeWidget<QPushButton>(this, "display", QStringLiteral("Show"));
    pRpt = makeWidget<QPushButton>(this, "pRpt", QStringLiteral("Print"));
    cmbexit = makeWidget<QPushButton>(this, "cmbexit", QStringLiteral("&Exit"));
    markLeaves(cmbexit);
    Flex = makeWidget<QTableWidget>(this, "Flex");

    auto* layout = new QGridLayout(this);
    layout->addWidget(lblHEADNAME, 0, 0, 1, 5);
    layout->addWidget(Label2, 1, 0);
    layout->addWidget(todate, 1, 1);
    layout->addWidget(display, 1, 2);
    layout->addWidget(pRpt, 1, 3);
    layout->addWidget(cmbexit, 1, 4);
    layout->addWidget(Flex, 2, 0, 1, 5);
    resize(680, 520);

    noAutoDefaultUnder(this);
    for (QPushButton* b : {display, pRpt, cmbexit}) pressOnEnter(b);
    connect(display, &QPushButton::clicked, this, [this] { display_Click(); });
    connect(pRpt, &QPushButton::clicked, this, [this] { pRpt_Click(); });
    connect(cmbexit, &QPushButton::clicked, this, &QDialog::reject);
    connect(Flex, &QTableWidget::cellDoubleClicked, this, [this] { Flex_DblClick(); });
    onKey(Flex, Qt::Key_Return, [this] { Flex_DblClick(); });

    // Esc closes the screen wherever the focus is.
    closeOnEsc(*this);

    BusyCursor busy;
    // Raised before the load. done() lowers it whichever way the dialog closes, since QDialog's
    // accept and reject both end in done.
    FromTrial = true;
    runStep(this, [this] {
        OpenCompInfo();
        OpenDataFile();
        rereadFinId();
        todate->setDate(yearEndDate());
        build();
    });
}

void TrialBalance::build() {
    // Emptied first so a rebuild does not add its rows after those of the previous date.
    emptyTrialTable(dataFile());
    addHeadRows(dataFile(), TrialGpCode, todate->date());
    setTrialHeadColumns(Flex, 0, 5500);
    fillGrid(Flex, headTrialGrid(dataFile()), [this](const TrialGridLine& line, int row) {
        // Group and head lines take their styling from styleGroupOrHead; of the remaining lines,
        // only blank ones are styled here.
        if (!styleGroupOrHead(Flex, line, row) && line.kind == TrialGridLine::Blank) styleRow(Flex, row, 1, true);
    });
}

void TrialBalance::display_Click() {
    runStep(this, [this] { build(); });
}

void TrialBalance::pRpt_Click() {
    // The rows of the last build, under the date the picker shows now.
    runFinalsPrint({}, [this] {
        setUpReport(cr, QStringLiteral("trial.rpt"),
                    {{QStringLiteral("tdt"), formatDate(todate->date(), QStringLiteral("MM/dd/yyyy"))},
                     {QStringLiteral("CompName"), CompanyName}});
        SelectPrinter();
        cr.Action = 1;
    });
}

void TrialBalance::Flex_DblClick() {
    const int row = Flex->currentRow();
    const QString code = row >= 0 ? gridText(Flex, row, 5) : QString();
    if (code.isEmpty()) return;  // a group, empty or total line names no head
    // The head is handed over through MonthlyFromTrial and MonthlyHeadCode, which are set before
    // the monthly screen opens.
    MonthlyFromTrial = true;
    MonthlyHeadCode = code.toLongLong();
    openScreen(QStringLiteral("frmMonthlyBal"), this);
}

void TrialBalance::Form_Activate() {
    runStep(this, [this] { lblHEADNAME->setText(GetGroupName(dataFile(), TrialGpCode)); });
    // Guarded because an empty grid has no first line to select.
    if (Flex->rowCount() > 0) Flex->setCurrentCell(0, 1);
}

void TrialBalance::done(int result) {
    // Exit, Esc and any other accept or reject end here, so FromTrial never stays raised after the
    // screen is gone.
    FromTrial = false;
    QDialog::done(result);
}

bool TrialBalance::event(QEvent* event) {
    // Activation also happens on returning from the monthly screen, so the group name is reread
    // and the cursor goes back to the first line each time. The event still goes on to QDialog.
    if (event->type() == QEvent::WindowActivate) Form_Activate();
    return QDialog::event(event);
}

}  // namespace bahi

BAHI_REGISTER_SCREEN("TrialBalance", bahi::TrialBalance)
