/*
 * Checks, saves and deletes MastProduct rows, and reads them back both as entry fields and as list
 * rows. checkProduct decides whether saveProduct writes anything. The eleven values are bound in
 * one order, shared by the INSERT column list and the UPDATE SET list; for an update the key is
 * appended for the WHERE. A delete asks productInUse inside the same transaction as the DELETE.
 * productEntryOf and productListRows both turn Null numbers into empty text through numberText,
 * and the list resolves the category, tax and unit names through left joins.
 */
#include "masters/products/productmaster.h"

#include "masters/products/productrecords.h"
#include "platform/db.h"
#include "platform/numbers.h"

namespace bahi {

namespace {

// A Null gives empty text, so an unset number shows as an empty field rather than "0"; any other
// value goes through plainNumber.
QString numberText(const Statement& st, int column) {
    return st.isNull(column) ? QString() : plainNumber(st.toDouble(column));
}

// The looked-up name: empty when the row is missing, "0" when its name is Null.
QString lookedUp(const Statement& st, int foundColumn, int nameColumn) {
    // foundColumn is the joined table's own key, which the left join leaves Null when no row
    // matched; a matched row with a Null name reads "0".
    if (st.isNull(foundColumn)) return {};
    return st.isNull(nameColumn) ? QStringLiteral("0") : st.toText(nameColumn);
}

}  // namespace

ProductField checkProduct(const ProductEntry& e) {
    // The test is isEmpty, not a trimmed test: "   " passes here and is then stored trimmed, as an
    // empty name.
    if (e.ProductName.isEmpty()) return ProductField::Name;
    if (!e.compid) return ProductField::Company;
    if (!e.Taxtype) return ProductField::Tax;
    if (!e.Categoryid) return ProductField::Category;
    if (!e.UnitType) return ProductField::Unit;
    if (!e.CalcOn) return ProductField::RateType;
    return ProductField::None;
}

SaveResult<ProductField> saveProduct(Database& db, const ProductEntry& e, qint32 prodid) {
    if (const ProductField field = checkProduct(e); field != ProductField::None) {
        auto r = SaveResult<ProductField>::refused(QString::fromLatin1(kProductInvalidEntry), field);
        r.title = QStringLiteral("Warning !...");
        r.critical = true;
        return r;
    }
    // Each optional is dereferenced only after checkProduct has confirmed that it holds a value.
    // This order must match both the INSERT column list and the UPDATE SET list.
    const QVariantList values = {*e.compid,
                                 e.ProductName.trimmed(),
                                 *e.Taxtype,
                                 *e.Categoryid,
                                 *e.UnitType,
                                 leadingNumber(e.purrate),
                                 leadingNumber(e.salerate),
                                 leadingNumber(e.wt),
                                 leadingNumber(e.opqty),
                                 leadingNumber(e.Packing),
                                 *e.CalcOn};
    Transaction tx(db);
    qint64 saved = prodid;
    if (prodid == 0) {
        Statement st = db.prepare(QStringLiteral(
            "INSERT INTO MastProduct (compid, ProductName, Taxtype, Categoryid, UnitType, purrate, salerate, wt, "
            "opqty, Packing, CalcOn) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        st.bindAll(values);
        st.exec();
        // The INSERT names no Prodid, and the new key is read back through lastInsertId instead of
        // being taken as max plus one.
        saved = db.lastInsertId();
    } else {
        Statement st = db.prepare(QStringLiteral(
            "UPDATE MastProduct SET compid = ?, ProductName = ?, Taxtype = ?, Categoryid = ?, UnitType = ?, "
            "purrate = ?, salerate = ?, wt = ?, opqty = ?, Packing = ?, CalcOn = ? WHERE Prodid = ?"));
        // The key is bound last, after the eleven SET values, for the WHERE.
        st.bindAll(values + QVariantList{prodid});
        // Zero rows changed means the product is gone; the refusal returns before tx.commit(), so
        // the transaction is never committed.
        if (st.exec() == 0)
            return SaveResult<ProductField>::refused(QStringLiteral("This product no longer exists."),
                                                     ProductField::Name);
    }
    tx.commit();
    return SaveResult<ProductField>::done(saved);
}

SaveResult<ProductField> deleteProduct(Database& db, qint32 prodid) {
    // The in-use check and the DELETE run in one transaction; a refusal returns before commit.
    Transaction tx(db);
    if (productInUse(db, prodid)) {
        auto r = SaveResult<ProductField>::refused(QString::fromLatin1(kProductInUse));
        r.title = QStringLiteral("Warning ...");
        r.critical = true;
        return r;
    }
    db.run(QStringLiteral("DELETE FROM MastProduct WHERE Prodid = ?"), {prodid});
    tx.commit();
    return SaveResult<ProductField>::done(prodid);
}

std::optional<ProductEntry> productEntryOf(Database& db, qint32 prodid) {
    Statement st = db.query(
        QStringLiteral("SELECT ProductName, compid, Taxtype, Categoryid, UnitType, CalcOn, purrate, salerate, wt, "
                       "opqty, Packing FROM MastProduct WHERE Prodid = ?"),
        {prodid});
    // A missing product gives nothing, which the caller can tell apart from a product whose
    // columns are all Null.
    if (!st.next()) return std::nullopt;
    ProductEntry e;
    // The indexes follow this SELECT's column order, which differs from the INSERT's. Keys go
    // through qint32 after toInt64.
    e.ProductName = st.toText(0);
    e.compid = qint32(st.toInt64(1));
    e.Taxtype = qint32(st.toInt64(2));
    e.Categoryid = qint32(st.toInt64(3));
    e.UnitType = qint32(st.toInt64(4));
    e.CalcOn = qint32(st.toInt64(5));
    e.purrate = numberText(st, 6);
    e.salerate = numberText(st, 7);
    e.wt = numberText(st, 8);
    e.opqty = numberText(st, 9);
    e.Packing = numberText(st, 10);
    return e;
}

QList<ProductListRow> productListRows(Database& db, qint32 compid, const QString& namePrefix) {
    QList<ProductListRow> out;
    // A Null key is looked up as 0, which names no row.
    Statement st = db.query(
        QStringLiteral(
            "SELECT p.Prodid, p.ProductName, c.Id, c.Descr, t.TaxId, t.TaxDesc, u.unitid, u.unitname, "
            "p.purrate, p.salerate, p.wt, p.opqty FROM MastProduct AS p "
            "LEFT JOIN category AS c ON c.Id = COALESCE(p.Categoryid, 0) "
            "LEFT JOIN TaxSetUp AS t ON t.TaxId = COALESCE(p.Taxtype, 0) "
            "LEFT JOIN UnitInstall AS u ON u.unitid = COALESCE(p.UnitType, 0) "
            "WHERE p.compid = ? AND COALESCE(p.ProductName, '') LIKE ? ESCAPE '\\' ORDER BY p.ProductName, p.Prodid"),
        {compid, likePrefix(namePrefix)});
    while (st.next()) {
        ProductListRow r;
        r.Prodid = st.toInt64(0);
        r.ProductName = st.toText(1);
        // The column pairs (2,3), (4,5) and (6,7) are each joined table's key and name, in the
        // order of the SELECT.
        r.category = lookedUp(st, 2, 3);
        r.tax = lookedUp(st, 4, 5);
        r.unit = lookedUp(st, 6, 7);
        r.purrate = numberText(st, 8);
        r.salerate = numberText(st, 9);
        r.wt = numberText(st, 10);
        r.opqty = numberText(st, 11);
        out.append(r);
    }
    return out;
}

}  // namespace bahi
