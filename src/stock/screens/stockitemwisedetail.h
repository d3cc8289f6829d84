#pragma once
// "Stock  Report": the stock statement of one product company as on a date (StockReportMode 1),
// or the product-wise register of one product (any mode but 1 and 2), shown in a grid; its text
// print "ledger.txt".

#include <QDate>
#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace bahi {

struct GridTable;

class StockItemWisedetail : public QDialog {
    Q_OBJECT
public:
    explicit StockItemWisedetail(QWidget* parent = nullptr);

    void btndetail_Click();  // "&Show"
    void createqry();
    void showProductWise();
    void cmdPrint_Click();  // the text print; the button stays disabled, as it always has

    QLabel* Label1 = nullptr;
    QDateEdit* AsOn = nullptr;
    QComboBox* mitemname = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* CboProduct = nullptr;
    QPushButton* btndetail = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* btnclose = nullptr;
    QTableWidget* FlexGrid = nullptr;
    QProgressBar* ProgBar = nullptr;

private:
    void showGrid(const GridTable& table, const QList<int>& twips);
    QDate yearStart_;
    // The print layout of what Show built last: 1 the statement, 2 the product-wise register;
    // 0 before the first Show.
    int builtLayout_ = 0;
};

}  // namespace bahi
