/*
 * Works out product stock as integer ten-thousandths of quantity and weight. productStocks reads
 * the product master and one sum query per bill family over a date range. Each family's sums land
 * in the ProductStock field that its kind selects. received, issued and closingStock then fold
 * those sums onto an opening figure by each family's stock sign. stockOnHand instead sums every
 * line of one product in a single undated statement.
 */
#include "stock/productstocks.h"

#include "common/lookups.h"
#include "common/money.h"
#include "platform/checkednumbers.h"
#include "platform/dates.h"
#include "platform/db.h"

#include <QHash>
#include <QStringList>

#include <vector>

namespace bahi {

// Absolute values are divided and floored, which truncates toward zero, and the sign is restored
// when stock and packing differ in sign: -0.7 by 0.2 is 3.5, floored to 3, returned as -3.
Decimal wholeCases(const Decimal& stock, const Decimal& packing) {
    if (packing.isZero()) return {};
    const Decimal whole = (stock.sign() < 0 ? -stock : stock)
                              .divided(packing.sign() < 0 ? -packing : packing, 0, Decimal::Rounding::Floor);
    return stock.sign() * packing.sign() < 0 ? -whole : whole;
}

namespace {

// Each product's movements by one family's bills within the period, in ten-thousandths: the
// lines are read as they come and added to one sum per product, with nothing sorted or held
// beyond those sums. Each line's quantity and weight are rounded to ten-thousandths by the
// engine, as its exact sum rounds them. A line counts for the product whose number equals its
// ProductId, as a join on the number matches it; `product` 0 reads every product's lines.
QHash<qint64, Measures> linesMoved(Database& db, const BillFamily& family, const QString& from, const QString& to,
                                   int product) {
    QVariantList params{from, to};
    QString sql =
        QStringLiteral(
            "SELECT l.ProductId, %1, %2 FROM %3 l JOIN %4 h ON %5"
            " WHERE h.VrDt >= ? AND h.VrDt <= ? AND l.ProductId = CAST(l.ProductId AS INTEGER)")
            .arg(moneyUnitsSql(QStringLiteral("l.Quantity")), moneyUnitsSql(QStringLiteral("l.Weight")),
                 family.lineTable, family.headerTable, billLineJoin(family, QStringLiteral("h"), QStringLiteral("l")));
    // product 0 adds no filter, so every product's lines are summed.
    if (product != 0) {
        sql += QStringLiteral(" AND l.ProductId = ?");
        params << product;
    }
    Statement st = db.prepare(sql);
    st.bindAll(params);
    QHash<qint64, Measures> moved;
    while (st.next()) {
        // operator[] starts a zero Measures the first time a product number appears, and addToSum
        // adds each line into it.
        Measures& m = moved[st.toInt64(0)];
        addToSum(m.quantity, st.toInt64(1));
        addToSum(m.weight, st.toInt64(2));
    }
    return moved;
}

// A missing master figure counts as 0 before it becomes ten-thousandths.
QString ten(const QString& column) { return moneyUnitsSql(QStringLiteral("COALESCE(%1, 0)").arg(column)); }

// Quantity comes from the given column and weight from the next one.
Measures measuresAt(const Statement& st, int column) { return {st.toInt64(column), st.toInt64(column + 1)}; }

}  // namespace

double Measures::value(StockMeasure measure) const { return fromMoney(in(measure)); }

// The final return serves only a kind outside the four cases; each listed kind maps to its own
// field.
Measures& ProductStock::movedBy(BillKind kind) {
    switch (kind) {
    case BillKind::Sale: return sale;
    case BillKind::Purchase: return purchase;
    case BillKind::PurchaseReturn: return purchaseReturn;
    case BillKind::SaleReturn: return saleReturn;
    }
    return sale;
}

const Measures& ProductStock::movedBy(BillKind kind) const { return const_cast<ProductStock*>(this)->movedBy(kind); }

// A family with stock sign 0 counts in neither received nor issued.
Measures ProductStock::received() const {
    Measures in;
    for (const BillFamily& family : billFamilies())
        if (family.stockSign > 0) in = in + movedBy(family.kind);
    return in;
}

Measures ProductStock::issued() const {
    Measures out;
    for (const BillFamily& family : billFamilies())
        if (family.stockSign < 0) out = out + movedBy(family.kind);
    return out;
}

Measures closingStock(const ProductStock& moved, const Measures& from) {
    return from + moved.received() - moved.issued();
}

// On false, *measure is left unchanged, so the result must be checked before the measure is used.
bool stockMeasureOf(int rateBasis, StockMeasure* measure) {
    if (rateBasis == 1)
        *measure = StockMeasure::Weight;
    else if (rateBasis == 2)
        *measure = StockMeasure::Quantity;
    else
        return false;
    return true;
}

QList<ProductStock> productStocks(Database& db, const StockSelection& selection) {
    const QString from = selection.from.isValid() ? isoText(selection.from) : QString();
    // An invalid to date becomes 9999-12-31, so the upper bound admits any ISO date.
    const QString to = selection.to.isValid() ? isoText(selection.to) : QStringLiteral("9999-12-31");
    const std::span<const BillFamily> families = billFamilies();
    std::vector<QHash<qint64, Measures>> moved;  // by family, in the family table's order
    // All family sums are read before the products, one query per family. moved[f] pairs with
    // families[f] in the loop below.
    for (const BillFamily& family : families) moved.push_back(linesMoved(db, family, from, to, selection.product));
    Statement st = db.query(QStringLiteral("SELECT p.Prodid, COALESCE(p.ProductName, ''), COALESCE(p.compid, 0),"
                                           " c.CompName, c.CompNo IS NOT NULL, u.unitname, u.unitid IS NOT NULL,"
                                           " COALESCE(p.Packing, 0), ")
                                + ten(QStringLiteral("p.opqty")) + QStringLiteral(", ") + ten(QStringLiteral("p.wt"))
                                + QStringLiteral(" FROM MastProduct p"
                                                 " LEFT JOIN CompanyInstall c ON c.CompNo = p.compid"
                                                 " LEFT JOIN UnitInstall u ON u.unitid = p.UnitType"
                                                 " WHERE (? = 0 OR p.compid = ?) AND (? = 0 OR p.Prodid = ?)"
                                                 " ORDER BY p.Prodid"),
                            {selection.company, selection.company, selection.product, selection.product});
    QList<ProductStock> out;
    while (st.next()) {
        const qint64 number = st.toInt64(0);
        ProductStock p;
        p.prodid = int(number);
        p.name = st.toText(1);
        p.company = st.toInt(2);
        p.companyName = st.toText(3);
        p.hasCompany = st.toBool(4);
        p.unit = st.toText(5);
        p.hasUnit = st.toBool(6);
        p.packing = st.toDouble(7);
        p.opening = measuresAt(st, 8);
        // value(number) yields a zeroed Measures for a product with no lines in a family. Lines of
        // products outside the selection are read and then dropped.
        for (size_t f = 0; f < families.size(); ++f) p.movedBy(families[f].kind) = moved[f].value(number);
        out.append(p);
    }
    return out;
}

QList<ProductClosing> closingStockAsOn(Database& db, const QDate& asOn) {
    QList<ProductClosing> out;
    // With an open start, the movements run from the first bill, so closingStock on the master
    // opening gives the stock at the end of asOn.
    for (const ProductStock& p : productStocks(db, {QDate(), asOn, 0, 0})) {
        const Measures closing = closingStock(p);
        out.append({p.prodid, p.name, closing.value(StockMeasure::Quantity), closing.value(StockMeasure::Weight)});
    }
    return out;
}

Measures stockOnHand(Database& db, const QVariant& product) {
    // One statement: the opening, then each family's quantity and weight, each an exact sum.
    QStringList sums{
        QStringLiteral("(SELECT %1 FROM MastProduct WHERE Prodid = ?)").arg(moneySumSql(QStringLiteral("opqty"))),
        QStringLiteral("(SELECT %1 FROM MastProduct WHERE Prodid = ?)").arg(moneySumSql(QStringLiteral("wt")))};
    for (const BillFamily& family : billFamilies())
        for (const QString& column : {QStringLiteral("Quantity"), QStringLiteral("Weight")})
            sums
                << QStringLiteral("(SELECT %1 FROM %2 WHERE ProductId = ?)").arg(moneySumSql(column), family.lineTable);
    // The column order is fixed by the appends. Columns 0 and 1 hold the opening, then quantity
    // and weight follow per family in billFamilies order, which the read loop walks in the same
    // order.
    Statement st = db.prepare(QStringLiteral("SELECT ") + sums.join(QStringLiteral(", ")));
    // Every placeholder gets the same product value. The line sums have no date filter and no
    // header join.
    st.bindAll(QVariantList(sums.size(), product));
    st.next();
    ProductStock p;
    p.opening = measuresAt(st, 0);
    int column = 2;
    for (const BillFamily& family : billFamilies()) {
        p.movedBy(family.kind) = measuresAt(st, column);
        column += 2;
    }
    return closingStock(p);
}

StockOnHand GetProductStock(Database& db, const QVariant& productId, int rateBasis) {
    if (rateBasis != 1 && rateBasis != 2) return {};
    // The stock in whole ten-thousandths, rounded once at the end on its decimal value.
    const Measures stock = stockOnHand(db, codeParam(productId));
    // With 4 places the integers are read as ten-thousandths: 12345 is 1.2345, which rounds to
    // 1.23.
    return {decimalOfUnits(stock.quantity, 4).rounded(2).toDouble(),
            decimalOfUnits(stock.weight, 4).rounded(2).toDouble()};
}

}  // namespace bahi
