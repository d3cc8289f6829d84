#pragma once
// The year-end statements menu FinalAccounts and its three statements as on a date: the
// trading account (TradingReport), the profit and loss account (ProfitLossReport) and the
// balance sheet (frmBalanceSheet). Each statement's "Ok" builds its rows and shows them through
// its template; the screen stays open for another date. No menu opens FinalAccounts; it is
// registered under its name.

#include "print/screens/reportcontrol.h"

#include <QDialog>

class QDateEdit;
class QLabel;
class QPushButton;

namespace bahi {

// What the three statements share: "As On :", the date, "Ok" and "Cancel".
class StatementScreen : public QDialog {
    Q_OBJECT
public:
    QLabel* Label1;
    QLabel* Label2 = nullptr;   // the heading, where the statement has one
    QDateEdit* mDate;
    QPushButton* Command1;
    QPushButton* Command2;
    ReportControl cr;

    void Command1_Click();

protected:
    StatementScreen(QWidget* parent, const QString& name, const QString& heading, const QString& ok,
                    const QString& cancel);
    // Builds the rows and sets the report control up.
    virtual void createqry() = 0;
    virtual bool selectsPrinter() const { return false; }
};

class TradingReport : public StatementScreen {
    Q_OBJECT
public:
    explicit TradingReport(QWidget* parent = nullptr);

protected:
    void createqry() override;
};

class ProfitLossReport : public StatementScreen {
    Q_OBJECT
public:
    explicit ProfitLossReport(QWidget* parent = nullptr);

protected:
    void createqry() override;
};

class frmBalanceSheet : public StatementScreen {
    Q_OBJECT
public:
    explicit frmBalanceSheet(QWidget* parent = nullptr);

protected:
    void createqry() override;
    bool selectsPrinter() const override { return true; }
};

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
