#pragma once
// The bill families' tables: sale bills, purchase bills, purchase returns and sale returns are
// one design over different tables. A family names its header table, its line table with the
// line key, the number column both tables share, the type column that splits the number series
// (the sale type; none for a family with one series), the Ledger VrType of its rows and which
// way its lines move the stock. Every list of the families (their tables in the schema and the
// new year, the stock, the products in use) is read from this table (billFamilies), never
// written out by hand. Table and column names are the program's own fixed text.

#include <QString>
#include <QStringList>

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

}  // namespace bahi
