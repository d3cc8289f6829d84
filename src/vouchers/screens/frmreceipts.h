#pragma once
// "Receipts Entry Form": receipts in cash or by cheque, one at a time: entered, browsed, edited,
// deleted and printed as a slip. Opened from a ledger line (FromLedger, LedgerVrNo) it shows
// that receipt ready for a save, when the user holds the edit right; otherwise only to look at.

#include "common/screens/recordscreen.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace bahi {

class FieldChain;

class frmReceipts : public RecordScreen {
    Q_OBJECT
public:
    explicit frmReceipts(QWidget* parent = nullptr);

    void show_form(const QVariant& no) override;
    void SETNETAMT();
    // The receipt slip of the receipt on screen, shown in the text-print window.
    void RcptSlipPrint();

    bool NewReceipt = false;

    QLabel* Label1;
    QLineEdit* rcptno;
    QDateEdit* rcptDate;
    QLineEdit* rcptnumber;
    QComboBox* mtype;
    QComboBox* Rcptfrom;
    QComboBox* ACDebit;
    QLineEdit* rcptamt;
    QPlainTextEdit* RcptNarration;
    QGroupBox* Frame4;
    QLineEdit* RcptChqDD;
    QLineEdit* RcptChqddDate;
    QLineEdit* rcptBank;
    QLineEdit* rcptPayableAt;
    QLineEdit* mbillamt;
    QLineEdit* mcashdis;
    QLineEdit* mexpenses;
    QLineEdit* mnetamt;
    QPushButton* cmdFirst;
    QPushButton* btnprev;
    QPushButton* btnadd;
    QPushButton* btnedit;
    QPushButton* btndel;
    QPushButton* Btnexit;
    QPushButton* btnprn;
    QPushButton* btnnext;
    QPushButton* cmdLast;

protected:
    QVariant shownKey() const override;
    void prepareNew(qint64 number) override;
    bool saveRecord(bool isNew) override;
    bool deleteRecord(const QVariant& key) override;
    void editClicked() override;
    void deleteClicked() override;

private:
    void buildControls();
    void emptyScreen();
    void typeChanged();
    void pickParty();
    bool holdsDate() const;
    // The date left with no date: "please select the date" and the focus back in it.
    void checkDateLeft();

    FieldChain* chain_ = nullptr;
    QByteArray shownRevision_;  // the receipt as it was shown: what its edit and delete compare with
};

}  // namespace bahi
