#pragma once
// The year-end statements menu ("&FINAL ACCOUNTS" on the main menu's report page): the trading
// account, the profit and loss account, the balance sheet, and the trial-balance chooser.

#include <QDialog>

class QPushButton;

namespace bahi {

class FinalAccounts : public QDialog {
    Q_OBJECT
public:
    explicit FinalAccounts(QWidget* parent = nullptr);

    QPushButton* TradingAc;
    QPushButton* ProfitLossAc;
    QPushButton* BalanceSheet;
    QPushButton* TrialBalances;  // the trial-balance chooser
    QPushButton* exit;

    void TradingAc_Click();
    void ProfitLossAc_Click();
    void BalanceSheet_Click();
};

}  // namespace bahi
