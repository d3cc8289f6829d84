#pragma once
// The head-wise trial balance of one group (TrialGpCode): each head with a balance as on a
// date, with its town, and the totals. Enter or a double-click on a head opens its month-wise
// balances; the rows print through trial.rpt. While it is open, ledgers opened from it take
// their account from the trial balance (FromTrial).

#include "print/screens/reportcontrol.h"

#include <QDialog>

class QDateEdit;
class QLabel;
class QPushButton;
class QTableWidget;

namespace bahi {

class TrialBalance : public QDialog {
    Q_OBJECT
public:
    explicit TrialBalance(QWidget* parent = nullptr);

    QLabel* lblHEADNAME;
    QLabel* Label2;
    QDateEdit* todate;
    QPushButton* display;
    QPushButton* pRpt;
    QPushButton* cmbexit;
    QTableWidget* Flex;
    ReportControl cr;

    void display_Click();
    void pRpt_Click();
    // The month-wise balances of the current line's head.
    void Flex_DblClick();
    // On every activation: the group's name, and the current cell back on the first line.
    void Form_Activate();

    void done(int result) override;

protected:
    bool event(QEvent* event) override;

private:
    void build();
};

}  // namespace bahi
