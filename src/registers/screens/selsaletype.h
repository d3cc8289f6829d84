#pragma once
// The sale report chooser "SELECT SALE REPORT" (no menu opens it): the monthly company-wise
// sales printed through monthcomp.rpt, or the sale register.

#include <QDialog>

class QPushButton;

namespace bahi {

class selsaletype : public QDialog {
    Q_OBJECT
public:
    explicit selsaletype(QWidget* parent = nullptr);

    void cmdmonth_Click();  // "Monthly Wise"

    QPushButton* cmdmonth = nullptr;
    QPushButton* cmdSaleRep = nullptr;  // "&Sale Report"
    QPushButton* Command3 = nullptr;    // "&Exit"
};

// The purchase report chooser (no menu opens it): the purchase register.
class frmselpurreport : public QDialog {
    Q_OBJECT
public:
    explicit frmselpurreport(QWidget* parent = nullptr);

    QPushButton* cmdpurchasereport = nullptr;        // "&Purchase Report"
    QPushButton* cmdpurchasereturnreport = nullptr;  // "Pu&rchase Return": does nothing
    QPushButton* cmdexit = nullptr;                  // "&Exit"
};

}  // namespace bahi
