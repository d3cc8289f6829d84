#pragma once
// A larger page cache for one large unit of work on a connection, set back when it ends: a
// reposting of a year's book rewrites the Ledger's rows and every one of its indexes, which in a
// large book are far larger than the connection's own cache, so each row written would read its
// index pages back from the file and write changed ones out before the commit.
//
//   const LargerPageCache cache(db, 256);   // MiB while `cache` lives

#include "platform/db.h"

namespace bahi {

class LargerPageCache {
public:
    LargerPageCache(Database& db, int mebibytes);
    ~LargerPageCache();
    LargerPageCache(const LargerPageCache&) = delete;
    LargerPageCache& operator=(const LargerPageCache&) = delete;

private:
    Database& db_;
    qint64 kept_;  // the connection's own setting, as PRAGMA cache_size gave it
};

}  // namespace bahi
