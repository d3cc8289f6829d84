#pragma once
// "V.A.T. SALERETURN ENTRY" / "RETAIL SALERETURN ENTRY": the sale return screen of one sale type
// (SaleType 1 VAT, 2 retail). No menu button shows it; the menu's dispatch and a ledger line
// ("SR") open it.
//
// The screen is a sale-like bill screen (SaleLikeBillScreen): the return's lines are priced by
// their product's rate basis and add to the stock, its discount follows its percent, its net is
// not rounded, and UPDATE saves and posts the return through the sale return logic
// (salereturns.h). Picking a party without an address asks for it (frmAddress). A printed return
// let through by the password is not asked again while it stays on screen; deleting a line of a
// stored return needs the delete right.

#include "bills/screens/salelikescreen.h"

#include <memory>

namespace bahi {

class WorkedFigures;

class frmSaleReturnEntry : public SaleLikeBillScreen {
    Q_OBJECT
public:
    explicit frmSaleReturnEntry(QWidget* parent = nullptr);
    ~frmSaleReturnEntry() override;

    void netamt() override;
    void btnprn_Click() override;

protected:
    QString heading(int saleType) const override;
    bool loadShown(qint64 number) override;
    void clearOwnFieldsForNew() override;
    bool printed(qint64 number) override;
    SaleLine lineFromFields() const override;
    SaveResult<SaleLineField> checkLine(SaleLine& line) const override;
    int stockSign() const override { return 1; }
    bool keepsWeight() const override { return true; }
    void productLoaded(qint64 productId) override;
    void partyPicked(qint64 headCode) override;
    bool saveShown() override;

private:
    void layOut();
    // A change of the percent works the discount out from the cost on screen, then the totals.
    void discountChanged();
    // The net, set off by typing into source (nullptr: by no typing). An amount that is no number
    // counts as 0; one the books do not keep leaves the net as it stands (runningAmount).
    void netFrom(QLineEdit* source);

    // The boxes worked out from typed figures: never from one the books do not keep.
    std::unique_ptr<WorkedFigures> figures_;
};

}  // namespace bahi
