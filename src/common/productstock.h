#pragma once

#include <QVariant>

namespace bahi {

// Sets StockQty and StockWeight of the product: opening stock + purchases - sales + sale
// returns - purchase returns over every line of the data file, rounded half to even to two
// places at the end. Both stay 0 unless RateBasis is 1 or 2. The screens pass the item data
// of their product box's chosen item.
void GetProductStock(const QVariant& productId);

}  // namespace bahi
