#pragma once
// Builders of sale returns for tests: a whole return saved through the sale return save (lines
// stored, totals worked out, Ledger rows posted), in a line:
//
//   const qint64 no = addSaleReturn({.party = party, .lines = {{rice, 10, 0, 10.5}}});

#include <QDate>
#include <QList>
#include <QString>

namespace bahi::test {

struct SaleReturnItemInput {
    int productId = 0;
    double quantity = 0;
    double weight = 0;
    double rate = 0;  // with VAT; priced by the product's rate basis
};

struct SaleReturnInput {
    int saleType = 1;
    int party = 0;
    int payMode = 2;  // 1 cash, 2 credit
    QDate date = QDate(2007, 6, 5);
    QString billNo = QStringLiteral("0");
    double discAmt = 0, otherExp = 0;
    QList<SaleReturnItemInput> lines;
};

// Stores the lines and saves the return; returns its number. A refused save fails the
// running test function (builderRefused) and gives 0.
qint64 addSaleReturn(const SaleReturnInput& input);

}  // namespace bahi::test
