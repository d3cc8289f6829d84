#pragma once
// Builders of the stock reports' data on the open data file: a product of a product company
// with its unit and packing, and a bill or return written straight into its header and line
// tables (the stock reports read nothing else of them):
//
//   const int rice = addStockProduct({.name = "RICE", .company = co, .unit = kg, .weight = 10});
//   addStockBill(StockBill::Purchase, QDate(2007, 4, 5), {{rice, 2, 20}});

#include <QDate>
#include <QList>
#include <QString>

namespace bahi::test {

struct StockProductInput {
    QString name;
    int company = 0;
    int unit = 0;
    double quantity = 0;  // opqty
    double weight = 0;    // wt
    double packing = 0;
};
int addStockProduct(const StockProductInput& input);

enum class StockBill { Purchase, Sale, PurchaseReturn, SaleReturn };
struct StockLine {
    int product = 0;
    double quantity = 0;
    double weight = 0;
};
// The next number of its kind (of its sale type for sales and sale returns); returns it.
int addStockBill(StockBill kind, const QDate& date, const QList<StockLine>& lines, int party = 0, int saleType = 1);

// A batch part of the product's opening stock.
void addOpeningPart(int product, double quantity);

}  // namespace bahi::test
