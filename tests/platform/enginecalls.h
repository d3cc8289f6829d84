#pragma once
// The engine's looks at its files, opens and removals seen by a test: while an EngineCalls lives,
// each of those calls of the engine's file layer first calls the test's function with the call
// and the file's name, and then goes on as it would (through the program's own refusal of files
// that are not plain files). So a test can make or remove a file at the very moment the engine
// reaches it. One at a time; every connection uses it meanwhile, its workers' too.

#include "platform/engineconfig.h"

#include <QFile>
#include <QString>

#include <functional>
#include <sqlite3.h>
#include <sys/stat.h>

namespace bahi::test {

class EngineCalls {
public:
    enum class Call { Look, Open, Remove };

    explicit EngineCalls(std::function<void(Call, const QString& file)> before) {
        configureEngine();  // the program's own calls first, which these wrap
        State& s = state();
        s.vfs = sqlite3_vfs_find("unix");
        s.before = std::move(before);
        s.look = reinterpret_cast<StatCall>(s.vfs->xGetSystemCall(s.vfs, "stat"));
        s.open = reinterpret_cast<OpenCall>(s.vfs->xGetSystemCall(s.vfs, "open"));
        s.remove = reinterpret_cast<UnlinkCall>(s.vfs->xGetSystemCall(s.vfs, "unlink"));
        s.vfs->xSetSystemCall(s.vfs, "stat", reinterpret_cast<sqlite3_syscall_ptr>(&look));
        s.vfs->xSetSystemCall(s.vfs, "open", reinterpret_cast<sqlite3_syscall_ptr>(&open));
        s.vfs->xSetSystemCall(s.vfs, "unlink", reinterpret_cast<sqlite3_syscall_ptr>(&remove));
    }
    ~EngineCalls() {
        State& s = state();
        s.vfs->xSetSystemCall(s.vfs, "stat", reinterpret_cast<sqlite3_syscall_ptr>(s.look));
        s.vfs->xSetSystemCall(s.vfs, "open", reinterpret_cast<sqlite3_syscall_ptr>(s.open));
        s.vfs->xSetSystemCall(s.vfs, "unlink", reinterpret_cast<sqlite3_syscall_ptr>(s.remove));
        s.before = {};
    }
    EngineCalls(const EngineCalls&) = delete;
    EngineCalls& operator=(const EngineCalls&) = delete;

private:
    using StatCall = int (*)(const char*, struct stat*);
    using OpenCall = int (*)(const char*, int, int);
    using UnlinkCall = int (*)(const char*);
    struct State {
        sqlite3_vfs* vfs = nullptr;
        std::function<void(Call, const QString&)> before;
        StatCall look = nullptr;
        OpenCall open = nullptr;
        UnlinkCall remove = nullptr;
    };
    static State& state() {
        static State s;
        return s;
    }
    static void tell(Call call, const char* name) {
        if (const auto& before = state().before; before && name) before(call, QFile::decodeName(name));
    }
    static int look(const char* name, struct stat* st) {
        tell(Call::Look, name);
        return state().look(name, st);
    }
    static int open(const char* name, int flags, int mode) {
        tell(Call::Open, name);
        return state().open(name, flags, mode);
    }
    static int remove(const char* name) {
        tell(Call::Remove, name);
        return state().remove(name);
    }
};

}  // namespace bahi::test
