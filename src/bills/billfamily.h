#pragma once
// A bill family: sale bills, purchase bills, purchase returns and sale returns are one design
// over different tables. A family names its header table, its line table with the line key,
// the number column both tables share, the type column that splits the number series (the
// sale type; none for a family with one series) and the Ledger VrType of its rows.
//
// This file holds what every family does the same way: the number series (Max + 1 per type,
// a whole number from 1), whether a number is stored, the number a new bill takes at Add, the
// TrNo its posting used, and the delete of a whole bill with its lines and Ledger rows in one
// unit of work. Table and column names are the program's own fixed text; values are bound.

#include "common/recordkeys.h"
#include "common/result.h"
#include "platform/db.h"

#include <QString>
#include <QVariant>

namespace bahi {

// The families, one entry each in the family table (billFamily).
enum class BillKind { Sale, Purchase, PurchaseReturn, SaleReturn };

struct BillFamily {
    BillKind kind;
    QString headerTable;          // "Sale"
    QString lineTable;            // "SalePart"
    QString lineKey;              // "Sale_Id": the autonumber key of a line
    QString numberColumn;         // "Vrno": the bill number, in the header and in every line
    QString typeColumn;           // "saletype": splits the number series; empty: one series
    int vrType = 0;               // the VrType of the bill's Ledger rows (5 for a sale bill)
    bool typeIsBookType = false;  // the type is written as BookType on the Ledger rows
    bool keepsTypedNumberAbove = false;  // Add keeps a typed number above the highest too

    bool hasType() const { return !typeColumn.isEmpty(); }
};

const BillFamily& billFamily(BillKind kind);

// Sale / SalePart, numbered per saletype, Ledger VrType 5 with BookType.
inline const BillFamily& saleBillFamily() { return billFamily(BillKind::Sale); }
// Purchase / PurchasePart, one series, VrType 4.
inline const BillFamily& purchaseBillFamily() { return billFamily(BillKind::Purchase); }
// PURCHASERETURN / PURCHASERETURNPart, one series, VrType 7.
inline const BillFamily& purchaseReturnFamily() { return billFamily(BillKind::PurchaseReturn); }
// SaleReturn / SaleReturnPart, numbered per saletype, VrType 6 with BookType.
inline const BillFamily& saleReturnFamily() { return billFamily(BillKind::SaleReturn); }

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

// Removes the header, every line and the Ledger rows of the bill in one unit of work. The
// caller has checked the delete right (deleteBillChecked does).
void deleteBillRows(Database& db, const BillFamily& family, const BillRef& bill);
// The same after the delete right; refused without it, or when no such bill is stored.
SaveResult<> deleteBillChecked(Database& db, const BillFamily& family, const BillRef& bill);

// " WHERE number = ? [AND type = ?]" and its values, for statements on either table.
QString billWhere(const BillFamily& family);
QVariantList billParams(const BillFamily& family, const BillRef& bill);

}  // namespace bahi
