#pragma once
// Builders of sale bills for tests: a tax class, a product in it, and a whole bill saved through
// the sale bill save (lines stored, totals worked out, Ledger rows posted), in a line each:
//
//   const int vat4 = addTaxClass("VAT 4%", 4, salesHead, vatHead);
//   const int rice = addSaleProduct("RICE", vat4);
//   const qint64 no = addSaleBill({.party = party, .lines = {{rice, 10, 500, 2.24}}});

#include "common/result.h"

#include <QDate>
#include <QList>
#include <QString>

namespace bahi::test {

// A TaxSetUp row; returns its TaxId.
int addTaxClass(const QString& description, double percent, int saleHead, int taxHead);
// A MastProduct row in the tax class, of the unit "KG" (factor 1); returns its Prodid.
int addSaleProduct(const QString& name, int taxClass, double openingQty = 0, double openingWeight = 0);

// A company's sale books: a VAT party and a retail party, and two tax classes (4% and 12.5%)
// with their sales and VAT output heads and a product in each.
struct SaleBooks {
    int vatParty, retailParty, salesHead, vatHead, sales12, vat12, class4, class12, rice, oil;
    SaleBooks();
};

struct SaleItemInput {
    int productId = 0;
    double quantity = 0;
    double weight = 0;
    double rate = 0;  // with VAT; the value is rate x weight (rate on quantity)
};

struct SaleBillInput {
    int saleType = 1;
    int party = 0;
    int payMode = 2;  // 1 cash, 2 credit
    QDate date = QDate(2007, 4, 5);
    QString billNo = QStringLiteral("0");
    double discAmt = 0, otherExp = 0, freight = 0, labour = 0;
    QList<SaleItemInput> lines;
    qint64 number = 0;  // 0: the next number of the sale type
};

// Stores the lines and saves the bill; returns its number. A refused save fails the
// running test function (builderRefused) and gives 0.
qint64 addSaleBill(const SaleBillInput& input);
// The same, handing back the refusal (for a test of the refusal); the key is the number.
SaveResult<> trySaleBill(const SaleBillInput& input);

}  // namespace bahi::test
