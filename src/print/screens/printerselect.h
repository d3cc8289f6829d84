#pragma once
// The program's current printer: the printer the formatted reports' previews print on.
// SelectPrinter makes the first portrait printer of the system the current one.

#include <QList>
#include <QString>

class QPrinter;

namespace bahi {

// The current printer of the run (the system's default printer until something changes it).
QPrinter& currentPrinter();

struct InstalledPrinter {
    QString name;
    bool portrait = true;
};

// The printers of the system, in the order the system lists them, with their orientation.
QList<InstalledPrinter> installedPrinters();

// The first portrait printer of the list becomes the current printer; with none, the current
// printer stays as it was. Returns the name chosen, empty when none.
QString selectPortraitPrinter(const QList<InstalledPrinter>& printers);

// selectPortraitPrinter(installedPrinters()).
void SelectPrinter();

}  // namespace bahi
