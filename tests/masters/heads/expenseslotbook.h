#pragma once
// The book of the expense slot tests: the head stored in each slot, and the slots' captions.

#include "common/runstate.h"
#include "masters/heads/expenseslots.h"
#include "platform/db.h"

#include <QStringList>
#include <QVariant>

namespace bahi::test {

// The head code stored in one slot.
inline QVariant posting(int expid) {
    return DataDb->scalar(QStringLiteral("SELECT Expposting FROM ExpenSetup WHERE Expid = ?"), {expid});
}

// The head codes of the slots 1 to 8, in order.
inline QList<int> postings() {
    QList<int> out;
    for (int slot = 1; slot <= kExpenseSlotCount; ++slot) out << posting(slot).toInt();
    return out;
}

inline const QStringList kCaptions = {"Oct & Freight",    "Cash Discount", "Other Expenses", "Trade Discount",
                                      "Special Discount", "Round Off",     "Expenses A/c",   "Labour A/c"};

}  // namespace bahi::test
