#pragma once
// What the trial-balance, statement and annexure screens share: the hourglass while a build
// runs, the as-on date picker, the grids filled from the built lines, and the way a failed step
// is told.

#include "finals/trialdata.h"
#include "print/screens/reportcontrol.h"

#include <QColor>
#include <QString>

#include <functional>

class QBoxLayout;
class QDateEdit;
class QPushButton;
class QTableWidget;
class QWidget;

namespace bahi {

inline const QString kFinalsWarningTitle = QStringLiteral("Warning ...");
inline const QColor kTotalBackColor(250, 240, 190);
inline const QColor kGroupTotalBackColor(250, 250, 150);
inline const QColor kBlueText(0, 0, 255);

// The look of the trial-balance and annexure screens: Verdana on the back colour given.
void useFinalsLook(QWidget* screen, const QColor& back);

// A button of a menu screen, 32 pixels high at least, added to the screen's column of buttons.
QPushButton* addMenuButton(QWidget* screen, QBoxLayout* column, const char* name, const QString& caption);

// A date picker (day/month/year, calendar pop-up) with the given object name, on today's date.
QDateEdit* makeDatePicker(QWidget* parent, const QString& name);

// Runs a step of a screen (a build, a load, a text print); a failure is told in a message box
// titled "Warning ..." with its own text. False when it failed.
bool runStep(QWidget* parent, const std::function<void()>& step);

// A formatted print: prepare() builds the work table, print() sets the report control up and
// starts it. Every failure is told, titled "Warning ..."; the screen stays open.
bool runFinalsPrint(const std::function<void()>& prepare, const std::function<void()>& print);

// The report control set up as the screens set it: the template of the program folder, the
// run's data file, the maximised preview and the formulas.
void setUpReport(ReportControl& cr, const QString& templateName, const ReportFormulas& formulas);

// Fills a grid's rows (under its header) from built lines; style(line, row) colours them.
void fillGrid(QTableWidget* grid, const QList<TrialGridLine>& lines,
              const std::function<void(const TrialGridLine&, int row)>& style = {});
// The columns of a head-wise trial grid (headTrialGrid, detailedTrialGrid): a hidden key, the
// group and the head at the widths given in twips, debit and credit, then the hidden head and
// group codes.
void setTrialHeadColumns(QTableWidget* grid, int groupTwips, int headTwips);
// A group line in bold blue, a head line in plain blue, from column 1 on; false (nothing done)
// for any other line.
bool styleGroupOrHead(QTableWidget* grid, const TrialGridLine& line, int row);

}  // namespace bahi
