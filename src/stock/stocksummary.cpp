/*
 * Builds the one-day stock summary from two productStocks reads, one up to the day before and one
 * of the day alone, and supplies the report's formulas.
 */
#include "stock/stocksummary.h"

#include "common/money.h"
#include "platform/dates.h"
#include "platform/db.h"
#include "print/reportdata.h"
#include "stock/productstocks.h"

namespace bahi {

int buildStockSummary(Database& db, const QDate& day) {
    // The closing stock as on the day before becomes each product's opening; the day-only list
    // supplies its receipt and issue.
    const QList<ProductStock> before = productStocks(db, {QDate(), day.addDays(-1), 0, 0});
    const QList<ProductStock> onDay = productStocks(db, {day, day, 0, 0});
    refillWorkTable(db, QStringLiteral("stocksummary"), [&](Database& work) {
        Statement insert =
            work.prepare(QStringLiteral("INSERT INTO stocksummary (category, particulars, opening, receipt, issue, "
                                        "balance) VALUES (?, ?, ?, ?, ?, ?)"));
        for (int i = 0; i < before.size(); ++i) {
            const ProductStock& p = before.at(i);
            const ProductStock& d = onDay.at(i);       // the same products in the same order
            const Measures opening = closingStock(p);  // the stock the day starts from
            const Measures balance = closingStock(d, opening);
            QString category;
            // A product without a company gets an empty category; one whose company name is null
            // gets "0".
            if (p.hasCompany) category = p.companyName.isNull() ? QStringLiteral("0") : p.companyName;
            insert.reset();
            insert.bindAll({category, p.name, fromMoney(opening.weight), fromMoney(d.received().weight),
                            fromMoney(d.issued().weight), fromMoney(balance.weight)});
            insert.exec();
        }
    });
    // The count is of the products written, one row each.
    return int(before.size());
}

ReportFormulas stockSummaryFormulas(const QDate& day, const QString& companyName) {
    return {{QStringLiteral("todate"), dmyText(day)}, {QStringLiteral("CompName"), companyName}};
}

}  // namespace bahi
