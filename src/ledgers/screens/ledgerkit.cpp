/*
 * Implements the helpers the ledger screens share, each standing alone. They start the calculator,
 * make the bold title and load the data file and ledger year into a screen's date pickers. They
 * also keep the description box in step with the grid, give the no-head warning and fill a grid
 * under its opening line. The rest open the voucher behind a line and run the ledger report and
 * paged text prints. The drill-down helper sets the hand-over before opening the voucher screen
 * and leaves ending it to the caller.
 */
#include "ledgers/screens/ledgerkit.h"

#include "common/databasefiles.h"
#include "common/runstate.h"
#include "common/screens/fieldhelpers.h"
#include "ledgers/ledgerlines.h"
#include "ledgers/ledgertext.h"
#include "platform/dates.h"
#include "platform/programfolder.h"
#include "platform/screens/dialogs.h"
#include "platform/settings.h"
#include "print/pagedtext.h"
#include "print/screens/pagedreport.h"
#include "print/screens/reportcontrol.h"
#include "print/textreport.h"
#include "shell/screens/frmdosprint.h"
#include "shell/screens/screenregistry.h"
#include "shell/startup.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

#include <limits>
#include <optional>

namespace bahi {

namespace {
const QString kWarning = QStringLiteral("Warning ...");
}

void startCalculator(QWidget* parent) {
    const QString failure = startOutsideProgram(keys::calculator, QStringLiteral("calculator"));
    // An empty message means the program started.
    if (!failure.isEmpty()) msgBox(failure, MsgButtons::Ok, MsgIcon::Warning, kWarning, parent);
}

QLabel* makeTitle(QWidget* parent, const QString& text) {
    auto* title = new QLabel(text, parent);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    return title;
}

bool openLedgerYear(QWidget* screen, QDateEdit* from, QDateEdit* to) {
    // The data file is opened before the company information, and the dates are set only if both
    // open. A failure is shown and leaves the pickers as they were.
    return runReportingErrors(screen, [&] {
        OpenDataFile();
        OpenCompInfo();
        from->setDate(ledgerYearStart());
        to->setDate(ledgerYearEnd());
    });
}

void followLineText(QTableWidget* grid, int column, QLineEdit* box) {
    // Row 0 is the opening line and -1 means no current line; both leave the box empty.
    QObject::connect(grid, &QTableWidget::currentCellChanged, box, [grid, column, box](int row) {
        box->clear();
        if (row >= 1) box->setText(gridText(grid, row, column));
    });
}

bool headChosenOrTold(bool chosen, QWidget* parent) {
    if (!chosen)
        msgBox(QStringLiteral("Please check out for account head ..."), MsgButtons::Ok, MsgIcon::None, kWarning,
               parent);
    return chosen;
}

namespace {
// Sums the visible widths of columns first through first + columns - 1; hidden columns add
// nothing.
int spannedWidth(const QTableWidget* grid, int first, int columns) {
    int width = 0;
    for (int c = first; c < first + columns; ++c)
        if (!grid->isColumnHidden(c)) width += grid->columnWidth(c);
    return width;
}
}  // namespace

void fillLedgerGrid(QTableWidget* grid, const QStringList& opening, const QList<QStringList>& lines) {
    const int columns = int(opening.size());
    // Rows are emptied first so no old cells remain. The count is capped at int's maximum because
    // the grid takes an int.
    grid->setRowCount(0);
    grid->setColumnCount(columns);
    grid->setRowCount(int(qMin<qsizetype>(lines.size() + 1, std::numeric_limits<int>::max())));
    // Spans from an earlier fill are dropped before a new one is set.
    grid->clearSpans();
    for (int c = 0; c < columns; ++c)
        if (!opening.at(c).isEmpty()) setGridText(grid, 0, c, opening.at(c));
    // The opening caption runs on into the empty cells after it (the voucher number column alone
    // is too narrow for it).
    for (int c = 0; c < columns; ++c) {
        if (opening.at(c).isEmpty()) continue;
        // Only the first captioned cell spans. It takes in the following empty, visible columns
        // until they are wide enough for its text plus 6 pixels. For example, a 120-pixel caption
        // in a 60-pixel column, followed by an empty 80-pixel one, gives 126 > 60, so the span
        // becomes 2; then 126 <= 140 stops it.
        int span = 1;
        while (c + span < columns && opening.at(c + span).isEmpty() && !grid->isColumnHidden(c + span)
               && grid->fontMetrics().horizontalAdvance(opening.at(c)) + 6 > spannedWidth(grid, c, span))
            ++span;
        if (span > 1) grid->setSpan(0, c, 1, span);
        break;
    }
    // Every line needs at least as many cells as the opening line.
    for (int r = 0; r < lines.size(); ++r)
        for (int c = 0; c < columns; ++c) setGridText(grid, r + 1, c, lines.at(r).at(c));
}

void openLineVoucher(QWidget* screen, const QTableWidget* grid, DrillScope scope, const LedgerLineColumns& columns,
                     const QString& refused) {
    const int row = grid->currentRow();
    // With no current row, every cell reads empty and the date is null.
    const auto cell = [&](int column) { return row >= 0 ? gridText(grid, row, column) : QString(); };
    std::optional<DrillTarget> target = drillTarget(cell(columns.book), scope);
    // A refused screen clears the target, so nothing opens, but the hand-over is still set.
    if (target && !refused.isEmpty() && target->screen == refused) target.reset();
    beginDrillDown(target, cell(columns.vrNo), cell(columns.bookType),
                   row >= 0 ? parseDmy(cell(columns.date)) : QDate());
    if (target) openScreen(target->screen, screen);
}

void printLedgerReport(ReportControl& cr, qint64 gpCode, qint64 headCode, const QDate& from, const QDate& to,
                       double openingBalance, const ReportFormulas& formulas) {
    // The first step fills the report rows from the head's ledger. The second points the report
    // control at the data file and the ledger template in the program folder and hands it the
    // formulas.
    runReportPrint(
        PrintErrorVariant::A,
        [&] {
            fillLedgerReportRows(dataFile(), buildHeadLedger(dataFile(), gpCode, headCode, from, to, openingBalance));
        },
        [&] {
            cr.DataFiles = {programFile(DataFileName)};
            cr.ReportFileName = programFile(QString::fromLatin1(kLedgerReportTemplate));
            cr.WindowState = 2;
            cr.Formulas = formulas;
            cr.Action = 1;
        });
}

void showPagedText(const QString& fileName, QWidget* parent, const std::function<void(PagedText&)>& write) {
    // The report is shown only once writing has succeeded.
    writePagedReport(fileName, parent, write, [&](TextReportFile& report) { showTextReport(report, parent); });
}

}  // namespace bahi
