#pragma once
// "LEDGER REPORT", the period ledger: the head is chosen from a group list, a find box and a head
// list, and its ledger is shown for any period, printed as text and through ledger.rpt, and a
// purchase or sale bill opens from its line. The detailed trial balance opens it for one head
// (showPeriodLedger), with FromTrial set for as long as it is open: the screen then keeps that
// head whatever is chosen in its own list.

#include "ledgers/tmptrail.h"
#include "print/screens/reportcontrol.h"

#include <QDate>
#include <QDialog>
#include <QList>
#include <QVariant>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace bahi {

struct PeriodHead;
class WorkTableFeed;

class LedgerReport : public QDialog {
    Q_OBJECT
public:
    explicit LedgerReport(QWidget* parent = nullptr);
    ~LedgerReport() override;

    void showLedger();
    void fillAccountHead();
    // Builds the ledger of the head for the period (its opening cut at the period's first day):
    // the grid and TmpTrail. With FromTrial set the head becomes the screen's head.
    void ShowLedDetails(qint64 gpCode, qint64 headCode, const QDate& fromDate, const QDate& toDate,
                        double openingBalance);
    // The same, for an opener that calls it by name (a group code as a number or numeric text).
    Q_INVOKABLE void ShowLedDetails(const QVariant& gpCode, qint64 headCode, const QDate& fromDate, const QDate& toDate,
                                    double openingBalance);
    void fillgroup();

    void comhead_Click();
    void AcHead_DblClick();     // chooses the head of the list's current entry
    void display_Click();       // "Show"
    void cmddostprint_Click();  // "Dos-Print": the ledger on the screen as text
    void pRpt_Click();          // "Print"
    void Flex_DblClick();       // a purchase or sale bill from its line

    QComboBox* comhead = nullptr;
    QLineEdit* mfindAcchead = nullptr;
    QListWidget* AcHead = nullptr;
    QPushButton* AcName = nullptr;
    QLabel* acLabel = nullptr;
    QDateEdit* frdate = nullptr;
    QDateEdit* trdate = nullptr;
    QLabel* fDate = nullptr;
    QLabel* tDate = nullptr;
    QTableWidget* Flex = nullptr;
    QLineEdit* desc = nullptr;
    QPushButton* display = nullptr;
    QPushButton* pRpt = nullptr;
    QPushButton* cmddostprint = nullptr;
    QPushButton* ok = nullptr;
    QLabel* mcst = nullptr;
    QLabel* mstation = nullptr;
    QLabel* lblbazar = nullptr;
    ReportControl crrepo;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void fillHeads(const QList<PeriodHead>& heads);
    void showPeriod(const QDate& from, const QDate& to);
    bool headShown() const { return CurHeadCode != 0 || CurGpCode != 0; }

    QList<PeriodHead>* heads_;
    WorkTableFeed* feed_ = nullptr;  // the grid's lines under the opening, read from TmpTrail
    qint64 CurGpCode = 0;
    qint64 CurHeadCode = 0;
    double CurOpnBalance = 0;
    QString CurAccount;
    QDate shownFrom_;  // the period last shown (fDate, tDate)
    QDate shownTo_;
};

// The detailed trial balance's way in: the caller keeps FromTrial set and LedgerAccount holding
// the account text while the screen is open. Shows the ledger of the head under that group for
// the period with the head's opening balance, the head list hidden.
void showPeriodLedger(QWidget* parent, const QString& account, qint64 gpCode, qint64 headCode, const QDate& from,
                      const QDate& to, double openingBalance);

}  // namespace bahi
