#pragma once
// The closing-stock valuation: the closing quantity of every product (its opening quantity with
// all its purchases less all its sales), valued at a rate and amount remembered per item name in
// RateType. The valuation keeps its rows in StockValuation, a table of its own, so that it never
// touches ClosingStock and tmpProcess, which hold the year-end closing-stock processing's last run.

#include "common/result.h"

#include <QList>
#include <QString>

namespace bahi {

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
QList<ValuationRow> runValuation();

// The rows of StockValuation, by serial number.
QList<ValuationRow> valuationRows();

// The total of the amounts, rounded half to even to two places (0 when there is none).
double valuationTotal();

// A typed rate or amount: its leading number rounded half to even to two places.
double valuationFigure(const QString& typed);

// Remembers the rate and amount of the item name in RateType and puts them on every
// StockValuation row of that name, in one unit of work. Needs the edit right.
SaveResult<> saveValuationRate(const QString& particulars, double rate, double amount);

}  // namespace bahi
