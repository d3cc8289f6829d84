#pragma once
// The bill-wise sale statements of the VAT report screen: FORM VAT-23 bill-wise details of the
// VAT sales (report type 7) and the retail details (type 10). One line a bill and tax class,
// grouped under a heading per party, with a subtotal under each party and grand totals.
// The tax class of a line is its product's class today; the lines of one bill and class are
// grouped by their own amount, one line per amount, and equal line amounts each count.

#include "vat/vattext.h"

#include <QDate>
#include <QList>
#include <QString>

namespace bahi {

class Database;

struct BillSaleRow {
    qint64 vrno = 0;
    QDate vrDt;
    QString headName;
    QString station;
    QString cstCode;
    QString taxDesc;
    Money value = 0;   // the lines' Amount, summed
    Money tax = 0;     // the lines' TaxAmount, summed
    qint64 lines = 1;  // the lines of that amount
};

// The lines of the period's bills of one sale type, one row a bill, class and line amount, in
// the order of the party's name, the bill's date and number, the class and the amount. Throws DbError.
QList<BillSaleRow> billSaleRows(Database& data, int saleType, const QDate& from, const QDate& to);

QString SaleDetailsForm23(Database& data, const VatRun& run);
QString RetailSaleDetails(Database& data, const VatRun& run);

}  // namespace bahi
