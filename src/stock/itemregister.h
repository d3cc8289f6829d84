#pragma once
// The item-wise stock register: one product's stock day by day over a period, from its bills
// and returns (stkitemdetail, one row per line; stkitemdetail_result, one row per date), printed
// through stkdtl.rpt or as text in "DosPt.txt".

#include "platform/reportfill.h"
#include "stock/productstocks.h"

#include <QDate>
#include <QString>

namespace bahi {

class Database;

class TextReportFile;

inline constexpr char kItemRegisterTemplate[] = "stkdtl.rpt";
inline const QString kItemRegisterFile = QStringLiteral("DosPt.txt");

// The product list of the screen: the products that have a unit, by name; each text is the
// product's name followed at once by its unit's name.
struct ItemEntry {
    QString text;
    int prodid = 0;
};
QList<ItemEntry> itemRegisterProducts(Database& db);

// The measure the register of the product counts: the run's rate basis when it has one (1
// weight, 2 quantity); otherwise the product's own (quantity for a product priced per quantity,
// weight for any other or a missing product).
StockMeasure itemRegisterMeasure(Database& db, int product, int rateBasis);

// Builds both work tables for the product and the period: a first row on the from date with
// the stock before it (its closing stock as on the day before, closingStock), then one row per
// date with a bill or return of the product, each starting from the end of the row before: the
// day's purchases less its purchase returns, its sales less its sale returns, and the stock at
// the day's end. The last row ends at the product's closing stock as on the to date (a from date
// after the to date gives the first row alone). Throws DbError.
void buildItemRegister(Database& db, int product, const QDate& from, const QDate& to, StockMeasure measure);

// The formulas of stkdtl.rpt: frdate, todate (dd/mm/yyyy), mitem (the product's name), CompName.
ReportFormulas itemRegisterFormulas(Database& db, int product, const QDate& from, const QDate& to,
                                    const QString& companyName);

// Writes the text print of the built register; itemText is the chosen list entry's text.
void writeItemRegister(Database& db, TextReportFile& out, const QString& companyName, const QDate& from,
                       const QDate& to, const QString& itemText);

}  // namespace bahi
