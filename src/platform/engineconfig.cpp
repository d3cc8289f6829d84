#include "platform/engineconfig.h"

#include <QFile>

#include <sqlite3.h>
#include <sys/mman.h>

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

}  // namespace

void configureEngine() {
    static const bool done = [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        return setUpPool();
    }();
    (void)done;
}

}  // namespace bahi
