/*
 * Paints report pages as lines of fixed-pitch text, one report page on each device page, and
 * writes them as an A4 PDF through the same path. One font size serves the whole report, chosen
 * from the widest line (at least 80 columns) and the tallest page (at least pageLength lines).
 */
#include "platform/screens/reportpaint.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace bahi {

namespace {

QFont reportFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

}  // namespace

bool paintReportPages(QPagedPaintDevice& device, const QList<ReportPage>& pages, int pageLength) {
    QPainter painter;
    if (!painter.begin(&device)) return false;

    qsizetype columns = 80;
    qsizetype rows = std::max(pageLength, 1);
    for (const ReportPage& page : pages) {
        rows = std::max(rows, page.size());
        for (const QString& line : page) columns = std::max(columns, line.size());
    }

    // Measure the font at a large size on this device, then scale it to fit both ways, and
    // never above 11 points.
    QFont font = reportFont();
    font.setPixelSize(100);
    const QFontMetricsF probe(font, &device);
    const double width = device.width();
    const double height = device.height();
    // The font is measured at 100 px, and its size scales linearly. So 100 times the ratio of room
    // to need gives the size that just fits. With 2200 px of width, 100 columns and an 'M' 55 px
    // wide at 100 px, byWidth is 40 px. At 300 dpi, the cap is 11 × 300 / 72 ≈ 45.8 px.
    const double byWidth = 100.0 * width / (double(columns) * probe.horizontalAdvance(QLatin1Char('M')));
    const double byHeight = 100.0 * height / (double(rows) * probe.lineSpacing());
    const double largest = 11.0 * device.logicalDpiY() / 72.0;
    // The size is truncated to whole pixels and never goes below 1.
    font.setPixelSize(std::max(1, int(std::min({byWidth, byHeight, largest}))));
    painter.setFont(font);
    const QFontMetricsF metrics(font, &device);

    for (qsizetype p = 0; p < pages.size(); ++p) {
        if (p > 0 && !device.newPage()) return false;
        // The first baseline sits one ascent down, so the top line is not clipped.
        double y = metrics.ascent();
        for (const QString& line : pages.at(p)) {
            painter.drawText(QPointF(0, y), line);
            y += metrics.lineSpacing();
        }
    }
    return painter.end();
}

bool writeReportPdf(const QList<ReportPage>& pages, int pageLength, const QString& path, QString* error) {
    {
        // The probe closes at the end of this block, before QPdfWriter opens the same path. Its
        // error string carries the system's reason, which a painting failure below does not give.
        QFile probe(path);
        if (!probe.open(QIODevice::WriteOnly)) {
            if (error)
                *error = QStringLiteral("The file %1 cannot be written: %2")
                             .arg(QDir::toNativeSeparators(path), probe.errorString());
            return false;
        }
    }
    QPdfWriter writer(path);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(12, 12, 12, 12),
                                     QPageLayout::Millimeter));
    writer.setResolution(300);
    writer.setCreator(QStringLiteral("bahi"));
    if (!paintReportPages(writer, pages, pageLength)) {
        if (error) *error = QStringLiteral("The file %1 cannot be written.").arg(QDir::toNativeSeparators(path));
        return false;
    }
    return true;
}

}  // namespace bahi
