#pragma once
// The receipt register screen (no visible control opens it): the receipts of a period in a
// grid with their number and total, and the text print of the register.

#include <QDialog>

class QDateEdit;
class QLabel;
class QPushButton;
class QTableWidget;

namespace bahi {

class frmReportRecepit : public QDialog {
    Q_OBJECT
public:
    explicit frmReportRecepit(QWidget* parent = nullptr);

    void cmdShow_Click();
    void CmdPrint_Click();

    QDateEdit* dtFrom = nullptr;
    QDateEdit* dtTo = nullptr;
    QPushButton* cmdShow = nullptr;
    QPushButton* CmdPrint = nullptr;
    QPushButton* cmdClose = nullptr;
    QTableWidget* FlexGrid = nullptr;
    QLabel* LblRecords = nullptr;
    QLabel* LblAMOUNT = nullptr;
};

}  // namespace bahi
