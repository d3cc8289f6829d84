#pragma once
// What every bill family (data/billtables.h) does the same way: the number series (Max + 1 per type,
// a whole number from 1), whether a number is stored, the number a new bill takes at Add, the
// TrNo its posting used, and the delete of a whole bill with its lines and Ledger rows in one
// unit of work. Table and column names are the program's own fixed text; values are bound.

#include "common/recordkeys.h"
#include "common/result.h"
#include "data/billtables.h"
#include "platform/db.h"

#include <QString>
#include <QVariant>

namespace bahi {

// One bill of a family: its number and, for a family with types, its type.
struct BillRef {
    qint64 number = 0;
    int type = 0;  // 0 for a family with one series
    bool operator==(const BillRef& o) const { return number == o.number && type == o.type; }
};

// The numbers of one type (browsing, the spinner's range, Add).
RecordKeys billKeys(const BillFamily& family, int type, DbPtr db = nullptr);

// Max(number) of the type, 0 when it has no bill.
qint64 highestBillNumber(Database& db, const BillFamily& family, int type);
// Max(number) + 1 of the type over the stored bills and the running new entries, 1 when none.
qint64 nextBillNumber(Database& db, const BillFamily& family, int type);
bool billStored(Database& db, const BillFamily& family, const BillRef& bill);

// The number a new bill takes at Add: the typed number when it is a whole number from 1, lower
// than the highest of the type (or, for a family that keeps it, above the highest), and neither
// a stored bill nor a running entry has it (a number freed by a delete); otherwise Max + 1 over
// the stored bills and the numbers running entries hold. Called inside the write transaction
// that registers the entry (BillEntry::beginNew).
qint64 numberForNewBill(Database& db, const BillFamily& family, int type, const QString& typedNumber);

// The TrNo of the bill's Ledger rows, 0 when it has none.
qint64 billTrNo(Database& db, const BillFamily& family, const BillRef& bill);

// What the bill is as stored: a digest of its header row and its lines (every column, the lines
// by key; the printed and tagged marks, which no save writes, left out). Empty when the bill is
// not stored. Any write that changes the bill changes it, whoever makes it: an edit or delete
// compares it with what it was when the bill was opened, so that it never undoes another
// copy's saved change unseen.
QByteArray billRevision(Database& db, const BillFamily& family, const BillRef& bill);
// "Bill No. 5 was changed by another copy ... Nothing was <done>; open it again ...".
QString billChangedMessage(qint64 number, const QString& done);

// Removes the header, every line and the Ledger rows of the bill in one unit of work. The
// caller has checked the delete right (deleteBillChecked does).
void deleteBillRows(Database& db, const BillFamily& family, const BillRef& bill);
// The same after the delete right; refused without it, or when no such bill is stored, or
// when shownRevision is given (billRevision when the bill was shown) and the bill is no longer
// as it was then.
SaveResult<> deleteBillChecked(Database& db, const BillFamily& family, const BillRef& bill,
                               const QByteArray& shownRevision = {});

// " WHERE number = ? [AND type = ?]" and its values, for statements on either table.
QString billWhere(const BillFamily& family);
QVariantList billParams(const BillFamily& family, const BillRef& bill);

}  // namespace bahi
