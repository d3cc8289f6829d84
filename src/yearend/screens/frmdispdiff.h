#pragma once
// "DIFFERENCE DETAIL": the dates and voucher types whose Ledger rows do not add up to zero
// (yearend/ledgerdifferences.h), listed once when the screen opens.

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

namespace bahi {

class frmDispDiff : public QDialog {
    Q_OBJECT
public:
    explicit frmDispDiff(QWidget* parent = nullptr);

    // The empty grid: the number column and "Date", "Amount", "Voucher Type".
    void fillFlex();

    QLabel* Label1;
    QTableWidget* FlexGrid;
    QPushButton* cmdClose;
};

}  // namespace bahi
