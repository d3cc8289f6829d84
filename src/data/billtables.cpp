/*
 * Holds the four bill families as one fixed table and answers every question about them from it:
 * the family of a kind, the tables each family owns and the SQL join of its lines to its header.
 * The table is built once, on first use, and every function reads it through billFamilies.
 */
#include "data/billtables.h"

namespace bahi {

std::span<const BillFamily> billFamilies() {
    // Designated initializers must follow the order of BillFamily's fields; a field left out keeps
    // its default (false, 0 or an empty type column).
    static const BillFamily families[] = {
        {.kind = BillKind::Sale,
         .headerTable = QStringLiteral("Sale"),
         .lineTable = QStringLiteral("SalePart"),
         .lineKey = QStringLiteral("Sale_Id"),
         .numberColumn = QStringLiteral("Vrno"),
         .typeColumn = QStringLiteral("saletype"),
         .vrType = 5,
         .typeIsBookType = true,
         .stockSign = -1},
        {.kind = BillKind::Purchase,
         .headerTable = QStringLiteral("Purchase"),
         .lineTable = QStringLiteral("PurchasePart"),
         .lineKey = QStringLiteral("Purchase_Id"),
         .numberColumn = QStringLiteral("Vrno"),
         .typeColumn = QString(),
         .vrType = 4,
         .stockSign = +1,
         .purchaseSide = true},
        {.kind = BillKind::PurchaseReturn,
         .headerTable = QStringLiteral("PURCHASERETURN"),
         .lineTable = QStringLiteral("PURCHASERETURNPart"),
         .lineKey = QStringLiteral("Purchase_Id"),
         .numberColumn = QStringLiteral("Vrno"),
         .typeColumn = QString(),
         .vrType = 7,
         .stockSign = -1,
         .purchaseSide = true},
        {.kind = BillKind::SaleReturn,
         .headerTable = QStringLiteral("SaleReturn"),
         .lineTable = QStringLiteral("SaleReturnPart"),
         .lineKey = QStringLiteral("SaleReturn_Id"),
         .numberColumn = QStringLiteral("Vrno"),
         .typeColumn = QStringLiteral("saletype"),
         .vrType = 6,
         .typeIsBookType = true,
         .keepsTypedNumberAbove = true,
         .stockSign = +1},
    };
    // The static array outlives every call, so the span and the references handed out stay valid.
    return families;
}

const BillFamily& billFamily(BillKind kind) {
    const std::span<const BillFamily> families = billFamilies();
    for (const BillFamily& family : families)
        if (family.kind == kind) return family;
    // A kind with no entry would get the first family, Sale.
    return families.front();
}

// "SalePart" gives "SalePartDraft".
QString draftTable(const BillFamily& family) { return family.lineTable + QStringLiteral("Draft"); }

QStringList billFamilyTables() {
    // Three names per family in table order: header, lines, draft; twelve names for the four
    // families.
    QStringList tables;
    for (const BillFamily& family : billFamilies())
        tables << family.headerTable << family.lineTable << draftTable(family);
    return tables;
}

QString billLineJoin(const BillFamily& family, const QString& header, const QString& line) {
    // %1 is the header alias, %2 the line alias, %3 the column; Purchase with "h" and "l" gives
    // "h.Vrno = l.Vrno".
    QString join = QStringLiteral("%1.%3 = %2.%3").arg(header, line, family.numberColumn);
    // A family with types also matches the type, since the same number can appear once in each
    // series.
    if (family.hasType()) join += QStringLiteral(" AND %1.%3 = %2.%3").arg(header, line, family.typeColumn);
    return join;
}

}  // namespace bahi
