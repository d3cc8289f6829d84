#include "common/productstock.h"

#include "common/lookups.h"
#include "common/money.h"
#include "platform/checkednumbers.h"
#include "platform/db.h"
#include "platform/numbers.h"

namespace bahi {

StockOnHand GetProductStock(Database& db, const QVariant& productId, int rateBasis) {
    if (rateBasis != 1 && rateBasis != 2) return {};
    const QVariant product = codeParam(productId);

    // Each sum is an exact count of ten-thousandths (0 over no lines); the signs add lines in and
    // take them out, on whole numbers, so the stock rounds on its decimal value.
    auto stockOf = [](const QString& column, const QString& opening) {
        return QStringLiteral("(SELECT %1 FROM MastProduct WHERE Prodid = ?)").arg(moneySumSql(opening))
            + QStringLiteral(" + (SELECT %1 FROM PurchasePart WHERE ProductId = ?)").arg(moneySumSql(column))
            + QStringLiteral(" - (SELECT %1 FROM SalePart WHERE productid = ?)").arg(moneySumSql(column))
            + QStringLiteral(" + (SELECT %1 FROM SaleReturnPart WHERE productid = ?)").arg(moneySumSql(column))
            + QStringLiteral(" - (SELECT %1 FROM PURCHASERETURNPart WHERE ProductId = ?)").arg(moneySumSql(column));
    };
    Statement st = db.prepare(QStringLiteral("SELECT ") + stockOf(QStringLiteral("Quantity"), QStringLiteral("opqty"))
                              + QStringLiteral(", ") + stockOf(QStringLiteral("Weight"), QStringLiteral("wt")));
    st.bindAll(QVariantList(10, product));  // the product, once for each sum
    st.next();
    return {decimalOfUnits(st.toInt64(0), 4).rounded(2).toDouble(),
            decimalOfUnits(st.toInt64(1), 4).rounded(2).toDouble()};
}

}  // namespace bahi
