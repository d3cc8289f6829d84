#pragma once
// "Stock Summary Statement": the stock of every product on one day, printed through stksum.rpt.

#include <QDialog>

class QDateEdit;
class QPushButton;

namespace bahi {

class StockGroupWise : public QDialog {
    Q_OBJECT
public:
    explicit StockGroupWise(QWidget* parent = nullptr);

    void btndetail_Click();  // "&Ok": builds stocksummary and shows the print

    QDateEdit* mto = nullptr;
    QPushButton* btndetail = nullptr;
    QPushButton* btnclose = nullptr;
};

}  // namespace bahi
