/*
 * Writes a paged text print into a report file that the page sink opens lazily, so the file is
 * created or emptied only when the first page arrives.
 */
#include "print/screens/pagedreport.h"

#include "common/screens/screenkit.h"
#include "print/pagedtext.h"
#include "print/textreport.h"

#include <optional>

namespace bahi {

bool writePagedReport(const QString& fileName, QWidget* parent, const std::function<void(PagedText&)>& write,
                      const std::function<void(TextReportFile&)>& done) {
    std::optional<TextReportFile> report;
    const bool written = runReportingErrors(parent, [&] {
        PagedText out;
        out.setPageSink([&](const QByteArray& page) {
            if (!report) report.emplace(fileName);
            report->writeBytes(page);
        });
        write(out);
        out.flush();
    });
    // No page reached the sink, so nothing was opened and nothing is abandoned; this returns false
    // even when write succeeded.
    if (!report) return false;
    if (!written) {
        report->abandon();
        return false;
    }
    done(*report);
    return true;
}

}  // namespace bahi
