#pragma once
// "Stock Book": the small menu of the stock reports. Only "&Company Wise" and "E&xit" can be
// seen; the three other buttons stay hidden, as they always have.

#include <QDialog>

class QPushButton;

namespace bahi {

class StockBook : public QDialog {
    Q_OBJECT
public:
    explicit StockBook(QWidget* parent = nullptr);

    void cmdCompStatement_Click();    // StockReportMode 1, then the statement by company
    void cmdProductDateWise_Click();  // StockReportMode 2, then the item-wise register
    void CmdStock_Click();            // StockReportMode 3, then the item-wise register
    void cmdstockdetail_Click();      // the item-wise register, the mode untouched

    QPushButton* cmdCompStatement = nullptr;
    QPushButton* exit = nullptr;
    QPushButton* cmdProductDateWise = nullptr;
    QPushButton* cmdstockdetail = nullptr;
    QPushButton* CmdStock = nullptr;
};

}  // namespace bahi
