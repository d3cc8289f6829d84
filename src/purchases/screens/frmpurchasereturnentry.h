#pragma once
// "PURCHASE RETURN  ENTRY" (frmpurchasereturnentry): the purchase return screen, the purchase
// bill screen reduced (PurchaseLikeBillScreen): no number spinner, type, rate-basis box, item
// discount or round-off, and its browse buttons shown. A line is priced by its product's own
// rate basis; the bill's discount percent gives its amount. UPDATE saves and posts the return
// through the purchase logic (savePurchaseReturn).

#include "purchases/screens/purchaselikescreen.h"

namespace bahi {

class frmpurchasereturnentry : public PurchaseLikeBillScreen {
    Q_OBJECT
public:
    explicit frmpurchasereturnentry(QWidget* parent = nullptr);

protected:
    qint64 firstNumber(const RecordKeys& keys) const override;
    qint64 shownCompany(const PurchaseBill& bill, std::optional<qint64> firstLineCompany) const override;
    void clearOwnLineFields() override;
    int lineRateBasis() const override;
    void showLineCost(double cost) override;
    SaveResult<PurchaseField> checkLine(const PurchaseLineInput& in) const override;
    LineValues lineValues(const PurchaseLineInput& in, bool update) const override;
    void openLineProduct(qint64 productId) override;
    SaveResult<PurchaseField> saveBill(PurchaseBill& bill, BillEntry* entry) override;
};

}  // namespace bahi
