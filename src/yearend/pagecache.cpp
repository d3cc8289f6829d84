#include "yearend/pagecache.h"

namespace bahi {

LargerPageCache::LargerPageCache(Database& db, int mebibytes)
    : db_(db), kept_(db.scalar(QStringLiteral("PRAGMA cache_size")).toLongLong()) {
    // A negative size is in KiB; a smaller setting than the connection's own is left as it is.
    const qint64 wanted = -qint64(mebibytes) * 1024;
    const qint64 keptKiB = kept_ < 0 ? -kept_ : kept_ * 4;  // a positive setting counts pages
    if (-wanted > keptKiB) db_.execScript(QStringLiteral("PRAGMA cache_size=%1").arg(wanted));
}

LargerPageCache::~LargerPageCache() {
    try {
        db_.execScript(QStringLiteral("PRAGMA cache_size=%1").arg(kept_));
    } catch (const DbError&) {}
}

}  // namespace bahi
