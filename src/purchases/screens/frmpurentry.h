#pragma once
// "PURCHASE ENTRY" (frmpurentry): the purchase bill screen, a purchase-like bill screen
// (PurchaseLikeBillScreen) with the bill's own fields: the number spinner, the type, the rate
// basis and item discount of its lines, and the round-off of its net. UPDATE saves and posts
// the bill through the purchase logic (savePurchase).

#include "purchases/screens/purchaselikescreen.h"

namespace bahi {

class frmpurentry : public PurchaseLikeBillScreen {
    Q_OBJECT
public:
    explicit frmpurentry(QWidget* parent = nullptr);

protected:
    void loadOwnLists() override;
    qint64 firstNumber(const RecordKeys& keys) const override { return keys.nextNumber(); }
    qint64 shownCompany(const PurchaseBill& bill, std::optional<qint64>) const override { return bill.comp; }
    void showOwnFields(const PurchaseBill& bill) override;
    void clearOwnLineFields() override;
    int lineRateBasis() const override;
    void showLineCost(double cost) override;
    void rateChanged() override;
    bool roundsNet() const override;
    SaveResult<PurchaseField> checkLine(const PurchaseLineInput& in) const override;
    void beforeLineTaken() override;
    LineValues lineValues(const PurchaseLineInput& in, bool update) const override;
    void openLineProduct(qint64 productId) override;
    void showOwnLineFields(const PurchaseLine& line) override;
    void productButtonLeft() override;
    SaveResult<PurchaseField> saveBill(PurchaseBill& bill, BillEntry* entry) override;

private:
    void finddisamt();
};

}  // namespace bahi
