#pragma once
// The customer-wise sale statements of the VAT report screen:
//   - FORM VAT-23 customer-wise summary of the VAT sales (sale type 1), the value of goods in
//     three columns by rate (tax free, 4 %, 12.5 %) beside the tax;
//   - the retail summary (sale type 2, goods of classes within the state), one value column.
// The tax class of a line is its product's class as the product master gives it today. The
// lines of one customer and class are grouped by their own amount, one row per amount: equal
// line amounts each count in the row's value.

#include "vat/vattext.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace bahi {

class Database;

// The sale lines of a period (" FROM ... WHERE ...", bound: from, to, sale type) joined to their
// bill (sp, s), party (h), its details (pd) and station (st), product (p) and the product's tax
// class (t); a line whose bill, party, product or class is missing is not selected.
extern const QString kSaleLinesFrom;

// One customer, tax class and line amount.
struct CustomerSaleRow {
    QString headName;
    QString station;
    QString cstCode;
    QVariant taxPercent;  // Null for a class without a rate
    int taxId = 0;
    Money value = 0;   // the lines' Amount, summed
    Money tax = 0;     // the lines' TaxAmount, summed
    qint64 lines = 1;  // the lines of that amount
};

// The VAT sale lines of the period, one row a customer, tax class and line amount, in the order
// of the customer's name, station and TIN, then of the class and the amount. Throws DbError.
QList<CustomerSaleRow> vatSaleSummaryRows(Database& data, const QDate& from, const QDate& to);
// The retail sale lines of the period whose class lies within the state (Outside 2), one row
// a customer and line amount, in the same order.
QList<CustomerSaleRow> retailSaleSummaryRows(Database& data, const QDate& from, const QDate& to);

// The rows a summary wrote and their lines' amounts and tax as summed, before any rounding.
struct CustomerSaleTotals {
    qint64 rows = 0;
    Money value = 0;
    Money tax = 0;
};

// Report type 4 "FORM VAT - 23 (Sale Summary)" and type 9 "Retail Summary".
QString SaleSummaryForm23(Database& data, const VatRun& run);
// The VAT-23 summary written into `out` as its rows are read (its paging is set here): with a
// page sink set on `out`, each page goes to the sink as it is complete.
CustomerSaleTotals writeSaleSummaryForm23(Database& data, const VatRun& run, PagedText& out);
QString RetailSaleSummary(Database& data, const VatRun& run);

}  // namespace bahi
