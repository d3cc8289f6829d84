#include "stock/productstocks.h"

#include "common/money.h"
#include "platform/dates.h"
#include "platform/db.h"

namespace bahi {

Decimal wholeCases(const Decimal& stock, const Decimal& packing) {
    if (packing.isZero()) return {};
    const Decimal whole = (stock.sign() < 0 ? -stock : stock)
                              .divided(packing.sign() < 0 ? -packing : packing, 0, Decimal::Rounding::Floor);
    return stock.sign() * packing.sign() < 0 ? -whole : whole;
}

namespace {

// The lines of one kind of bill per product within the period: quantity and weight in
// ten-thousandths. headerJoin joins the line `l` to its header `h`.
QString movedBy(const QString& lines, const QString& header, const QString& headerJoin, const QString& alias) {
    return QStringLiteral(
               " LEFT JOIN (SELECT l.ProductId AS id, %1 AS q, %2 AS w FROM %3 l JOIN %4 h ON %5"
               " WHERE h.VrDt >= ? AND h.VrDt <= ? GROUP BY l.ProductId) %6 ON %6.id = p.Prodid")
        .arg(moneySumSql(QStringLiteral("l.Quantity")), moneySumSql(QStringLiteral("l.Weight")), lines, header,
             headerJoin, alias);
}

QString ten(const QString& column) {
    return QStringLiteral("CAST(ROUND(COALESCE(%1, 0) * 10000) AS INTEGER)").arg(column);
}

Measures measuresAt(const Statement& st, int column) { return {st.toInt64(column), st.toInt64(column + 1)}; }

}  // namespace

double Measures::value(StockMeasure measure) const { return fromMoney(in(measure)); }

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
    const QString to = selection.to.isValid() ? isoText(selection.to) : QStringLiteral("9999-12-31");
    const QString sale = QStringLiteral("h.Vrno = l.Vrno AND h.saletype = l.saletype");
    const QString byNumber = QStringLiteral("h.Vrno = l.Vrno");
    QString sql = QStringLiteral(
                      "SELECT p.Prodid, COALESCE(p.ProductName, ''), COALESCE(p.compid, 0), c.CompName,"
                      " c.CompNo IS NOT NULL, u.unitname, u.unitid IS NOT NULL, COALESCE(p.Packing, 0), ")
        + ten(QStringLiteral("p.opqty")) + QStringLiteral(", ") + ten(QStringLiteral("p.wt")) + QStringLiteral(", ")
        + ten(QStringLiteral("p.Qnty"))
        + QStringLiteral(
                      ", COALESCE(pu.q, 0), COALESCE(pu.w, 0), COALESCE(sa.q, 0), COALESCE(sa.w, 0),"
                      " COALESCE(pr.q, 0), COALESCE(pr.w, 0), COALESCE(sr.q, 0), COALESCE(sr.w, 0)"
                      " FROM MastProduct p"
                      " LEFT JOIN CompanyInstall c ON c.CompNo = p.compid"
                      " LEFT JOIN UnitInstall u ON u.unitid = p.UnitType")
        + movedBy(QStringLiteral("PurchasePart"), QStringLiteral("Purchase"), byNumber, QStringLiteral("pu"))
        + movedBy(QStringLiteral("SalePart"), QStringLiteral("Sale"), sale, QStringLiteral("sa"))
        + movedBy(QStringLiteral("PURCHASERETURNPart"), QStringLiteral("PURCHASERETURN"), byNumber,
                  QStringLiteral("pr"))
        + movedBy(QStringLiteral("SaleReturnPart"), QStringLiteral("SaleReturn"), sale, QStringLiteral("sr"))
        + QStringLiteral(" WHERE (? = 0 OR p.compid = ?) AND (? = 0 OR p.Prodid = ?) ORDER BY p.Prodid");
    Statement st = db.query(sql,
                            {from, to, from, to, from, to, from, to, selection.company, selection.company,
                             selection.product, selection.product});
    QList<ProductStock> out;
    while (st.next()) {
        ProductStock p;
        p.prodid = st.toInt(0);
        p.name = st.toText(1);
        p.company = st.toInt(2);
        p.companyName = st.toText(3);
        p.hasCompany = st.toBool(4);
        p.unit = st.toText(5);
        p.hasUnit = st.toBool(6);
        p.packing = st.toDouble(7);
        p.opening = measuresAt(st, 8);
        p.qnty = st.toInt64(10);
        p.purchase = measuresAt(st, 11);
        p.sale = measuresAt(st, 13);
        p.purchaseReturn = measuresAt(st, 15);
        p.saleReturn = measuresAt(st, 17);
        out.append(p);
    }
    return out;
}

QList<ProductClosing> closingStockAsOn(Database& db, const QDate& asOn) {
    QList<ProductClosing> out;
    for (const ProductStock& p : productStocks(db, {QDate(), asOn, 0, 0})) {
        const Measures closing = p.closing();
        out.append({p.prodid, p.name, closing.value(StockMeasure::Quantity), closing.value(StockMeasure::Weight)});
    }
    return out;
}

}  // namespace bahi
