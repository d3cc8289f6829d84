#pragma once
// The 79-column text invoice of a saved sale bill ("DosPt.txt"), for a dot-matrix printer.
//
// The invoice shows the run's company, the party and the bill's lines in a box of six rows; a
// bill of more lines continues on a next page (a form feed, the heading again and the next six
// rows), and the totals close the last page. Cost, discount, other expenses, VAT and the net
// come from the saved bill, so the printed totals equal the stored ones; a line at a tax rate
// without its own row still counts in the V.A.T. figure and gets a bucket line of its own.
// Numbers never lose digits: where a column is too narrow, the line grows.

#include "bills/billfamily.h"
#include "common/result.h"

#include <QString>
#include <QStringList>

namespace bahi {

class TextReportFile;

inline const QString kSaleInvoiceFile = QStringLiteral("DosPt.txt");

// The invoice's lines (without line ends). The last line, "Auth Signatory", is written without
// a line end. Refused when the bill is not saved, or a line's product, unit or tax class cannot
// be found (the message names the line).
SaveResult<> saleInvoiceLines(Database& db, const BillRef& bill, QStringList& lines);

// Writes the invoice into the report file (Windows-1252, CR LF, the last line without one).
SaveResult<> writeSaleInvoice(Database& db, const BillRef& bill, TextReportFile& file);

// ---- the bill range print ---------------------------------------------------------------

inline const QString kRangePrintFile = QStringLiteral("ledger.log");

// One bill in the 36-line layout of the range print: the firm, the party with its bazaar, the
// lines in a ruled box of six rows (a bill of more lines gets a taller box: no line drops out),
// the VAT by rate beside the totals of the saved bill, the net in words and the signatures.
// Refused (the message names the bill and the line) when the bill is not saved or a line's
// product, unit or tax class cannot be found.
SaveResult<> rangeInvoiceLines(Database& db, const BillRef& bill, QStringList& lines);

// The run from start to end of one sale type: refused with "Invalid Vrno.:" and the first
// number without a bill. An empty run (start above end) is no refusal.
SaveResult<> checkSaleRange(Database& db, int saleType, qint64 start, qint64 end);
// Writes every bill of the run, in ascending order, into the file (CR LF after every line).
// A bill that cannot be read is skipped; its message is added to `skipped`.
void writeSaleRange(Database& db, int saleType, qint64 start, qint64 end, TextReportFile& file, QStringList& skipped);

// Today's bills of both sale types not printed yet: number, "VAT" or "RET", the party's name and
// station, each separated by one blank.
QStringList pendingSaleBills(Database& db, const QDate& date);

}  // namespace bahi
