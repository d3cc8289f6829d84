#pragma once
// The group-wise trial balance: every account group's balance as on a date, with the
// difference line and the total line. Enter on a group opens the balances of its heads; the
// rows the grid shows print through trialalpha.rpt or as the text "DosPt.txt".

#include "print/screens/reportcontrol.h"

#include <QDate>
#include <QDialog>

class QDateEdit;
class QLabel;
class QPushButton;
class QTableWidget;

namespace bahi {

class frmTrialGroupWise : public QDialog {
    Q_OBJECT
public:
    explicit frmTrialGroupWise(QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* Label2;
    QDateEdit* dtAsNo;
    QPushButton* cmdShow;
    QPushButton* CmdPrint;
    QPushButton* Command1;
    QPushButton* cmdExit;
    QTableWidget* FlexGrid;
    ReportControl cr;

    void cmdShow_Click();
    void CmdPrint_Click();
    void Command1_Click();
    // Enter on a group line: its heads, in a new head-wise trial balance.
    void openGroup(int row);

private:
    void create_data();
    void showDetails();
    void rebuildShownRows();

    QDate shownAsOn_;  // the date of the rows the grid shows
};

}  // namespace bahi
