#pragma once
// "Stock Book": the small menu of the stock reports. Every report of the stock family has its
// button: the statement by company, the item-wise register (three buttons, two of them setting
// a mode the register does not read), the product-wise register, the stock summary and the
// closing-stock valuation.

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
    void cmdProductRegister_Click();  // StockReportMode 3, then the statement screen's product register

    QPushButton* cmdCompStatement = nullptr;
    QPushButton* exit = nullptr;
    QPushButton* cmdProductDateWise = nullptr;
    QPushButton* cmdstockdetail = nullptr;
    QPushButton* CmdStock = nullptr;
    QPushButton* cmdProductRegister = nullptr;  // the product-wise register
    QPushButton* cmdStockSummary = nullptr;     // the stock summary statement
    QPushButton* cmdCloseStock = nullptr;       // the closing-stock valuation
};

}  // namespace bahi
