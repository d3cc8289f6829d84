#pragma once
// The daily cash book screen: the cash books in a list, a period, and "Show" builds the chosen
// book's cash book into the grid and the work table cashreport; "Print" prints cashbook.rpt and
// "DOS Print" the day-wise text cash book from what the last build left.

#include "registers/cashbook.h"

#include <QDialog>

#include <optional>

class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace bahi {

class WorkTableFeed;

class CashBookreport : public QDialog {
    Q_OBJECT
public:
    explicit CashBookreport(QWidget* parent = nullptr);

    void selbok_Click(int index);  // takes the book at the list's index and builds
    void BuildCashBook();          // builds for the chosen book and the pickers' period
    void Picture1_Click();         // "Print"
    void CmdPrint_Click();         // "DOS Print"

    QListWidget* selbok = nullptr;
    QDateEdit* frdate = nullptr;
    QDateEdit* trdate = nullptr;
    QPushButton* display = nullptr;  // "Show"
    QPushButton* ok = nullptr;       // "&Ok"
    QTableWidget* Flex = nullptr;
    QLineEdit* particular = nullptr;
    QLabel* bokname = nullptr;
    QLabel* fromdate = nullptr;
    QLabel* todate = nullptr;
    QLabel* booktype = nullptr;
    QLineEdit* txtTotDr = nullptr;
    QLineEdit* txtTotCr = nullptr;
    QPushButton* Picture1 = nullptr;  // "Print"
    QPushButton* CmdPrint = nullptr;  // "DOS Print"

private:
    QList<BookHead> books_;
    std::optional<BookHead> book_;
    WorkTableFeed* feed_ = nullptr;  // the grid's lines under the opening, read from cashreport
    bool built_ = false;
    CashPrintTotals printTotals_;  // kept from the previous print when cashreport is empty
};

}  // namespace bahi
