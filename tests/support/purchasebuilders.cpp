/*
 * Builds purchase bills and returns through the same bill entry and save calls the program uses,
 * plus a small master set for the purchase screens. tryBill computes each item line, stores it in
 * a BillEntry, copies the input's header fields onto a PurchaseBill numbered by the entry, and
 * saves it. The add functions turn a refused save into a test failure through builderRefused and
 * return the key. The try functions hand the result back to the test.
 */
#include "support/purchasebuilders.h"

#include "bills/billlines.h"
#include "common/databasefiles.h"
#include "common/runstate.h"
#include "masters/products/productrecords.h"
#include "purchases/purchasebills.h"
#include "support/fixture.h"
#include "support/productbuilders.h"


namespace bahi::test {

PurchaseScreenBook buildPurchaseScreenBook() {
    // Edit and delete rights are switched on in register row 1 before any master is added.
    CompInfoDb->run(QStringLiteral("UPDATE CompanyProfilePart SET pedit = 1, Pdelete = 1 WHERE id = 1"));
    PurchaseScreenBook b;
    b.seller = addHead(QStringLiteral("GUPTA MILLS"), 8);
    b.purchaseHead = addHead(QStringLiteral("PURCHASE 4%"), 19);
    b.vatHead = addHead(QStringLiteral("VAT INPUT 4%"), 5);
    // The tax class posts purchases to the purchase head and tax to the VAT input head, and the
    // rice product carries it.
    b.class4 = addPurchaseTaxClass(QStringLiteral("VAT 4%"), 4, b.purchaseHead, b.vatHead);
    b.comp = addProductCompany(QStringLiteral("Gupta"));
    ProductRecord p;
    p.compid = b.comp;
    p.ProductName = QStringLiteral("Rice");
    p.Taxtype = b.class4;
    // A BAG unit with factor 50; the product opens with quantity 100 and weight 5000, and its rate
    // is calculated on quantity.
    p.UnitType = addUnit(QStringLiteral("BAG"), 50);
    p.purrate = 2;
    p.opqty = 100;
    p.wt = 5000;
    p.CalcOn = kRateOnQuantity;
    b.rice = addProductRecord(p);
    addProductLine(ProductLine::Batch, b.rice);
    return b;
}

int addPurchaseTaxClass(const QString& description, double percent, int purchaseHead, int taxHead) {
    DataDb->run(QStringLiteral("INSERT INTO TaxSetUp (TaxDesc, TaxPercent, TaxPosting, SalePosting, PurPosting, "
                               "Outside) VALUES (?, ?, ?, 0, ?, 0)"),
                {description, percent, taxHead, purchaseHead});
    return int(DataDb->lastInsertId());
}

namespace {

SaveResult<> tryBill(const PurchaseBillInput& input, bool isReturn) {
    const BillFamily& family = isReturn ? purchaseReturnFamily() : purchaseBillFamily();
    BillEntry entry(family, DataDb);
    entry.beginNew(0, QString());
    for (const PurchaseItemInput& l : input.lines) {
        if (isReturn)
            entry.storeLine(purchaseReturnLineValues(
                computePurchaseReturnLine(dataFile(), l.productId, l.quantity, l.weight, l.rate), false));
        else
            entry.storeLine(purchaseLineValues(
                computePurchaseLine(l.productId, l.quantity, l.weight, l.rate, l.onId, l.disPer), false));
    }
    PurchaseBill bill;
    // The voucher number comes from the entry, and the same number is returned on success.
    bill.vrno = entry.bill().number;
    bill.billNo = input.billNo;
    bill.vrDt = input.date;
    bill.billDt = input.date;
    bill.seller = input.seller;
    bill.comp = input.comp;
    bill.taxId = input.taxId;
    bill.type = input.type;
    bill.roundNet = input.roundNet;
    bill.disAmt = input.disAmt;
    bill.otherExp = input.otherExp;
    const auto saved = isReturn ? savePurchaseReturn(dataFile(), bill, entry) : savePurchase(dataFile(), bill, entry);
    // A refused save abandons the entry instead of finishing it, and its message is passed on.
    if (!saved) {
        entry.abandon();
        return SaveResult<>::from(saved);
    }
    entry.finish();
    return SaveResult<>::done(bill.vrno);
}

qint64 addBill(const PurchaseBillInput& input, bool isReturn) {
    const SaveResult<> saved = tryBill(input, isReturn);
    // A refusal fails the running test, and the key returned is then the one the refused result
    // carries.
    if (!saved) builderRefused(saved.message);
    return saved.key;
}

}  // namespace

qint64 addPurchaseBill(const PurchaseBillInput& input) { return addBill(input, false); }
qint64 addPurchaseReturn(const PurchaseBillInput& input) { return addBill(input, true); }
SaveResult<> tryPurchaseBill(const PurchaseBillInput& input) { return tryBill(input, false); }
SaveResult<> tryPurchaseReturn(const PurchaseBillInput& input) { return tryBill(input, true); }

}  // namespace bahi::test
