#include "common/productstock.h"

#include "common/databasefiles.h"
#include "common/lookups.h"
#include "common/runstate.h"
#include "platform/db.h"
#include "platform/numbers.h"

namespace bahi {

void GetProductStock(const QVariant& productId) {
    StockQty = 0;
    StockWeight = 0;
    if (RateBasis != 1 && RateBasis != 2) return;
    Database& db = dataFile();
    const QVariant product = codeParam(productId);

    // Sums over no lines are Null and count as 0; the signs add lines in and take them out.
    Statement st =
        db.prepare(QStringLiteral("SELECT "
                                  " (SELECT COALESCE(sum(opqty), 0) FROM MastProduct WHERE Prodid = ?)"
                                  " + (SELECT COALESCE(sum(Quantity), 0) FROM PurchasePart WHERE ProductId = ?)"
                                  " - (SELECT COALESCE(sum(Quantity), 0) FROM SalePart WHERE productid = ?)"
                                  " + (SELECT COALESCE(sum(Quantity), 0) FROM SaleReturnPart WHERE productid = ?)"
                                  " - (SELECT COALESCE(sum(Quantity), 0) FROM PURCHASERETURNPart WHERE ProductId = ?),"
                                  " (SELECT COALESCE(sum(wt), 0) FROM MastProduct WHERE Prodid = ?)"
                                  " + (SELECT COALESCE(sum(Weight), 0) FROM PurchasePart WHERE ProductId = ?)"
                                  " - (SELECT COALESCE(sum(Weight), 0) FROM SalePart WHERE productid = ?)"
                                  " + (SELECT COALESCE(sum(Weight), 0) FROM SaleReturnPart WHERE productid = ?)"
                                  " - (SELECT COALESCE(sum(Weight), 0) FROM PURCHASERETURNPart WHERE ProductId = ?)"));
    st.bindAll(QVariantList(10, product));  // the product, once for each sum
    st.next();
    StockQty = roundHalfEven(st.toDouble(0), 2);
    StockWeight = roundHalfEven(st.toDouble(1), 2);
}

}  // namespace bahi
