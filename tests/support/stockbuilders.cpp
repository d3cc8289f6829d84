/*
 * Writes stock-report test rows straight into the open data file through DataDb: one MastProduct
 * row per product, a header row plus one line row per StockLine for each bill or return, and extra
 * opening parts in MastProductPart. Each bill's number is its table's highest Vrno plus one, so
 * bills added one after another are numbered 1, 2, 3 within their kind.
 */
#include "support/stockbuilders.h"

#include "common/runstate.h"
#include "platform/dates.h"
#include "platform/db.h"

namespace bahi::test {

int addStockProduct(const StockProductInput& s) {
    DataDb->run(QStringLiteral("INSERT INTO MastProduct (ProductName, compid, UnitType, opqty, wt, Packing)"
                               " VALUES (?, ?, ?, ?, ?, ?)"),
                {s.name, s.company, s.unit, s.quantity, s.weight, s.packing});
    // The product's id is the row id the insert just made.
    return int(DataDb->lastInsertId());
}

int addStockBill(StockBill kind, const QDate& date, const QList<StockLine>& lines, int party, int saleType) {
    // Only sales and sale returns carry a saletype column, in both header and line tables, so only
    // they are numbered per sale type.
    const bool sale = kind == StockBill::Sale || kind == StockBill::SaleReturn;
    QString header;
    QString part;
    QString partyColumn;
    switch (kind) {
    case StockBill::Purchase: header = "Purchase", part = "PurchasePart", partyColumn = "Seller"; break;
    case StockBill::Sale: header = "Sale", part = "SalePart", partyColumn = "AccountOf"; break;
    case StockBill::PurchaseReturn:
        header = "PURCHASERETURN", part = "PURCHASERETURNPart", partyColumn = "Seller";
        break;
    case StockBill::SaleReturn: header = "SaleReturn", part = "SaleReturnPart", partyColumn = "AccountOf"; break;
    }
    // The filter keeps the MAX within one sale type: after sales 1 and 2 of type 1 and sale 1 of
    // type 2, the next type-2 sale gets number 2.
    const QString series = sale ? QStringLiteral(" WHERE saletype = %1").arg(saleType) : QString();
    // COALESCE makes the first bill of an empty table number 1, because MAX is Null there.
    const int no =
        DataDb->scalar(QStringLiteral("SELECT COALESCE(MAX(Vrno), 0) + 1 FROM %1%2").arg(header, series)).toInt();
    if (sale) {
        DataDb->run(
            QStringLiteral("INSERT INTO %1 (Vrno, VrDt, %2, saletype) VALUES (?, ?, ?, ?)").arg(header, partyColumn),
            {no, isoText(date), party, saleType});
        for (const StockLine& l : lines)
            DataDb->run(
                QStringLiteral("INSERT INTO %1 (Vrno, saletype, ProductId, Quantity, Weight) VALUES (?, ?, ?, ?, ?)")
                    .arg(part),
                {no, saleType, l.product, l.quantity, l.weight});
    } else {
        DataDb->run(QStringLiteral("INSERT INTO %1 (Vrno, VrDt, %2) VALUES (?, ?, ?)").arg(header, partyColumn),
                    {no, isoText(date), party});
        for (const StockLine& l : lines)
            DataDb->run(
                QStringLiteral("INSERT INTO %1 (Vrno, ProductId, Quantity, Weight) VALUES (?, ?, ?, ?)").arg(part),
                {no, l.product, l.quantity, l.weight});
    }
    return no;
}

void addOpeningPart(int product, double quantity) {
    // The part's ID is derived from the product: product 7 gets part 1000 + 7 = 1007.
    DataDb->run(QStringLiteral("INSERT INTO MastProductPart (ID, ProdId, opnqty) VALUES (?, ?, ?)"),
                {1000 + product, product, quantity});
}

}  // namespace bahi::test
