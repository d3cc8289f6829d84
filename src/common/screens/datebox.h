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
// It types by the rules of DateTyping (common/datetyping.h): the focus comes in at the day
// however it comes, the day shown highlighted; digits fill the part chosen, a separator ("/",
// "-", "." or a space) or a part filled by its digits moves on, and Left, Right, Home, End and a
// click choose a part. The date the box holds (date(), what the screen reads) is what was typed
// once it is read: by Tab, Enter, a screen's key or a click on another control, the calendar.
// A year of three digits, or a date before the box's earliest, is refused there with a beep, the
// box keeping the keyboard for the digits that finish or replace the year; Esc and a button
// marked as leaving without reading (markLeaves) still close the screen or leave the entry. Up
// and Down step the part from what was typed; a box showing no date starts from today's.
// Alt+Down and F4 open the calendar, never changing the date; a day taken from it is the date,
// and Esc or a click outside it leaves the date it opened on.
QDateEdit* makeDateEdit(QWidget* parent, QAnyStringView objectName);

// A date box that may show no date (a stored bill without one, a date still to be chosen): it
// then shows blank.
void allowNoDate(QDateEdit* box);
// Shows the date, or blank for an invalid date (the box allows it); what was typed into the box is
// forgotten, also when the date is the one it shows.
void setDateOrNone(QDateEdit* box, const QDate& date);
// The date shown; invalid when the box shows none.
QDate dateOrNone(const QDateEdit* box);

}  // namespace bahi
