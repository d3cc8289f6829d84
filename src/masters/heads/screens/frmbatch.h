#pragma once
// "Batch And Rate": the batches of one product with their rates, in a grid that the caller
// fills (BatchForPurchase or BatchForSale set first); hands back BatchChoice.

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

namespace bahi {

class frmBatch : public QDialog {
    Q_OBJECT
public:
    explicit frmBatch(QWidget* parent = nullptr);

    QTableWidget* FlexGrid;  // one row per batch; column 1 holds the purchase rate
    QLabel* lblcase;
    QLabel* lblpcs;
    QLabel* lbltotal;
    QPushButton* cmdCancel;

private:
    void chooseCurrentRow();
    void cancelChoice();
};

}  // namespace bahi
