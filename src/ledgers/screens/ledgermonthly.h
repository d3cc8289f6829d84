#pragma once
// "LEDGER REPORT": the ledger of one head for a period, with its opening line, its rows, the
// running Dr./Cr. balance and the party details of the head. The month-wise balances open it
// (a new instance each time), call ShowLedDetails and show it modally. A double click on a line
// opens the voucher behind it; the ledger is built again when that screen closes.

#include "print/screens/reportcontrol.h"

#include <QDate>
#include <QDialog>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace bahi {

class WorkTableFeed;

class LedgerMonthly : public QDialog {
    Q_OBJECT
public:
    explicit LedgerMonthly(QWidget* parent = nullptr);

    // Builds the ledger of the head under that group for the period, with the head's opening
    // balance of the year: the labels, the grid and TmpTrail. The head stays the screen's head
    // for "Show", the prints and the refresh after a drill-down.
    void ShowLedDetails(qint64 gpCode, qint64 headCode, const QDate& fromDate, const QDate& toDate,
                        double openingBalance);

    void display_Click();       // "Show"
    void cmddostprint_Click();  // "&DOS-PRINT"
    void pRpt_Click();          // "&PRINT"
    void Flex_DblClick();       // drill-down to the voucher of the current line

    QLabel* acLabel = nullptr;
    QLabel* mstation = nullptr;
    QLabel* lblbazar = nullptr;
    QLabel* mcst = nullptr;
    QDateEdit* frdate = nullptr;
    QDateEdit* trdate = nullptr;
    QPushButton* display = nullptr;
    QTableWidget* Flex = nullptr;
    QLineEdit* desc = nullptr;
    QPushButton* cmddostprint = nullptr;
    QPushButton* pRpt = nullptr;
    QPushButton* ok = nullptr;
    ReportControl crrepo;

private:
    WorkTableFeed* feed_ = nullptr;  // the grid's lines under the opening, read from TmpTrail
    void showLedger();
    // Builds the ledger of the period; the current line is that row, or the last line when the
    // row is none or beyond the ledger.
    void build(const QDate& from, const QDate& to, int currentRow = -1);
    void RefreshMonthLedger();

    qint64 CurGpCode = 0;
    qint64 CurHeadCode = 0;
    double CurOpnBalance = 0;
    QString PartyAddress;
    QString PartyStation;
};

}  // namespace bahi
