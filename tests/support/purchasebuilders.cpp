#include "support/purchasebuilders.h"

#include "bills/billlines.h"
#include "common/databasefiles.h"
#include "common/runstate.h"
#include "purchases/purchasebills.h"
#include "support/fixture.h"


namespace bahi::test {

int addPurchaseTaxClass(const QString& description, double percent, int purchaseHead, int taxHead) {
    DataDb->run(QStringLiteral("INSERT INTO TaxSetUp (TaxDesc, TaxPercent, TaxPosting, SalePosting, PurPosting, "
                               "Outside) VALUES (?, ?, ?, 0, ?, 0)"),
                {description, percent, taxHead, purchaseHead});
    return int(DataDb->lastInsertId());
}

namespace {

SaveResult<> tryBill(const PurchaseBillSpec& spec, bool isReturn) {
    const BillFamily& family = isReturn ? purchaseReturnFamily() : purchaseBillFamily();
    BillEntry entry(family, DataDb);
    entry.beginNew(0, QString());
    for (const PurchaseLineSpec& l : spec.lines) {
        if (isReturn)
            entry.storeLine(
                purchaseReturnLineValues(computePurchaseReturnLine(l.productId, l.quantity, l.weight, l.rate), false));
        else
            entry.storeLine(purchaseLineValues(
                computePurchaseLine(l.productId, l.quantity, l.weight, l.rate, l.onId, l.disPer), false));
    }
    PurchaseBill bill;
    bill.vrno = entry.bill().number;
    bill.billNo = spec.billNo;
    bill.vrDt = spec.date;
    bill.billDt = spec.date;
    bill.seller = spec.seller;
    bill.comp = spec.comp;
    bill.taxId = spec.taxId;
    bill.type = spec.type;
    bill.roundNet = spec.roundNet;
    bill.disAmt = spec.disAmt;
    bill.otherExp = spec.otherExp;
    const auto saved = isReturn ? savePurchaseReturn(dataFile(), bill, entry) : savePurchase(dataFile(), bill, entry);
    if (!saved) {
        entry.abandon();
        return SaveResult<>::from(saved);
    }
    entry.finish();
    return SaveResult<>::done(bill.vrno);
}

qint64 addBill(const PurchaseBillSpec& spec, bool isReturn) {
    const SaveResult<> saved = tryBill(spec, isReturn);
    if (!saved) builderRefused(saved.message);
    return saved.key;
}

}  // namespace

qint64 addPurchaseBill(const PurchaseBillSpec& spec) { return addBill(spec, false); }
qint64 addPurchaseReturn(const PurchaseBillSpec& spec) { return addBill(spec, true); }
SaveResult<> tryPurchaseBill(const PurchaseBillSpec& spec) { return tryBill(spec, false); }
SaveResult<> tryPurchaseReturn(const PurchaseBillSpec& spec) { return tryBill(spec, true); }

}  // namespace bahi::test
