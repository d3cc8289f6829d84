#include "common/productstock.h"

#include "common/lookups.h"
#include "platform/checkednumbers.h"
#include "stock/productstocks.h"

namespace bahi {

StockOnHand GetProductStock(Database& db, const QVariant& productId, int rateBasis) {
    if (rateBasis != 1 && rateBasis != 2) return {};
    // The stock in whole ten-thousandths, rounded once at the end on its decimal value.
    const Measures stock = stockOnHand(db, codeParam(productId));
    return {decimalOfUnits(stock.quantity, 4).rounded(2).toDouble(),
            decimalOfUnits(stock.weight, 4).rounded(2).toDouble()};
}

}  // namespace bahi
