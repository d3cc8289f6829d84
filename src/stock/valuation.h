#pragma once
// The closing-stock valuation: the closing quantity of every product over every line of the data
// file (closingStock: its opening quantity with its purchases and sale returns, less its sales
// and purchase returns), valued at a rate and amount remembered per item name in RateType.
//
// The tables of the closing stock:
//   - ClosingStock: the closing-stock lines the trading account and the balance sheet show: those
//     of whichever the user ran last, the year-end closing-stock processing or this valuation;
//   - StockValuation: the valuation's own lines, rebuilt each time the valuation opens;
//   - RateType: the rate and amount remembered per item name, shared by both;
//   - tmpProcess: the year-end processing's closing quantities.
// Opening the valuation rebuilds StockValuation only, so that opening it and leaving it without
// a change loses nothing; the first line the user values makes the valuation the last run: its
// lines then replace ClosingStock, and every later change reaches both tables.

#include "common/result.h"

#include <QList>
#include <QString>

namespace bahi {

class Database;

struct ValuationRow {
    int slno = 0;
    QString particulars;
    double weight = 0;  // the closing quantity
    double rate = 0;
    double amount = 0;
};

// Empties StockValuation and writes one row per product in Prodid order with the remembered rate
// and amount of its name (not recomputed from the new quantity); a name seen for the first time
// gets a RateType row with rate 0 and amount 0. Returns the rows. Throws DbError.
QList<ValuationRow> runValuation(Database& db);

// The rows of StockValuation, by serial number.
QList<ValuationRow> valuationRows(Database& db);

// The total of the amounts, rounded half to even to two places (0 when there is none).
double valuationTotal(Database& db);

// A typed rate or amount: its leading number rounded half to even to two places.
double valuationFigure(const QString& typed);

// The amount of a line valued at a rate: rate x the closing quantity, exactly, not rounded.
double valuationAmount(double rate, double weight);

// Remembers the rate and amount of the item name in RateType, puts them on every
// StockValuation row of that name and makes the valuation's lines the closing stock
// (ClosingStock), in one unit of work. Needs the edit right.
SaveResult<> saveValuationRate(Database& db, const QString& particulars, double rate, double amount);

}  // namespace bahi
