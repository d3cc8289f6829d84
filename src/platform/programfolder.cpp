/*
 * The folder set by setProgramFolder, kept as an absolute path, comes first; otherwise the
 * executable's folder once an application object exists, else the current folder. programFile
 * joins a name onto whichever applies.
 */
#include "platform/programfolder.h"

#include <QCoreApplication>
#include <QDir>

namespace bahi {

namespace {
QString& overriddenFolder() {
    static QString folder;
    return folder;
}
}  // namespace

QString programFolder() {
    if (!overriddenFolder().isEmpty()) return overriddenFolder();
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

void setProgramFolder(const QString& folder) { overriddenFolder() = QDir(folder).absolutePath(); }

QString programFile(const QString& name) { return QDir(programFolder()).filePath(name); }

}  // namespace bahi
