/*
 * Reads MastProduct rows into ProductRecord values and answers whether a product, unit, company or
 * category is still named elsewhere. Every read shares kColumns and converts rows through
 * recordOf, so the column list and recordOf's indexes must change together. The in-use tests all
 * go through anyRow, which binds the key and checks whether a scalar came back.
 */
#include "masters/products/productrecords.h"

#include "data/billtables.h"
#include "platform/db.h"

namespace bahi {

namespace {

const QString kColumns = QStringLiteral(
    "SELECT Prodid, compid, ProductName, Taxtype, Categoryid, UnitType, purrate, salerate, wt, opqty, Packing, "
    "CalcOn, Qnty FROM MastProduct");

// Indexes 0 to 12 follow kColumns, so Prodid is 0 and Qnty is 12. A Null CalcOn reads as 0 here.
ProductRecord recordOf(const Statement& st) {
    ProductRecord p;
    p.Prodid = st.toInt64(0);
    p.compid = qint32(st.toInt64(1));
    p.ProductName = st.toText(2);
    p.Taxtype = qint32(st.toInt64(3));
    p.Categoryid = qint32(st.toInt64(4));
    p.UnitType = qint32(st.toInt64(5));
    p.purrate = st.toDouble(6);
    p.salerate = st.toDouble(7);
    p.wt = st.toDouble(8);
    p.opqty = st.toDouble(9);
    p.Packing = st.toDouble(10);
    p.CalcOn = qint32(st.toInt64(11));
    p.Qnty = st.toDouble(12);
    return p;
}

QList<ProductRecord> readAll(Statement st) {
    QList<ProductRecord> out;
    while (st.next()) out.append(recordOf(st));
    return out;
}

// True when the query, bound to the key, returns a row.
bool anyRow(Database& db, const QString& sql, qint32 key) { return db.scalar(sql, {key}).isValid(); }

}  // namespace

int productRateBasis(const ProductRecord& product) {
    // Only exactly 1 keeps the quantity basis: a CalcOn of 0 (Null), 2 or 5 gives 2.
    return product.CalcOn == kRateOnQuantity ? kRateOnQuantity : kRateOnWeight;
}

std::optional<ProductRecord> loadProduct(Database& db, qint64 prodid) {
    Statement st = db.query(kColumns + QStringLiteral(" WHERE Prodid = ?"), {prodid});
    if (!st.next()) return std::nullopt;
    return recordOf(st);
}

QList<ProductRecord> productsOfCompany(Database& db, qint32 compid, const QString& namePrefix) {
    // Without a prefix no LIKE is applied, so products with a Null name are listed too. With a
    // prefix, a Null name never satisfies the LIKE. In both queries the parameters are bound in
    // placeholder order.
    if (namePrefix.isEmpty())
        return readAll(db.query(kColumns + QStringLiteral(" WHERE compid = ? ORDER BY ProductName, Prodid"), {compid}));
    return readAll(db.query(
        kColumns + QStringLiteral(" WHERE ProductName LIKE ? ESCAPE '\\' AND compid = ? ORDER BY ProductName, Prodid"),
        {likePrefix(namePrefix), compid}));
}

QList<ProductRecord> allProducts(Database& db) {
    return readAll(db.query(kColumns + QStringLiteral(" ORDER BY Prodid")));
}

bool productInUse(Database& db, qint32 prodid) {
    // The batch rows in MastProductDetails are tested first, then the line table of each bill
    // family, and the first hit stops the search. The table name is spliced in with arg, so only
    // names taken from billFamilies reach the SQL text, while the key stays bound.
    if (anyRow(db, QStringLiteral("SELECT 1 FROM MastProductDetails WHERE ProdId = ? LIMIT 1"), prodid)) return true;
    for (const BillFamily& family : billFamilies())
        if (anyRow(db, QStringLiteral("SELECT 1 FROM %1 WHERE ProductId = ? LIMIT 1").arg(family.lineTable), prodid))
            return true;
    return false;
}

bool unitInUse(Database& db, qint32 unitid) {
    return anyRow(db, QStringLiteral("SELECT 1 FROM MastProduct WHERE UnitType = ? LIMIT 1"), unitid);
}

bool productCompanyInUse(Database& db, qint32 compNo) {
    return anyRow(db, QStringLiteral("SELECT 1 FROM MastProduct WHERE compid = ? LIMIT 1"), compNo);
}

bool categoryInUse(Database& db, qint32 categoryId) {
    return anyRow(db, QStringLiteral("SELECT 1 FROM MastProduct WHERE Categoryid = ? LIMIT 1"), categoryId);
}

}  // namespace bahi
