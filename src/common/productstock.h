#pragma once

#include <QVariant>

namespace bahi {

class Database;

struct StockOnHand {
    double quantity = 0;
    double weight = 0;
};

// The product's stock in the data file: opening stock + purchases - sales + sale returns -
// purchase returns over every line of the file (stockOnHand, the closing-stock rule), rounded
// half to even to two places at the end.
// Both stay 0 unless the rate basis is 1 or 2. The screens pass the item data of their product
// box's chosen item and the run's RateBasis.
StockOnHand GetProductStock(Database& db, const QVariant& productId, int rateBasis);

}  // namespace bahi
