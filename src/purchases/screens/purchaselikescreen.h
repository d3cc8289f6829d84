#pragma once
// PurchaseLikeBillScreen: what the purchase bill screen (frmpurentry) and the purchase return
// screen (frmpurchasereturnentry) share, over the entry flow of every bill screen
// (BillEntryScreen). Both show one bill with the same header, line, grid, totals and toolbar
// controls under the same names; the return is the bill reduced (no number spinner, type,
// rate-basis box, item discount or round-off, and its browse buttons shown).
//
// The screen gathers the fields and calls the purchase logic (purchasebills.h): each line is
// stored at its OK through the entry in progress, the totals shown are worked out from the
// stored lines as the save will work them out, and Update saves and posts the bill, showing the
// message the save returns. Opened from a ledger line (FromLedger, LedgerVrNo) it shows that
// bill, ready for editing only when the user holds the edit right.
//
// A family's screen, in its constructor: lays the controls out (layOut, with its line fields),
// registers its toolbar roles, connects its own field handlers, adjusts the field chain, and
// last calls start(). It provides the steps below that differ.

#include "bills/screens/billentryscreen.h"
#include "common/screens/screenkit.h"
#include "purchases/purchasebills.h"

#include <QPair>

#include <functional>
#include <memory>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace bahi {

class FieldChain;
class WorkedFigures;

class PurchaseLikeBillScreen : public BillEntryScreen {
    Q_OBJECT
public:
    ~PurchaseLikeBillScreen() override;

    void fillgrid() override;

    // The seller box's choice: one item, the head's name and station, item data its code.
    void setSeller(qint64 headCode);
    // The seller picker (Enter in the seller box).
    void pickSeller();
    // The line OK.
    void btnok_Click();
    // The totals as the save will work them out from the stored lines, with the tax typed over
    // the class's while there is one; source: the box whose typing set it off, if any. A discount
    // that is no number counts as 0; any other typed amount that does not read leaves them as they
    // stand.
    void fillnewamt(QLineEdit* source = nullptr);
    // "....": the product master, modal.
    void cmdProduct_Click();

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
    // heading: the caption over the screen; notFound: what Find says of a number without a bill.
    PurchaseLikeBillScreen(ScreenFamily screenFamily, const BillFamily& family, QAnyStringView objectName,
                           const QString& title, const QString& heading, const QString& notFound, QWidget* parent);

    // ---- set-up, from the family's constructor ----
    // Lays the controls out: the header; the line frame, whose first row holds the product with
    // its "...." button and, at the right end, the stock (stockFields, captioned, in their order),
    // and under it the rows of line fields (captions over fields, left to right); the grid, the
    // totals and the toolbar.
    using CaptionedFields = QList<std::pair<QString, QWidget*>>;
    void layOut(const QList<CaptionedFields>& lineRows, const CaptionedFields& stockFields);
    FieldChain* chain() const { return chain_; }
    // Loads the screen (the lists, rights, spinner range, and the first bill shown).
    void start();
    // Runs steps of the line arithmetic unless some are running: the fields they write set off
    // no other step. source: the box whose typing set them off, if any (WorkedFigures).
    void compute(QLineEdit* source, const std::function<void()>& steps);
    void compute(const std::function<void()>& steps) { compute(nullptr, steps); }
    // The "%" after the bill's discount percent.
    QLabel* percentLabel() const { return percentLabel_; }
    // An Enter check that puts "0" into the field when it is empty, and lets Enter go on.
    static std::function<bool()> zeroWhenEmpty(QLineEdit* field);

    // ---- the steps a family provides ----
    // The family's own lists and settings, when the screen loads.
    virtual void loadOwnLists() {}
    // The number shown when the screen opens (0: none is shown).
    virtual qint64 firstNumber(const RecordKeys& keys) const = 0;
    // The company chosen for a stored bill, given the first line's product's (none when gone).
    virtual qint64 shownCompany(const PurchaseBill& bill, std::optional<qint64> firstLineCompany) const = 0;
    // The family's own fields of a stored bill.
    virtual void showOwnFields(const PurchaseBill& bill) { Q_UNUSED(bill); }
    // The family's own line fields emptied after a stored line and at Add.
    virtual void clearOwnLineFields() = 0;
    // The rate basis the line is priced by.
    virtual int lineRateBasis() const = 0;
    // The line's cost by its rate basis, once worked out.
    virtual void showLineCost(double cost) = 0;
    // A change of the rate.
    virtual void rateChanged() { findamt(); }
    // Whether the net is rounded to whole units.
    virtual bool roundsNet() const { return false; }
    // The line OK's checks, and the columns the checked line writes.
    virtual SaveResult<PurchaseField> checkLine(const PurchaseLineInput& in) const = 0;
    virtual void beforeLineTaken() {}
    virtual LineValues lineValues(const PurchaseLineInput& in, bool update) const = 0;
    // The product and the family's own fields of a line opened for editing.
    virtual void openLineProduct(qint64 productId) = 0;
    virtual void showOwnLineFields(const PurchaseLine& line) { Q_UNUSED(line); }
    // "...." was left.
    virtual void productButtonLeft() {}
    // Saves the bill with the entry's lines (entry), or again with its saved lines (none).
    virtual SaveResult<PurchaseField> saveBill(PurchaseBill& bill, BillEntry* entry) = 0;

    // ---- what the families do differently, as data ----
    // The net shown with its thousands grouped.
    bool groupsNet_ = false;
    // A zero rate is refused on leaving the rate, as one that is no number.
    bool zeroRateRefused_ = false;
    // A number without a bill shows 0 in the number box.
    bool missingShowsZero_ = false;
    // The bill has a cash or credit type, captioned "Type :" (set before layOut).
    bool hasType_ = true;

    // ---- shared pieces for the family's steps ----
    void companyChosen();
    void productChosen();
    void findamt();
    void findvalue();
    void editStarted() override;

    // BillEntryScreen's steps.
    void beginShowing(qint64 number) override;
    bool loadShown(qint64 number) override;
    void blankMissing() override;
    QList<QStringList> entryRows() const override;
    QList<QStringList> storedRows(const BillRef& bill) const override;
    void showOpenedLine(const StoredLine& stored) override;
    bool mayDeleteLine(qint64 key) override;
    void linesChanged() override { fillnewamt(); }
    void blankForNew(qint64 number) override;
    bool saveShown() override;

    bool computing_ = false;
    bool weightTyped_ = false;  // the line's weight was typed by the user
    // The tax amount was typed over the class's: it counts as typed until a tax class is chosen
    // (by the user or a line's product) or the box is entered again, which work it from the class.
    bool taxTyped_ = false;
    // The boxes worked out from typed figures: never from one the books do not keep.
    std::unique_ptr<WorkedFigures> figures_;

private:
    void makeControls(const QString& heading);
    void linkChain();
    void load();
    // Add: every field emptied. clearHeader: the header and totals of a number not stored (the
    // remarks, round-off, type and line fields stay).
    void blankFields();
    void clearHeader();
    void clearLineFields();
    // The places the line's columns keep its typed figures to, for the line being entered.
    PurchaseLinePlaces linePlaces() const;
    void findqty();
    PurchaseLineInput lineInput() const;
    FieldWidgets<PurchaseField> fieldWidgets() const;
    // Shows a refused line OK or save with the focus on its box; true when it went through.
    bool acceptedOrShown(const SaveResult<PurchaseField>& result);
    // The tax is worked from the class again (a class chosen, the box entered).
    void taxFromClass();
    void leaveRate();
    void roundOffKey();
    static QList<QStringList> gridRows(const QList<PurchaseGridRow>& rows);

    FieldChain* chain_ = nullptr;
    QLabel* percentLabel_ = nullptr;
    bool showingRefusal_ = false;  // a refusal is putting the focus on its box
};

}  // namespace bahi
