#pragma once
// Products: the MastProduct rows that the bills, returns and stock reports read. Each product
// belongs to one product company and names its tax class, category and unit, its purchase and
// sale rate, its opening stock (quantity, packing, weight) and its rate basis (CalcOn: 1 rate per
// quantity, 2 rate per weight). The product master is the only writer (productmaster.h); every
// other subsystem reads products through this header.
//
// Members carry the column names of the table. A Null column reads as 0 (or an empty name).
// The opening stock with the lines of the bills is GetProductStock (stock/productstocks.h).

#include <QList>
#include <QString>

#include <optional>

namespace bahi {

class Database;

// CalcOn, the rate basis of a product (and the run's RateBasis).
inline constexpr int kRateOnQuantity = 1;
inline constexpr int kRateOnWeight = 2;

struct ProductRecord {
    qint64 Prodid = 0;  // key; SalePart/PurchasePart.ProductId and MastProductDetails.ProdId name it
    qint32 compid = 0;  // product company: CompanyInstall.CompNo
    QString ProductName;
    qint32 Taxtype = 0;     // tax class: TaxSetUp.TaxId
    qint32 Categoryid = 0;  // category: category.Id
    qint32 UnitType = 0;    // unit: UnitInstall.unitid
    double purrate = 0;     // purchase rate
    double salerate = 0;    // sale rate
    double wt = 0;          // opening stock: weight
    double opqty = 0;       // opening stock: quantity
    double Packing = 0;     // packing figure kept with the opening stock
    qint32 CalcOn = 0;      // 1 quantity, 2 weight; 0 when Null
    double Qnty = 0;        // a column no screen writes; a stock report names it
};

// The rate basis the product master shows for a product: 1 when CalcOn is 1, otherwise 2
// (2, Null and any other value read as "Weight").
int productRateBasis(const ProductRecord& product);

// The product with the key; nothing when there is none.
std::optional<ProductRecord> loadProduct(Database& db, qint64 prodid);

// The products of one product company in name order (names compared ignoring case; products
// of one name in key order). With a prefix, only those whose name begins with it, matched
// literally: a %, _ or \ in the prefix is an ordinary character.
QList<ProductRecord> productsOfCompany(Database& db, qint32 compid, const QString& namePrefix = {});

// Every product of every company, in key order.
QList<ProductRecord> allProducts(Database& db);

// True when a batch row, a sale line, a purchase line, a sale-return line or a purchase-return
// line names the product: such a product is never deleted.
bool productInUse(Database& db, qint32 prodid);
// True when a product names the unit (UnitType), the product company (compid) or the category
// (Categoryid): such a row is never deleted.
bool unitInUse(Database& db, qint32 unitid);
bool productCompanyInUse(Database& db, qint32 compNo);
bool categoryInUse(Database& db, qint32 categoryId);

}  // namespace bahi
