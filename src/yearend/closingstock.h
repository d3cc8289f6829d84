#pragma once
// The closing-stock processing: as on a date, the closing quantity of every stock head (group 18)
// from the weights of its Ledger rows, laid out as numbered closing-stock lines with the rate and
// amount remembered for each item name, ready for valuation. Its tables: the work table
// tmpProcess, the lines ClosingStock and the rate memory RateType (which the stock helper's
// valuation screen edits; this processing only adds a row of 0 and 0 for a new name).

#include "platform/db.h"

#include <QDate>

namespace bahi {

inline const QString kDateNotFilled = QStringLiteral("Date Not Filled");
inline const QString kProcessingCompleted = QStringLiteral("Processing Completed....");
inline const QString kProcessingTitle = QStringLiteral("Result");

// The processing as on the date, in one unit of work. A stock head whose weights up to the date
// total 0 gets no line; the others get their opening balance plus that total. When no head
// gets a line, ClosingStock keeps the lines of the run before.
void processClosingStock(Database& db, const QDate& asOn);

}  // namespace bahi
