/*
 * Puts a work table into a grid behind a hidden leading column, and runs a formatted print by
 * filling a ReportControl inside runReportPrint once the caller's prepare step has run.
 */
#include "stock/screens/stockscreenkit.h"

#include "common/runstate.h"
#include "common/screens/fieldhelpers.h"
#include "common/screens/screenkit.h"
#include "platform/programfolder.h"
#include "print/screens/printerselect.h"
#include "print/screens/reportcontrol.h"
#include "stock/stockgrid.h"

#include <QHeaderView>
#include <QTableWidget>

namespace bahi {

void showGridTable(QTableWidget* grid, const GridTable& table, const QList<int>& twips) {
    // The leading column has width 0, so the table's own columns start at grid column 1.
    QList<GridColumn> columns{{QString(), 0}};
    for (int c = 0; c < table.heads.size(); ++c) {
        // A missing or -1 width becomes 1200; with twips {0, 2000} and three heads the widths
        // after the hidden column are 0, 2000 and 1200.
        const int width = c < twips.size() ? twips.at(c) : -1;
        columns.append({table.heads.at(c), width < 0 ? 1200 : width});
    }
    setGridColumns(grid, columns);
    QList<QStringList> rows;
    for (const QStringList& row : table.rows) rows.append(QStringList{QString()} + row);
    fillGrid(grid, rows);
}

bool printStockReport(PrintErrorVariant variant, const char* templateName, const std::function<void()>& prepare,
                      const std::function<ReportFormulas()>& formulas) {
    return runReportPrint(variant, prepare, [&] {
        ReportControl cr;
        cr.ReportFileName = programFile(QString::fromLatin1(templateName));
        cr.DataFiles = {programFile(DataFileName)};
        cr.WindowState = 2;
        cr.Formulas = formulas();
        SelectPrinter();
        cr.Action = 1;
    });
}

}  // namespace bahi
