#pragma once
// The engine's syncs made to fail on request: while an EngineSyncs lives, the engine's default
// file layer is one of its own over the system's, that asks before each sync of a file whether
// it fails, and with which system error number (as a failed fsync leaves it in errno), and tells
// before each write of a file where it is asked to. One at a time; every connection opened
// meanwhile uses it.

#include <QFile>
#include <QString>

#include <cerrno>
#include <cstring>
#include <functional>
#include <mutex>
#include <sqlite3.h>

namespace bahi::test {

class EngineSyncs {
public:
    // fails(file) gives 0 for a sync that goes through, or the error number it fails with.
    // writing(file), where given, is called before each write.
    explicit EngineSyncs(std::function<int(const QString& file)> fails,
                         std::function<void(const QString& file)> writing = {}) {
        state().fails = std::move(fails);
        state().writing = std::move(writing);
        sqlite3_vfs* system = sqlite3_vfs_find(nullptr);
        state().system = system;
        sqlite3_vfs& own = state().own;
        own = *system;
        own.zName = "bahi-test-syncs";
        own.szOsFile = int(sizeof(File)) + system->szOsFile;
        own.xOpen = &open;
        sqlite3_vfs_register(&own, 1);
    }
    ~EngineSyncs() {
        sqlite3_vfs_register(state().system, 1);
        sqlite3_vfs_unregister(&state().own);
        state().fails = {};
        state().writing = {};
    }
    EngineSyncs(const EngineSyncs&) = delete;
    EngineSyncs& operator=(const EngineSyncs&) = delete;

private:
    struct State {
        sqlite3_vfs* system = nullptr;
        sqlite3_vfs own = {};
        std::once_flag methodsMade;  // the system's files have one set of methods
        sqlite3_io_methods methods = {};
        std::function<int(const QString&)> fails;
        std::function<void(const QString&)> writing;
    };
    static State& state() {
        static State s;
        return s;
    }
    // Ours, followed by the system's file.
    struct File {
        sqlite3_file base;
        sqlite3_file* system;
        const char* name;
    };
    static sqlite3_file* systemOf(sqlite3_file* f) { return reinterpret_cast<File*>(f)->system; }

    static int sync(sqlite3_file* f, int flags) {
        const auto* file = reinterpret_cast<File*>(f);
        const auto& fails = state().fails;
        if (const int error = fails && file->name ? fails(QFile::decodeName(file->name)) : 0; error != 0) {
            errno = error;
            return SQLITE_IOERR_FSYNC;
        }
        return file->system->pMethods->xSync(file->system, flags);
    }

    static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
        auto* file = reinterpret_cast<File*>(f);
        file->system = reinterpret_cast<sqlite3_file*>(file + 1);
        file->name = name;
        file->base.pMethods = nullptr;
        State& s = state();
        const int rc = s.system->xOpen(s.system, name, file->system, flags, outFlags);
        if (rc != SQLITE_OK || !file->system->pMethods) return rc;
        std::call_once(s.methodsMade, [&] { makeMethods(*file->system->pMethods); });
        file->base.pMethods = &s.methods;
        return SQLITE_OK;
    }

    // Every method passes to the system's file; xSync asks first.
    static void makeMethods(const sqlite3_io_methods& system) {
        State& s = state();
        s.methods = system;
        s.methods.xClose = [](sqlite3_file* f) { return systemOf(f)->pMethods->xClose(systemOf(f)); };
        s.methods.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 at) {
            return systemOf(f)->pMethods->xRead(systemOf(f), b, n, at);
        };
        s.methods.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 at) {
            const auto* file = reinterpret_cast<File*>(f);
            if (const auto& writing = state().writing; writing && file->name) writing(QFile::decodeName(file->name));
            return systemOf(f)->pMethods->xWrite(systemOf(f), b, n, at);
        };
        s.methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
            return systemOf(f)->pMethods->xTruncate(systemOf(f), size);
        };
        s.methods.xSync = &sync;
        s.methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
            return systemOf(f)->pMethods->xFileSize(systemOf(f), size);
        };
        s.methods.xLock = [](sqlite3_file* f, int l) { return systemOf(f)->pMethods->xLock(systemOf(f), l); };
        s.methods.xUnlock = [](sqlite3_file* f, int l) { return systemOf(f)->pMethods->xUnlock(systemOf(f), l); };
        s.methods.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return systemOf(f)->pMethods->xCheckReservedLock(systemOf(f), out);
        };
        s.methods.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return systemOf(f)->pMethods->xFileControl(systemOf(f), op, arg);
        };
        s.methods.xSectorSize = [](sqlite3_file* f) { return systemOf(f)->pMethods->xSectorSize(systemOf(f)); };
        s.methods.xDeviceCharacteristics = [](sqlite3_file* f) {
            return systemOf(f)->pMethods->xDeviceCharacteristics(systemOf(f));
        };
        if (system.iVersion >= 2) {
            s.methods.xShmMap = [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
                return systemOf(f)->pMethods->xShmMap(systemOf(f), region, size, extend, out);
            };
            s.methods.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
                return systemOf(f)->pMethods->xShmLock(systemOf(f), offset, n, flags);
            };
            s.methods.xShmBarrier = [](sqlite3_file* f) { systemOf(f)->pMethods->xShmBarrier(systemOf(f)); };
            s.methods.xShmUnmap = [](sqlite3_file* f, int remove) {
                return systemOf(f)->pMethods->xShmUnmap(systemOf(f), remove);
            };
        }
        if (system.iVersion >= 3) {
            s.methods.xFetch = [](sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
                return systemOf(f)->pMethods->xFetch(systemOf(f), at, n, out);
            };
            s.methods.xUnfetch = [](sqlite3_file* f, sqlite3_int64 at, void* p) {
                return systemOf(f)->pMethods->xUnfetch(systemOf(f), at, p);
            };
        }
    }
};

}  // namespace bahi::test
