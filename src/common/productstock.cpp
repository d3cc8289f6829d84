#include "common/productstock.h"

#include "common/lookups.h"
#include "common/runstate.h"
#include "platform/db.h"
#include "platform/numbers.h"

namespace bahi {

void GetProductStock(const QVariant& productId) {
    StockQty = 0;
    StockWeight = 0;
    if (RateBasis != 1 && RateBasis != 2) return;
    if (!DataDb) throw DbError(QStringLiteral("No company data file is open."));
    const qint64 product = codeValue(productId);

    // Sums over no lines are Null and count as 0; the signs add lines in and take them out.
    Statement st = DataDb->query(
        QStringLiteral(
            "SELECT "
            " (SELECT COALESCE(sum(opqty), 0) FROM MastProduct WHERE Prodid = ?1)"
            " + (SELECT COALESCE(sum(Quantity), 0) FROM PurchasePart WHERE ProductId = ?1)"
            " - (SELECT COALESCE(sum(Quantity), 0) FROM SalePart WHERE productid = ?1)"
            " + (SELECT COALESCE(sum(Quantity), 0) FROM SaleReturnPart WHERE productid = ?1)"
            " - (SELECT COALESCE(sum(Quantity), 0) FROM PURCHASERETURNPart WHERE ProductId = ?1),"
            " (SELECT COALESCE(sum(wt), 0) FROM MastProduct WHERE Prodid = ?1)"
            " + (SELECT COALESCE(sum(Weight), 0) FROM PurchasePart WHERE ProductId = ?1)"
            " - (SELECT COALESCE(sum(Weight), 0) FROM SalePart WHERE productid = ?1)"
            " + (SELECT COALESCE(sum(Weight), 0) FROM SaleReturnPart WHERE productid = ?1)"
            " - (SELECT COALESCE(sum(Weight), 0) FROM PURCHASERETURNPart WHERE ProductId = ?1)"),
        {product});
    st.next();
    StockQty = roundHalfEven(st.toDouble(0), 2);
    StockWeight = roundHalfEven(st.toDouble(1), 2);
}

}  // namespace bahi
