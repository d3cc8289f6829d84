#pragma once
// The books menu ("Book" on the main menu's report page): the daily cash book, the cash book
// summary, the journal register, the day book, the receipt register and the sale report chooser
// (monthly company-wise sales), each opened modally over the menu.

#include <QDialog>

class QPushButton;

namespace bahi {

class DayBook : public QDialog {
    Q_OBJECT
public:
    explicit DayBook(QWidget* parent = nullptr);

    QPushButton* Command1 = nullptr;  // "CASH BOOK(DAILY)"
    QPushButton* Command3 = nullptr;  // "CASH BOOK (SUMMARY)"
    QPushButton* cmdDay = nullptr;    // "&DAY BOOK"
    QPushButton* Command2 = nullptr;  // "&JOURNAL"
    QPushButton* cmdReceipt = nullptr;      // "&RECEIPT"
    QPushButton* cmdSaleReports = nullptr;  // "&SALE REPORTS"
    QPushButton* cmdExit = nullptr;         // "&EXIT"
};

}  // namespace bahi
