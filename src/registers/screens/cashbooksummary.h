#pragma once
// The cash book summary screen: the cash books in a list over the grid; a click on one builds
// its summary for the pickers' period, and "Show" builds again. The chosen book is kept for the
// rest of the run, so that a later opening builds it on "Show". "Print" prints cashsummary.rpt
// from what the last build left.

#include "registers/cashbook.h"

#include <QDialog>

class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace bahi {

class CashBookSummary : public QDialog {
    Q_OBJECT
public:
    explicit CashBookSummary(QWidget* parent = nullptr);

    void selbok_Click(int index);
    void BuildCashSummary();
    void Picture1_Click();  // "Print"

    QListWidget* selbok = nullptr;
    QDateEdit* frdate = nullptr;
    QDateEdit* trdate = nullptr;
    QPushButton* display = nullptr;   // "Show"
    QPushButton* Picture1 = nullptr;  // "Print"
    QPushButton* ok = nullptr;        // "&Ok"
    QTableWidget* Flex = nullptr;
    QLineEdit* particular = nullptr;
    QLabel* bokname = nullptr;
    QLabel* fromdate = nullptr;
    QLabel* todate = nullptr;
    QLabel* booktype = nullptr;

    // The book chosen last in the run (none until one is chosen).
    static void forgetChosenBook();

protected:

private:
    QList<BookHead> books_;
};

}  // namespace bahi
