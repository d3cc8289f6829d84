#pragma once
// SaleLikeBillScreen: what the sale bill screen (frmsaleentry) and the sale return screen
// (frmSaleReturnEntry) share, over the entry flow of every bill screen (BillEntryScreen). Both
// show one bill of a sale type (SaleType 1 VAT, 2 retail) with the same header, item line, grid,
// totals and toolbar controls under the same names, store each line at its OK in the entry's
// draft (BillEntry), work the totals out from the entry's lines, and ask the password
// (frmLogin1) before a bill marked printed is shown, whichever way it is reached; a refused
// password closes the screen.
//
// A family's screen, in its constructor: builds its own extra controls, lays every control out,
// registers its entry fields, calls linkChain with its field order and adjusts single links,
// connects its own field handlers, and last calls start(). It provides the steps below that
// differ: the heading, loading its record, its line arithmetic and checks, its totals, its save
// and its print.

#include "bills/salelike.h"
#include "bills/screens/billentryscreen.h"
#include "common/screens/screenkit.h"

#include <functional>
#include <memory>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace bahi {

class WorkedFigures;

class FieldChain;

class SaleLikeBillScreen : public BillEntryScreen {
    Q_OBJECT
public:
    ~SaleLikeBillScreen() override;

    void fillgrid() override;
    void fillprod();
    // The cost and VAT boxes from the entry's lines (or the stored bill's).
    void FillTaxAmt();
    // The net amount (and what goes with it) from the amount boxes.
    virtual void netamt() = 0;

    // The party box's choice: one item, the head's name and station, item data its code.
    void setParty(qint64 headCode);
    // The party picker (Enter in the party box); then the next field of the chain.
    void pickParty();
    // The line OK.
    void btnok_Click();
    // "&PRINT": the bill shown in the text-print window, marked printed when it closes.
    virtual void btnprn_Click() = 0;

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
    SaleLikeBillScreen(ScreenFamily screenFamily, const BillFamily& family, QAnyStringView objectName,
                       QWidget* parent);

    // ---- set-up, from the family's constructor ----
    // The number box and its spinner side by side.
    QWidget* numberBox() const { return numberBox_; }
    // The toolbar band with its six buttons, registered under their roles.
    QWidget* toolbar() const { return toolbar_; }
    // The chain of the entry fields, with the links both families share: Enter in the date opens
    // the pay mode, the party box picks, the product box loads the product, the line fields work
    // the line out and move on, OK stores the line. Esc in the product box goes to escFromProduct;
    // in the other fields it does nothing unless the family sets it (the header, the date box
    // first, never ends an entry).
    void linkChain(std::initializer_list<QWidget*> fields, QWidget* escFromProduct);
    FieldChain* chain() const { return chain_; }
    // Loads the screen (the heading, lists, rights, spinner range, and the first bill shown).
    void start();

    // ---- the steps a family provides ----
    virtual QString heading(int saleType) const = 0;
    // The family's own lists and settings, when the screen loads.
    virtual void loadOwnLists() {}
    // loadShown: the stored bill into the fields (showHeader and the family's own).
    // The family's own fields of a bill without a header, and of a new bill (ADD).
    virtual void blankOwnFields() {}
    virtual void clearOwnFieldsForNew() {}
    // After a stored bill or a blank one was put on screen (its amounts written without
    // recomputation).
    virtual void afterShown() {}
    virtual bool printed(qint64 number) = 0;
    // The line as the line fields give it, worked out; the line OK's checks.
    virtual SaleLine lineFromFields() const = 0;
    virtual SaveResult<SaleLineField> checkLine(SaleLine& line) const = 0;
    // A field that stops the line OK without a message, given what the checks found; nothing
    // when none does.
    virtual QWidget* silentLineStop(const SaveResult<SaleLineField>& checked) const {
        Q_UNUSED(checked);
        return nullptr;
    }
    // Whether the line can be worked out at all (the rate basis).
    virtual bool lineComputable() const { return true; }
    // The places the family's line stores its rate to; nothing: as typed.
    virtual std::optional<int> ratePlaces() const { return std::nullopt; }
    // +1 when the family's lines add to the stock (returns), -1 when they take from it (sales).
    virtual int stockSign() const = 0;
    // The stock checks on Enter in the product, quantity and weight fields; true lets it pass.
    virtual bool stockAllows(QWidget* field) {
        Q_UNUSED(field);
        return true;
    }
    // The weight keeps what it holds when the quantity changes (else it follows quantity x packing).
    virtual bool keepsWeight() const = 0;
    virtual void productLoaded(qint64 productId) { Q_UNUSED(productId); }
    virtual void productClicked() {}
    virtual void lineLoaded(const SaleLine& line) { Q_UNUSED(line); }
    virtual void partyPicked(qint64 headCode) { Q_UNUSED(headCode); }

    // ---- shared pieces for the family's steps ----
    void showHeader(const SaleLikeHeader& header);
    // The header's fields but its typed amounts, which the family reads through its own check.
    void gatherHeader(SaleLikeHeader& header) const;
    // The totals the save worked out.
    void showSavedTotals(const SaleLikeHeader& header);
    virtual void clearLineFields();
    void findqty();
    void findamt();
    // Runs steps of the line arithmetic that typing into source set off: a figure the books do not
    // keep is never worked from (WorkedFigures).
    void lineStep(QLineEdit* source, const std::function<void()>& steps);
    void productChosen(bool fromEnter);
    bool passPrintedGate(qint64 number);
    // The bill was printed on this screen: it is shown on without the password.
    void letThrough(qint64 number) { passedNumber_ = number; }
    FieldWidgets<SaleLineField> lineFieldWidgets() const;
    // The party and the line fields as they stand.
    TypedSaleLine typedLine() const;
    // The box holds a number (grouping allowed), whether or not the books keep it: one too long
    // to keep stays for its check to refuse.
    static bool holdsNumber(const QLineEdit* box);
    // Each box whose text is not a number (holdsNumber) gets "0": the worked-out boxes only; what
    // the user types stays as typed, its save refuses what does not read.
    static void zeroWhenNotNumeric(std::initializer_list<QLineEdit*> boxes);
    // A worked-out box's amount for the running figures (grouping allowed), a sum of lines past
    // what the books keep included: the save refuses that, the figures show it whole; 0 while its
    // text is no number.
    static double amountIn(const QLineEdit* box);

    // BillEntryScreen's steps.
    int billType() const override;
    bool mayShow(qint64 number) override { return passPrintedGate(number); }
    void beginShowing(qint64 number) override;
    void blankMissing() override;
    void finishShowing() override;
    QList<QStringList> entryRows() const override;
    QList<QStringList> storedRows(const BillRef& bill) const override;
    void beforeLineOpened() override;
    void showOpenedLine(const StoredLine& stored) override;
    bool mayDeleteLine(qint64 key) override;
    void linesChanged() override;
    void blankForNew(qint64 number) override;
    void showEvent(QShowEvent* event) override;

    bool computing_ = false;
    // A printed bill let through is not asked again while it stays on screen.
    bool remembersPassword_ = false;
    // Deleting a line of a stored bill needs the delete right.
    bool lineDeleteNeedsRight_ = false;

private:
    void makeControls();
    void load();
    QList<QStringList> gridRows(const QList<SaleLine>& lines) const;

    QWidget* numberBox_ = nullptr;
    QWidget* toolbar_ = nullptr;
    FieldChain* chain_ = nullptr;
    bool closeOnShow_ = false;
    std::unique_ptr<WorkedFigures> lineFigures_;  // the boxes worked out from the line's figures
    qint64 passedNumber_ = -1;
};

}  // namespace bahi
