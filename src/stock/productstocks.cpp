#include "stock/productstocks.h"

#include "common/money.h"
#include "platform/dates.h"
#include "platform/db.h"

#include <QHash>

namespace bahi {

Decimal wholeCases(const Decimal& stock, const Decimal& packing) {
    if (packing.isZero()) return {};
    const Decimal whole = (stock.sign() < 0 ? -stock : stock)
                              .divided(packing.sign() < 0 ? -packing : packing, 0, Decimal::Rounding::Floor);
    return stock.sign() * packing.sign() < 0 ? -whole : whole;
}

namespace {

// Each product's movements by one kind of bill within the period, in ten-thousandths: the
// lines are read as they come and added to one sum per product, with nothing sorted or held
// beyond those sums. Each line's quantity and weight are rounded to ten-thousandths by the
// engine, as its exact sum rounds them. headerJoin joins the line `l` to its header `h`. A line
// counts for the product whose number equals its ProductId, as a join on the number matches it.
QHash<qint64, Measures> movedBy(Database& db, const QString& lines, const QString& header, const QString& headerJoin,
                                const QString& from, const QString& to) {
    Statement st =
        db.query(QStringLiteral("SELECT l.ProductId, %4, %5 FROM %1 l JOIN %2 h ON %3"
                                " WHERE h.VrDt >= ? AND h.VrDt <= ? AND l.ProductId = CAST(l.ProductId AS INTEGER)")
                     .arg(lines, header, headerJoin, moneyUnitsSql(QStringLiteral("l.Quantity")),
                          moneyUnitsSql(QStringLiteral("l.Weight"))),
                 {from, to});
    QHash<qint64, Measures> moved;
    while (st.next()) {
        Measures& m = moved[st.toInt64(0)];
        addToSum(m.quantity, st.toInt64(1));
        addToSum(m.weight, st.toInt64(2));
    }
    return moved;
}

QString ten(const QString& column) { return moneyUnitsSql(QStringLiteral("COALESCE(%1, 0)").arg(column)); }

Measures measuresAt(const Statement& st, int column) { return {st.toInt64(column), st.toInt64(column + 1)}; }

}  // namespace

double Measures::value(StockMeasure measure) const { return fromMoney(in(measure)); }

Measures closingStock(const ProductStock& moved, const Measures& from) {
    return from + moved.received() - moved.issued();
}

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
    const QHash<qint64, Measures> purchases =
        movedBy(db, QStringLiteral("PurchasePart"), QStringLiteral("Purchase"), byNumber, from, to);
    const QHash<qint64, Measures> sales =
        movedBy(db, QStringLiteral("SalePart"), QStringLiteral("Sale"), sale, from, to);
    const QHash<qint64, Measures> purchaseReturns =
        movedBy(db, QStringLiteral("PURCHASERETURNPart"), QStringLiteral("PURCHASERETURN"), byNumber, from, to);
    const QHash<qint64, Measures> saleReturns =
        movedBy(db, QStringLiteral("SaleReturnPart"), QStringLiteral("SaleReturn"), sale, from, to);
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
        p.purchase = purchases.value(number);
        p.sale = sales.value(number);
        p.purchaseReturn = purchaseReturns.value(number);
        p.saleReturn = saleReturns.value(number);
        out.append(p);
    }
    return out;
}

QList<ProductClosing> closingStockAsOn(Database& db, const QDate& asOn) {
    QList<ProductClosing> out;
    for (const ProductStock& p : productStocks(db, {QDate(), asOn, 0, 0})) {
        const Measures closing = closingStock(p);
        out.append({p.prodid, p.name, closing.value(StockMeasure::Quantity), closing.value(StockMeasure::Weight)});
    }
    return out;
}

}  // namespace bahi
