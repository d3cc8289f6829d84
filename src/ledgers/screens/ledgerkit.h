#pragma once
// What the ledger screens share: F1 and Esc, the "no head" warning, the ledger grid under its
// opening line, the voucher behind a grid line, the formatted print ledger.rpt and the text
// prints shown in the text-print window.

#include "ledgers/drilldown.h"
#include "platform/reportfill.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QDateEdit;
class QLabel;
class QLineEdit;
class QTableWidget;
class QWidget;

namespace bahi {

class PagedText;
class ReportControl;

// F1 on the ledger screens: the calculator the program is set up with; a message when it
// cannot start.
void startCalculator(QWidget* parent);

// The title of a ledger screen: a bold label.
QLabel* makeTitle(QWidget* parent, const QString& text);

// Loading a ledger screen: the data file and the company are opened and the period is the
// ledger's year. A failure is shown; false then.
bool openLedgerYear(QWidget* screen, QDateEdit* from, QDateEdit* to);

// The box under a ledger grid follows the current line: the line's text in that column, empty
// on the opening line (row 0) and when no line is current.
void followLineText(QTableWidget* grid, int column, QLineEdit* box);

// With no head chosen: "Please check out for account head ..." and false.
bool headChosenOrTold(bool chosen, QWidget* parent);

// A ledger grid refilled: the opening line's cells that hold text in row 0, the lines' cells
// under it; as many columns as the opening line has.
void fillLedgerGrid(QTableWidget* grid, const QStringList& opening, const QList<QStringList>& lines);

// Where a ledger grid's line keeps what its voucher needs.
struct LedgerLineColumns {
    int book = 0;  // the book code ("SB", "CB"...)
    int vrNo = 0;
    int bookType = 0;
    int date = 0;  // dd/MM/yyyy
};
// The voucher behind the grid's current line: the hand-over is set (beginDrillDown) and the
// voucher screen of the line's book opens modally. A book that opens nothing from this ledger,
// or whose screen is `refused`, opens no screen. The caller builds its ledger again and ends
// the drill-down (endDrillDown).
void openLineVoucher(QWidget* screen, const QTableWidget* grid, DrillScope scope, const LedgerLineColumns& columns,
                     const QString& refused = {});

// ledger.rpt for the head's ledger of the period: Ledger_Query is filled, then the report
// control is set up with the formulas and started. Failures are told as the prints tell them.
void printLedgerReport(ReportControl& cr, qint64 gpCode, qint64 headCode, const QDate& from, const QDate& to,
                       double openingBalance, const ReportFormulas& formulas);

// A paged text print: `write` fills the writer it is given, whose pages go to the program
// folder's file as each one is complete (and the page under way when `write` returns); the file
// is then shown in the text-print window. A failure is shown and no window opens.
void showPagedText(const QString& fileName, QWidget* parent, const std::function<void(PagedText&)>& write);

}  // namespace bahi
