#pragma once
// The bill-wise purchase statements of the VAT report screen:
//   - FORM VAT-24 purchase details (report type 6): the bills within the state, one line a bill
//     under a heading per supplier, with supplier subtotals and a grand total;
//   - FORM VAT-19 (report type 2): the bills of outside-state classes, two lines a bill.
// Both read the bill headers only.

#include "vat/vattext.h"

#include <QDate>
#include <QList>
#include <QString>

namespace bahi {

class Database;

struct PurchaseBillRow {
    qint64 vrno = 0;
    QDate vrDt;
    QString billNo;
    QString tin;
    QString party;
    QString station;
    QString taxDesc;
    Money cost = 0;
    Money tax = 0;
};

// TmpPur42Summary filled bill-wise, read back one row a bill in the order of the supplier's
// name, the bill's date and number. Throws DbError.
QList<PurchaseBillRow> purchaseDetailRows(Database& data, const VatRun& run);
// The period's bills of outside-state classes (Outside 1), their value as FORM VAT-19 takes it
// (Total, less the discount's size when the discount switch is on).
QList<PurchaseBillRow> outsidePurchaseRows(Database& data, const VatRun& run);

QString PurchaseDetailsForm24(Database& data, const VatRun& run);
QString OutsidePurchaseForm19(Database& data, const VatRun& run);

}  // namespace bahi
