#pragma once
// "STOCK TRANSFER": each product's and product batch's closing stock becomes its opening stock
// in the next year's file (yearend/carryforward.h).

#include "yearend/screens/yeartransfer.h"

namespace bahi {

class frmStockTranf : public YearTransferScreen {
    Q_OBJECT
public:
    explicit frmStockTranf(QWidget* parent = nullptr);
    QProgressBar* ProBar;

private:
    void transferred() override;
    StockCarried carried_;
};

}  // namespace bahi
