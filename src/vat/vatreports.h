#pragma once
// The report list of the VAT report screen and its dispatch by report type.

#include "vat/vattext.h"

#include <QList>
#include <QString>

#include <optional>

namespace bahi {

class Database;

struct VatReportEntry {
    int type;            // the list item's data, on which Show dispatches
    QString text;        // the list's text
    double previewSize;  // the preview's font size in points after the report
};
// The nine reports in the order of the list.
const QList<VatReportEntry>& vatReportList();
// The preview size of a report type; 0 for a type that runs nothing.
double vatPreviewSize(int type);

// The text of the report of that type over the run's period; nothing for a type that runs
// nothing (3, 5 and any unknown type). Throws DbError.
std::optional<QString> vatReportText(int type, Database& data, const VatRun& run);
// The same written into `out`: the VAT-23 summary page by page as its rows are read (with a page
// sink set on `out`), the others whole. False for a type that runs nothing. Throws DbError.
bool writeVatReport(int type, Database& data, const VatRun& run, PagedText& out);

}  // namespace bahi
