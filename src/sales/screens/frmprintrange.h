#pragma once
// "PRINT RANGE": prints a run of consecutive bills of one sale book in the 36-line layout into
// "ledger.log" and shows it in the text-print window; "&Details >>" lists today's unprinted
// bills. Reached through the menu's dispatch only.

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace bahi {

class frmPrintRange : public QDialog {
    Q_OBJECT
public:
    explicit frmPrintRange(QWidget* parent = nullptr);

    void loadBook();
    void fillPendingVrno();
    void CmdPrint_Click();

    QLabel* Label1;
    QComboBox* CboSaleBook;
    QLineEdit* txtStartVrno;
    QLineEdit* txtEndVrno;
    QPushButton* CmdPrint;
    QPushButton* cmdCancel;
    QPushButton* CmdDetails;
    QLabel* Label5;
    QListWidget* ListPending;
};

}  // namespace bahi
