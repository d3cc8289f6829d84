#pragma once
// Dates: ISO text in the database, day-month-year on screen and in reports.

#include <QDate>
#include <QString>

namespace bahi {

// "dd/MM/yyyy": 05/04/2007 for 5 April 2007.
QString dmyText(const QDate& date);
// Formats with a day-month-year pattern as the reports write them: "dd/mm/yyyy",
// "dd/mm/YYYY", "dd-mm-yyyy", "MM/dd/yyyy", "dd-mmm-yyyy" ("05-Apr-2007"),
// "mmm-yyyy". In these patterns "mm" means month. Month names are English whatever the locale.
QString formatDate(const QDate& date, const QString& pattern);
// Reads "d/m/yyyy" or "dd/mm/yyyy" (also with "-" or "."): invalid QDate when it is no date.
QDate parseDmy(const QString& text);
// ISO text "yyyy-MM-dd" as the database stores it; empty text for an invalid date.
QString isoText(const QDate& date);
QDate fromIso(const QString& text);

// The financial year that begins in finId runs from 1 April finId to 31 March finId + 1.
QDate finYearStart(int finId);
QDate finYearEnd(int finId);

}  // namespace bahi
