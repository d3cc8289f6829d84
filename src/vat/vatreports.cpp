/*
 * The report list and the dispatch from a report type to its builder. vatReportList gives the
 * screen its items and preview sizes, vatReportText builds a report as a whole string, and
 * writeVatReport writes it into paged output, streaming type 4 instead.
 */
#include "vat/vatreports.h"

#include "vat/purchasedetails.h"
#include "vat/purchasesummary.h"
#include "vat/saledetails.h"
#include "vat/salesummary.h"
#include "vat/vatsummary.h"

namespace bahi {

const QList<VatReportEntry>& vatReportList() {
    // Built once on first use; the list's order is the order of the screen's items. Types 3 and 5
    // have no entry.
    static const QList<VatReportEntry> list{
        {1, QStringLiteral("FORM VAT - 24 (Purchase Summary)"), 7},
        {2, QStringLiteral("FORM VAT - 19 (Pur. OutSide State)"), 7},
        {4, QStringLiteral("FORM VAT - 23 (Sale Summary)"), 7.4},
        {6, QStringLiteral("FORM VAT - 24 (Purchase Details)"), 9},
        {7, QStringLiteral("FORM VAT - 23 (Sale Details)"), 9},
        {8, QStringLiteral("Summary"), 7.2},
        {9, QStringLiteral("Retail Summary"), 9},
        {10, QStringLiteral("Retail Details"), 9},
        {11, QStringLiteral("FORM VAT - 24 (Total Summary)"), 7},
    };
    return list;
}

double vatPreviewSize(int type) {
    for (const VatReportEntry& e : vatReportList())
        if (e.type == type) return e.previewSize;
    // An unlisted type gives 0.
    return 0;
}

std::optional<QString> vatReportText(int type, Database& data, const VatRun& run) {
    switch (type) {
    case 1: return PurchaseSummaryForm24(data, run);
    case 2: return OutsidePurchaseForm19(data, run);
    case 4: return SaleSummaryForm23(data, run);
    case 6: return PurchaseDetailsForm24(data, run);
    case 7: return SaleDetailsForm23(data, run);
    case 8: return VATSummary(data, run);
    case 9: return RetailSaleSummary(data, run);
    case 10: return RetailSaleDetails(data, run);
    case 11: return PurchaseTotalSummaryForm24(data, run);
    default: return std::nullopt;
    }
}

bool writeVatReport(int type, Database& data, const VatRun& run, PagedText& out) {
    // Type 4 writes its rows into `out` as they are read instead of building a string first; its
    // returned totals are not used here.
    if (type == 4) {
        writeSaleSummaryForm23(data, run, out);
        return true;
    }
    const std::optional<QString> text = vatReportText(type, data, run);
    // Every other type is built as a whole string first and then written in one piece.
    if (text) out.write(*text);
    return text.has_value();
}

}  // namespace bahi
