/*
 * Keeps one QPrinter for the whole run and picks, from the system's printers, the first one whose
 * default page layout is portrait.
 */
#include "print/screens/printerselect.h"

#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

namespace bahi {

QPrinter& currentPrinter() {
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

QList<InstalledPrinter> installedPrinters() {
    QList<InstalledPrinter> list;
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
        // Each printer is probed with a QPrinter built on it, only to read the orientation of its
        // default page layout.
        QPrinter probe(info);
        list.append({info.printerName(), probe.pageLayout().orientation() == QPageLayout::Portrait});
    }
    return list;
}

QString selectPortraitPrinter(const QList<InstalledPrinter>& printers) {
    for (const InstalledPrinter& p : printers) {
        if (!p.portrait) continue;
        currentPrinter().setPrinterName(p.name);
        return p.name;
    }
    return {};
}

void SelectPrinter() { selectPortraitPrinter(installedPrinters()); }

}  // namespace bahi
