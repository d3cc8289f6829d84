/*
 * Builds the stock register of one product over a period. It lists the products with their unit,
 * chooses whether to count weight or quantity, fills two work tables, and writes the result either
 * as report formulas or as a printed text. buildItemRegister first takes the stock before the from
 * date as the opening. Then, for each bill family, it copies every line into stkitemdetail in the
 * purchase or sale column and gathers sums per day. A second pass walks the days in order and
 * writes the opening, purchases, sales and closing of each day to stkitemdetail_result.
 * writeItemRegister reads that table, so buildItemRegister has to run before it.
 */
#include "stock/itemregister.h"

#include "common/money.h"
#include "masters/products/productrecords.h"
#include "platform/dates.h"
#include "platform/db.h"
#include "platform/numbers.h"
#include "print/reportdata.h"
#include "print/textreport.h"

#include <QMap>

namespace bahi {

QList<ItemEntry> itemRegisterProducts(Database& db) {
    QList<ItemEntry> items;
    Statement st = db.query(
        QStringLiteral("SELECT COALESCE(p.ProductName, '') || COALESCE(u.unitname, ''), p.Prodid FROM MastProduct p"
                       " JOIN UnitInstall u ON u.unitid = p.UnitType ORDER BY p.ProductName, p.Prodid"));
    while (st.next()) items.append({st.toText(0), st.toInt(1)});
    return items;
}

StockMeasure itemRegisterMeasure(Database& db, int product, int rateBasis) {
    StockMeasure measure = StockMeasure::Weight;
    // A rate basis that stockMeasureOf recognises decides directly. Otherwise the product's own
    // basis decides, and anything but quantity, including a product that cannot be loaded, counts
    // by weight.
    if (stockMeasureOf(rateBasis, &measure)) return measure;
    const std::optional<ProductRecord> own = loadProduct(db, product);
    return own && productRateBasis(*own) == kRateOnQuantity ? StockMeasure::Quantity : StockMeasure::Weight;
}

namespace {

// The register's purchase column takes a family's lines of the purchase side (purchases, and
// purchase returns taken away), its sale column the others (sales, and sale returns taken
// away): the sign of a line's figure in its column.
int registerSign(const BillFamily& family) { return family.purchaseSide ? family.stockSign : -family.stockSign; }

}  // namespace

void buildItemRegister(Database& db, int product, const QDate& from, const QDate& to, StockMeasure measure) {
    const QString column = measure == StockMeasure::Weight ? QStringLiteral("Weight") : QStringLiteral("Quantity");
    // With no start date this is the stock up to the day before the from date; an empty list gives
    // a zero opening.
    const QList<ProductStock> before = productStocks(db, {QDate(), from.addDays(-1), 0, product});
    const Measures opening = before.isEmpty() ? Measures{} : closingStock(before.first());
    usePrivateWorkTable(db, QStringLiteral("stkitemdetail"));
    usePrivateWorkTable(db, QStringLiteral("stkitemdetail_result"));
    Transaction tx(db, Transaction::Begin::Deferred);
    const QString f = isoText(from);
    const QString t = isoText(to);
    // The first detail row carries only the opening and is dated the from date.
    db.run(QStringLiteral("INSERT INTO stkitemdetail (vrdt, opstk, purchase, sale, clstk) VALUES (?, ?, 0, 0, 0)"),
           {f, fromMoney(opening.in(measure))});
    // One row per line of the period in its family's column, and each day's movements by
    // family; the first day is the from date, even without a line.
    QMap<QString, ProductStock> days;
    days[f];
    // Each family differs only in its tables and its join, so one pair of statements is built per
    // family from the same product and date filter.
    for (const BillFamily& family : billFamilies()) {
        const QString lines = QStringLiteral(
                                  " FROM %1 h JOIN %2 l ON %3"
                                  " WHERE l.ProductId = ? AND h.VrDt >= ? AND h.VrDt <= ?")
                                  .arg(family.headerTable, family.lineTable,
                                       billLineJoin(family, QStringLiteral("h"), QStringLiteral("l")));
        // The sign comes from registerSign, which flips stockSign on the sale side. If a sale
        // family has stockSign -1, it gets a plain figure in the sale column; a sale return with
        // stockSign +1 gets a minus, which takes it away from sales.
        const QString figure = QStringLiteral("%1COALESCE(l.%2, 0)")
                                   .arg(registerSign(family) < 0 ? QStringLiteral("-") : QString(), column);
        // Only the column and table names are spliced into the SQL text; the product and the dates
        // stay bound as parameters.
        db.run(
            QStringLiteral("INSERT INTO stkitemdetail (vrdt, opstk, purchase, sale, clstk) SELECT h.VrDt, 0, %1, %2, 0")
                    .arg(family.purchaseSide ? figure : QStringLiteral("0"),
                         family.purchaseSide ? QStringLiteral("0") : figure)
                + lines,
            {product, f, t});
        // Quantity and weight are both summed per day so that closingStock can work in either
        // measure. The map is keyed by the VrDt text, the same text the filter compares with ISO
        // dates, so key order is date order.
        Statement moved =
            db.query(QStringLiteral("SELECT h.VrDt, %1, %2")
                             .arg(moneySumSql(QStringLiteral("l.Quantity")), moneySumSql(QStringLiteral("l.Weight")))
                         + lines + QStringLiteral(" GROUP BY h.VrDt"),
                     {product, f, t});
        while (moved.next()) days[moved.toText(0)].movedBy(family.kind) = {moved.toInt64(1), moved.toInt64(2)};
    }
    // Each day starts from the end of the day before (the first from the stock before the from
    // date) and ends at its closing stock.
    Statement insert = db.prepare(
        QStringLiteral("INSERT INTO stkitemdetail_result (vrdt, opstk, purchase, sale, clstk) VALUES (?, ?, ?, ?, ?)"));
    // running carries each day's closing stock forward as the next day's start.
    Measures running = opening;
    for (auto day = days.cbegin(); day != days.cend(); ++day) {
        qint64 purchases = 0, sales = 0;
        for (const BillFamily& family : billFamilies())
            (family.purchaseSide ? purchases : sales) += registerSign(family) * day->movedBy(family.kind).in(measure);
        const Measures start = running;
        // closingStock works out the day's end from its movements and its start, and that end
        // becomes the next day's start.
        running = closingStock(*day, start);
        insert.reset();
        insert.bindAll({day.key(), fromMoney(start.in(measure)), fromMoney(purchases), fromMoney(sales),
                        fromMoney(running.in(measure))});
        insert.exec();
    }
    tx.commit();
}

ReportFormulas itemRegisterFormulas(Database& db, int product, const QDate& from, const QDate& to,
                                    const QString& companyName) {
    // An unknown product gives an empty name.
    const QString name =
        db.scalar(QStringLiteral("SELECT ProductName FROM MastProduct WHERE Prodid = ?"), {product}).toString();
    return {{QStringLiteral("frdate"), dmyText(from)},
            {QStringLiteral("todate"), dmyText(to)},
            {QStringLiteral("mitem"), name},
            {QStringLiteral("CompName"), companyName}};
}

void writeItemRegister(Database& db, TextReportFile& out, const QString& companyName, const QDate& from,
                       const QDate& to, const QString& itemText) {
    const QString sp = QStringLiteral(" ");
    const QString rule(79, u'-');
    out.writeLine(QString(QChar(kWideOn)) + QChar(kCondensedOn) + QString(15, u' ') + companyName
                  + QChar(kCondensedOn));
    out.writeLine();
    out.writeLine(QString(10, u' ') + QStringLiteral(" Product Detail From ") + QStringLiteral("  ") + dmyText(from)
                  + QStringLiteral("  To  ") + dmyText(to));
    out.writeLine();
    out.writeLine(QStringLiteral(" Product Name: ") + itemText);
    out.writeLine();
    out.writeLine(rule);
    out.writeLine(QStringLiteral(" Vr. Date") + QString(10, u' ') + QStringLiteral("Opening") + QString(10, u' ')
                  + QStringLiteral("Purchase") + QString(10, u' ') + QStringLiteral("Sale") + QString(10, u' ')
                  + QStringLiteral("Balance"));
    out.writeLine(rule);
    Statement row =
        db.query(QStringLiteral("SELECT vrdt, opstk, purchase, sale, clstk FROM stkitemdetail_result ORDER BY vrdt"));
    bool any = false;
    // Each figure is grouped with two decimals and right-aligned in ten characters. Because
    // truncate is false, a longer figure is not cut and pushes the later columns right.
    const auto amount = [](double v) { return groupedNumber(v, 2).rightJustified(10, u' ', false); };
    while (row.next()) {
        any = true;
        // The fixed gaps between fields line the figures up under the headings written above.
        out.writeLine(sp + PadRight(dmyText(row.toDate(0)), 10, sp) + QString(5, u' ') + amount(row.toDouble(1))
                      + QString(7, u' ') + amount(row.toDouble(2)) + QString(5, u' ') + amount(row.toDouble(3))
                      + QString(7, u' ') + amount(row.toDouble(4)));
    }
    // The closing rule is written only when at least one row was printed, so an empty result ends
    // at the header rule.
    if (any) out.writeLine(rule);
}

}  // namespace bahi
