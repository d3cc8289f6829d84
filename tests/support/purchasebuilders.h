#pragma once
// Builders of purchase bills and purchase returns for tests: a tax class that posts purchases,
// and a whole bill or return saved through the purchase save (lines stored, totals worked out,
// Ledger rows posted), in a line each:
//
//   const int vat4 = addPurchaseTaxClass("VAT 4%", 4, purchaseHead, vatHead);
//   const qint64 no = addPurchaseBill({.seller = party, .taxId = vat4, .lines = {{rice, 10, 500, 2.24}}});

#include "common/result.h"

#include <QDate>
#include <QList>
#include <QString>

namespace bahi::test {

// A TaxSetUp row posting purchases to purchaseHead and their tax to taxHead; returns its TaxId.
int addPurchaseTaxClass(const QString& description, double percent, int purchaseHead, int taxHead);

// The book the purchase screens are worked on, editing and deleting allowed: the seller GUPTA
// MILLS, the class "VAT 4%" posting to PURCHASE 4% and VAT INPUT 4%, and Rice of the company Gupta
// (bags of 50, rate on the quantity, 100 in stock at 2) with a batch line, so that a line's OK
// finds its tax class.
struct PurchaseScreenBook {
    int seller = 0, purchaseHead = 0, vatHead = 0, class4 = 0, comp = 0, rice = 0;
};
PurchaseScreenBook buildPurchaseScreenBook();

struct PurchaseItemInput {
    int productId = 0;
    double quantity = 0;
    double weight = 0;
    double rate = 0;
    int onId = 1;       // 1 rate x weight, 2 rate x quantity (returns: the product's own basis)
    double disPer = 0;  // item discount in percent
};

struct PurchaseBillInput {
    int seller = 0;
    int comp = 1;
    int taxId = 0;
    int type = 1;  // 0 cash, 1 credit
    QDate date = QDate(2007, 4, 5);
    QString billNo = QStringLiteral("1");
    double disAmt = 0, otherExp = 0;
    bool roundNet = false;
    QList<PurchaseItemInput> lines;
};

// Stores the lines and saves the bill (or return); returns its number. A refused save fails the
// running test function (builderRefused) and gives 0.
qint64 addPurchaseBill(const PurchaseBillInput& input);
qint64 addPurchaseReturn(const PurchaseBillInput& input);
// The same, handing back the refusal (for a test of the refusal); the key is the number.
SaveResult<> tryPurchaseBill(const PurchaseBillInput& input);
SaveResult<> tryPurchaseReturn(const PurchaseBillInput& input);

}  // namespace bahi::test
