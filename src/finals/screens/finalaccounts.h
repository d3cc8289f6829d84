#pragma once
// The year-end statements menu: the trading account, the profit and loss account and the
// balance sheet. No menu opens it; it is registered under its name.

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
    QPushButton* exit;

    void TradingAc_Click();
    void ProfitLossAc_Click();
    void BalanceSheet_Click();
};

}  // namespace bahi
