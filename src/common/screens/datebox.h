#pragma once
// The kit's date box, the one way a screen makes a date box:
//
//   auto* mvrdt = makeDateEdit(this, "mvrdt");    // dd/MM/yyyy, calendar pop-up
//   allowNoDate(grdt);                            // may show no date: blank
//   setDateOrNone(grdt, bill.grDate);             // blank for an invalid date
//   const QDate grDate = dateOrNone(grdt);        // invalid when blank

#include <QAnyStringView>
#include <QDate>

class QDateEdit;
class QWidget;

namespace bahi {

// A date box with its object name set: the date as dd/MM/yyyy, picked from a calendar pop-up.
// The date typed from the day ("05/06/2026", "5/6/2026") is its date: a typed "/" moves on to
// the month or year inside it, and only Tab (or Enter where a screen binds it) leaves it; typed
// into a box showing no date it starts from today's. A date typed as the focus comes in starts
// at its day, however the focus came (Tab, Shift+Tab, a click, a message box or the calendar
// giving it back); an arrow, Home or a click in the box first chooses the part typed into. The
// arrows change the day, month or year; Alt+Down and F4 open the calendar, never the date.
QDateEdit* makeDateEdit(QWidget* parent, QAnyStringView objectName);

// A date box that may show no date (a stored bill without one, a date still to be chosen): it
// then shows blank.
void allowNoDate(QDateEdit* box);
// Shows the date, or blank for an invalid date (the box allows it).
void setDateOrNone(QDateEdit* box, const QDate& date);
// The date shown; invalid when the box shows none.
QDate dateOrNone(const QDateEdit* box);

}  // namespace bahi
