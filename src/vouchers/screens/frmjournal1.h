#pragma once
// "J O U R N A L   E N T R Y": the journal lines of one date. Each line is saved and posted the
// moment Enter is pressed in its particulars; while the date's debit and credit totals differ
// the user can only enter or delete lines (the toolbar, the date and the day buttons are off),
// so that every voucher is balanced before the next is started. A date that opens unbalanced
// opens with the entry fields on.

#include "common/screens/recordscreen.h"
#include "vouchers/journal.h"

#include <QDate>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace bahi {

class FieldChain;

class frmJournal1 : public RecordScreen {
    Q_OBJECT
public:
    explicit frmJournal1(QWidget* parent = nullptr);

    // Lists the date's lines, sums the totals, applies btnstatus 1 and proposes the balancing line.
    void ShowGrid(const QDate& date);
    // 1 ButtonsByBalance, 2 ButtonsOff.
    void btnstatus(int mode) { button_status(mode); }
    void Reset();
    // The date in the date field.
    QDate fieldDate() const;
    const JournalTotals& totals() const { return totals_; }

    QLabel* Label1;
    QDateEdit* mDate;
    QLineEdit* mVrno;
    QComboBox* maccounthead;
    QLineEdit* mpartybal;
    QLineEdit* txtHeadBalType;
    QLineEdit* txtAmt;
    QComboBox* mamounttype;
    QPlainTextEdit* txtParticular;
    QTableWidget* Grid1;
    QLineEdit* dramt;
    QLineEdit* cramt;
    QPushButton* btnfind;
    QPushButton* Btnexit;
    QPushButton* btndel;
    QPushButton* btnadd;
    QPushButton* btnprev;
    QPushButton* btnnext;

protected:
    bool modeCondition(ModeCondition condition) override;
    void addClicked() override;
    void deleteClicked() override;
    void findClicked() override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void formLoad();
    void dateEnter();
    void pickHead();
    void saveLine();
    void deleteLine();
    void dayStep(int days);
    void dateEsc();

    FieldChain* chain_ = nullptr;
    JournalTotals totals_;
    QByteArray shownDateRevision_;  // the grid's date as it was shown: what its delete compares with
};

}  // namespace bahi
