#include "stock/itemregister.h"

#include "common/money.h"
#include "masters/products/productrecords.h"
#include "platform/dates.h"
#include "platform/db.h"
#include "platform/numbers.h"
#include "print/reportdata.h"
#include "print/textreport.h"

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
    if (stockMeasureOf(rateBasis, &measure)) return measure;
    const std::optional<ProductRecord> own = loadProduct(db, product);
    return own && productRateBasis(*own) == kRateOnQuantity ? StockMeasure::Quantity : StockMeasure::Weight;
}

void buildItemRegister(Database& db, int product, const QDate& from, const QDate& to, StockMeasure measure) {
    const QString column = measure == StockMeasure::Weight ? QStringLiteral("Weight") : QStringLiteral("Quantity");
    const QList<ProductStock> before = productStocks(db, {QDate(), from.addDays(-1), 0, product});
    const qint64 opening = before.isEmpty() ? 0 : closingStock(before.first()).in(measure);
    usePrivateWorkTable(db, QStringLiteral("stkitemdetail"));
    usePrivateWorkTable(db, QStringLiteral("stkitemdetail_result"));
    Transaction tx(db, Transaction::Begin::Deferred);
    db.run(QStringLiteral("INSERT INTO stkitemdetail (vrdt, opstk, purchase, sale, clstk) VALUES (?, ?, 0, 0, 0)"),
           {isoText(from), fromMoney(opening)});
    // One row per line of the period: a purchase line adds to the day's purchases and a purchase
    // return line takes from them, a sale line adds to the day's sales and a sale return line
    // takes from them, so that each day ends at the closing stock of the product.
    const QString f = isoText(from);
    const QString t = isoText(to);
    const QString byNumber = QStringLiteral("l.Vrno = h.Vrno");
    const QString sale = QStringLiteral("l.Vrno = h.Vrno AND l.saletype = h.saletype");
    auto insertLines = [&](const QString& figures, const QString& header, const QString& lines, const QString& join) {
        db.run(QStringLiteral("INSERT INTO stkitemdetail (vrdt, opstk, purchase, sale, clstk) SELECT h.VrDt, 0, %1, 0"
                              " FROM %2 h JOIN %3 l ON %4 WHERE l.ProductId = ? AND h.VrDt >= ? AND h.VrDt <= ?")
                   .arg(figures.arg(QStringLiteral("COALESCE(l.%1, 0)").arg(column)), header, lines, join),
               {product, f, t});
    };
    insertLines(QStringLiteral("%1, 0"), QStringLiteral("Purchase"), QStringLiteral("PurchasePart"), byNumber);
    insertLines(QStringLiteral("-%1, 0"), QStringLiteral("PURCHASERETURN"), QStringLiteral("PURCHASERETURNPart"),
                byNumber);
    insertLines(QStringLiteral("0, %1"), QStringLiteral("Sale"), QStringLiteral("SalePart"), sale);
    insertLines(QStringLiteral("0, -%1"), QStringLiteral("SaleReturn"), QStringLiteral("SaleReturnPart"), sale);
    Statement days =
        db.query(QStringLiteral("SELECT vrdt, ") + moneySumSql(QStringLiteral("opstk")) + QStringLiteral(", ")
                 + moneySumSql(QStringLiteral("purchase")) + QStringLiteral(", ") + moneySumSql(QStringLiteral("sale"))
                 + QStringLiteral(" FROM stkitemdetail GROUP BY vrdt ORDER BY vrdt"));
    Statement insert = db.prepare(
        QStringLiteral("INSERT INTO stkitemdetail_result (vrdt, opstk, purchase, sale, clstk) VALUES (?, ?, ?, ?, ?)"));
    qint64 running = 0;
    while (days.next()) {
        const qint64 start = days.toInt64(1) + running;
        const qint64 in = days.toInt64(2);
        const qint64 out = days.toInt64(3);
        running = start + in - out;
        insert.reset();
        insert.bindAll({days.toText(0), fromMoney(start), fromMoney(in), fromMoney(out), fromMoney(running)});
        insert.exec();
    }
    tx.commit();
}

ReportFormulas itemRegisterFormulas(Database& db, int product, const QDate& from, const QDate& to,
                                    const QString& companyName) {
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
    const auto amount = [](double v) { return groupedNumber(v, 2).rightJustified(10, u' ', false); };
    while (row.next()) {
        any = true;
        out.writeLine(sp + PadRight(dmyText(row.toDate(0)), 10, sp) + QString(5, u' ') + amount(row.toDouble(1))
                      + QString(7, u' ') + amount(row.toDouble(2)) + QString(5, u' ') + amount(row.toDouble(3))
                      + QString(7, u' ') + amount(row.toDouble(4)));
    }
    if (any) out.writeLine(rule);
}

}  // namespace bahi
