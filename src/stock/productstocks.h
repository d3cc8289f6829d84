#pragma once
// The stock of the products: the opening stock of the product master and what the bills and
// returns moved, counted in quantity and in weight. Every stock report reads its figures here,
// and every stock on hand it states comes from the one closing-stock rule (closingStock), as does
// the stock carried into the next year.

#include "data/billtables.h"
#include "platform/decimal.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace bahi {

class Database;

// The whole cases a stock makes by its packing, toward zero, worked out exactly: 0.3 by a
// packing of 0.1 is 3 cases, not 2 and a remainder. None without a packing.
Decimal wholeCases(const Decimal& stock, const Decimal& packing);

// Which figure of a line a report counts.
enum class StockMeasure { Weight, Quantity };

// The stock reports read the run's RateBasis as 1 weight and 2 quantity; none for any other value.
bool stockMeasureOf(int rateBasis, StockMeasure* measure);

// A quantity and a weight, each in whole ten-thousandths so that adding and taking away is exact.
struct Measures {
    qint64 quantity = 0;
    qint64 weight = 0;
    qint64 in(StockMeasure measure) const { return measure == StockMeasure::Weight ? weight : quantity; }
    double value(StockMeasure measure) const;
    Measures operator+(const Measures& o) const { return {quantity + o.quantity, weight + o.weight}; }
    Measures operator-(const Measures& o) const { return {quantity - o.quantity, weight - o.weight}; }
};

struct ProductStock {
    int prodid = 0;
    QString name;         // ProductName, empty when Null
    int company = 0;      // compid
    QString companyName;  // empty when the company is missing
    bool hasCompany = false;
    QString unit;  // empty when the unit is missing
    bool hasUnit = false;
    double packing = 0;
    Measures opening;  // opqty and wt of the master
    Measures purchase, sale, purchaseReturn, saleReturn;

    // What the lines of the family read moved.
    Measures& movedBy(BillKind kind);
    const Measures& movedBy(BillKind kind) const;
    // The goods that came in (the families whose stock sign is +1: purchases and sale returns)
    // and went out (-1: sales and purchase returns) by the lines read.
    Measures received() const;
    Measures issued() const;
};

// The closing stock: the stock the product stood at before the lines read (from), with what they
// brought in added and what they took out taken away, each return counted once: opening +
// purchases + sale returns - purchase returns - sales. Every stock on hand the program states
// (the stock reports, the item register's balance, the stock a bill screen shows) comes from
// here.
Measures closingStock(const ProductStock& moved, const Measures& from);
// The closing stock from the opening stock of the master: the stock on the last day read when the
// lines are read from the start of the year.
inline Measures closingStock(const ProductStock& p) { return closingStock(p, p.opening); }

// Which products, and the bills of which days (both ends included; an invalid date leaves that
// end open). The bill date is its header's.
struct StockSelection {
    QDate from;
    QDate to;
    int company = 0;  // 0: every company
    int product = 0;  // 0: every product
};

// The products chosen, in Prodid order, with the lines of the bills and returns of the period.
// Throws DbError.
QList<ProductStock> productStocks(Database& db, const StockSelection& selection);

// The closing stock of every product as on a date (closingStock): its opening stock with every
// purchase, sale, purchase return and sale return dated up to and including that day.
struct ProductClosing {
    int prodid = 0;
    QString name;
    double quantity = 0;
    double weight = 0;
};
QList<ProductClosing> closingStockAsOn(Database& db, const QDate& asOn);

// The product's stock in the data file (closingStock): its opening stock with every line of
// every family whose ProductId equals `product` (bound as given), dated or not; no master row
// counts as an opening of 0.
Measures stockOnHand(Database& db, const QVariant& product);

// The stock a bill line shows for its product: stockOnHand rounded half to even to two places
// at the end. Both stay 0 unless the rate basis is 1 or 2. The screens pass the item data of
// their product box's chosen item and the run's RateBasis.
struct StockOnHand {
    double quantity = 0;
    double weight = 0;
};
StockOnHand GetProductStock(Database& db, const QVariant& productId, int rateBasis);

}  // namespace bahi
