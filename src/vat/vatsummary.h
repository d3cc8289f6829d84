#pragma once
// The combined tax summary of a period (report type 8 "Summary"): purchases by tax class within
// and outside the state with the input tax credit, sales by class split into VAT sales and
// retail sales within the state and sales of outside-state classes, the sale returns by the
// class the return carries, the output tax and the net tax payable.

#include "vat/vattext.h"

#include <QList>
#include <QString>

namespace bahi {

class Database;

struct VatSummaryGroup {
    QString taxDesc;
    int outside = 0;   // the class's Outside mark (0 when none)
    int saleType = 0;  // sales only
    Money value = 0;
    Money tax = 0;
    qint64 salePosting = 0;  // sales: the class's SalePosting
    Money billAmount = 0;  // returns: their net amounts
    bool classed = true;   // returns: false for the group of returns without a known class
};

// The period's sale lines summed by the class of each line's product and by sale type, in the
// order of the class and the sale type; amounts as stored. Throws DbError.
QList<VatSummaryGroup> saleClassGroups(Database& data, const QDate& from, const QDate& to);
// The period's sale returns summed by the class each return carries, in the order of the
// class; the returns without a known class make one group. Amounts as stored. Throws DbError.
QList<VatSummaryGroup> returnClassGroups(Database& data, const QDate& from, const QDate& to);

struct VatSummaryFigures {
    QList<VatSummaryGroup> purchases, sales, returns;
    Money purchaseInValue = 0, purchaseInTax = 0, purchaseOutValue = 0, purchaseOutTax = 0;
    Money vatSaleValue = 0, vatSaleTax = 0, retailValue = 0, retailTax = 0, outsideSaleValue = 0,
          outsideSaleTax = 0;
    Money returnValue = 0, returnTax = 0;
    Money inputTaxCredit() const { return purchaseInTax; }
    Money totalTax() const { return vatSaleTax + retailTax; }
    Money outputTax() const { return totalTax() - returnTax; }
    Money netTaxPayable() const { return outputTax() - inputTaxCredit(); }
};

// The figures of the period; fills the private work table TmpSummary with the purchase bills.
// Throws DbError.
VatSummaryFigures vatSummaryFigures(Database& data, const VatRun& run);

QString VATSummary(Database& data, const VatRun& run);

// The heading of the tax summaries: the register's TIN line, page number 1 and city (when the
// row is found), then the period line between empty lines.
void taxSummaryHeading(PagedText& out, const VatRun& run, int blanksBeforeDl, int cityIndent);

}  // namespace bahi
