#include "common/databasefiles.h"

#include "common/runstate.h"
#include "common/writecause.h"
#include "data/filecheck.h"
#include "data/schema.h"
#include "platform/programfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <list>
#include <mutex>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace bahi {

namespace {

// Files checked page by page and brought up to date in this run. The deep check reads the whole
// file (0.3 to 0.5 s for a book of 100,000 vouchers), so it runs at a file's first opening
// only; a check that failed (the file locked by another copy, say) runs again at the next one.
QSet<QString>& checkedFiles() {
    static QSet<QString> files;
    return files;
}

// A book file larger than this has its pages checked beside the run, so that a large book
// (a million vouchers: 3.7 s of checking) opens at once: a check on a connection of its own,
// at the lowest priority, begun once the run has been quiet for a moment (no statement of its
// own stepping), so that the first report neither competes with it nor, in a run that ends after
// that report, waits at its end for a check the engine cannot stop halfway (its page check is
// one step). Until its verdict every write to the file waits for it (and is refused, nothing
// written, when it does not come in time); a write waiting for it leaves the run quiet, so the
// check begins. A file found damaged refuses every write for the rest of the run, on every
// connection (Database::giveVerdict). Smaller files are checked before they are opened.
constexpr qint64 kCheckBesideBytes = 64 * 1024 * 1024;
qint64 checkBesideBytes = kCheckBesideBytes;

class ChecksBeside {
public:
    ~ChecksBeside() {
        for (Check& c : checks_) {
            {
                std::lock_guard<std::mutex> lock(c.state->mutex);
                c.state->stopping = true;
                if (c.state->db) c.state->db->interrupt();
            }
            c.state->stopped.notify_all();
            c.thread.join();
        }
    }
    void start(const QString& path, BookFile kind) {
        auto state = std::make_shared<State>();
        Database::holdWritesUntilVerdict(path);
        checks_.push_back(Check{state, std::thread([state, path, kind] { check(*state, path, kind); })});
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable stopped;  // told when stopping is set
        DbPtr db;                         // the check's own connection while it runs
        bool stopping = false;
    };
    struct Check {
        std::shared_ptr<State> state;
        std::thread thread;
    };
    // Waits until no statement of the run has been stepping at any look for kQuietLooks looks
    // in a row; false when the run ends first.
    static bool awaitQuietRun(State& state) {
        constexpr int kQuietLooks = 8;
        constexpr auto kLookEvery = std::chrono::milliseconds(25);
        std::unique_lock<std::mutex> lock(state.mutex);
        for (int quiet = 0; quiet < kQuietLooks;) {
            if (state.stopped.wait_for(lock, kLookEvery, [&state] { return state.stopping; })) return false;
            quiet = Database::foregroundStatementsStepping() == 0 ? quiet + 1 : 0;
        }
        return true;
    }
    static void check(State& state, const QString& path, BookFile kind) {
        // The check waits for the run: the lowest priority the system gives a thread.
        setpriority(PRIO_PROCESS, id_t(::syscall(SYS_gettid)), 19);
        if (!awaitQuietRun(state)) {
            Database::giveVerdict(path, QString());  // not checked: the next run checks it
            return;
        }
        QString problem;
        try {
            DbPtr own = Database::open(path);
            own->yieldToForeground();
            {
                std::lock_guard<std::mutex> lock(state.mutex);
                if (state.stopping) return;
                state.db = own;
            }
            problem = fileProblem(*own, kind, true);
        } catch (const std::exception&) {
            // Not opened, or another copy held it too long: the next run checks it again.
        }
        std::lock_guard<std::mutex> lock(state.mutex);
        state.db.reset();
        // An interrupted check found nothing.
        Database::giveVerdict(path, state.stopping ? QString() : problem);
    }
    std::list<Check> checks_;
};

ChecksBeside& checksBeside() {
    static ChecksBeside checks;
    return checks;
}

// Brings the file's schema up to date. With onlyIfUnchanged, a step that would change the file
// is undone and false returned.
bool bringSchemaUpToDate(Database& db, BookFile kind, bool onlyIfUnchanged) {
    auto state = [&db] {
        return db.scalar(QStringLiteral("PRAGMA schema_version")).toString() + u'/'
            + db.scalar(QStringLiteral("PRAGMA application_id")).toString() + u'/'
            + db.scalar(QStringLiteral("PRAGMA user_version")).toString();
    };
    Transaction tx(db);
    const QString before = onlyIfUnchanged ? state() : QString();
    if (kind == BookFile::Register)
        ensureRegisterSchema(db);
    else
        ensureDataFileSchema(db);
    if (onlyIfUnchanged && state() != before) return false;  // rolled back
    tx.commit();
    return true;
}

// Opens a register or data file that is ours, of the right kind, whole and writable, and
// brings its schema up to date. Anything else is refused with a message that says what is
// wrong, before anything is written to the file; a large file's pages are the exception, being
// checked beside the run (above).
DbPtr openBookFile(const QString& path, BookFile kind) {
    const QFileInfo info(path);
    if (!info.isFile()) throw DbError(QStringLiteral("Could not find file '%1'.").arg(path), SQLITE_CANTOPEN);
    if (info.size() == 0) throw DbError(emptyFileMessage(path, kind), SQLITE_NOTADB);
    // The engine writes beside the file as it opens it (the index of its log) and into it as it
    // is brought up to date: a full disk is told as full, naming the folder, and what the opening
    // made beside the file is removed.
    const MadeBeside made(path);
    DbPtr db;
    // Closes the failed opening and removes what it made, where it failed for want of room.
    auto leftForRoom = [&](const DbError& e) {
        if (!failedForRoom(e, info.absolutePath())) return false;
        db.reset();
        made.removeMade();
        return true;
    };
    auto diskFullError = [&](const DbError& e) {
        return DbError(QStringLiteral("The file %1 could not be opened in the folder %2: %3. Make room on that disk, "
                                      "then try again.")
                           .arg(info.fileName(), QDir::toNativeSeparators(info.absolutePath()), folderCause(ENOSPC)),
                       e.code(), e.sql(), e.systemError());
    };
    try {
        db = Database::open(path);
    } catch (const DbError& e) {
        const int primary = e.code() & 0xff;
        if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT)
            throw DbError(unreadableFileMessage(path, kind), e.code());
        if (leftForRoom(e)) throw diskFullError(e);
        throw;
    }
    const QString key = info.absoluteFilePath();
    const bool unchecked = !checkedFiles().contains(key);
    const bool beside = unchecked && info.size() > checkBesideBytes;
    const bool deep = unchecked && !beside;
    QString problem = fileProblem(*db, kind, deep);
    if (!problem.isEmpty()) throw DbError(problem, SQLITE_CORRUPT);
    problem = writeAccessProblem(path);
    if (!problem.isEmpty()) throw DbError(problem, SQLITE_READONLY);
    try {
        db->useWriteAheadLog();
        if (unchecked && !beside) bringSchemaUpToDate(*db, kind, false);
    } catch (const DbError& e) {
        if (leftForRoom(e)) throw diskFullError(e);
        throw;
    }
    if (unchecked) {
        // A large file's schema is brought up to date before its check only when that writes
        // nothing (the file is current); otherwise it is checked first, here.
        if (beside && !bringSchemaUpToDate(*db, kind, true)) {
            problem = fileProblem(*db, kind, true);
            if (!problem.isEmpty()) throw DbError(problem, SQLITE_CORRUPT);
            bringSchemaUpToDate(*db, kind, false);
        } else if (beside) {
            checksBeside().start(path, kind);
        }
        checkedFiles().insert(key);
    }
    return db;
}

}  // namespace

Database& dataFile() {
    if (!DataDb) throw DbError(QStringLiteral("No company data file is open."));
    return *DataDb;
}

Database& registerFile() {
    if (!CompInfoDb) throw DbError(QStringLiteral("The company register is not open."));
    return *CompInfoDb;
}

void OpenCompInfo() {
    // SQLite files carry no password; the database passwords are kept only as settings.
    CompInfoDb = openBookFile(programFile(QString::fromLatin1(kRegisterFileName)), BookFile::Register);
}

void OpenDataFile() {
    if (DataFileName.isEmpty() || DataFileName.contains(u'/') || DataFileName.contains(u'\\'))
        throw DbError(QStringLiteral("No company data file has been chosen."));
    DataDb = openBookFile(programFile(DataFileName), BookFile::DataFile);
}

void setCheckBesideSize(qint64 bytes) { checkBesideBytes = bytes < 0 ? kCheckBesideBytes : bytes; }

void forgetCheckedFiles() {
    checkedFiles().clear();
    Database::forgetVerdicts();
}

}  // namespace bahi
