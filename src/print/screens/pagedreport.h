#pragma once
// A paged text print written into a file of the program folder page by page:
//
//   writePagedReport(QStringLiteral("ledger.txt"), this,
//                    [&](PagedText& out) { writeMyReport(db, out); },
//                    [&](TextReportFile& file) { showTextReport(file, this); });
//
// The file is opened with the first page, so a failure before it leaves the file as it was. A
// failure is shown; a print that stopped part-way is abandoned (not named as the report to
// print) and `done` is not called.

#include <QString>

#include <functional>

class QWidget;

namespace bahi {

class PagedText;
class TextReportFile;

// True when the whole print reached the file and `done` was called with it.
bool writePagedReport(const QString& fileName, QWidget* parent, const std::function<void(PagedText&)>& write,
                      const std::function<void(TextReportFile&)>& done);

}  // namespace bahi
