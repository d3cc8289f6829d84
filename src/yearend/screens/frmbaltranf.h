#pragma once
// "BALANCE TRANSFER": the balance-sheet heads' closing balances become the next year's opening
// balances (yearend/carryforward.h). The profit or loss is adjusted by hand, as the red notice says.

#include "yearend/screens/yeartransfer.h"

namespace bahi {

class frmBalTranf : public YearTransferScreen {
    Q_OBJECT
public:
    explicit frmBalTranf(QWidget* parent = nullptr);
    QLabel* Label5;  // the red notice
    QProgressBar* ProgressBar1;

private:
    void transferred() override;
};

}  // namespace bahi
