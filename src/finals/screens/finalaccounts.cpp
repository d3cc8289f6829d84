#include "finals/screens/finalaccounts.h"

#include "common/screens/fieldhelpers.h"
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

BAHI_REGISTER_SCREEN("FinalAccounts", bahi::FinalAccounts)
