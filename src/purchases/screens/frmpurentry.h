#pragma once
// "PURCHASE ENTRY" (frmpurentry) and "PURCHASE RETURN  ENTRY" (frmpurchasereturnentry): one
// screen over the two purchase families. The return is the bill screen reduced: no number
// spinner, type, rate-basis box, item discount or round-off, and its browse buttons shown.
//
// The screen gathers the fields and calls the purchase logic (purchasebills.h): each line is
// stored at its OK through the entry in progress (BillEntry), the totals shown are worked out
// from the stored lines as the save will work them out, and Update saves and posts the bill,
// showing the message the save returns. Opened from a ledger line (FromLedger, LedgerVrNo) it
// shows that bill, ready for editing only when the user holds the edit right.

#include "bills/billlines.h"
#include "common/screens/recordscreen.h"
#include "common/screens/screenkit.h"
#include "purchases/purchasebills.h"

#include <functional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace bahi {

class FieldChain;

class frmpurentry : public RecordScreen {
    Q_OBJECT
public:
    explicit frmpurentry(QWidget* parent = nullptr) : frmpurentry(false, parent) {}
    ~frmpurentry() override;

    void show_form(const QVariant& key) override;
    void showDetails() override;
    void fillgrid() override;

    // The seller box's choice: one item, the head's name and station, item data its code.
    void setSeller(qint64 headCode);
    // The seller picker (Enter in the seller box).
    void pickSeller();
    // The line OK.
    void btnok_Click();
    // The totals as the save will work them out from the stored lines.
    void fillnewamt();
    // "....": the product master, modal; on the bill the product list is filled again once the
    // focus leaves the button.
    void cmdProduct_Click();

    bool isReturnScreen() const { return return_; }

    QLabel* Label32;
    QLineEdit* mVrno;
    QSpinBox* VRNOUpDown;
    QDateEdit* mvrdt;
    QLineEdit* mbillno;
    QDateEdit* mbilldt;
    QComboBox* cmbType;
    QComboBox* mseller;
    QComboBox* mcompname;

    QComboBox* mprodname;
    QPushButton* cmdProduct;
    QLineEdit* txtpack;
    QLineEdit* mpcs;
    QLineEdit* mqty;
    QLineEdit* mrate;
    QComboBox* cboRateType;
    QLineEdit* mDisPer;
    QLineEdit* mDisAmt;
    QLineEdit* mcost;
    QLineEdit* mtotvalue;
    QLineEdit* mstock;
    QLineEdit* mweight;
    QPushButton* btnok;
    QTableWidget* FlexPurchase;

    QLineEdit* mtotal;
    QLineEdit* txtDisPer;
    QLineEdit* txtDisAmt;
    QComboBox* mTax;
    QLineEdit* mTaxAmt;
    QLineEdit* txtOtherExp;
    QComboBox* cmbround;
    QLineEdit* txtround;
    QLineEdit* mnetamt;
    QLineEdit* txtRemarks;

    QPushButton* btnfirst;
    QPushButton* btnprev;
    QPushButton* btnadd;
    QPushButton* btnedit;
    QPushButton* btnfind;
    QPushButton* btndel;
    QPushButton* Btnexit;
    QPushButton* btnnext;
    QPushButton* btnlast;

protected:
    frmpurentry(bool purchaseReturn, QWidget* parent);

    QVariant shownKey() const override;
    void prepareNew(qint64 number) override;
    bool saveRecord(bool isNew) override;
    bool deleteRecord(const QVariant& key) override;
    void abandonNewEntry() override;
    void abandonEdit() override;
    void startEdit() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const BillFamily& family() const;
    void buildControls();
    void buildChain();
    void load();
    // Add: every field emptied. clearHeader: the header and totals of a number not stored (the
    // remarks, round-off, type and line fields stay).
    void blankFields();
    void clearHeader();
    void clearLineFields();
    void companyChosen();
    void productChosen();
    // The line arithmetic, each step run by the change of its fields: the weight from the
    // pieces, the cost (the return: the amount) by the rate basis, the item discount from its
    // percent, the amount from the cost and the discount.
    void compute(const std::function<void()>& steps);
    void findqty();
    void findamt();
    void finddisamt();
    void findvalue();
    int lineRateBasis() const;
    PurchaseLineInput lineInput() const;
    FieldWidgets<PurchaseField> fieldWidgets() const;
    void leaveRate();
    void roundOffKey();
    void editLine(int row);
    void deleteLine(int row);
    void showOtherBill(qint64 number);
    qint64 shownNumber() const;

    bool return_ = false;
    BillEntry entry_;
    FieldChain* chain_ = nullptr;
    bool computing_ = false;
    bool weightTyped_ = false;  // the line's weight was typed by the user
};

// The purchase return screen.
class frmpurchasereturnentry : public frmpurentry {
    Q_OBJECT
public:
    explicit frmpurchasereturnentry(QWidget* parent = nullptr) : frmpurentry(true, parent) {}
};

}  // namespace bahi
