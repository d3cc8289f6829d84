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
// It works as a date picker: while it has the keyboard one part (day, month or year) shows
// highlighted whole, and that part takes the next digits and Up and Down. The focus comes in at
// the day however it comes (Tab, Shift+Tab, a click, a message box or the calendar giving it
// back); Left and Right move from part to part, Home to the day and End to the year, and a click
// in the box that has the focus chooses the part clicked. The date typed from the day
// ("05/06/2026", "5/6/2026", "1-8-2026") is its date: a typed "/" (or "-", "." or a space)
// moves on to the month or year inside it, and only Tab (or Enter where a screen binds it)
// leaves it; typed into a box showing no date it starts from today's. A day the month typed has
// not is its last day. A year typed with one or two digits is of the 2000s ("1/8/26" is
// 01/08/2026); one of three digits keeps the box until it is finished, the next digit typed
// going on from it (Esc, Exit and Cancel still close the screen). Up and Down step the part from
// what was typed into it; in a box showing no date they start from today's. Alt+Down and F4 open the calendar,
// never changing the date; a day taken from it is the date, and Esc or a click outside it leaves
// the date it opened on.
QDateEdit* makeDateEdit(QWidget* parent, QAnyStringView objectName);

// A date box that may show no date (a stored bill without one, a date still to be chosen): it
// then shows blank.
void allowNoDate(QDateEdit* box);
// Shows the date, or blank for an invalid date (the box allows it).
void setDateOrNone(QDateEdit* box, const QDate& date);
// The date shown; invalid when the box shows none.
QDate dateOrNone(const QDateEdit* box);

}  // namespace bahi
