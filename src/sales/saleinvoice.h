#pragma once
// The 79-column text invoice of a saved sale bill ("DosPt.txt"), for a dot-matrix printer.
//
// The invoice shows the run's company, the party and the bill's lines in a box of six rows; a
// bill of more lines continues on a next page (a form feed, the heading again and the next six
// rows), and the totals close the last page. Cost, discount, other expenses, VAT and the net
// come from the saved bill, so the printed totals equal the stored ones; a line at a tax rate
// without its own row still counts in the V.A.T. figure and gets a bucket line of its own.
// Numbers never lose digits: where a column is too narrow, the line grows.

#include "common/result.h"
#include "sales/billfamily.h"

#include <QString>
#include <QStringList>

namespace bahi {

class TextReportFile;

inline const QString kSaleInvoiceFile = QStringLiteral("DosPt.txt");

// The invoice's lines (without line ends). The last line, "Auth Signatory", is written without
// a line end. Refused when the bill is not saved, or a line's product, unit or tax class cannot
// be found (the message names the line).
SaveResult<> saleInvoiceLines(const BillRef& bill, QStringList& lines);

// Writes the invoice into the report file (Windows-1252, CR LF, the last line without one).
SaveResult<> writeSaleInvoice(const BillRef& bill, TextReportFile& file);

}  // namespace bahi
