#pragma once
// "Bazaar Wise Ledger": a market area is found by the start of its name, its parties are
// listed, and the chosen party's ledger is shown for the period with the marks of its sale
// bills. Space on a sale line switches the bill's settled mark, Enter opens the voucher behind a
// line, Delete moves to the next party; the ledger prints as paged text and the pending bills
// of the bazaar as a summary.

#include "ledgers/bazaarledger.h"

#include <QDialog>
#include <QList>

class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace bahi {

class Ledgerbazaar : public QDialog {
    Q_OBJECT
public:
    explicit Ledgerbazaar(QWidget* parent = nullptr);

    void fillgroup();
    void fillAccountHead();
    void showLedger();
    void comhead_Click();
    void chooseBazaar();     // Enter or double click in the bazaar list
    void AcHead_DblClick();  // the ledger of the selected party
    void ShowLedDetails(qint64 gpCode, qint64 headCode, const QDate& from, const QDate& to, double opnBalance);
    void display_Click();         // "Show"
    void nextParty();             // Delete in the grid
    void TagTrueFalse();          // Space in the grid
    void Flex_DblClick();         // the voucher of the current line
    void cmddostprint_Click();    // "&Print Ledger"
    void CmdStatSummary_Click();  // "Summary"

    QFrame* FrmStation = nullptr;
    QDateEdit* frdate = nullptr;
    QDateEdit* trdate = nullptr;
    QLineEdit* txtFindStation = nullptr;
    QListWidget* ListStation = nullptr;
    QComboBox* comhead = nullptr;
    QListWidget* AcHead = nullptr;
    QTableWidget* Flex = nullptr;
    QLineEdit* desc = nullptr;
    QLabel* acLabel = nullptr;
    QLabel* mcst = nullptr;
    QLabel* fDate = nullptr;
    QLabel* tDate = nullptr;
    QLabel* mstation = nullptr;
    QPushButton* display = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* cmddostprint = nullptr;
    QPushButton* CmdStatSummary = nullptr;

private:
    void showBazaarPage();  // "&Ok", Esc in the party list
    QList<BazaarParty> parties_;
    bool chosen_ = false;
    qint64 gpCode_ = 0;
    qint64 headCode_ = 0;
    double opnBalance_ = 0;
};

}  // namespace bahi
