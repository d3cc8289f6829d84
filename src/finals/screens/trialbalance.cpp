#include "finals/screens/trialbalance.h"

#include "common/databasefiles.h"
#include "common/lookups.h"
#include "common/runstate.h"
#include "common/screens/fieldhelpers.h"
#include "finals/screens/finalskit.h"
#include "finals/trialdata.h"
#include "platform/dates.h"
#include "print/screens/printerselect.h"
#include "shell/screens/screenregistry.h"

#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace bahi {

TrialBalance::TrialBalance(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TrialBalance"));
    setWindowTitle(QString());
    setFont(QFont(QStringLiteral("Verdana")));
    setBackColor(this, QColor(224, 224, 224));
    setAutoFillBackground(true);

    lblHEADNAME = new QLabel(QStringLiteral("HEAD NAME"), this);
    lblHEADNAME->setObjectName(QStringLiteral("lblHEADNAME"));
    Label2 = new QLabel(QStringLiteral("As On :"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    todate = makeDatePicker(this, QStringLiteral("todate"));
    display = new QPushButton(QStringLiteral("Show"), this);
    display->setObjectName(QStringLiteral("display"));
    pRpt = new QPushButton(QStringLiteral("Print"), this);
    pRpt->setObjectName(QStringLiteral("pRpt"));
    cmbexit = new QPushButton(QStringLiteral("&Exit"), this);
    cmbexit->setObjectName(QStringLiteral("cmbexit"));
    Flex = new QTableWidget(this);
    Flex->setObjectName(QStringLiteral("Flex"));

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
    Flex->installEventFilter(this);

    // Esc closes the screen wherever the focus is.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);

    BusyCursor busy;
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
    emptyTrialTable();
    addHeadRows(TrialGpCode, todate->date());
    setGridColumns(Flex,
                   {{QString(), 0},
                    {QStringLiteral("Account Group"), 0},
                    {QStringLiteral("Account Head"), 5500},
                    {QStringLiteral("Debit"), 1900},
                    {QStringLiteral("Credit"), 1900},
                    {QStringLiteral("HeadCode"), 0},
                    {QStringLiteral("GroupCode"), 0}});
    fillGrid(Flex, headTrialGrid(), [this](const TrialGridLine& line, int row) {
        switch (line.kind) {
        case TrialGridLine::Group: styleRow(Flex, row, 1, true, kBlueText); break;
        case TrialGridLine::Head: styleRow(Flex, row, 1, false, kBlueText); break;
        case TrialGridLine::Blank: styleRow(Flex, row, 1, true); break;
        default: break;
        }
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
    MonthlyFromTrial = true;
    MonthlyHeadCode = code.toInt();
    openScreen(QStringLiteral("frmMonthlyBal"), this);
}

void TrialBalance::Form_Activate() {
    runStep(this, [this] { lblHEADNAME->setText(GetGroupName(TrialGpCode)); });
    if (Flex->rowCount() > 0) Flex->setCurrentCell(0, 1);
}

void TrialBalance::done(int result) {
    FromTrial = false;
    QDialog::done(result);
}

bool TrialBalance::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) Form_Activate();
    return QDialog::event(event);
}

bool TrialBalance::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape) {
            reject();
            return true;
        }
        if (watched == Flex && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            Flex_DblClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace bahi

BAHI_REGISTER_SCREEN("TrialBalance", bahi::TrialBalance)
