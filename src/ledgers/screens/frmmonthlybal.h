#pragma once
// The month-wise balances of one head: its opening balance, then April to March with the
// month's debits, credits and the balance at the month's end, and a total row. A month row
// opens the head's ledger for the whole year.

#include "ledgers/screens/ledgerroad.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

namespace bahi {

class frmMonthlyBal : public QDialog {
    Q_OBJECT
public:
    // Loads the months of MonthlyHeadCode.
    explicit frmMonthlyBal(QWidget* parent = nullptr);

    void fillgrid();
    void showDetails(qint64 headCode);
    // Opens the ledger of the head of a month row (rows 1 to 12 of the grid); other rows hold no
    // head and open nothing.
    void openLedger(int row);

    // What the user chose to go on with when the screen closed.
    AfterMonths after() const { return after_; }
    // When the screen is not run by the road of ledgerroad.h, it goes on by itself after closing.
    void setGoesOnByItself(bool on) { goesOn_ = on; }

    QLabel* LblName = nullptr;
    QLabel* lblstation = nullptr;
    QTableWidget* FlexGrid = nullptr;
    QPushButton* CmdPrint = nullptr;
    QPushButton* cmdClose = nullptr;

    void done(int result) override;

private:
    void leave(AfterMonths next);
    AfterMonths after_ = AfterMonths::Nothing;
    bool goesOn_ = true;
};

}  // namespace bahi
