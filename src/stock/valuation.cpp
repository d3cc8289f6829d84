/*
 * Builds the closing-stock valuation and saves its rates. runValuation pairs each product's
 * closing quantity with the rate and amount remembered for its name. valuationRows reads the
 * result back. saveValuationRate writes a rate to RateType and StockValuation, then copies the
 * whole valuation into ClosingStock.
 */
#include "stock/valuation.h"

#include "common/money.h"
#include "common/rights.h"
#include "platform/checkednumbers.h"
#include "platform/db.h"
#include "platform/decimal.h"
#include "platform/numbers.h"
#include "stock/productstocks.h"

namespace bahi {

QList<ValuationRow> runValuation(Database& db) {
    const QList<ProductStock> products = productStocks(db, {});
    Transaction tx(db);
    db.run(QStringLiteral("DELETE FROM StockValuation"));
    // The three statements are prepared once and rebound for each product inside one transaction.
    Statement remembered = db.prepare(QStringLiteral("SELECT rate, amount FROM RateType WHERE particulars = ?"));
    Statement remember =
        db.prepare(QStringLiteral("INSERT INTO RateType (particulars, rate, amount) VALUES (?, 0, 0)"));
    Statement insert = db.prepare(
        QStringLiteral("INSERT INTO StockValuation (Slno, particulars, weight, rate, amount) VALUES (?, ?, ?, ?, ?)"));
    int slno = 1;
    for (const ProductStock& p : products) {
        const Measures closing = closingStock(p);
        double rate = 0;
        double amount = 0;
        remembered.reset();
        remembered.bindAll({p.name});
        // Two products with the same name get the same remembered figures; when the name is new,
        // the first inserts a 0, 0 row and the second then finds that row.
        if (remembered.next()) {
            rate = remembered.toDouble(0);
            amount = remembered.toDouble(1);
        } else {
            remember.reset();
            remember.bindAll({p.name});
            remember.exec();
        }
        // The lookup is reset after the read so that its query has finished before the next
        // product binds it.
        remembered.reset();
        insert.reset();
        // The weight column holds the closing stock's quantity measure, and the amount is taken as
        // remembered, not recomputed as rate times quantity.
        insert.bindAll({slno++, p.name, closing.value(StockMeasure::Quantity), rate, amount});
        insert.exec();
    }
    tx.commit();
    return valuationRows(db);
}

QList<ValuationRow> valuationRows(Database& db) {
    QList<ValuationRow> rows;
    Statement st = db.query(
        QStringLiteral("SELECT Slno, particulars, weight, rate, amount FROM StockValuation ORDER BY Slno, rowid"));
    while (st.next()) rows.append({st.toInt(0), st.toText(1), st.toDouble(2), st.toDouble(3), st.toDouble(4)});
    return rows;
}

double valuationTotal(Database& db) {
    const qint64 total = db.scalar(QStringLiteral("SELECT ") + moneySumSql(QStringLiteral("amount"))
                                   + QStringLiteral(" FROM StockValuation"))
                             .toLongLong();
    // The amounts are summed as integers through moneySumSql, and only the total is rounded.
    return roundHalfEven(fromMoney(total), 2);
}

double valuationFigure(const QString& typed) { return roundHalfEven(leadingNumber(typed), 2); }

double valuationAmount(double rate, double weight) { return exactProduct(rate, weight); }

SaveResult<> saveValuationRate(Database& db, const QString& particulars, double rate, double amount) {
    // The right is checked before any transaction opens, so a refused save changes nothing.
    if (SaveResult<> right = requireEditRight(); !right.ok()) return right;
    Transaction tx(db);
    db.run(QStringLiteral("UPDATE RateType SET rate = ?, amount = ? WHERE particulars = ?"),
           {rate, amount, particulars});
    db.run(QStringLiteral("UPDATE StockValuation SET rate = ?, amount = ? WHERE particulars = ?"),
           {rate, amount, particulars});
    // A valued line makes this valuation the last closing-stock run: its lines are the closing
    // stock from now on.
    db.run(QStringLiteral("DELETE FROM ClosingStock"));
    // ClosingStock is replaced by the whole valuation, not only by the changed line.
    db.run(
        QStringLiteral("INSERT INTO ClosingStock (Slno, particulars, weight, rate, amount) "
                       "SELECT Slno, particulars, weight, rate, amount FROM StockValuation ORDER BY Slno, rowid"));
    tx.commit();
    return SaveResult<>::done();
}

}  // namespace bahi
