/*
 * The statement dialog shared by the trading, profit and loss and balance-sheet screens, together
 * with those three screens, the menu that opens them and their registration by name. Each subclass
 * passes its heading and captions to the base constructor and overrides createqry to build the
 * rows for the picked date and set up the report. Ok runs that inside runFinalsPrint and then
 * starts the report with Action 1.
 */
#include "finals/screens/statementscreens.h"

#include "common/databasefiles.h"
#include "common/runstate.h"
#include "common/screens/fieldhelpers.h"
#include "finals/screens/finalskit.h"
#include "finals/statements.h"
#include "finals/trialdata.h"
#include "platform/screens/screens.h"
#include "print/screens/printerselect.h"
#include "shell/screens/screenregistry.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace bahi {

StatementScreen::StatementScreen(QWidget* parent, const QString& name, const QString& heading, const QString& ok,
                                 const QString& cancel)
    : QDialog(parent) {
    setObjectName(name);
    setWindowTitle(QString());
    setFont(QFont(QStringLiteral("Verdana")));

    auto* layout = new QGridLayout(this);
    // In this file only frmBalanceSheet passes an empty heading, so it alone has no Label2 and
    // nothing in row 0.
    if (!heading.isEmpty()) {
        Label2 = new QLabel(heading, this);
        Label2->setObjectName(QStringLiteral("Label2"));
        QFont bold = Label2->font();
        bold.setBold(true);
        Label2->setFont(bold);
        layout->addWidget(Label2, 0, 0, 1, 3, Qt::AlignHCenter);
    }
    Label1 = new QLabel(QStringLiteral("As On :"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    mDate = makeDatePicker(this, QStringLiteral("mDate"));
    Command1 = new QPushButton(ok, this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(cancel, this);
    Command2->setObjectName(QStringLiteral("Command2"));
    layout->addWidget(Label1, 1, 0);
    layout->addWidget(mDate, 1, 1, 1, 2);
    layout->addWidget(Command1, 2, 1);
    layout->addWidget(Command2, 2, 2);
    resize(340, 130);

    noAutoDefaultUnder(this);
    pressOnEnter(Command1);
    pressOnEnter(Command2);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);

    // If a step fails, a warning is shown and the dialog still opens, keeping today's date unless
    // the year's end was already set.
    runStep(this, [this] {
        OpenCompInfo();
        // Without the year's row the picker keeps its date.
        if (rereadFinId()) mDate->setDate(yearEndDate());
        OpenDataFile();
    });
}

// The build and the start of the report each have their own hourglass, so none is up while a
// printer is being chosen.
void StatementScreen::Command1_Click() {
    runFinalsPrint(
        [this] {
            BusyCursor busy;
            createqry();
        },
        [this] {
            // selectsPrinter is false unless a subclass overrides it.
            if (selectsPrinter()) SelectPrinter();
            BusyCursor busy;
            cr.Action = 1;
        });
}

TradingReport::TradingReport(QWidget* parent)
    : StatementScreen(parent, QStringLiteral("TradingReport"), QStringLiteral("Trading  Report"), QStringLiteral("&Ok"),
                      QStringLiteral("&Cancel")) {}

// The trading rows are built for the picked date, then the report control gets the template and
// the formulas for the same date and company.
void TradingReport::createqry() {
    buildTradingAccount(mDate->date());
    setUpReport(cr, QString::fromLatin1(kTradeActTemplate), statementFormulas(mDate->date(), CompanyName));
}

ProfitLossReport::ProfitLossReport(QWidget* parent)
    : StatementScreen(parent, QStringLiteral("ProfitLossReport"), QStringLiteral("Profit And Loss Report"),
                      QStringLiteral("Ok"), QStringLiteral("Cancel")) {}

void ProfitLossReport::createqry() {
    buildProfitLoss(mDate->date());
    setUpReport(cr, QString::fromLatin1(kProfitActTemplate), statementFormulas(mDate->date(), CompanyName));
}

frmBalanceSheet::frmBalanceSheet(QWidget* parent)
    : StatementScreen(parent, QStringLiteral("frmBalanceSheet"), QString(), QStringLiteral("Ok"),
                      QStringLiteral("Cancel")) {}

void frmBalanceSheet::createqry() {
    buildBalanceSheet(mDate->date());
    setUpReport(cr, QString::fromLatin1(kBalSheetTemplate), statementFormulas(mDate->date(), CompanyName));
}

FinalAccounts::FinalAccounts(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FinalAccounts"));
    setWindowTitle(QString());
    auto* layout = new QVBoxLayout(this);
    // The lambda gives each button its object name, a minimum height of 32 pixels and the next
    // place in the column, so the buttons stack in the order they are made.
    auto button = [this, layout](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setMinimumHeight(32);
        layout->addWidget(b);
        return b;
    };
    // "&&" shows one ampersand and marks no access key.
    TradingAc = button("TradingAc", QStringLiteral("Trading A/c"));
    ProfitLossAc = button("ProfitLossAc", QStringLiteral("Profit && Loss A/c"));
    BalanceSheet = button("BalanceSheet", QStringLiteral("Balance Sheet"));
    exit = button("exit", QStringLiteral("Exit"));
    resize(240, 180);

    noAutoDefaultUnder(this);
    for (QPushButton* b : {TradingAc, ProfitLossAc, BalanceSheet, exit}) pressOnEnter(b);
    connect(TradingAc, &QPushButton::clicked, this, [this] { TradingAc_Click(); });
    connect(ProfitLossAc, &QPushButton::clicked, this, [this] { ProfitLossAc_Click(); });
    connect(BalanceSheet, &QPushButton::clicked, this, [this] { BalanceSheet_Click(); });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
}

// Each screen lives on the stack only for its modal show, so every click makes a new one, and its
// constructor sets the date again.
void FinalAccounts::TradingAc_Click() {
    TradingReport screen(this);
    showModal(screen);
}

void FinalAccounts::ProfitLossAc_Click() {
    ProfitLossReport screen(this);
    showModal(screen);
}

void FinalAccounts::BalanceSheet_Click() {
    frmBalanceSheet screen(this);
    showModal(screen);
}

}  // namespace bahi

// Each screen is registered under its class name, so it can be made by name as well as from this
// menu.
BAHI_REGISTER_SCREEN("FinalAccounts", bahi::FinalAccounts)
BAHI_REGISTER_SCREEN("TradingReport", bahi::TradingReport)
BAHI_REGISTER_SCREEN("ProfitLossReport", bahi::ProfitLossReport)
BAHI_REGISTER_SCREEN("frmBalanceSheet", bahi::frmBalanceSheet)
