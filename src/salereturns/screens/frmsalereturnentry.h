#pragma once
// "V.A.T. SALERETURN ENTRY" / "RETAIL SALERETURN ENTRY": the sale return screen of one sale type
// (SaleType 1 VAT, 2 retail). No menu button shows it; the menu's dispatch and a ledger line
// ("SR") open it.
//
// The screen gathers the return's fields and lines and calls the sale return logic
// (salereturns.h): each line is stored at its OK in the entry's draft (BillEntry), the totals shown
// are worked out from the entry's lines as the save works them out, and UPDATE saves and posts the return,
// showing the message the save returns. A return marked printed asks for the password (frmLogin1)
// before it is shown, whichever way it is reached; a refused password closes the screen.

#include "bills/billlines.h"
#include "common/screens/recordscreen.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace bahi {

class FieldChain;

class frmSaleReturnEntry : public RecordScreen {
    Q_OBJECT
public:
    explicit frmSaleReturnEntry(QWidget* parent = nullptr);
    ~frmSaleReturnEntry() override;

    void show_form(const QVariant& key) override;
    void showDetails() override;
    void fillgrid() override;
    void fillprod();
    void FillTaxAmt();
    void netamt();

    // The party box's choice: one item, the head's name and station, item data its code.
    void setParty(qint64 headCode);
    // The party picker (Enter in the party box), then the address prompt when the party has none.
    void pickParty();
    // The line OK.
    void btnok_Click();
    // "&PRINT": the printed return in the text-print window; marked printed when it closes.
    void btnprn_Click();

    QLabel* Label55;
    QLineEdit* mVrno;
    QSpinBox* VRNOUpDown;
    QDateEdit* mvrdt;
    QComboBox* mpaymode;
    QComboBox* maccountof;
    QLineEdit* mbalance;
    QLabel* Label39;
    QLineEdit* mgrno;
    QDateEdit* grdt;
    QLineEdit* txtBillNo;

    QComboBox* CboProduct;
    QLineEdit* mno;   // quantity
    QLineEdit* mqty;  // weight
    QLineEdit* msalerate;
    QLineEdit* mcost;
    QLineEdit* mtaxper;
    QLineEdit* mTaxAmt;
    QLineEdit* txtTotal;
    QLineEdit* txtpack;
    QLineEdit* mstock;
    QLineEdit* mweight;
    QPushButton* btnok;
    QTableWidget* FlexPurchase;

    QLineEdit* DisPer;
    QLineEdit* txtDisAmt;
    QLineEdit* mtottxtamt;
    QLineEdit* txtCost;
    QLineEdit* txtOtherExp;
    QLineEdit* mthrou;
    QLineEdit* mtotal;

    QPushButton* btnadd;
    QPushButton* btnedit;
    QPushButton* btnfind;
    QPushButton* btndel;
    QPushButton* btnprn;
    QPushButton* Btnexit;

protected:
    QVariant shownKey() const override;
    void prepareNew(qint64 number) override;
    bool saveRecord(bool isNew) override;
    bool deleteRecord(const QVariant& key) override;
    void abandonNewEntry() override;
    void abandonEdit() override;
    void startEdit() override;
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void buildChain();
    void load();
    bool passPrintedGate(qint64 number);
    void productChosen(bool fromEnter);
    void findamt();
    void findqty();
    void discountChanged();
    void editLine(int row);
    void deleteLine(int row);
    void clearLineFields();
    BillRef shownBill() const;
    QList<double> lineSums() const;

    BillEntry entry_;
    FieldChain* chain_ = nullptr;
    bool computing_ = false;
    bool closeOnShow_ = false;
    qint64 passedNumber_ = -1;  // the printed return whose password was given
};

}  // namespace bahi
