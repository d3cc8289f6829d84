#pragma once
// The writes of the product master: a product checked, saved and deleted, and the rows of its
// list with the names of the category, tax class and unit. Reading products is
// productrecords.h. Every typed value reaches SQL as a bound parameter; each save and delete is
// one transaction.

#include "common/result.h"

#include <QList>
#include <QString>

#include <optional>

namespace bahi {

class Database;

// What the product master holds when its OK is pressed: the texts as typed, and the keys of
// the chosen combo items (nothing when no item is chosen).
struct ProductEntry {
    QString ProductName;  // as typed; stored trimmed
    std::optional<qint32> compid;
    std::optional<qint32> Taxtype;
    std::optional<qint32> Categoryid;
    std::optional<qint32> UnitType;
    std::optional<qint32> CalcOn;  // 1 quantity, 2 weight
    QString purrate;               // each stored as its leading number (0 when it has none)
    QString salerate;
    QString wt;
    QString opqty;
    QString Packing;
};

enum class ProductField { None, Name, Company, Tax, Category, Unit, RateType };

inline constexpr char kProductInvalidEntry[] = "Invalid Entry !...";
inline constexpr char kProductInUse[] = "This product cannot be to delete.";

// The first failed check, in this order: the name empty (blanks count as a name), no company,
// no tax class, no category, no unit, no rate basis.
ProductField checkProduct(const ProductEntry& entry);
// Inserts a new product (prodid 0) or updates the product with the key. Refused with
// "Invalid Entry !..." (critical, "Warning !...") as checkProduct says.
SaveResult<ProductField> saveProduct(Database& db, const ProductEntry& entry, qint32 prodid);
// Deletes the product; refused with "This product cannot be to delete." (critical,
// "Warning ...") while a batch, sale, purchase or return line names it.
SaveResult<ProductField> deleteProduct(Database& db, qint32 prodid);

// The product as the entry fields show it: numbers in plain text, a Null number as an empty
// text, a Null key as 0, CalcOn as stored (0 when Null).
std::optional<ProductEntry> productEntryOf(Database& db, qint32 prodid);

// One row of the product list: the names looked up by key ("0" when the row exists with a Null
// name, empty when there is no such row); the numbers in plain text, empty when Null.
struct ProductListRow {
    qint64 Prodid = 0;
    QString ProductName;
    QString category;
    QString tax;
    QString unit;
    QString purrate;
    QString salerate;
    QString wt;
    QString opqty;
};
// The products of a company whose names begin with the prefix (literally), in name order.
QList<ProductListRow> productListRows(Database& db, qint32 compid, const QString& namePrefix = {});

}  // namespace bahi
