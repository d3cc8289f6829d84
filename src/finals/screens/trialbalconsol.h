#pragma once
// The detailed trial balance as on a date: every group with each head whose balance is not
// zero, a total per group, the totals of both sides and the difference, stated under the grid
// ("Difference = 12.5 Cr."). A double-click on a head opens its ledger from 1 April to the
// as-on date; "Print" writes the paged text "ledger.log". While it is open, ledgers opened
// from it take their account from the trial balance (FromTrial).

#include <QDate>
#include <QDialog>

class QDateEdit;
class QLabel;
class QPushButton;
class QTableWidget;

namespace bahi {

class TrialBalConsol : public QDialog {
    Q_OBJECT
public:
    explicit TrialBalConsol(QWidget* parent = nullptr);

    QLabel* Label4;
    QLabel* Label2;
    QDateEdit* todate;
    QPushButton* display;
    QPushButton* pRpt;
    QPushButton* ok;
    QTableWidget* Flex;
    QLabel* labeldiff;
    QPushButton* cmdDiff;
    QLabel* mDate;  // created hidden
    QLabel* mason;

    void display_Click();
    void pRpt_Click();
    void cmdDiff_Click();
    // A head line opens its ledger; then, whatever the line, the screen loads again.
    void Flex_DblClick();

    void done(int result) override;

    double difference() const { return difference_; }

private:
    void Form_Load();
    void compute();
    void openLedger(int row);
    double difference_ = 0;
};

}  // namespace bahi
