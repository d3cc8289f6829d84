#pragma once
// "SALE ENTRY": the sale bill screen of one sale type (SaleType 1 VAT, 2 retail), and the
// chooser PopSaleEntry that sets the sale type and opens it.
//
// The screen is a sale-like bill screen (SaleLikeBillScreen) with the sale's own fields: vehicle,
// delivery place, remarks, labour, freight, the round-off and the rate basis of its lines. UPDATE
// saves and posts the bill through the sale bill logic (salebills.h). Opened from a ledger line
// (FromLedger, LedgerVrNo) it shows that bill ready for editing when the user holds the edit
// right. Lines are refused on Enter above the stock (the product's weight, the quantity, the
// weight); CANCEL leaves the entry and closes the screen.

#include "bills/screens/salelikescreen.h"

#include <QDialog>

#include <memory>

namespace bahi {

class WorkedFigures;

class frmsaleentry : public SaleLikeBillScreen {
    Q_OBJECT
public:
    explicit frmsaleentry(QWidget* parent = nullptr);
    ~frmsaleentry() override;

    void netamt() override;
    void btnprn_Click() override;

    QLineEdit* txtVehNo;
    QLineEdit* txtDelivery;
    QComboBox* mSaleman;
    QComboBox* comtax;
    QComboBox* cboRateType;
    QLineEdit* txtRemarks;
    QLineEdit* txtLabour;
    QLineEdit* txtFrieght;
    QLineEdit* txtround;

protected:
    QString heading(int saleType) const override;
    void loadOwnLists() override;
    bool loadShown(qint64 number) override;
    void blankOwnFields() override;
    void clearOwnFieldsForNew() override;
    void afterShown() override { netamt(); }
    bool printed(qint64 number) override;
    SaleLine lineFromFields() const override;
    SaveResult<SaleLineField> checkLine(SaleLine& line) const override;
    QWidget* silentLineStop(const SaveResult<SaleLineField>& checked) const override;
    bool lineComputable() const override { return rateBasisSet(); }
    std::optional<int> ratePlaces() const override { return 2; }  // computeSaleLine
    int stockSign() const override { return -1; }
    bool stockAllows(QWidget* field) override;
    bool keepsWeight() const override { return weightTyped_; }
    void productClicked() override;
    void lineLoaded(const SaleLine& line) override;
    bool saveShown() override;
    void clearLineFields() override;
    void startEdit() override;
    void cancelNew() override;
    void cancelEdit() override;

private:
    void layOut();
    static bool rateBasisSet();
    // The net, set off by typing into source (nullptr: by no typing). An amount that is no number
    // counts as 0; one the books do not keep leaves the net as it stands (runningAmount).
    void netFrom(QLineEdit* source);

    bool weightTyped_ = false;  // the line's weight was typed by the user
    // The rate, value and VAT of the line last loaded for editing.
    double keptRate_ = 0, keptAmount_ = 0, keptTax_ = 0;
    // The boxes worked out from typed figures: never from one the books do not keep.
    std::unique_ptr<WorkedFigures> figures_;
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
