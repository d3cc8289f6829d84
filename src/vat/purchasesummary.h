#pragma once
// The supplier-wise purchase statements of the VAT report screen, FORM VAT-24:
//   - the purchase summary (report type 1), the value of each supplier in three columns by rate;
//   - the total summary (report type 11), one value and one tax a supplier.
// Both read the purchase bills of the period whose tax class is not marked outside the state
// (Outside other than 1; a class without the mark is left out too), never the purchase returns.
// Each bill becomes one row of the private work table TmpPur42Summary (its value rounded and
// net of its discount as the switches say), which is then summed per supplier.

#include "vat/vattext.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace bahi {

class Database;

// One supplier (TIN, name, station) and, for the purchase summary, one rate.
struct SupplierPurchaseRow {
    QString tin;
    QString party;
    QString station;
    QVariant percent;  // the class's rate; Null in the total summary's rows
    Money cost = 0;
    Money tax = 0;
};

// Fills TmpPur42Summary with the period's bills within the state. Throws DbError.
// For the bill-wise details (billWise) a row also carries the bill's number, date and class,
// and bills whose Total or NetAmt is 0 are left out.
void fillPurchaseWorkTable(Database& data, const VatRun& run, bool billWise = false);
// TmpPur42Summary summed per supplier (byRate: and per rate), in the order of the supplier's
// name, TIN and station.
QList<SupplierPurchaseRow> supplierPurchaseRows(Database& data, bool byRate);

// The two title lines of the purchase forms: "FORM VAT - 24 (See Rule 42)", "LIST OF PURCHASES".
void purchaseFormTitle(PagedText& out);

// Report type 1 "FORM VAT - 24 (Purchase Summary)" and type 11 "FORM VAT - 24 (Total Summary)".
QString PurchaseSummaryForm24(Database& data, const VatRun& run);
QString PurchaseTotalSummaryForm24(Database& data, const VatRun& run);
// The text of the total summary from its supplier rows.
QString purchaseTotalSummaryText(const VatRun& run, const QList<SupplierPurchaseRow>& rows);

}  // namespace bahi
