#pragma once
// What the stock, dues and interest screens share: a work table shown in a grid with the
// column names as heads, and the formatted print of a prepared work table.

#include "common/screens/screenkit.h"
#include "platform/reportfill.h"
#include "print/printvariants.h"

#include <QList>

#include <functional>

class QTableWidget;

namespace bahi {

struct GridTable;

// Fills the grid with the table; a hidden first column, then one column per field at the width
// in twips given for it (0 hides it, -1 or none leaves the standard width).
void showGridTable(QTableWidget* grid, const GridTable& table, const QList<int>& twips);

// The formatted print: prepare() builds the work table, then the template of the program folder
// is filled with the formulas and shown in a maximised preview; failures as the variant says.
bool printStockReport(PrintErrorVariant variant, const char* templateName, const std::function<void()>& prepare,
                      const std::function<ReportFormulas()>& formulas);

}  // namespace bahi
