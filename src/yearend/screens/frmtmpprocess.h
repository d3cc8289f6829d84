#pragma once
// The batch corrections (F4 on the main form): "Product Master " recomputes the batch parts'
// opening quantities and closes the screen; "&Purchase" copies each product's last purchase
// packing into its batch (yearend/batchrepairs.h). Each asks for confirmation first.

#include <QDialog>

class QPushButton;

namespace bahi {

class frmTmpProcess : public QDialog {
    Q_OBJECT
public:
    explicit frmTmpProcess(QWidget* parent = nullptr);

    QPushButton* cmdProduct;
    QPushButton* cmdPurchase;

private:
    void cmdProduct_Click();
    void cmdPurchase_Click();
};

}  // namespace bahi
