/*
 * Wraps the system's naming and sync calls so that each returns 0 or the system's error number
 * instead of -1. nameOnDisk renames, with or without replacing, then syncs the target's folder,
 * and tries to move the file back when that sync fails. Every sync goes through syncToDisk, which
 * tests can redirect through one shared function.
 */
#include "platform/diskfiles.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bahi {

namespace {

// What the tests put in the place of fsync (replaceDiskSyncForTests); empty for fsync.
std::function<int(int)>& syncReplacement() {
    static std::function<int(int)> sync;
    return sync;
}

}  // namespace

bool nameTaken(const QString& path) {
    struct stat st = {};
    // Any lstat failure other than ENOENT (such as EACCES) counts as taken, so only a sure absence
    // reads as free.
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 || errno != ENOENT;
}

int renameNoReplace(const QString& from, const QString& to) {
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0) return 0;
    // EINVAL means the file system lacks RENAME_NOREPLACE; any other error is returned as it is.
    if (errno != EINVAL) return errno;
    // A file system that cannot rename without replacing: the callers change these names only
    // under their locks.
    if (nameTaken(to)) return EEXIST;
    return ::rename(source.constData(), target.constData()) == 0 ? 0 : errno;
}

int syncToDisk(int fd) {
    if (const auto& replaced = syncReplacement()) return replaced(fd);
    int r;
    // An fsync broken by a signal is tried again until it succeeds or fails for another reason.
    do r = ::fsync(fd);
    while (r != 0 && errno == EINTR);
    return r == 0 ? 0 : errno;
}

int syncFile(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return errno;
    const int error = syncToDisk(fd);
    ::close(fd);
    return error;
}

int syncFolder(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be opened gives 0, leaving its names for the system to write.
    if (fd < 0) return 0;
    const int error = syncToDisk(fd);
    ::close(fd);
    // fsync gives EINVAL on a file system that does not sync folders, which counts as success.
    return error == EINVAL ? 0 : error;
}

int nameOnDisk(const QString& from, const QString& to, bool replace) {
    if (replace) {
        if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) return errno;
    } else if (const int error = renameNoReplace(from, to); error != 0) {
        return error;
    }
    const int error = syncFolder(QFileInfo(to).absolutePath());
    // The result is ignored: if moving back fails, the file stays at `to` and the sync's error is
    // still returned.
    if (error != 0) renameNoReplace(to, from);
    return error;
}

void replaceDiskSyncForTests(std::function<int(int fd)> sync) { syncReplacement() = std::move(sync); }

}  // namespace bahi
