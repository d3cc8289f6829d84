#include "common/writecause.h"

#include "platform/db.h"

#include <QFile>
#include <QFileDevice>

#include <cerrno>
#include <cstring>
#include <sqlite3.h>
#include <sys/statvfs.h>

namespace bahi {

namespace {

const QString kDiskFull = QStringLiteral("the disk is full");
const QString kFolderNotWritable = QStringLiteral("the folder cannot be written");

// Whether the folder's disk has no room left for this user: no free block, or no free name.
bool diskFull(const QString& folder) {
    struct statvfs st = {};
    return ::statvfs(QFile::encodeName(folder).constData(), &st) == 0
        && (st.f_bavail == 0 || (st.f_files > 0 && st.f_favail == 0));
}

}  // namespace

QString folderCause(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT: return kDiskFull;
    case EROFS:
    case EACCES:
    case EPERM: return kFolderNotWritable;
    default: return {};
    }
}

QString writeCause(int error) {
    const QString cause = folderCause(error);
    return cause.isEmpty() ? QString::fromLocal8Bit(std::strerror(error)) : cause;
}

QString writeCause(const DbError& e, const QString& folder) {
    // The system's cause where the engine has it: a sync, or an index that cannot grow, fails as
    // the engine's "disk I/O error", a file that cannot be made as one it cannot open.
    if (const QString cause = folderCause(e.systemError()); !cause.isEmpty()) return cause;
    switch (e.code() & 0xff) {
    case SQLITE_FULL: return kDiskFull;
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
        // The engine tries a file it could not make again to read it, which leaves the system's
        // error of that try: a disk out of room is asked.
        if (diskFull(folder)) return kDiskFull;
        return (e.code() & 0xff) == SQLITE_IOERR ? e.message() : kFolderNotWritable;
    default: return e.message();
    }
}

bool failedForRoom(const DbError& e, const QString& folder) { return writeCause(e, folder) == kDiskFull; }

QString writeCause(const QFileDevice& file) {
    return file.error() == QFileDevice::ResourceError ? kDiskFull : file.errorString();
}

}  // namespace bahi
