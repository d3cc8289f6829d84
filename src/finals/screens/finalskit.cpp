/*
 * Helpers shared by the finals screens: their look and menu buttons, a date picker starting on
 * today, and the setup of the report control. runStep and runFinalsPrint are the two gates: a
 * screen passes its build or print work in as lambdas, and an exception thrown there ends that
 * step with a warning box while the screen stays open. The grid helpers fill rows from built trial
 * lines and colour them by kind.
 */
#include "finals/screens/finalskit.h"

#include "common/databasefiles.h"
#include "common/runstate.h"
#include "common/screens/fieldhelpers.h"
#include "common/screens/gridfit.h"
#include "common/screens/screenkit.h"
#include "finals/worktables.h"
#include "platform/db.h"
#include "platform/programfolder.h"
#include "platform/screens/dialogs.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDateEdit>
#include <QPushButton>
#include <QTableWidget>

namespace bahi {

void useFinalsLook(QWidget* screen, const QColor& back) {
    screen->setFont(QFont(QStringLiteral("Verdana")));
    setBackColor(screen, back);
    screen->setAutoFillBackground(true);
}

QPushButton* addMenuButton(QWidget* screen, QBoxLayout* column, const char* name, const QString& caption) {
    auto* button = makeWidget<QPushButton>(screen, name, caption);
    button->setMinimumHeight(32);
    column->addWidget(button);
    return button;
}

QDateEdit* makeDatePicker(QWidget* parent, const QString& name) {
    auto* picker = makeDateEdit(parent, name);
    picker->setDate(QDate::currentDate());
    return picker;
}

// DbError and ReportError give their message(); any other std::exception gives its what() text,
// decoded as local 8-bit. An exception outside these three kinds is not caught here.
bool runStep(QWidget* parent, const std::function<void()>& step) {
    QString text;
    try {
        step();
        return true;
    } catch (const DbError& e) {
        text = e.message();
    } catch (const ReportError& e) {
        text = e.message();
    } catch (const std::exception& e) {
        text = QString::fromLocal8Bit(e.what());
    }
    // Reached only after one of the catches has set the text.
    msgBox(text, MsgButtons::Ok, MsgIcon::Warning, kFinalsWarningTitle, parent);
    return false;
}

bool runFinalsPrint(const std::function<void()>& prepare, const std::function<void()>& print) {
    return runReportPrint(
        PrintErrorVariant::None,
        [&prepare] {
            // The print reads the work tables of this connection; they exist even when no build ran.
            useFinalsWorkTables(dataFile());
            if (prepare) prepare();
        },
        print);
}

// Both the template and the data file are looked up in the program folder, and WindowState 2 gives
// the maximised preview.
void setUpReport(ReportControl& cr, const QString& templateName, const ReportFormulas& formulas) {
    cr.ReportFileName = programFile(templateName);
    cr.DataFiles = {programFile(DataFileName)};
    cr.WindowState = 2;
    cr.Formulas = formulas;
}

void fillGrid(QTableWidget* grid, const QList<TrialGridLine>& lines,
              const std::function<void(const TrialGridLine&, int row)>& style) {
    // The mapper takes one argument, so this call cannot match this function's own styling
    // signature and goes to the generic fillGrid, which maps each line to its cells. Styling then
    // runs with line i on grid row i.
    bahi::fillGrid(grid, lines, [](const TrialGridLine& line) { return line.cells; });
    if (!style) return;
    for (int row = 0; row < lines.size(); ++row) style(lines.at(row), row);
}

// Column 0 and the last two columns have width 0, which hides the keys while keeping them in each
// row. For example, setTrialHeadColumns(grid, 2500, 3500) gives visible widths of 2500, 3500, 1900
// and 1900 twips.
void setTrialHeadColumns(QTableWidget* grid, int groupTwips, int headTwips) {
    setGridColumns(grid,
                   {{QString(), 0},
                    {QStringLiteral("Account Group"), groupTwips},
                    {QStringLiteral("Account Head"), headTwips},
                    {QStringLiteral("Debit"), 1900},
                    {QStringLiteral("Credit"), 1900},
                    {QStringLiteral("HeadCode"), 0},
                    {QStringLiteral("GroupCode"), 0}});
    fitGridToColumns(grid);
}

bool styleGroupOrHead(QTableWidget* grid, const TrialGridLine& line, int row) {
    switch (line.kind) {
    case TrialGridLine::Group: styleRow(grid, row, 1, true, kBlueText); return true;
    case TrialGridLine::Head: styleRow(grid, row, 1, false, kBlueText); return true;
    default: return false;
    }
}

}  // namespace bahi
