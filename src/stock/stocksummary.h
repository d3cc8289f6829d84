#pragma once
// The stock summary statement of one day (stocksummary), printed through stksum.rpt: for every
// product its weight at the start of the day, what came in (receipt: purchases and sale returns)
// and went out (issue: sales and purchase returns) on the day, and the balance at its end.

#include "platform/reportfill.h"

#include <QDate>
#include <QString>

namespace bahi {

class Database;

inline constexpr char kStockSummaryTemplate[] = "stksum.rpt";

// Empties stocksummary and writes one row per product in Prodid order: category the name of its
// company ("0" when the company has no name, empty when the product has no company),
// particulars its name, opening its closing weight as on the day before, receipt and issue the
// day's totals, balance its closing weight as on the day (opening + receipt - issue).
// Returns the number of rows. Throws DbError.
int buildStockSummary(Database& db, const QDate& day);

// The formulas of stksum.rpt: todate (dd/mm/yyyy), CompName.
ReportFormulas stockSummaryFormulas(const QDate& day, const QString& companyName);

}  // namespace bahi
