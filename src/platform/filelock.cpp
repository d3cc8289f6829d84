#include "platform/filelock.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bahi {

namespace {

QString errorText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// flock, tried again when a signal broke in.
int lockFile(int fd, int operation) {
    int r;
    do r = ::flock(fd, operation);
    while (r != 0 && errno == EINTR);
    return r;
}

// Lets go of the lock, then closes the descriptor. The close alone lets go only once no
// descriptor of the open is left, and a program started a moment before may share the open
// until its exec has closed what it inherited.
void unlockAndClose(int fd) {
    lockFile(fd, LOCK_UN);
    ::close(fd);
}

struct OpenedLockFile {
    int fd = -1;
    int error = 0;  // why it could not be opened (0 when it is no plain file)
    bool notPlainFile = false;
};

// Opens a lock file without waiting (a named pipe opened to read waits for a writer), refusing
// a name that gives no plain file: a named pipe, a socket, a device, a folder or a symbolic link
// of any kind (never followed: a link to a name that does not exist would make that file
// wherever it leads).
OpenedLockFile openLockFile(const QByteArray& name, int flags) {
    OpenedLockFile opened;
    // Read-only is enough to lock, and no child process inherits the lock.
    opened.fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | flags, 0666);
    struct stat st = {};
    if (opened.fd < 0) {
        opened.error = errno;
        // A folder, a socket or a link is refused by the open itself.
        opened.notPlainFile = opened.error != ENOENT && ::lstat(name.constData(), &st) == 0 && !S_ISREG(st.st_mode);
        return opened;
    }
    const bool statted = ::fstat(opened.fd, &st) == 0;
    if (statted && S_ISREG(st.st_mode)) return opened;
    opened.error = statted ? 0 : errno;
    opened.notPlainFile = statted;
    ::close(opened.fd);
    opened.fd = -1;
    return opened;
}

bool sameFile(int fd, const QByteArray& path) {
    struct stat opened = {};
    struct stat named = {};
    return ::fstat(fd, &opened) == 0 && ::stat(path.constData(), &named) == 0 && opened.st_dev == named.st_dev
        && opened.st_ino == named.st_ino;
}

}  // namespace

FileLock::FileLock(const QString& path, Kind kind) : path_(path) {
    const QByteArray name = QFile::encodeName(path);
    // A holder that removes its file between this open and the lock leaves this copy holding a
    // file that is gone: that one is let go and the name opened again.
    for (int attempt = 0; attempt < 5; ++attempt) {
        const OpenedLockFile opened = openLockFile(name, O_CREAT);
        const int fd = opened.fd;
        if (fd < 0) {
            notPlainFile_ = opened.notPlainFile;
            if (!notPlainFile_) error_ = opened.error;
            problem_ = notPlainFile_ ? QStringLiteral("not a plain file") : errorText(opened.error);
            return;
        }
        if (lockFile(fd, (kind == Kind::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB) != 0) {
            const int error = errno;
            if (error == EWOULDBLOCK) {
                heldElsewhere_ = true;
                heldElsewhereShared_ = kind == Kind::Exclusive && lockFile(fd, LOCK_SH | LOCK_NB) == 0;
            } else {
                error_ = error;
                problem_ = errorText(error);
            }
            unlockAndClose(fd);
            return;
        }
        if (sameFile(fd, name)) {
            fd_ = fd;
            return;
        }
        unlockAndClose(fd);
    }
    heldElsewhere_ = true;  // made and removed again and again: another copy is at work on it
}

FileLock::~FileLock() { release(); }

bool FileLock::namesHeldFile() const { return held() && sameFile(fd_, QFile::encodeName(path_)); }

void FileLock::removeFileWhileHeld() {
    if (!held()) return;
    if (namesHeldFile()) ::unlink(QFile::encodeName(path_).constData());
    release();
}

void FileLock::release() {
    if (fd_ < 0) return;
    unlockAndClose(fd_);
    fd_ = -1;
}

FileLock::Probe FileLock::probe(const QString& path) {
    const OpenedLockFile opened = openLockFile(QFile::encodeName(path), 0);
    const int fd = opened.fd;
    if (fd < 0) return opened.error == ENOENT ? Probe::Missing : Probe::Unreadable;
    // Shared: probes at once do not keep each other out; an exclusive holder keeps every probe out.
    const bool free = lockFile(fd, LOCK_SH | LOCK_NB) == 0;
    const bool held = !free && errno == EWOULDBLOCK;
    unlockAndClose(fd);
    return free ? Probe::Free : held ? Probe::Held : Probe::Unreadable;
}

}  // namespace bahi
