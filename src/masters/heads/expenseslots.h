#pragma once
// Expense posting slots: the eight fixed rows of ExpenSetup (Expid 1 to 8), each naming the
// head that the bills and vouchers post one kind of charge or allowance to. Only the head of
// a slot (Expposting) ever changes; no slot is added or removed.

#include "common/fillers.h"
#include "common/result.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace bahi {

inline constexpr int kExpenseSlotCount = 8;

// The slots the bills post to, by their Expid.
enum ExpenseSlot {
    SlotFreight = 1,        // "Oct & Freight"
    SlotCashDiscount = 2,   // the bill's discount
    SlotOtherExpenses = 3,  // the bill's other expenses
    SlotRoundOff = 6,       // the round-off of a net rounded to whole units
    SlotLabour = 8,         // the sale bill's labour
};

class Database;

// The head each slot posts to, read in one go: Expid -> Expposting (0 for a slot without a head;
// a slot missing from the file is not in the map). The first row of an Expid counts.
QHash<int, qint64> expenseSlotHeads(Database& db);
// The head of one slot, 0 when it has none.
qint64 expenseSlotHead(Database& db, int slot);

struct ExpenseSlotRow {
    int expid = 0;        // 1 to 8
    QString caption;      // the slot's fixed caption ("Oct & Freight", ...)
    bool stored = false;  // the data file holds the slot's row
    QVariant posting;     // Expposting as stored (Null stays Null); invalid when the row is missing
    QString headName;     // HeadName of that head as stored; empty when no head has the code
};

// Slots 1 to 8 in order, with their heads.
QList<ExpenseSlotRow> expenseSlotRows(Database& db);

// Every head in the table's own order, for choosing a slot's head: HeadName as stored (small
// letters kept), HeadCode.
ListEntries expenseHeadEntries(Database& db);

enum class ExpenseField { None, Slot, Head };

// Sets the head of the slot that the entry panel names (one transaction); every refusal is
// titled "Ok..": "Enter posting desc." when the panel names no slot (no caption or no slot
// chosen), "Please select posting." (critical, the head box) when no head is chosen, and a
// message (critical) when the slot is not one of 1 to 8 or its row is missing from the file.
SaveResult<ExpenseField> setExpensePosting(Database& db, int expid, const QString& caption,
                                           std::optional<qint64> headCode);

}  // namespace bahi
