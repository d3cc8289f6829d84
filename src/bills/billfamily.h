#pragma once
// A bill family: sale bills, purchase bills, purchase returns and sale returns are one design
// over different tables. A family names its header table, its line table with the line key,
// the number column both tables share, the type column that splits the number series (the
// sale type; none for a family with one series), the Ledger VrType of its rows and which way
// its lines move the stock. Every list of the families (their tables, the stock, the products
// in use) is read from the family table (billFamilies), never written out by hand.
//
// This file holds what every family does the same way: the number series (Max + 1 per type,
// a whole number from 1), whether a number is stored, the number a new bill takes at Add, the
// TrNo its posting used, and the delete of a whole bill with its lines and Ledger rows in one
// unit of work. Table and column names are the program's own fixed text; values are bound.

#include "common/recordkeys.h"
#include "common/result.h"
#include "platform/db.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <span>

namespace bahi {

// The families, one entry each in the family table (billFamily).
enum class BillKind { Sale, Purchase, PurchaseReturn, SaleReturn };

struct BillFamily {
    BillKind kind;
    QString headerTable;                 // "Sale"
    QString lineTable;                   // "SalePart"
    QString lineKey;                     // "Sale_Id": the autonumber key of a line
    QString numberColumn;                // "Vrno": the bill number, in the header and in every line
    QString typeColumn;                  // "saletype": splits the number series; empty: one series
    int vrType = 0;                      // the VrType of the bill's Ledger rows (5 for a sale bill)
    bool typeIsBookType = false;         // the type is written as BookType on the Ledger rows
    bool keepsTypedNumberAbove = false;  // Add keeps a typed number above the highest too
    // +1 when its lines bring goods in (purchases, sale returns), -1 when they take goods out
    // (sales, purchase returns).
    int stockSign = 0;
    bool purchaseSide = false;  // its lines count with the purchases (purchase bills and returns)

    bool hasType() const { return !typeColumn.isEmpty(); }
};

const BillFamily& billFamily(BillKind kind);
// Every family, in the family table's order.
std::span<const BillFamily> billFamilies();

// The family's draft line table: its line table's twin that the entries in progress write to.
QString draftTable(const BillFamily& family);
// The tables of every family: its header, its lines and the lines' draft twin.
QStringList billFamilyTables();
// The join of a line (alias `line`) to its bill's header (alias `header`): "h.Vrno = l.Vrno
// AND h.saletype = l.saletype" for a family with types.
QString billLineJoin(const BillFamily& family, const QString& header, const QString& line);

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
