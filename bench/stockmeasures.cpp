/*
 * Builds two measures, each pairing one of the program's reports with a plain SQLite query that
 * should yield the same figures: the stock summary by product and the payments due by customer
 * age. Each measure holds its two result maps in shared_ptrs captured by three lambdas. The
 * program lambda and the plain lambda fill one map each, and the compare lambda, meant to run
 * after both, checks them through compareFigures. Each filling lambda clears its map first, so
 * repeated timing runs do not pile up rows.
 */
#include "stockmeasures.h"

#include "common/money.h"
#include "common/runstate.h"
#include "platform/dates.h"
#include "platform/db.h"
#include "platform/numbers.h"
#include "stock/paymentdue.h"
#include "stock/stocksummary.h"

#include <QMap>

#include <array>
#include <cmath>
#include <memory>

namespace bahi::bench {

namespace {

// What the two sides of a measure found: a figure per key.
using Figures = QMap<qint64, std::array<double, 4>>;

// The plain side drives the lookup. The sizes must match, then every plain key must exist in
// program with all four figures within 0.005. So 12.344 against 12.348 passes, but 12.34 against
// 12.35 fails. Equal sizes plus every plain key found means the two key sets are the same.
QString compareFigures(const Figures& program, const Figures& plain) {
    if (program.size() != plain.size())
        return QStringLiteral("%1 rows against %2").arg(program.size()).arg(plain.size());
    for (auto it = plain.cbegin(); it != plain.cend(); ++it) {
        const auto found = program.constFind(it.key());
        if (found == program.cend()) return QStringLiteral("no row for %1").arg(it.key());
        for (int c = 0; c < 4; ++c)
            if (std::fabs(found.value()[c] - it.value()[c]) > 0.005)
                return QStringLiteral("%1, figure %2: %3 against %4")
                    .arg(it.key())
                    .arg(c)
                    .arg(found.value()[c])
                    .arg(it.value()[c]);
    }
    return {};
}

BookMeasure stockSummaryMeasure(Database& db, const QDate& day) {
    // Shared so the maps outlive this function inside the BookMeasure's lambdas. The lambdas
    // capture db by reference, so the Database must outlive the measure.
    auto program = std::make_shared<Figures>();
    auto plain = std::make_shared<Figures>();
    const QString d = isoText(day);
    return {QStringLiteral("stock summary as on 31 March"), 3.0,
            [&db, day, program] {
                buildStockSummary(db, day);
                program->clear();
                // The rows stand in the order of the products' codes.
                Statement st = db.query(
                    QStringLiteral("SELECT opening, receipt, issue, balance FROM stocksummary ORDER BY rowid"));
                // The key is the row's position, not the product id, and the plain side numbers
                // its rows the same way. A product standing in another place therefore shows up as
                // differing figures, not as a missing key.
                for (qint64 row = 0; st.next(); ++row)
                    program->insert(row, {st.toDouble(0), st.toDouble(1), st.toDouble(2), st.toDouble(3)});
            },
            [&db, d, plain] {
                plain->clear();
                // One grouped pass over the lines of each kind of bill and return up to the day, the
                // weights summed exactly (whole ten-thousandths, as the program sums them).
                const QString moved = QStringLiteral(
                    " LEFT JOIN (SELECT l.ProductId AS id,"
                    " SUM(CASE WHEN h.VrDt < ?1 THEN CAST(ROUND(l.Weight * 10000) AS INTEGER) ELSE 0 END) AS before,"
                    " SUM(CASE WHEN h.VrDt = ?1 THEN CAST(ROUND(l.Weight * 10000) AS INTEGER) ELSE 0 END) AS onDay"
                    " FROM %1 l JOIN %2 h ON %3 WHERE h.VrDt <= ?1 GROUP BY l.ProductId) %4 ON %4.id = p.Prodid");
                Statement st = db.query(
                    QStringLiteral("SELECT p.Prodid, CAST(ROUND(COALESCE(p.wt, 0) * 10000) AS INTEGER),"
                                   " COALESCE(pu.before, 0), COALESCE(pu.onDay, 0),"
                                   " COALESCE(sa.before, 0), COALESCE(sa.onDay, 0),"
                                   " COALESCE(sr.before, 0), COALESCE(sr.onDay, 0),"
                                   " COALESCE(pr.before, 0), COALESCE(pr.onDay, 0) FROM MastProduct p")
                        + moved.arg(QStringLiteral("PurchasePart"), QStringLiteral("Purchase"),
                                    QStringLiteral("h.Vrno = l.Vrno"), QStringLiteral("pu"))
                        + moved.arg(QStringLiteral("SalePart"), QStringLiteral("Sale"),
                                    QStringLiteral("h.Vrno = l.Vrno AND h.saletype = l.saletype"), QStringLiteral("sa"))
                        + moved.arg(QStringLiteral("SaleReturnPart"), QStringLiteral("SaleReturn"),
                                    QStringLiteral("h.Vrno = l.Vrno AND h.saletype = l.saletype"), QStringLiteral("sr"))
                        + moved.arg(QStringLiteral("PURCHASERETURNPart"), QStringLiteral("PURCHASERETURN"),
                                    QStringLiteral("h.Vrno = l.Vrno"), QStringLiteral("pr"))
                        + QStringLiteral(" ORDER BY p.Prodid"),
                    {d});
                // Columns: 1 is the master weight, then before/onDay pairs for purchases (2,3),
                // sales (4,5), sale returns (6,7) and purchase returns (8,9). Example: weight 10,
                // bought 5 before, sold 3 before gives opening 12. Receipt and issue count only
                // the day itself.
                for (qint64 row = 0; st.next(); ++row) {
                    // Sale returns come back in and purchase returns go out, as purchases and sales.
                    const qint64 opening =
                        st.toInt64(1) + st.toInt64(2) + st.toInt64(6) - st.toInt64(4) - st.toInt64(8);
                    const qint64 receipt = st.toInt64(3) + st.toInt64(7), issue = st.toInt64(5) + st.toInt64(9);
                    // The exact integer sums are turned back into figures only here, so opening +
                    // receipt − issue is worked out in whole ten-thousandths before any
                    // conversion.
                    plain->insert(row,
                                  {fromMoney(opening), fromMoney(receipt), fromMoney(issue),
                                   fromMoney(opening + receipt - issue)});
                }
            },
            [program, plain] { return compareFigures(*program, *plain); }};
}

BookMeasure duesMeasure(Database& db, const QDate& asOn) {
    auto program = std::make_shared<Figures>();
    auto plain = std::make_shared<Figures>();
    return {QStringLiteral("payments due by age as on 31 March"), 3.0,
            [&db, asOn, program] {
                rebuildPaymentDue(db, asOn);
                program->clear();
                // Keyed by party code, so the order of PaymentDue rows does not matter, but the
                // plain side must produce exactly the same set of parties.
                Statement st = db.query(QStringLiteral("SELECT partycode, f1, f2, f3, f4 FROM PaymentDue"));
                while (st.next())
                    program->insert(st.toInt64(0), {st.toDouble(1), st.toDouble(2), st.toDouble(3), st.toDouble(4)});
            },
            [&db, asOn, plain] {
                plain->clear();
                // Each customer's balance summed exactly (whole ten-thousandths), then rounded
                // to rupees half to even, as the program rounds it.
                Statement st = db.query(
                    QStringLiteral("SELECT h.HeadCode, CAST(ROUND(COALESCE(h.OpnBalance, 0) * 10000) AS INTEGER)"
                                   " + COALESCE(SUM(CAST(ROUND(l.Amount * 10000) AS INTEGER)), 0),"
                                   " MAX(l.VrDate) FROM AccountHeads h LEFT JOIN Ledger l ON l.HeadCode = h.HeadCode"
                                   " AND l.VrDate <= ? WHERE h.GpCode = 7 GROUP BY h.HeadCode"),
                    {isoText(asOn)});
                // A head with no entry up to the day is aged from the start of the financial year.
                const QDate yearStart = finYearStart(finIdYear());
                while (st.next()) {
                    const double balance = fromMoney(roundedToRupees(st.toInt64(1)));
                    // Zero and credit balances after rounding get no row. This must leave the same
                    // parties as PaymentDue holds, since compareFigures checks the counts.
                    if (balance <= 0) continue;
                    const QDate latest = st.isNull(2) ? yearStart : st.toDate(2);
                    std::array<double, 4> columns{0, 0, 0, 0};
                    // The whole balance goes into the one column ageColumn picks from the days
                    // since the latest entry, and the other three stay zero. For example, a latest
                    // entry on 1 March, aged as on 31 March, gives ageColumn(30).
                    columns[ageColumn(latest.daysTo(asOn))] = balance;
                    plain->insert(st.toInt64(0), columns);
                }
            },
            [program, plain] { return compareFigures(*program, *plain); }};
}

}  // namespace

// yearEnd serves both as the stock summary's day and as the date the dues are aged to.
std::vector<BookMeasure> stockMeasures(Database& db, const QDate& yearEnd) {
    return {stockSummaryMeasure(db, yearEnd), duesMeasure(db, yearEnd)};
}

}  // namespace bahi::bench
