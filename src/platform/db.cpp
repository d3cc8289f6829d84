#include "platform/db.h"

#include "platform/engineconfig.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QUrl>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sqlite3.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <unordered_map>
#include <utility>

namespace bahi {

DbError::DbError(const QString& message, int code, const QString& sql, int systemError, const QString& notPlainFile)
    : std::runtime_error(message.toStdString()),
      message_(message),
      code_(code),
      sql_(sql),
      systemError_(systemError),
      notPlainFile_(notPlainFile) {}

bool DbError::isBusy() const {
    const int primary = code_ & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

QString lockedWriteMessage() {
    return QStringLiteral(
        "Another copy of the program is saving to this file and did not finish in time, so "
        "nothing was saved. Please try again in a moment.");
}

QString lockedReadMessage() {
    return QStringLiteral(
        "Another copy of the program is saving to this file and did not finish in time, so "
        "the data could not be read just now. Please try again in a moment.");
}

QString stillWritingWriteMessage() {
    return QStringLiteral(
        "The program was still writing earlier saves into this file and did not finish in time, so "
        "nothing was saved. Please try again in a moment.");
}

QString stillWritingReadMessage() {
    return QStringLiteral(
        "The program was still writing earlier saves into this file and did not finish in time, so "
        "the data could not be read just now. Please try again in a moment.");
}

namespace {

bool isLocked(int rc) { return (rc & 0xff) == SQLITE_BUSY; }

// A statement that only reads (transaction control counts as writing: it is how a save begins
// and ends).
bool onlyReads(sqlite3_stmt* stmt) {
    if (!stmt || !sqlite3_stmt_readonly(stmt)) return false;
    const QString sql = QString::fromUtf8(sqlite3_sql(stmt)).trimmed();
    for (const char* control : {"BEGIN", "COMMIT", "END", "ROLLBACK", "SAVEPOINT", "RELEASE"})
        if (sql.startsWith(QLatin1String(control), Qt::CaseInsensitive)) return false;
    return true;
}

// The same judged from the text, for a statement that met the lock before it was prepared
// (the engine reads the file's schema while it prepares).
bool textOnlyReads(const QString& sql) {
    const QString text = sql.trimmed();
    if (text.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive)
        || text.startsWith(QLatin1String("WITH"), Qt::CaseInsensitive))
        return true;
    return text.startsWith(QLatin1String("PRAGMA"), Qt::CaseInsensitive) && !text.contains(u'=');
}

QString engineMessage(const Database& db, int rc, sqlite3_stmt* stmt = nullptr, const QString& sql = {}) {
    if (isLocked(rc)) return db.lockedMessage(stmt ? onlyReads(stmt) : textOnlyReads(sql));
    return QString::fromUtf8(sqlite3_errmsg(db.handle()));
}

// Where a file really is, a link followed: the engine keeps its log, index and journal beside
// that place. The path as given where nothing is there yet.
QString realPlace(const QString& path) {
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? path : canonical;
}

// The system's error number behind the engine's failure to read, write, sync or open a file
// (stale for any other), taken at once after it. The engine keeps it for a failed statement, but
// not for all: neither for a commit that fails as a statement ends nor for its online backup; the
// engine's file layer then gives it as the engine itself takes it.
int systemErrorOf(sqlite3* db, int rc) {
    const int primary = rc & 0xff;
    if (!db || (primary != SQLITE_IOERR && primary != SQLITE_CANTOPEN)) return 0;
    if (const int kept = sqlite3_system_errno(db); kept != 0) return kept;
    sqlite3_vfs* vfs = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_VFS_POINTER, &vfs) != SQLITE_OK || !vfs || !vfs->xGetLastError)
        return 0;
    return vfs->xGetLastError(vfs, 0, nullptr);
}

// The engine's file beside db's database that its file layer refused on this thread (as not a
// plain file) during the call that just failed with rc, where that refusal is what failed it:
// the file not opened or not removed (also where it went away between the engine's look at it
// and its removal, which then finds nothing to remove), or a save it may hold taken as cut
// short, which a connection that only reads cannot undo and another copy's reading keeps from
// being undone. Empty otherwise. Every call into the engine forgets what the one before it was
// refused, so no earlier refusal names a later failure.
QString refusedBeside(sqlite3* db, int rc) {
    const int primary = rc & 0xff;
    if (primary != SQLITE_CANTOPEN && primary != SQLITE_BUSY && rc != SQLITE_READONLY_ROLLBACK
        && rc != SQLITE_IOERR_SHMOPEN && rc != SQLITE_IOERR_DELETE && rc != SQLITE_IOERR_DELETE_NOENT)
        return {};
    const QByteArray refused = refusedCompanion();
    const char* file = db && !refused.isEmpty() ? sqlite3_db_filename(db, "main") : nullptr;
    if (!file || !*file || !refused.startsWith(file)) return {};
    const QByteArray suffix = refused.mid(qsizetype(std::strlen(file)));
    // "-mj…": a save across files cut short names its super-journal file so.
    if (suffix != "-wal" && suffix != "-shm" && suffix != "-journal" && !suffix.startsWith("-mj")) return {};
    return QFile::decodeName(refused);
}

// What a failed call into the engine on db (the database at book) throws: the refusal of a file
// beside it that is not a plain file, naming it, or else the message given. The system's error
// is taken by the caller at once after the failure.
DbError failure(sqlite3* db, int rc, const QString& book, const QString& sql, const QString& message, int systemError) {
    if (const QString companion = refusedBeside(db, rc); !companion.isEmpty())
        return DbError(Database::notPlainCompanionMessage(book, companion), SQLITE_CANTOPEN, sql, systemError,
                       companion);
    return DbError(message, rc, sql, systemError);
}

[[noreturn]] void fail(const Database& db, int rc, const QString& sql, sqlite3_stmt* stmt = nullptr) {
    const int systemError = systemErrorOf(db.handle(), rc);
    throw failure(db.handle(), rc, db.path(), sql, engineMessage(db, rc, stmt, sql), systemError);
}

// Statements of the run's own (foreground) connections inside a step, and the steps they took.
std::atomic<int> foregroundStepping{0};

// Notes what a statement writes as the engine prepares it (the connection's authorizer, set once
// when it opens: setting one later would make every kept statement compile again).
int noteWriteTarget(void* targets, int action, const char*, const char*, const char* database, const char*) {
    auto& t = *static_cast<Database::WriteTargets*>(targets);
    switch (action) {
    case SQLITE_READ:
    case SQLITE_SELECT:
    case SQLITE_FUNCTION:
    case SQLITE_RECURSIVE: break;
    case SQLITE_CREATE_TEMP_TABLE:
    case SQLITE_CREATE_TEMP_INDEX:
    case SQLITE_DROP_TEMP_TABLE:
    case SQLITE_DROP_TEMP_INDEX: t.temp = true; break;
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE: (database && qstrcmp(database, "temp") == 0 ? t.temp : t.file) = true; break;
    default: t.file = true;
    }
    return SQLITE_OK;
}
std::atomic<quint64> foregroundSteps{0};

}  // namespace

// ---- Statement ------------------------------------------------------------

Statement::Statement(std::shared_ptr<Database> db, const QString& sql) : db_(std::move(db)), sql_(sql) {
    stmt_ = db_->takeKept(sql, writesFile_);
    if (stmt_) return;
    const QByteArray text = sql.toUtf8();
    Database::WriteTargets& targets = db_->writeTargets_;
    targets = {};
    db_->forgetLastCall();
    const int rc = sqlite3_prepare_v2(db_->handle(), text.constData(), int(text.size()), &stmt_, nullptr);
    writesFile_ = targets.file || !targets.temp;
    if (rc != SQLITE_OK) fail(*db_, rc, sql);
    if (!stmt_) throw DbError(QStringLiteral("Empty statement"), SQLITE_MISUSE, sql);
}

Statement::~Statement() { release(); }

void Statement::release() {
    if (!stmt_) return;
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    db_->keep(sql_, stmt_, writesFile_);
    stmt_ = nullptr;
}

Statement::Statement(Statement&& other) noexcept
    : db_(std::move(other.db_)),
      stmt_(other.stmt_),
      sql_(std::move(other.sql_)),
      hasRow_(other.hasRow_),
      writesFile_(other.writesFile_) {
    other.stmt_ = nullptr;
}

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        release();
        db_ = std::move(other.db_);
        stmt_ = other.stmt_;
        sql_ = std::move(other.sql_);
        hasRow_ = other.hasRow_;
        writesFile_ = other.writesFile_;
        other.stmt_ = nullptr;
    }
    return *this;
}

void Statement::check(int rc) const {
    if (rc != SQLITE_OK) fail(*db_, rc, sql_, stmt_);
}

Statement& Statement::bind(int index, const QVariant& value) {
    int rc;
    if (!value.isValid() || value.isNull()) {
        rc = sqlite3_bind_null(stmt_, index);
    } else {
        switch (value.typeId()) {
        case QMetaType::Bool: rc = sqlite3_bind_int(stmt_, index, value.toBool() ? 1 : 0); break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::ULong: rc = sqlite3_bind_int64(stmt_, index, value.toLongLong()); break;
        case QMetaType::Double:
        case QMetaType::Float: rc = sqlite3_bind_double(stmt_, index, value.toDouble()); break;
        case QMetaType::QDate: {
            const QByteArray iso = value.toDate().toString(Qt::ISODate).toUtf8();
            rc = sqlite3_bind_text(stmt_, index, iso.constData(), int(iso.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            rc = sqlite3_bind_blob(stmt_, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QByteArray text = value.toString().toUtf8();
            rc = sqlite3_bind_text(stmt_, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            break;
        }
        }
    }
    check(rc);
    return *this;
}

Statement& Statement::bindAll(Params values) {
    int i = 1;
    for (const QVariant& v : values) bind(i++, v);
    return *this;
}

Statement& Statement::bindAll(const QVariantList& values) {
    int i = 1;
    for (const QVariant& v : values) bind(i++, v);
    return *this;
}

bool Statement::next() {
    // A report filling its temporary work tables does not write the file, so it need not wait
    // for the file's check.
    if (!hasRow_ && writesFile_ && !sqlite3_stmt_readonly(stmt_)) db_->checkWritable();
    const bool foreground = !db_->background_;
    if (foreground) {
        ++foregroundStepping;
        foregroundSteps.fetch_add(1, std::memory_order_relaxed);
    }
    db_->forgetLastCall();
    const int rc = sqlite3_step(stmt_);
    if (foreground) --foregroundStepping;
    if (rc == SQLITE_ROW) {
        hasRow_ = true;
        return true;
    }
    hasRow_ = false;
    if (rc == SQLITE_DONE) return false;
    const int systemError = systemErrorOf(db_->handle(), rc);
    DbError error = failure(db_->handle(), rc, db_->path(), sql_, engineMessage(*db_, rc, stmt_), systemError);
    sqlite3_reset(stmt_);
    throw error;
}

int Statement::exec() {
    while (next()) {}
    return sqlite3_changes(db_->handle());
}

void Statement::reset() {
    db_->forgetLastCall();
    const int rc = sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    hasRow_ = false;
    check(rc);
}

int Statement::columnCount() const { return sqlite3_column_count(stmt_); }

QString Statement::columnName(int column) const { return QString::fromUtf8(sqlite3_column_name(stmt_, column)); }

int Statement::columnIndex(const QString& name) const {
    const int n = columnCount();
    for (int i = 0; i < n; ++i)
        if (columnName(i).compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

int Statement::index(const QString& column) const {
    const int i = columnIndex(column);
    if (i < 0) throw DbError(QStringLiteral("No column named %1").arg(column), SQLITE_ERROR, sql_);
    return i;
}

bool Statement::isNull(int column) const { return !hasRow_ || sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

QVariant Statement::value(int column) const {
    if (!hasRow_) return {};
    switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_INTEGER: return QVariant(qint64(sqlite3_column_int64(stmt_, column)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(stmt_, column));
    case SQLITE_TEXT: return QVariant(toText(column));
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
        return QVariant(QByteArray(data, sqlite3_column_bytes(stmt_, column)));
    }
    default: return {};
    }
}

qint64 Statement::toInt64(int column) const {
    if (isNull(column)) return 0;
    if (sqlite3_column_type(stmt_, column) == SQLITE_FLOAT) return qint64(sqlite3_column_double(stmt_, column));
    return sqlite3_column_int64(stmt_, column);
}

int Statement::toInt(int column) const { return int(toInt64(column)); }

double Statement::toDouble(int column) const { return isNull(column) ? 0.0 : sqlite3_column_double(stmt_, column); }

QString Statement::toText(int column) const {
    if (isNull(column)) return {};
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return QString::fromUtf8(text, sqlite3_column_bytes(stmt_, column));
}

bool Statement::toBool(int column) const {
    if (isNull(column)) return false;
    if (sqlite3_column_type(stmt_, column) == SQLITE_FLOAT) return sqlite3_column_double(stmt_, column) != 0.0;
    return sqlite3_column_int64(stmt_, column) != 0;
}

QDate Statement::toDate(int column) const {
    if (isNull(column)) return {};
    return QDate::fromString(toText(column).left(10), Qt::ISODate);
}

// ---- Database -------------------------------------------------------------

Database::Database(sqlite3* db, const QString& path) : db_(db), path_(path) {
    sqlite3_set_authorizer(db_, noteWriteTarget, &writeTargets_);
}

// The restarts of the log that the workers of the run's connections to one file run now, and how
// many they have begun: a worker counts its restart as running before it counts it as begun, and
// a wait looks at the count begun before it looks at those running (waitForLock), so that a
// restart that holds a save off is seen by one of the save's looks (lockedMessage).
struct Database::LogRestarts {
    std::atomic<int> running{0};
    std::atomic<quint64> begun{0};

    // The one record of the file at its real place, shared by every connection of the run.
    static std::shared_ptr<LogRestarts> of(const QString& place) {
        static std::mutex mutex;
        static QHash<QString, std::weak_ptr<LogRestarts>> files;
        std::lock_guard<std::mutex> lock(mutex);
        std::weak_ptr<LogRestarts>& kept = files[place];
        std::shared_ptr<LogRestarts> restarts = kept.lock();
        if (!restarts) {
            restarts = std::make_shared<LogRestarts>();
            kept = restarts;
        }
        return restarts;
    }
};

// The worker that copies the log back into the file: it waits for a request, runs a passive
// checkpoint on its own connection (one that never holds up a save: what a reader still needs
// is copied at a later try), and ends with its connection. Requests that come while it works,
// or within kCheckpointInterval of its last run, are served by one later run, so that a stream
// of saves shares the disk with one checkpoint at a time; a run that left something behind (a
// reader in the way, another copy's checkpoint running) is followed by another after the
// interval, requested or not. A log of kLogRestartPages pages or more is started over (see
// useWriteAheadLog); a request that finds the log that long is served at once, and while saves
// keep finding it so, the worker tries again every kRetryMs.
struct Database::Checkpointer {
    using Clock = std::chrono::steady_clock;
    static constexpr int kRetryMs = 5;

    Checkpointer(const QString& file, std::shared_ptr<LogRestarts> restartsOfFile)
        : path(file.toUtf8()), logRestarts(std::move(restartsOfFile)), worker([this] { run(); }) {}
    ~Checkpointer() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
        }
        wake.notify_one();
        worker.join();
    }
    void request(bool logIsLong) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            wanted = true;
            urgent = urgent || logIsLong;
        }
        wake.notify_one();
    }

    // The worker's connection waits for a lock only until `deadline`, looking again every tenth
    // of a millisecond, so that it takes the saves' lock between two saves.
    static int waitBriefly(void* self, int) {
        auto* c = static_cast<Checkpointer*>(self);
        if (Clock::now() >= c->deadline) return 0;
        std::this_thread::sleep_for(std::chrono::microseconds(100));
        return 1;
    }

    struct Outcome {
        bool allCopied = false;  // up to the log's end as the run began
        bool restarted = false;  // the next save starts the log over
    };

    Outcome copyBack(sqlite3* db) {
        Outcome out;
        deadline = Clock::now() + std::chrono::milliseconds(kRestartWaitMs);
        // A connection finds the file's log only once it has read the file: a checkpoint
        // before that copies nothing.
        if (sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK) return out;
        int logPages = -1, copied = -1;
        // Busy: another copy's checkpoint is running.
        if (sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logPages, &copied) != SQLITE_OK)
            return out;
        out.allCopied = copied >= logPages;
        if (!out.allCopied || logPages < kLogRestartPages) return out;
        // The pages the saves wrote since the copy above are copied holding off the saves, and
        // the file is synced, so that the next save starts the log over. The saves wait for that
        // sync, one save of each copy once in a long log, where a sync beside the saves would
        // slow every save that syncs the log while it runs.
        deadline = Clock::now() + std::chrono::milliseconds(kRestartWaitMs);
        ++logRestarts->running;
        ++logRestarts->begun;
        out.restarted =
            sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_RESTART, nullptr, nullptr) == SQLITE_OK;
        --logRestarts->running;
        return out;
    }

    void run() {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
            sqlite3_close_v2(db);
            db = nullptr;
        }
        if (db) {
            // The file is synced before the log may start over.
            sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
            sqlite3_busy_handler(db, &Checkpointer::waitBriefly, this);
        }
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return wanted || stopping; });
            if (stopping) break;
            wanted = false;
            urgent = false;
            lock.unlock();
            Outcome outcome;
            if (db) {
                outcome = copyBack(db);
                ++done;
                if (outcome.restarted) ++restarts;
            }
            lock.lock();
            if (db && !outcome.allCopied) wanted = true;
            if (outcome.restarted) urgent = false;  // asked for by the saves before the restart
            // While the saves find the log long, whatever kept it from starting over (a read of
            // another copy's save, that copy's checkpoint, the saves' lock) is tried again
            // after a moment; otherwise the next run waits for the interval.
            if (urgent) {
                wanted = true;
                wake.wait_for(lock, std::chrono::milliseconds(kRetryMs), [this] { return stopping; });
                continue;
            }
            wake.wait_for(lock, std::chrono::milliseconds(kCheckpointIntervalMs),
                          [this] { return stopping || urgent; });
        }
        lock.unlock();
        if (db) sqlite3_close_v2(db);
    }

    const QByteArray path;
    const std::shared_ptr<LogRestarts> logRestarts;
    std::mutex mutex;
    std::condition_variable wake;
    bool wanted = false;
    bool urgent = false;
    bool stopping = false;
    Clock::time_point deadline;  // the worker's own, read by waitBriefly on its thread
    std::atomic<int> done{0};
    std::atomic<int> restarts{0};
    std::thread worker;  // last: it starts once the members it uses are made
};

int Database::walCommitted(void* self, sqlite3* handle, const char*, int pages) {
    auto* db = static_cast<Database*>(self);
    db->committedToLog_ = true;
    try {
        if (!db->checkpointer_) db->checkpointer_ = std::make_unique<Checkpointer>(db->path_, db->logRestarts_);
        db->checkpointer_->request(pages >= kLogRestartPages);
    } catch (const std::exception&) {
        // No worker could be started: so that the log stays bounded, a commit that finds it
        // long copies it back itself.
        if (pages >= kLogRestartPages)
            sqlite3_wal_checkpoint_v2(handle, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }
    return SQLITE_OK;
}

int Database::backgroundCheckpoints() const { return checkpointer_ ? checkpointer_->done.load() : 0; }

int Database::logRestarts() const { return checkpointer_ ? checkpointer_->restarts.load() : 0; }

Database::~Database() {
    // The worker's connection closes first, so that this one, if it is the last, copies the log
    // back into the file and removes it.
    checkpointer_.reset();
    // No Statement outlives its connection (each holds it), so every statement left is a kept one.
    for (const Kept& k : std::as_const(kept_)) sqlite3_finalize(k.stmt);
    kept_.clear();
    if (!db_) return;
    // Another connection stays open (another copy's, which may have no worker since it only
    // reads): what this one saved is copied back now, as far as no reader needs it.
    if (committedToLog_) sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    sqlite3_close_v2(db_);
}

sqlite3_stmt* Database::takeKept(const QString& sql, bool& writesFile) {
    const auto it = kept_.find(sql);
    if (it == kept_.end()) return nullptr;
    sqlite3_stmt* stmt = it->stmt;
    writesFile = it->writesFile;
    kept_.erase(it);
    return stmt;
}

void Database::keep(const QString& sql, sqlite3_stmt* stmt, bool writesFile) {
    if (kept_.contains(sql)) {
        // Two Statements of one text were open at once; one compiled copy is enough.
        sqlite3_finalize(stmt);
        return;
    }
    if (kept_.size() >= kKeptStatements) {
        auto oldest = kept_.begin();
        for (auto it = kept_.begin(); it != kept_.end(); ++it)
            if (it->used < oldest->used) oldest = it;
        sqlite3_finalize(oldest->stmt);
        kept_.erase(oldest);
    }
    kept_.insert(sql, Kept{stmt, ++useSerial_, writesFile});
}

namespace {
std::atomic<int> defaultLockWaitMs{Database::kDefaultBusyTimeoutMs};
}

int Database::lockWaitMs() { return defaultLockWaitMs.load(); }

void Database::useShortLockWaitForTests() { defaultLockWaitMs.store(kTestBusyTimeoutMs); }

QString Database::notPlainCompanionMessage(const QString& path, const QString& companion) {
    const QString name = QFileInfo(path).fileName();
    return QStringLiteral(
               "The file %1 beside %2 is not a plain file, so %2 was not opened. Move it out of the "
               "folder, then try again.")
        .arg(QDir::toNativeSeparators(companion), name);
}

QString Database::notPlainFileMessage(const QString& path) {
    return QStringLiteral(
               "The file %1 is not a plain file, so it was not opened. Move it out of the folder, then "
               "try again.")
        .arg(QDir::toNativeSeparators(path));
}

namespace {

// Refuses a file whose engine's files beside it are not all plain files where there, before the
// engine opens anything: the same refusal as the engine's own opens give (configureEngine), also
// for a file the engine would not open (an index beside a file out of write-ahead logging). A
// link is refused unread, whatever it leads to. Looked at beside the file's real place, where the
// engine keeps them. Only a first look: what it found may change before the engine opens the
// file, whose own opens are what never wait.
void refuseCompanionsNotPlain(const QString& path, const QString& place) {
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const QString companion = place + QLatin1String(suffix);
        struct stat st = {};
        if (::lstat(QFile::encodeName(companion).constData(), &st) == 0 && !S_ISREG(st.st_mode))
            throw DbError(Database::notPlainCompanionMessage(path, companion), SQLITE_CANTOPEN, {}, 0, companion);
    }
}

}  // namespace

std::shared_ptr<Database> Database::open(const QString& path, Mode mode, int busyTimeoutMs) {
    configureEngine();
    if (mode != Mode::Create && !QFileInfo(path).isFile())
        throw DbError(QStringLiteral("Could not find file '%1'.").arg(path), SQLITE_CANTOPEN);
    // The engine keeps the log, the index and the journal beside the file's real place (a path
    // may be a link).
    const QString real = realPlace(path);
    refuseCompanionsNotPlain(path, real);
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
    if (mode == Mode::Create) {
        flags |= SQLITE_OPEN_CREATE;
        // Made here, empty and private, before the engine opens it: the register holds the
        // users' password hashes and the data files the books. The engine's journals take the
        // file's permissions.
        const QByteArray native = QFile::encodeName(path);
        const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0)
            ::close(fd);
        else if (const int error = errno; error != EEXIST)
            throw DbError(QStringLiteral("Could not create the file %1: %2")
                              .arg(path, QString::fromLocal8Bit(std::strerror(error))),
                          SQLITE_CANTOPEN, {}, error);
    }
    if (mode == Mode::ReadOnly) {
        const bool index = QFileInfo::exists(real + QStringLiteral("-shm"));
        const bool log = QFileInfo::exists(real + QStringLiteral("-wal"));
        if (!index && !log) {
            // No copy has the file open, nor left a log beside it. A connection that only reads
            // would leave an empty log and an index behind; one that may write, kept from
            // writing, removes them as the last to close, its log empty (unless a copy saved
            // meanwhile: its saves are then copied back, as any copy's are).
            const DbPtr db = connect(path, flags, false, busyTimeoutMs);
            db->execScript(QStringLiteral("PRAGMA query_only=1"));
            return db;
        }
        const int readOnly = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX;
        if (index) {
            // The index only read, never written: with no copy that has the file open (a killed
            // copy's log) the engine reads the log into memory of its own. Where it cannot, the
            // index is written as any reader writes it.
            const QByteArray uri =
                "file:" + QUrl::toPercentEncoding(QFileInfo(path).absoluteFilePath(), "/") + "?mode=ro&readonly_shm=1";
            try {
                return connect(path, readOnly | SQLITE_OPEN_URI, true, busyTimeoutMs, uri);
            } catch (const DbError&) {}
        }
        try {
            return connect(path, readOnly, true, busyTimeoutMs);
        } catch (const DbError& e) {
            // A hot journal: only a connection that may write the file undoes the save in it,
            // and it is then kept from writing.
            if (e.code() != SQLITE_READONLY_ROLLBACK) throw;
        }
        const DbPtr db = connect(path, flags, true, busyTimeoutMs);
        db->execScript(QStringLiteral("PRAGMA query_only=1"));
        return db;
    }
    return connect(path, flags, false, busyTimeoutMs);
}

std::shared_ptr<Database> Database::connect(const QString& path, int flags, bool onlyReads, int busyTimeoutMs,
                                            const QByteArray& uri) {
    sqlite3* raw = nullptr;
    forgetRefusedCompanion();
    const int rc = sqlite3_open_v2(uri.isEmpty() ? path.toUtf8().constData() : uri.constData(), &raw, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = raw ? QString::fromUtf8(sqlite3_errmsg(raw)) : QString::fromUtf8(sqlite3_errstr(rc));
        const int systemError = systemErrorOf(raw, rc);
        // The database itself refused as no plain file (put at the name of a file being made).
        const QByteArray refused = refusedCompanion();
        if ((rc & 0xff) == SQLITE_CANTOPEN && !refused.isEmpty()
            && (refused == QFile::encodeName(QFileInfo(path).absoluteFilePath())
                || refused == QFile::encodeName(realPlace(path)))) {
            if (raw) sqlite3_close_v2(raw);
            throw DbError(notPlainFileMessage(path), rc, {}, systemError, path);
        }
        const DbError error = failure(raw, rc, path, {}, message + QStringLiteral(" (%1)").arg(path), systemError);
        if (raw) sqlite3_close_v2(raw);
        throw error;
    }
    // Set before anything is read: the last connection to close copies the log back otherwise.
    if (onlyReads) sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    std::shared_ptr<Database> db(new Database(raw, path));
    db->verdictKey_ = realPlace(path);
    db->logRestarts_ = LogRestarts::of(db->verdictKey_);
    db->setBusyTimeout(busyTimeoutMs);
    sqlite3_extended_result_codes(raw, 1);
    db->execScript(QStringLiteral("PRAGMA foreign_keys=OFF"));
    // A damaged or foreign file fails here rather than at the first screen.
    db->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    // The connection's TEMP tables and the engine's passing sorts stay in memory, where on
    // disk each save made, wrote and removed a file; a page cache of 32 MB keeps a ledger's
    // rows of a large book in memory as it reads them (the engine's default is 2 MB). Set once
    // the schema is read: the cache size needs it, and a lock met in reading it is a read's.
    db->execScript(QStringLiteral("PRAGMA temp_store=MEMORY; PRAGMA cache_size=-32768"));
    // Every connection, the short-lived ones of the installer and the year-end runs included,
    // commits with one sync of the log and never copies the log back in its commit: its worker
    // does (useWriteAheadLog). The hook is called only on a file in write-ahead logging.
    db->execScript(QStringLiteral("PRAGMA synchronous=FULL; PRAGMA journal_size_limit=%1").arg(kLogSizeLimit));
    sqlite3_wal_hook(raw, &Database::walCommitted, db.get());
    return db;
}

Statement Database::prepare(const QString& sql) { return Statement(shared_from_this(), sql); }

Statement Database::query(const QString& sql, Params params) {
    Statement st = prepare(sql);
    st.bindAll(params);
    return st;
}

int Database::run(const QString& sql, Params params) { return query(sql, params).exec(); }

QVariant Database::scalar(const QString& sql, Params params) {
    Statement st = query(sql, params);
    if (!st.next()) return {};
    const QVariant value = st.value(0);
    // Ended here rather than as it is kept, so that a failure at its end is not lost: a pragma
    // that changes the file commits as it ends.
    st.reset();
    return value;
}

void Database::execScript(const QString& sql) {
    char* error = nullptr;
    forgetLastCall();
    const int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        const int systemError = systemErrorOf(db_, rc);
        // Scripts begin and end saves and lay down schemas: a lock they meet stops a save.
        const QString message = isLocked(rc) ? lockedMessage(false)
            : error                          ? QString::fromUtf8(error)
                                             : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_free(error);
        throw failure(db_, rc, path_, sql, message, systemError);
    }
}

qint64 Database::lastInsertId() const { return sqlite3_last_insert_rowid(db_); }

bool Database::tableExists(const QString& name) {
    // The connection's own TEMP tables and views count: a report's work table or view is one.
    return scalar(QStringLiteral("SELECT count(*) FROM (SELECT type, name FROM sqlite_master UNION ALL "
                                 "SELECT type, name FROM sqlite_temp_master) WHERE type IN ('table','view') "
                                 "AND name = ? COLLATE NOCASE"),
                  {name})
               .toInt()
        > 0;
}

bool Database::columnExists(const QString& table, const QString& column) {
    // The table name cannot be bound in a PRAGMA; it comes from our own schema, never from input.
    Statement st = prepare(QStringLiteral("SELECT name FROM pragma_table_info(?)"));
    st.bind(1, table);
    while (st.next())
        if (st.toText(0).compare(column, Qt::CaseInsensitive) == 0) return true;
    return false;
}

bool Database::inTransaction() const { return sqlite3_get_autocommit(db_) == 0; }

QString Database::quoteIdentifier(const QString& name) {
    QString s = name;
    s.replace(u'"', QStringLiteral("\"\""));
    return u'"' + s + u'"';
}

namespace {

QVariant argumentValue(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return QVariant(qint64(sqlite3_value_int64(v)));
    case SQLITE_FLOAT: return QVariant(sqlite3_value_double(v));
    case SQLITE_TEXT:
        return QVariant(
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_value_blob(v)), sqlite3_value_bytes(v)));
    default: return {};
    }
}

void giveResult(sqlite3_context* context, const QVariant& value) {
    if (!value.isValid() || value.isNull()) return sqlite3_result_null(context);
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return sqlite3_result_int64(context, value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float: return sqlite3_result_double(context, value.toDouble());
    default: {
        const QByteArray text = value.toString().toUtf8();
        return sqlite3_result_text(context, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    }
}

void callFunction(sqlite3_context* context, int count, sqlite3_value** argv) {
    const auto* function = static_cast<const Database::SqlFunction*>(sqlite3_user_data(context));
    QVariantList arguments;
    arguments.reserve(count);
    for (int i = 0; i < count; ++i) arguments << argumentValue(argv[i]);
    try {
        giveResult(context, (*function)(arguments));
    } catch (const std::exception& e) {
        sqlite3_result_error(context, e.what(), -1);
    }
}

}  // namespace

void Database::defineFunction(const QString& name, int argumentCount, SqlFunction function) {
    const QString key = name.toLower() + u'/' + QString::number(argumentCount);
    if (functions_.contains(key)) return;
    auto* held = new SqlFunction(std::move(function));
    const int rc = sqlite3_create_function_v2(db_, name.toUtf8().constData(), argumentCount,
                                              SQLITE_UTF8 | SQLITE_DETERMINISTIC, held, callFunction, nullptr, nullptr,
                                              [](void* p) { delete static_cast<SqlFunction*>(p); });
    // On failure the engine has already called the destructor on `held`.
    if (rc != SQLITE_OK) fail(*this, rc, name);
    functions_.insert(key);
}

void Database::backupTo(Database& target, int busyWaitMs) {
    forgetRefusedCompanion();
    sqlite3_backup* backup = sqlite3_backup_init(target.db_, "main", db_, "main");
    if (!backup) {
        const int rc = sqlite3_extended_errcode(target.db_);
        const int systemError = systemErrorOf(target.db_, rc);
        throw failure(target.db_, rc, target.path_, {}, QString::fromUtf8(sqlite3_errmsg(target.db_)), systemError);
    }
    // A file beside either that is not a plain file ends the wait: it is no lock that goes away.
    auto refused = [&](int rc) { return refusedBeside(db_, rc) + refusedBeside(target.db_, rc); };
    int rc = SQLITE_OK;
    for (int waited = 0;; waited += 10) {
        forgetRefusedCompanion();
        rc = sqlite3_backup_step(backup, -1);
        if ((rc != SQLITE_BUSY && rc != SQLITE_LOCKED) || waited >= busyWaitMs || !refused(rc).isEmpty()) break;
        sqlite3_sleep(10);
    }
    const int systemError = systemErrorOf(target.db_, rc);
    const QString source = refusedBeside(db_, rc);
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) {
        if (!source.isEmpty()) throw DbError(notPlainCompanionMessage(path_, source), SQLITE_CANTOPEN, {}, 0, source);
        const QString reason = rc == SQLITE_BUSY || rc == SQLITE_LOCKED ? QString::fromUtf8(sqlite3_errstr(rc))
                                                                        : QString::fromUtf8(sqlite3_errmsg(target.db_));
        throw failure(target.db_, rc, target.path_, {}, reason, systemError);
    }
}

MadeBeside::MadeBeside(const QString& path) {
    const QString real = realPlace(path);
    index_ = real + QLatin1String("-shm");
    for (const char* suffix : {"-wal", "-shm"})
        if (struct stat st = {}; ::lstat(QFile::encodeName(real + QLatin1String(suffix)).constData(), &st) != 0)
            absent_ << real + QLatin1String(suffix);
}

void MadeBeside::removeMade() const {
    // A copy using the index has it at its first region's size at least, and every copy with the
    // log open uses the index: nothing is removed while the index may serve a copy, made by this
    // opening or not.
    constexpr qint64 kFirstIndexRegion = 32768;
    const auto plainFile = [](const QString& file, struct stat& st) {
        return ::lstat(QFile::encodeName(file).constData(), &st) == 0 && S_ISREG(st.st_mode);
    };
    if (struct stat st = {}; plainFile(index_, st) && st.st_size >= kFirstIndexRegion) return;
    for (const QString& file : absent_) {
        struct stat st = {};
        if (!plainFile(file, st)) continue;
        if (st.st_size == 0 || (file.endsWith(QLatin1String("-shm")) && st.st_size < kFirstIndexRegion))
            QFile::remove(file);
    }
}

namespace {

// A failure of the engine's online backup that only writing produces: the target's, since the
// source is only read.
bool failedWriting(int code) {
    switch (code & 0xff) {
    case SQLITE_FULL:
    case SQLITE_CANTOPEN: return true;
    case SQLITE_READONLY:
        // The source's own: a save to undo, or an index to rebuild, that it may not write.
        return code != SQLITE_READONLY_ROLLBACK && code != SQLITE_READONLY_RECOVERY && code != SQLITE_READONLY_CANTINIT;
    case SQLITE_IOERR:
        return code == SQLITE_IOERR_WRITE || code == SQLITE_IOERR_FSYNC || code == SQLITE_IOERR_DIR_FSYNC
            || code == SQLITE_IOERR_TRUNCATE || code == SQLITE_IOERR_DELETE || code == SQLITE_IOERR_DELETE_NOENT;
    default: return false;
    }
}

}  // namespace

// The engine reads the pages through the source's write-ahead log, so saves not yet copied
// back into the file are in the snapshot too; the snapshot itself is then put into
// rollback-journal mode, which copies its own log back into it.
void snapshotDatabase(const QString& source, const QString& target) {
    const DbPtr from = Database::open(source, Database::Mode::ReadOnly);
    auto copyFailed = [](const DbError& e) {
        return SnapshotWriteError(e.message(), e.code(), e.sql(), e.systemError(), e.notPlainFile());
    };
    DbPtr to;
    try {
        to = Database::open(target, Database::Mode::Create);
    } catch (const DbError& e) {
        throw copyFailed(e);
    }
    try {
        from->backupTo(*to, 5000);
    } catch (const DbError& e) {
        // A file beside either that is not a plain file is told as it is, naming it.
        if (failedWriting(e.code()) && e.notPlainFile().isEmpty()) throw copyFailed(e);
        throw;
    }
    try {
        to->scalar(QStringLiteral("PRAGMA journal_mode=DELETE"));
    } catch (const DbError& e) {
        throw copyFailed(e);
    }
}

void Database::useWriteAheadLog() {
    // A file already in the mode is not written to (nor waits for a verdict on it).
    QString mode;
    sqlite3_stmt* current = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA journal_mode", -1, &current, nullptr) == SQLITE_OK
        && sqlite3_step(current) == SQLITE_ROW)
        mode = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(current, 0)));
    sqlite3_finalize(current);
    if (mode.compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)
        mode = scalar(QStringLiteral("PRAGMA journal_mode=WAL")).toString();
    if (mode.compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)
        throw DbError(QStringLiteral("The file %1 could not be put into write-ahead logging (it stays in %2 mode).")
                          .arg(path_, mode),
                      SQLITE_ERROR);
    wal_ = true;
    // A log that holds saves no one copied back (its copy was killed) is copied back soon.
    if (QFileInfo(path_ + QStringLiteral("-wal")).size() > 0) {
        try {
            if (!checkpointer_) checkpointer_ = std::make_unique<Checkpointer>(path_, logRestarts_);
            checkpointer_->request(false);
        } catch (const std::exception&) {}
    }
}

void Database::checkpoint() {
    if (!wal_) return;
    // The worker's checkpoint in progress is waited for, as long as a lock is. A reader that
    // stays in the way leaves the rest to a later checkpoint, so a busy answer is no error here.
    for (int waited = 0;; waited += 10) {
        const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        if ((rc & 0xff) != SQLITE_BUSY || waited >= busyTimeoutMs_) break;
        sqlite3_sleep(10);
    }
}

ProvisionalWrites::ProvisionalWrites(Database& db) : db_(db) {
    if (!db_.writeAheadLog() || db_.inTransaction()) return;
    db_.execScript(QStringLiteral("PRAGMA synchronous=NORMAL"));
    active_ = true;
}

ProvisionalWrites::~ProvisionalWrites() {
    if (!active_) return;
    try {
        db_.execScript(QStringLiteral("PRAGMA synchronous=FULL"));
    } catch (const DbError&) {}
}

namespace {

// The verdicts of the checks of this run, by the file's canonical path.
struct Verdict {
    bool pending = true;
    QString problem;
};
struct Verdicts {
    std::mutex mutex;
    std::condition_variable given;
    QHash<QString, Verdict> files;
    std::atomic<int> count{0};  // files.size(), read without the mutex
};

Verdicts& verdicts() {
    static Verdicts v;
    return v;
}

}  // namespace

void Database::holdWritesUntilVerdict(const QString& path) {
    Verdicts& v = verdicts();
    std::lock_guard<std::mutex> lock(v.mutex);
    Verdict& verdict = v.files[realPlace(path)];
    if (!verdict.problem.isEmpty()) return;  // found damaged: it stays so for the run
    verdict.pending = true;
    v.count = int(v.files.size());
}

void Database::giveVerdict(const QString& path, const QString& problem) {
    Verdicts& v = verdicts();
    {
        std::lock_guard<std::mutex> lock(v.mutex);
        Verdict& verdict = v.files[realPlace(path)];
        verdict.pending = false;
        if (verdict.problem.isEmpty()) verdict.problem = problem;
        v.count = int(v.files.size());
    }
    v.given.notify_all();
}

QString Database::verdictProblem(const QString& path) {
    Verdicts& v = verdicts();
    std::lock_guard<std::mutex> lock(v.mutex);
    return v.files.value(realPlace(path)).problem;
}

void Database::forgetVerdicts() {
    Verdicts& v = verdicts();
    {
        std::lock_guard<std::mutex> lock(v.mutex);
        v.files.clear();
        v.count = 0;
    }
    v.given.notify_all();
}

QString Database::stillCheckingMessage(const QString& path) {
    return QStringLiteral(
               "The file %1 is still being checked after it was opened, so nothing was saved. Please try "
               "again in a moment.")
        .arg(QFileInfo(path).fileName());
}

void Database::checkWritable() {
    Verdicts& v = verdicts();
    if (v.count.load() == 0) return;
    std::unique_lock<std::mutex> lock(v.mutex);
    auto pending = [&] {
        const auto it = v.files.constFind(verdictKey_);
        return it != v.files.cend() && it->pending;
    };
    if (pending()) v.given.wait_for(lock, std::chrono::milliseconds(busyTimeoutMs_), [&] { return !pending(); });
    const auto it = v.files.constFind(verdictKey_);
    if (it == v.files.cend()) return;
    if (it->pending) throw DbError(stillCheckingMessage(path_), SQLITE_BUSY);
    if (!it->problem.isEmpty()) throw DbError(it->problem, SQLITE_READONLY);
}

void Database::interrupt() {
    stopYielding_ = true;
    sqlite3_interrupt(db_);
}

int Database::foregroundStatementsStepping() { return foregroundStepping.load(); }

void Database::yieldToForeground() {
    background_ = true;
    foregroundStepsSeen_ = foregroundSteps.load();
    // Every thousand steps of the engine: while a statement of the run is in a step, or took one
    // since the last look, wait a little and look again.
    sqlite3_progress_handler(
        db_, 1000,
        [](void* self) -> int {
            auto* db = static_cast<Database*>(self);
            for (;;) {
                if (db->stopYielding_.load()) return 1;
                const quint64 steps = foregroundSteps.load();
                if (foregroundStepping.load() == 0 && steps == db->foregroundStepsSeen_) return 0;
                db->foregroundStepsSeen_ = steps;
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        },
        this);
}

namespace {

void addRowToDigest(QCryptographicHash& hash, Statement& st, int columns) {
    hash.addData("row");
    for (int c = 0; c < columns; ++c) {
        // The type, the length and the bytes of each value: no two rows run into each other.
        const QVariant value = st.value(c);
        QByteArray bytes;
        switch (value.typeId()) {
        case QMetaType::Double: bytes = "r" + QByteArray::number(value.toDouble(), 'g', 17); break;
        case QMetaType::LongLong: bytes = "i" + QByteArray::number(value.toLongLong()); break;
        case QMetaType::QString: bytes = "t" + value.toString().toUtf8(); break;
        case QMetaType::QByteArray: bytes = "b" + value.toByteArray(); break;
        default: bytes = "n"; break;
        }
        hash.addData(QByteArray::number(bytes.size()) + ':');
        hash.addData(bytes);
    }
}

}  // namespace

QByteArray rowsDigest(Database& db, const QString& sql, const QVariantList& params) {
    Statement st = db.prepare(sql);
    st.bindAll(params);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    const int columns = st.columnCount();
    while (st.next()) addRowToDigest(hash, st, columns);
    return hash.result();
}

QHash<qint64, QByteArray> rowsDigestByKey(Database& db, const QString& sql, const QVariantList& params) {
    Statement st = db.prepare(sql);
    st.bindAll(params);
    const int columns = st.columnCount();
    std::unordered_map<qint64, QCryptographicHash> hashes;
    while (st.next())
        addRowToDigest(hashes.try_emplace(st.toInt64(0), QCryptographicHash::Sha1).first->second, st, columns);
    QHash<qint64, QByteArray> digests;
    for (const auto& [key, hash] : hashes) digests.insert(key, hash.result());
    return digests;
}

// Waits for another connection's lock up to the connection's busy timeout, looking again every
// tenth of a millisecond for the first 20 ms and every millisecond after: a save that waits
// behind another copy's save (or behind the worker starting the log over) takes the lock as
// soon as it is let go, where the engine's own wait sleeps 5, 10, then 25 ms and more between
// looks.
int Database::waitForLock(void* self, int count) {
    auto* db = static_cast<Database*>(self);
    // A file beside it that is not a plain file, which the engine then takes for a cut save's
    // journal to undo under its own lock: no lock to wait for.
    if (!refusedBeside(db->db_, SQLITE_BUSY).isEmpty()) return 0;
    const auto now = std::chrono::steady_clock::now();
    if (count == 0) {
        db->waitingSince_ = now;
        const quint64 begun = db->logRestarts_->begun.load();
        db->restartsSeen_ = {true, db->logRestarts_->running.load() > 0, begun};
    }
    const auto waited = now - db->waitingSince_;
    if (waited >= std::chrono::milliseconds(db->busyTimeoutMs_)) return 0;
    if (waited < std::chrono::milliseconds(20))
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return 1;
}

void Database::forgetLastCall() {
    forgetRefusedCompanion();
    restartsSeen_ = {};
}

namespace {

// Whether a process other than this one may have the file open: one that holds a lock on it, as
// the system lists the locks on its files (/proc/locks), where every connection of every copy
// holds one on the engine's index beside a book in write-ahead logging for as long as it is open.
// True where that cannot be told (no such file, no list). The file is never opened here: closing
// a descriptor of it would let go every lock this process holds on it, the engine's included. It
// is matched by its inode number alone, since the device the list gives is not always the one the
// file's status gives (a btrfs subvolume); a lock on a file of the same number elsewhere leaves
// the usual words.
bool anotherProcessMayHaveOpen(const QByteArray& file) {
    struct stat st = {};
    if (::stat(file.constData(), &st) != 0) return true;
    QFile list(QStringLiteral("/proc/locks"));
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text)) return true;
    const QByteArray self = QByteArray::number(qint64(::getpid()));
    const QByteArray inode = ':' + QByteArray::number(quint64(st.st_ino));
    // "1: POSIX  ADVISORY  READ 4321 08:02:131 128 128", a waiter's with "->" before its kind.
    for (QByteArray line = list.readLine(); !line.isEmpty(); line = list.readLine()) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        for (qsizetype i = 1; i < fields.size(); ++i) {
            if (fields[i].count(':') != 2) continue;
            if (fields[i].endsWith(inode) && fields[i - 1] != self) return true;
            break;
        }
    }
    return false;
}

}  // namespace

QString Database::lockedMessage(bool reads) const {
    const bool restartInTheWay = logRestarts_
        && (logRestarts_->running.load() > 0
            || (restartsSeen_.waited && (restartsSeen_.running || logRestarts_->begun.load() != restartsSeen_.begun)));
    if (restartInTheWay) {
        const char* file = sqlite3_db_filename(db_, "main");
        if (file && *file && !anotherProcessMayHaveOpen(QByteArray(file) + "-shm"))
            return reads ? stillWritingReadMessage() : stillWritingWriteMessage();
    }
    return reads ? lockedReadMessage() : lockedWriteMessage();
}

void Database::setBusyTimeout(int ms) {
    busyTimeoutMs_ = qMax(0, ms);
    sqlite3_busy_handler(db_, busyTimeoutMs_ > 0 ? &Database::waitForLock : nullptr, this);
}

BusyTimeout::BusyTimeout(Database& db, int ms) : db_(db), before_(db.busyTimeout()) { db_.setBusyTimeout(ms); }

BusyTimeout::~BusyTimeout() { db_.setBusyTimeout(before_); }

// ---- Transaction ----------------------------------------------------------

Transaction::Transaction(Database& db, Begin begin) : db_(db) {
    if (begin == Begin::Immediate) db_.checkWritable();  // a deferred one's writes are checked as they run
    if (db_.inTransaction()) {
        static quint64 serial = 0;
        savepoint_ = QStringLiteral("bahi_sp%1").arg(++serial);
        db_.execScript(QStringLiteral("SAVEPOINT ") + savepoint_);
    } else {
        db_.execScript(begin == Begin::Deferred ? QStringLiteral("BEGIN DEFERRED") : QStringLiteral("BEGIN IMMEDIATE"));
    }
}

Transaction::~Transaction() {
    if (done_) return;
    try {
        if (savepoint_.isEmpty()) {
            db_.execScript(QStringLiteral("ROLLBACK"));
        } else if (db_.inTransaction()) {
            // Undo this unit's work and leave the outer transaction open.
            db_.execScript(QStringLiteral("ROLLBACK TO ") + savepoint_ + QStringLiteral("; RELEASE ") + savepoint_);
        }
    } catch (const DbError&) {
        // The engine may already have rolled back after a failed statement.
    }
}

void Transaction::commit() {
    db_.execScript(savepoint_.isEmpty() ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE ") + savepoint_);
    done_ = true;
}

QString likeLiteral(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'\\' || c == u'%' || c == u'_') out += u'\\';
        out += c;
    }
    return out;
}

QString likePrefix(const QString& text) { return likeLiteral(text) + u'%'; }

}  // namespace bahi
