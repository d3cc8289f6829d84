#pragma once
// The ledger menu: the list of heads with their closing balances (and on to a head's months and
// ledger), the continuous ledger print, and the market-area ledger.

#include <QDialog>

class QPushButton;

namespace bahi {

class frmtypetrail : public QDialog {
    Q_OBJECT
public:
    explicit frmtypetrail(QWidget* parent = nullptr);

    QPushButton* cmdall = nullptr;    // "&Individual Group"
    QPushButton* Command2 = nullptr;  // "&Continues Ledger"
    QPushButton* cmdExit = nullptr;   // "E&xit"
    QPushButton* Command1 = nullptr;  // "&Bazaar Wise"
};

}  // namespace bahi
