#pragma once
// "SALE ENTRY": the sale bill screen of one sale type (SaleType 1 VAT, 2 retail), and the
// chooser PopSaleEntry that sets the sale type and opens it.
//
// The screen gathers the bill's fields and lines and calls the sale bill logic (salebills.h):
// each line is stored at its OK through the entry in progress (BillEntry), the totals shown are
// worked out from the stored lines, and UPDATE saves and posts the bill, showing the message the
// save returns. Opened from a ledger line (FromLedger, LedgerVrNo) it shows that bill ready for
// editing when the user holds the edit right. A bill marked printed asks for the password
// (frmLogin1) on every way it is shown.

#include "bills/billlines.h"
#include "bills/salelike.h"
#include "common/screens/recordscreen.h"
#include "common/screens/screenkit.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace bahi {

class FieldChain;

class frmsaleentry : public RecordScreen {
    Q_OBJECT
public:
    explicit frmsaleentry(QWidget* parent = nullptr);
    ~frmsaleentry() override;

    void show_form(const QVariant& key) override;
    void showDetails() override;
    void fillgrid() override;
    void fillprod();
    void FillTaxAmt();
    void netamt();
    // The bill on screen asks the password when it is marked printed; false (and the screen
    // closes) when the password was not given.
    bool passPrintedGate(qint64 number);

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
    QLineEdit* txtVehNo;
    QLineEdit* txtDelivery;
    QLineEdit* txtBillNo;
    QComboBox* mSaleman;
    QComboBox* comtax;

    QComboBox* CboProduct;
    QComboBox* cboRateType;
    QLineEdit* mweight;
    QLineEdit* mstock;
    QLineEdit* mno;
    QLineEdit* mqty;
    QLineEdit* msalerate;
    QLineEdit* mcost;
    QLineEdit* mtaxper;
    QLineEdit* mTaxAmt;
    QLineEdit* txtTotal;
    QLineEdit* txtpack;
    QPushButton* btnok;
    QTableWidget* FlexPurchase;

    QLineEdit* txtCost;
    QLineEdit* mtottxtamt;
    QLineEdit* mthrou;
    QLineEdit* txtRemarks;
    QLineEdit* txtDisAmt;
    QLineEdit* txtLabour;
    QLineEdit* txtFrieght;
    QLineEdit* txtOtherExp;
    QLineEdit* txtround;
    QLineEdit* mtotal;
    QLineEdit* DisPer;

    QPushButton* btnadd;
    QPushButton* btnedit;
    QPushButton* btnfind;
    QPushButton* btndel;
    QPushButton* btnprn;
    QPushButton* Btnexit;

    // The party box's choice: one item, the head's name and station, item data its code.
    void setParty(qint64 headCode);
    // The line OK.
    void btnok_Click();
    // The party picker (Enter in the party box).
    void pickParty();
    // "&PRINT": the text invoice of the bill shown, in the text-print window; the bill is
    // marked printed when the window closes.
    void btnprn_Click();

protected:
    QVariant shownKey() const override;
    void prepareNew(qint64 number) override;
    bool saveRecord(bool isNew) override;
    bool deleteRecord(const QVariant& key) override;
    void abandonNewEntry() override;
    void abandonEdit() override;
    void showFound(const QVariant& key) override;
    void startEdit() override;
    void cancelNew() override;
    void cancelEdit() override;
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void buildChain();
    void load();
    void blankHeader();
    void clearLineFields();
    void productChosen(bool fromEnter);
    void findamt();
    void findqty();
    void editLine(int row);
    void deleteLine(int row);
    void showBillFromNumberField();
    void showOtherBill(qint64 number);
    BillRef shownBill() const;
    FieldWidgets<SaleLineField> lineFieldWidgets() const;

    BillEntry entry_;
    FieldChain* chain_ = nullptr;
    bool computing_ = false;
    bool weightTyped_ = false;  // the line's weight was typed by the user
    bool closeOnShow_ = false;
    // The rate, value and VAT of the line last loaded for editing.
    double keptRate_ = 0, keptAmount_ = 0, keptTax_ = 0;
};

// The sale-type chooser: "VAT Sale" and "Retail Sale" set SaleType and show the sale bill screen.
class PopSaleEntry : public QDialog {
    Q_OBJECT
public:
    explicit PopSaleEntry(QWidget* parent = nullptr);

    QPushButton* CmdVat;
    QPushButton* CmdRetail;
    QPushButton* cmdExit;

private:
    void openScreen(int saleType);
};

}  // namespace bahi
