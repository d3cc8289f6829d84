#pragma once
// Painting the filled pages of a report: one report page on each page of the device, in a
// fixed-pitch font sized so that the widest line and the page's lines fit its paintable area.

#include "platform/reportfill.h"

class QPagedPaintDevice;

namespace bahi {

// Paints onto a printer, the preview or a PDF writer. False when the device cannot be painted
// on (a printer that is not there, a file that cannot be written).
bool paintReportPages(QPagedPaintDevice& device, const QList<ReportPage>& pages, int pageLength);

// Writes the pages as a PDF file (A4). False, with *error set, when it cannot be written.
bool writeReportPdf(const QList<ReportPage>& pages, int pageLength, const QString& path, QString* error = nullptr);

}  // namespace bahi
