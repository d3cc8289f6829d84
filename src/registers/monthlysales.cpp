/*
 * Builds a grid of each product company's sales for every month of a financial year and stores it
 * in a work table. monthlyCompanySales first lists the companies from CompanyInstall in rowid
 * order and indexes them by company number. It then runs one grouped query per month and places
 * each sum in that company's month slot. fillTmpMonthCompany writes the result as one table row
 * per company, with the twelve amounts in column order.
 */
#include "registers/monthlysales.h"

#include "platform/dates.h"
#include "platform/db.h"
#include "print/reportdata.h"

#include <QDate>
#include <QHash>

namespace bahi {

QList<CompanyMonths> monthlyCompanySales(Database& db, int finId) {
    QList<CompanyMonths> companies;
    // Maps a company number to its position in companies. A repeated CompNo overwrites the entry,
    // so only its last row receives amounts. A null CompNo is read as 0.
    QHash<qint64, qsizetype> index;
    Statement c = db.query(QStringLiteral("SELECT COALESCE(CompNo, 0), CompName FROM CompanyInstall ORDER BY rowid"));
    while (c.next()) {
        index.insert(c.toInt64(0), companies.size());
        companies.append({c.toInt64(0), c.toText(1), {}});
    }
    const QDate first = finYearStart(finId);
    for (int m = 0; m < 12; ++m) {
        const QDate from = first.addMonths(m);
        // Last day of the month. If first is 1 April and m is 10, from is 1 February and to is 1
        // March minus one day, which is 28 or 29 February.
        const QDate to = from.addMonths(1).addDays(-1);
        Statement q = db.query(QStringLiteral("SELECT m.compid, %1 FROM SalePart sp "
                                              "INNER JOIN Sale s ON s.Vrno = sp.Vrno AND s.saletype = sp.saletype "
                                              "INNER JOIN MastProduct m ON m.Prodid = sp.ProductId "
                                              "WHERE s.VrDt >= ? AND s.VrDt <= ? GROUP BY m.compid")
                                   .arg(moneySumSql(QStringLiteral("sp.Amount"))),
                               {isoText(from), isoText(to)});
        while (q.next()) {
            const auto it = index.constFind(q.toInt64(0));
            // A compid with no company row is dropped. Months without sales keep the zero from the
            // array's initialiser.
            if (it != index.constEnd()) companies[*it].months[m] = q.toInt64(1);
        }
    }
    return companies;
}

void fillTmpMonthCompany(Database& db, const QList<CompanyMonths>& companies) {
    refillWorkTable(db, QStringLiteral("TmpMonthCompany"), [&](Database& work) {
        Statement insert = work.prepare(QStringLiteral(
            "INSERT INTO TmpMonthCompany (Compid, comname, Apr, May, Jun, Jul, Aug, Sep, Oct, Nov, Dec, Jan, Feb, Mar) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (const CompanyMonths& c : companies) {
            QVariantList values{c.compNo, c.name};
            // The months are appended in array order, so months[0] lands in Apr and months[11] in
            // Mar.
            for (const Money m : c.months) values.append(fromMoney(m));
            // The one prepared statement is reset before each company is bound again.
            insert.reset();
            insert.bindAll(values);
            insert.exec();
        }
    });
}

}  // namespace bahi
