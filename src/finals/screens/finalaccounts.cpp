/*
 * Builds the year-end statements menu: a column of buttons, each opening its statement screen
 * modally as a child of this dialog, plus the trial-balance chooser opened by its registered name,
 * and Exit, which rejects the dialog.
 */
#include "finals/screens/finalaccounts.h"

#include "common/screens/fieldhelpers.h"
#include "finals/screens/finalskit.h"
#include "finals/screens/frmbalancesheet.h"
#include "finals/screens/profitlossreport.h"
#include "finals/screens/tradingreport.h"
#include "platform/screens/screens.h"
#include "shell/screens/screenregistry.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace bahi {

FinalAccounts::FinalAccounts(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FinalAccounts"));
    setWindowTitle(QString());
    auto* layout = new QVBoxLayout(this);
    // "&&" shows one ampersand and marks no access key.
    TradingAc = addMenuButton(this, layout, "TradingAc", QStringLiteral("Trading A/c"));
    ProfitLossAc = addMenuButton(this, layout, "ProfitLossAc", QStringLiteral("Profit && Loss A/c"));
    BalanceSheet = addMenuButton(this, layout, "BalanceSheet", QStringLiteral("Balance Sheet"));
    TrialBalances = addMenuButton(this, layout, "TrialBalances", QStringLiteral("&Trial Balances"));
    exit = addMenuButton(this, layout, "exit", QStringLiteral("Exit"));
    resize(240, 220);

    noAutoDefaultUnder(this);
    for (QPushButton* b : {TradingAc, ProfitLossAc, BalanceSheet, TrialBalances, exit}) pressOnEnter(b);
    connect(TradingAc, &QPushButton::clicked, this, [this] { TradingAc_Click(); });
    connect(ProfitLossAc, &QPushButton::clicked, this, [this] { ProfitLossAc_Click(); });
    connect(BalanceSheet, &QPushButton::clicked, this, [this] { BalanceSheet_Click(); });
    // The chooser is made by its registered name through openScreen, so this file needs no type
    // for it.
    connect(TrialBalances, &QPushButton::clicked, this, [this] { openScreen(QStringLiteral("TrialBal"), this); });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
}

// Each statement screen lives on the stack only for its modal show, so every click makes a new
// one, and its constructor sets the date again.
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

// Registers the menu under "FinalAccounts" so it can be made by name.
BAHI_REGISTER_SCREEN("FinalAccounts", bahi::FinalAccounts)
