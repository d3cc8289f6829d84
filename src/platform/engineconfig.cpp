#include "platform/engineconfig.h"

#include <QFile>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bahi {

namespace {

// Pages of 4 KiB, as every file of the program has; a file with larger pages takes them from the
// heap. 4,096 of them hold what the first report of a book of 100,000 vouchers reads (the
// closing balances read 3,600 pages of the Ledger's index).
constexpr int kPageBytes = 4096;
constexpr int kPoolPages = 4096;

// Whether the system backs memory that asks for it with large pages. Without them the pool
// would only cost: the engine writes into every slot of it when it starts.
bool largePagesOnRequest() {
    QFile f(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled"));
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray modes = f.readAll();
    return modes.contains("[always]") || modes.contains("[madvise]");
}

bool setUpPool() {
    if (!largePagesOnRequest()) return false;
    int header = 0;
    if (sqlite3_config(SQLITE_CONFIG_PCACHE_HDRSZ, &header) != SQLITE_OK || header <= 0) return false;
    const int slot = (kPageBytes + header + 7) & ~7;
    const size_t bytes = size_t(slot) * kPoolPages;
    // The pool stays for the whole run, as the engine's connections come and go.
    void* pool = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pool == MAP_FAILED) return false;
    madvise(pool, bytes, MADV_HUGEPAGE);
    if (sqlite3_config(SQLITE_CONFIG_PAGECACHE, pool, slot, kPoolPages) != SQLITE_OK) {
        munmap(pool, bytes);
        return false;
    }
    return true;
}

// The file layer's own calls that the refusal wraps.
using OpenCall = int (*)(const char* name, int flags, int mode);
using OpenFolderCall = int (*)(const char* file, int* fd);
using UnlinkCall = int (*)(const char* name);
using StatCall = int (*)(const char* name, struct stat* st);
OpenCall engineOpen = nullptr;
OpenFolderCall engineOpenFolder = nullptr;
UnlinkCall engineUnlink = nullptr;
StatCall engineStat = nullptr;

// refusedCompanion(): plain storage, so that forgetting it at every call into the engine costs
// nothing. A longer name could not have been opened.
thread_local char refused[PATH_MAX] = {};
thread_local bool openingFolder = false;  // openFolder

void noteRefused(const char* name) {
    if (std::strlen(name) < sizeof refused) std::strcpy(refused, name);
}

bool isCompanion(const char* name) {
    const size_t length = std::strlen(name);
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const size_t n = std::strlen(suffix);
        if (length > n && std::strcmp(name + length - n, suffix) == 0) return true;
    }
    return false;
}

// Opens a file as the engine asks, but never waiting on it (a named pipe with no one at its
// other end) and never through a link where it is a database's companion; anything but a regular
// file is closed at once and the open fails (ENXIO, or the system's own error where the open
// itself refused it). Files whose names the engine reads from a file beside a database (a cut
// save's super-journal file and the journals it lists) are opened so too, whatever their names;
// the engine's own reads of the system's devices are opened as it asks. A regular file is
// unaffected by O_NONBLOCK, which is taken off again all the same.
int openPlainFile(const char* name, int flags, int mode) {
    if (openingFolder || !name || std::strcmp(name, "/dev/urandom") == 0 || std::strcmp(name, "/dev/null") == 0)
        return engineOpen(name, flags, mode);
    const int fd =
        engineOpen(name, flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (isCompanion(name) ? O_NOFOLLOW : 0), mode);
    if (fd < 0) {
        // A link (ELOOP), a folder opened to write (EISDIR), a socket (ENXIO): noted when the
        // name is indeed no regular file; any other failure is the engine's to report.
        const int error = errno;
        struct stat st = {};
        if ((error == ELOOP || error == EISDIR || error == ENXIO) && ::lstat(name, &st) == 0 && !S_ISREG(st.st_mode))
            noteRefused(name);
        errno = error;
        return -1;
    }
    struct stat st = {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        if (!(flags & O_NONBLOCK)) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        return fd;
    }
    ::close(fd);
    noteRefused(name);
    errno = ENXIO;
    return -1;
}

// The engine opens the folder of a file to sync it through a call of its own, which opens it by
// the call above: a folder whose name ends as a companion's is opened as the engine asks.
int openFolder(const char* file, int* fd) {
    openingFolder = true;
    const int rc = engineOpenFolder(file, fd);
    openingFolder = false;
    return rc;
}

// The engine removes its own files beside a database when done with them, and a journal it finds
// beside a database of no page as stale: one that is not a plain file is never its own, and is
// left where it is, noted as refused (the removal fails as for a file it may not remove), so that
// the engine's next open of it is refused naming it rather than meeting whatever comes there next.
int unlinkPlainFile(const char* name) {
    struct stat st = {};
    if (name && isCompanion(name) && ::lstat(name, &st) == 0 && !S_ISREG(st.st_mode)) {
        noteRefused(name);
        errno = ENXIO;
        return -1;
    }
    return engineUnlink(name);
}

// The engine looks whether its files beside a database are there before it opens one (a journal
// left by a save cut short): one that is not a plain file is noted as refused, as by the open
// above, so that an open that then fails (it went away in between) is told naming it.
int statNotingPlainFile(const char* name, struct stat* st) {
    const int rc = engineStat(name, st);
    if (rc == 0 && name && isCompanion(name) && !S_ISREG(st->st_mode)) noteRefused(name);
    return rc;
}

// Installed on the default file layer, before any connection: the unix layers share the one
// table of system calls.
void installCompanionRefusal() {
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    if (!vfs || vfs->iVersion < 3 || !vfs->xGetSystemCall || !vfs->xSetSystemCall) return;
    const auto open = reinterpret_cast<OpenCall>(vfs->xGetSystemCall(vfs, "open"));
    const auto openDirectory = reinterpret_cast<OpenFolderCall>(vfs->xGetSystemCall(vfs, "openDirectory"));
    const auto unlink = reinterpret_cast<UnlinkCall>(vfs->xGetSystemCall(vfs, "unlink"));
    const auto stat = reinterpret_cast<StatCall>(vfs->xGetSystemCall(vfs, "stat"));
    if (!open || !openDirectory || !unlink || !stat) return;
    engineOpen = open;
    engineOpenFolder = openDirectory;
    engineUnlink = unlink;
    engineStat = stat;
    vfs->xSetSystemCall(vfs, "stat", reinterpret_cast<sqlite3_syscall_ptr>(&statNotingPlainFile));
    vfs->xSetSystemCall(vfs, "unlink", reinterpret_cast<sqlite3_syscall_ptr>(&unlinkPlainFile));
    vfs->xSetSystemCall(vfs, "openDirectory", reinterpret_cast<sqlite3_syscall_ptr>(&openFolder));
    vfs->xSetSystemCall(vfs, "open", reinterpret_cast<sqlite3_syscall_ptr>(&openPlainFile));
}

}  // namespace

void configureEngine() {
    static const bool done = [] {
        // Settings first: they are taken only before the engine starts, which finding its file
        // layer does.
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        const bool pooled = setUpPool();
        installCompanionRefusal();
        return pooled;
    }();
    (void)done;
}

QByteArray refusedCompanion() { return QByteArray(refused); }

void forgetRefusedCompanion() { refused[0] = '\0'; }

}  // namespace bahi
