#pragma once
// The stock statement of a product company as on a date (TmpStkDetails), the product-wise
// register of one product (tmpProductWiseF), and their text print "ledger.txt".
//
// StockReportMode chooses: 1 the statement by company, 2 nothing (its print shows the
// register), any other value the product-wise register (its print: the company-wise summary).

#include "stock/productstocks.h"

#include <QDate>
#include <QString>

namespace bahi {

class Database;

class TextReportFile;

inline const QString kStockStatementFile = QStringLiteral("ledger.txt");

// Empties TmpStkDetails and writes one row per product, numbered from 1: in weight, every
// product of the company that has a unit (every company's when company is 0), by company name
// and product name, from its opening weight wt; in quantity, the one chosen product, from its
// opening quantity opqty. Closing is its closing stock as on asOn (closingStock: Opening +
// Purchase + SaleReturn - PurReturn - Sale of the bills dated up to asOn); Case the whole cases of
// Closing by the product's packing (0 without packing), Pcs what is left, rounded half to even.
// Returns the number of rows. Throws DbError.
int buildStockStatement(Database& db, int company, int product, StockMeasure measure, const QDate& asOn);

// Empties tmpProductWise and tmpProductWiseF and writes the register of the product: the sale
// and purchase bills of the product dated yearStart to asOn, one row per bill (the lines of one
// bill summed) in the order of bill number, purchases before sales of the same number, after an
// "OPENING" row holding the opening quantity of the product's batch parts; each row carries the
// balance after it. Nothing is written when the product has no such bill. Returns the bill rows.
int buildProductWise(Database& db, int product, const QDate& yearStart, const QDate& asOn);

// The opening quantity of the product: the opnqty of its batch parts (MastProductPart.ProdId).
double GetOpeningQty(Database& db, int product);

// The texts of the print's page head besides the run's company.
struct StockPrintHeads {
    QString companyName;     // the run's CompanyName
    QString productCompany;  // the company box's text (register only)
    QString product;         // the product box's text (register only)
};
// Writes the print of StockReportMode into the open file (56 rows on the first page, 55 on the
// next ones). Throws DbError.
void writeStockStatement(Database& db, TextReportFile& out, int mode, const StockPrintHeads& heads);

}  // namespace bahi
