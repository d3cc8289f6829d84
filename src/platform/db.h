#pragma once
// A small RAII layer over the SQLite C API. Every value reaches SQL as a bound
// parameter; a statement keeps its connection alive, so rows opened through an
// older handle stay readable after the run has moved to a new one.
//
// A connection keeps the statements it prepared: a Statement whose text was prepared before
// on the same connection takes that compiled statement again (reset, bindings cleared), and
// gives it back when it ends. A save that runs the same look-ups and inserts for every bill
// compiles each text once per connection.

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <atomic>
#include <chrono>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <stdexcept>

struct sqlite3;
struct sqlite3_stmt;

namespace bahi {

// The one error type of the database layer; carries the engine's message.
class DbError : public std::runtime_error {
public:
    DbError(const QString& message, int code = 0, const QString& sql = {}, int systemError = 0,
            const QString& notPlainFile = {});
    QString message() const { return message_; }
    int code() const { return code_; }  // SQLite result code (0 when not from the engine)
    QString sql() const { return sql_; }
    // The system's error number behind a failure to read, write, sync or open a file (errno:
    // ENOSPC for a full disk); 0 when there is none.
    int systemError() const { return systemError_; }
    bool isBusy() const;  // the file is locked by another writer
    // The engine's file beside a database that was refused for not being a plain file
    // (Database::notPlainCompanionMessage), or the database itself where a file made by
    // Mode::Create is not one (Database::notPlainFileMessage); empty for any other failure.
    QString notPlainFile() const { return notPlainFile_; }

private:
    QString message_;
    int code_;
    QString sql_;
    int systemError_;
    QString notPlainFile_;
};

// What a statement that met another copy's lock for longer than the busy timeout reports
// (DbError::message()), in words the screens show as they are: a write says that nothing was
// saved, a read that the data could not be read just now.
QString lockedWriteMessage();
QString lockedReadMessage();
// What the same reports where no other copy has the file open and what held it off was the run's
// own worker writing earlier saves into the file as it starts the log over
// (Database::useWriteAheadLog, Database::lockedMessage).
QString stillWritingWriteMessage();
QString stillWritingReadMessage();

class Database;
using Params = std::initializer_list<QVariant>;

// A prepared statement. Typed reads turn Null into the type's default.
class Statement {
public:
    Statement(std::shared_ptr<Database> db, const QString& sql);
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameters are numbered from 1, as in the SQL text's "?".
    Statement& bind(int index, const QVariant& value);
    Statement& bindAll(Params values);
    Statement& bindAll(const QVariantList& values);

    bool next();  // steps to the next row; false when there is none
    int exec();   // runs to completion; returns the number of changed rows
    // Ready to run again with new bindings. A statement left before its last row ends there as
    // at its end (a write outside a transaction commits): a failure there is thrown.
    void reset();

    int columnCount() const;
    QString columnName(int column) const;
    int columnIndex(const QString& name) const;  // case-insensitive; -1 when absent

    bool isNull(int column) const;
    QVariant value(int column) const;  // Null gives an invalid QVariant
    qint64 toInt64(int column) const;
    int toInt(int column) const;
    double toDouble(int column) const;
    QString toText(int column) const;
    bool toBool(int column) const;   // any non-zero reads as true
    QDate toDate(int column) const;  // ISO text; invalid when Null

    bool isNull(const QString& column) const { return isNull(index(column)); }
    QVariant value(const QString& column) const { return value(index(column)); }
    qint64 toInt64(const QString& column) const { return toInt64(index(column)); }
    int toInt(const QString& column) const { return toInt(index(column)); }
    double toDouble(const QString& column) const { return toDouble(index(column)); }
    QString toText(const QString& column) const { return toText(index(column)); }
    bool toBool(const QString& column) const { return toBool(index(column)); }
    QDate toDate(const QString& column) const { return toDate(index(column)); }

    QString sql() const { return sql_; }
    sqlite3_stmt* handle() const { return stmt_; }

private:
    int index(const QString& column) const;  // throws when the column is absent
    void check(int rc) const;
    // Back to the connection's kept statements. A failure in ending a statement left before its
    // last row is not thrown from here (a destructor): reset() and Database::scalar end theirs.
    void release();

    std::shared_ptr<Database> db_;
    sqlite3_stmt* stmt_ = nullptr;
    QString sql_;
    bool hasRow_ = false;
    bool writesFile_ = true;  // false when it writes only the connection's temporary tables
};

// One open database file.
class Database : public std::enable_shared_from_this<Database> {
public:
    enum class Mode { ReadWrite, Create, ReadOnly };

    // Opens an existing file (ReadWrite) or creates it (Create), with a busy timeout: how long
    // a statement waits for another copy's lock before it fails with lockedWriteMessage() or
    // lockedReadMessage(). A file that Create makes is readable by its owner only (mode 600).
    //
    // ReadOnly opens an existing file only to read it, saves still in its log included: the
    // connection writes neither the file nor its "-wal" nor its "-shm" index, and copies no log
    // back as it closes, also as the file's last connection, so that all stay byte for byte as
    // they were, and leaves nothing beside a file that had no log. Where a copy running in
    // another process leaves the engine no other way, it notes itself in the index as any reader
    // does. A save cut short in the rollback journal (its copy killed) is undone first, as by any
    // other connection: the engine reads such a file no other way.
    //
    // The engine's own files beside the file ("-wal", "-shm", "-journal") are never waited on:
    // one that is not a plain file (a named pipe, a socket, a device, a folder, a symbolic link
    // of any kind) is refused at once by the engine's every open of it, on every connection, the
    // checkpoint worker's included (configureEngine), and the call that met it fails with
    // notPlainCompanionMessage naming it (SQLITE_CANTOPEN, DbError::notPlainFile): the opening,
    // or a later save or read (one made beside the file's real place where the path is a link).
    // The same holds for the super-journal file ("-mj…") that a save cut short across files
    // names in its journal, opened as that save is undone.
    // In every mode those beside the file's real place are also looked at before the engine
    // opens anything, and one that is not a plain file is refused so, also where the engine
    // would not open it. A file to be made (Create) that is there already and is not a plain
    // file is refused the same way, naming it (notPlainFileMessage).
    static std::shared_ptr<Database> open(const QString& path, Mode mode = Mode::ReadWrite,
                                          int busyTimeoutMs = lockWaitMs());
    // The lock wait of a connection opened without one: five seconds for the users; the tests
    // wait half a second (useShortLockWaitForTests), so that a test that meets a lock on purpose
    // does not sit through the users' wait.
    static constexpr int kDefaultBusyTimeoutMs = 5000;
    static constexpr int kTestBusyTimeoutMs = 500;
    static int lockWaitMs();
    static void useShortLockWaitForTests();
    // The refusal of a file whose engine's file beside it (companion) is not a plain file.
    static QString notPlainCompanionMessage(const QString& path, const QString& companion);
    // The refusal of a database file that is not a plain file.
    static QString notPlainFileMessage(const QString& path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    QString path() const { return path_; }

    Statement prepare(const QString& sql);
    // Prepares and binds: ready for next() or exec().
    Statement query(const QString& sql, Params params = {});
    // Runs one statement and returns the number of changed rows.
    int run(const QString& sql, Params params = {});
    // The first column of the first row, or an invalid QVariant when there is no row. The
    // statement ends at that row, and a failure at its end (a write that cannot be committed)
    // is thrown.
    QVariant scalar(const QString& sql, Params params = {});
    // Runs several statements without parameters (schema scripts only).
    void execScript(const QString& sql);

    qint64 lastInsertId() const;
    // A table or view of that name, the connection's own TEMP ones included.
    bool tableExists(const QString& name);
    bool columnExists(const QString& table, const QString& column);

    sqlite3* handle() const { return db_; }
    bool inTransaction() const;

    // An identifier (table, column, index or view name) as SQL text, in double quotes with
    // quotes doubled: for names of our own schema and fixed lists, never for typed text.
    static QString quoteIdentifier(const QString& name);

    // A scalar SQL function of this connection, given its arguments as values (Null as an
    // invalid QVariant) and returning one (invalid for Null). Defined once per connection:
    // defining a name again keeps the first definition, since a new one would expire every
    // statement the connection keeps.
    using SqlFunction = std::function<QVariant(const QVariantList& arguments)>;
    void defineFunction(const QString& name, int argumentCount, SqlFunction function);

    // Copies the committed state of this file into `target` (the engine's online backup),
    // pages of the write-ahead log included. A writer in the middle of a save does not stop it;
    // a lock held for a moment is waited for up to busyWaitMs. Throws DbError when it fails.
    void backupTo(Database& target, int busyWaitMs = lockWaitMs());

    // Puts the file into write-ahead logging: a commit appends the saved pages to the "-wal" file
    // beside it and syncs that one file once (synchronous=FULL, which every connection keeps),
    // where the rollback journal syncs the journal and the file (and removes the journal) at
    // every commit. The mode stays with the file. A write, so callers first check that the file
    // is theirs and writable. Throws DbError when the engine cannot change the mode. A log left
    // with saves in it (a copy that was killed) is copied back soon after.
    //
    // A commit never copies the log back into the file: every connection opens with the engine's
    // own checkpoint at commit turned off, so a save syncs the log once and does nothing else.
    // The file itself stays current all the same: a worker thread of each connection that
    // commits, on a connection of its own, copies the saved pages back into the file soon after
    // every commit (a passive checkpoint, within kCheckpointIntervalMs; what a reader of another
    // copy still needs is copied at the next try, every kCheckpointIntervalMs until all is), so
    // a plain copy of the file alone holds every save but the last moment's.
    // The log stays bounded: saves in close succession (several copies saving at once) never
    // leave a moment when all of it is copied, which is when the log starts over from its
    // beginning. Once it holds kLogRestartPages pages, the worker copies it back and then copies
    // the last saves' pages holding off new saves while it syncs the file (a restart checkpoint,
    // given up after kRestartWaitMs when a reader is in the way and tried again later), so that
    // the next save starts the log over: one save of each copy waits for that sync, once in a
    // long log. A log that starts over is cut back to kLogSizeLimit bytes. The last connection
    // to close folds the log in and removes it; any other that committed copies back what it
    // can as it closes. A worker whose connection is refused a file beside the file that is not
    // a plain file copies nothing and tries again at the next interval, waiting on nothing.
    void useWriteAheadLog();
    bool writeAheadLog() const { return wal_; }
    static constexpr int kCheckpointIntervalMs = 200;
    static constexpr int kLogRestartPages = 8192;
    static constexpr int kRestartWaitMs = 20;
    static constexpr int kLogSizeLimit = 64 * 1024 * 1024;
    // How many times the worker has copied the log back, and how many of those started it over.
    int backgroundCheckpoints() const;
    int logRestarts() const;
    // Copies the log back into the file and empties it (nothing in rollback-journal mode).
    void checkpoint();

    // Throws DbError when the verdict on the file (below) refuses writes; a write waits for a
    // pending verdict as long as it waits for a lock.
    void checkWritable();

    // The verdict on a file's soundness, which every connection to that file in this run obeys,
    // those opened before it and after it alike. While a check of the file runs beside the run
    // (holdWritesUntilVerdict), a write waits for its verdict as long as for another copy's lock
    // and is then refused with stillCheckingMessage(), nothing written. A file found damaged
    // (giveVerdict with the problem) refuses every write with that message for the rest of the
    // run; a sound one (an empty problem) writes as before. Callable from any thread.
    static void holdWritesUntilVerdict(const QString& path);
    static void giveVerdict(const QString& path, const QString& problem);
    // The problem a verdict found, empty when none was found (yet).
    static QString verdictProblem(const QString& path);
    // Forgets every verdict (a new run, in tests).
    static void forgetVerdicts();
    static QString stillCheckingMessage(const QString& path);

    // Marks the connection as working in the background (the check of a large file): it waits
    // while a statement of the run's own connections steps, or stepped a moment ago (a report
    // reading its rows), so the first report after opening a large book does not share the
    // machine with the check. A statement left half-read does not hold it up.
    void yieldToForeground();
    // How many statements of foreground connections are inside a step now.
    static int foregroundStatementsStepping();
    // Stops the statement this connection is running at its next step (it fails with
    // SQLITE_INTERRUPT). Callable from any thread.
    void interrupt();

    // What a statement of this connection that met a lock for longer than its busy timeout
    // reports (reads: one that only reads). stillWritingWriteMessage() or
    // stillWritingReadMessage() where a restart of the log by a worker of this run on the same
    // file (useWriteAheadLog) ran as the statement's wait began or as it failed, or began in
    // between, and no other process has the file open; lockedWriteMessage() or
    // lockedReadMessage() otherwise (another copy, another connection of the run, a file in
    // rollback-journal mode).
    QString lockedMessage(bool reads) const;

    int busyTimeout() const { return busyTimeoutMs_; }
    // The wait looks for the lock again every tenth of a millisecond at first (waitForLock).
    void setBusyTimeout(int ms);

    // How many compiled statements the connection keeps for reuse.
    static constexpr int kKeptStatements = 96;
    int keptStatements() const { return int(kept_.size()); }

private:
    friend class Statement;
    Database(sqlite3* db, const QString& path);
    // The connection open() makes, with the engine's open flags (the engine opens the uri in the
    // place of the path where one is given); one that only reads copies no log back as it closes.
    static std::shared_ptr<Database> connect(const QString& path, int flags, bool onlyReads, int busyTimeoutMs,
                                             const QByteArray& uri = {});
    // A kept statement of that text, taken out of the keep (nullptr when none).
    sqlite3_stmt* takeKept(const QString& sql, bool& writesFile);
    // Keeps a statement (already reset) for the next Statement of its text; finalizes it when
    // one of that text is kept already.
    void keep(const QString& sql, sqlite3_stmt* stmt, bool writesFile);

    struct Kept {
        sqlite3_stmt* stmt = nullptr;
        quint64 used = 0;
        bool writesFile = true;
    };
    struct Checkpointer;
    // The restarts of the log that the run's workers on one file run and have begun.
    struct LogRestarts;
    // Those a wait for a lock found as it began (waitForLock): none when no wait began since the
    // engine was last called.
    struct RestartsSeen {
        bool waited = false;
        bool running = false;
        quint64 begun = 0;
    };
    // Forgets what the engine's last call on this connection met (a file refused beside it, a
    // restart of the log seen by its wait), before the next call.
    void forgetLastCall();
    static int walCommitted(void* self, sqlite3* db, const char* name, int pages);
    static int waitForLock(void* self, int count);
    sqlite3* db_;
    QString path_;
    int busyTimeoutMs_ = kDefaultBusyTimeoutMs;
    std::chrono::steady_clock::time_point waitingSince_;  // the lock wait in progress
    std::shared_ptr<LogRestarts> logRestarts_;            // of the file, shared by the run
    RestartsSeen restartsSeen_;                           // as the lock wait in progress began
    bool wal_ = false;
    QHash<QString, Kept> kept_;
    QSet<QString> functions_;
    quint64 useSerial_ = 0;

public:
    // What the statement being prepared writes: the connection's temporary tables, or anything
    // else (the file's tables, its schema, pragmas, transactions).
    struct WriteTargets {
        bool temp = false;
        bool file = false;
    };

private:
    WriteTargets writeTargets_;
    std::unique_ptr<Checkpointer> checkpointer_;  // started at the first commit into a log
    bool committedToLog_ = false;
    QString verdictKey_;       // the file's canonical path, for the verdict on it
    bool background_ = false;  // yieldToForeground
    std::atomic<bool> stopYielding_{false};
    quint64 foregroundStepsSeen_ = 0;  // by the background connection's last look
};

using DbPtr = std::shared_ptr<Database>;

// The engine's files beside a database ("-wal", "-shm") that were not there when it was made, for
// an opening that fails to leave nothing behind (a full disk leaves an index of a few bytes):
// removeMade() removes those made since that no copy uses, an empty log and an index smaller
// than the engine's first region of it, once the failed connection is closed; none while the
// index beside is of that size or more (a copy may use it, and the log with it).
class MadeBeside {
public:
    explicit MadeBeside(const QString& path);
    void removeMade() const;

private:
    QString index_;  // the engine's index beside the database
    QStringList absent_;
};

// What snapshotDatabase throws when the copy could not be written at its target (its disk is
// full, its folder cannot be written), where the source was read.
class SnapshotWriteError : public DbError {
public:
    using DbError::DbError;
};

// Copies the committed state of the database file at source into a new file at target through
// Database::backupTo, whole on its own (no "-wal" file beside it). The source is only read
// (Database::Mode::ReadOnly): it and its log stay as they were. A writer in the middle of a
// save does not stop it; a lock held by a commit is waited for up to about five seconds.
// DbError when the file cannot be read as a database; SnapshotWriteError when the copy cannot
// be written. What a backup archives and what a new year starts from.
void snapshotDatabase(const QString& source, const QString& target);

// One unit of work. On a connection with no open transaction it is BEGIN IMMEDIATE ... COMMIT;
// inside an open one it is a SAVEPOINT released on commit, so a save that calls another save
// (a bill that creates its party, a year-end step that posts vouchers) stays one transaction.
// Either way it rolls back on destruction unless committed.
// A unit of work that writes only to the connection's own TEMP tables (a report's work tables)
// begins Deferred: it takes no lock on the file for writing, so another copy's save never makes
// it wait, and it never makes another copy wait.
class Transaction {
public:
    enum class Begin { Immediate, Deferred };
    explicit Transaction(Database& db, Begin begin = Begin::Immediate);
    explicit Transaction(const DbPtr& db, Begin begin = Begin::Immediate) : Transaction(*db, begin) {}
    ~Transaction();
    void commit();
    bool nested() const { return !savepoint_.isEmpty(); }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    Database& db_;
    QString savepoint_;  // empty for the outermost transaction
    bool done_ = false;
};

// For its lifetime, the connection waits at most ms for another copy's lock (0: gives up at
// once); then the timeout it had is back. A read on the window's thread that must never make
// the window wait (the dues ticker) runs under BusyTimeout(db, 0).
class BusyTimeout {
public:
    BusyTimeout(Database& db, int ms);
    ~BusyTimeout();
    BusyTimeout(const BusyTimeout&) = delete;
    BusyTimeout& operator=(const BusyTimeout&) = delete;

private:
    Database& db_;
    int before_;
};

// Writes whose own commits need not reach the disk at once, because a later commit that does
// makes them lasting too: the lines of a bill stored at each line's OK, which belong to the
// entry until its save (an entry left unsaved removes them). For its lifetime, outside an open
// transaction and on a file in write-ahead logging, the connection commits with
// synchronous=NORMAL: each commit still goes whole or not at all, but is synced to the disk
// only with the next FULL commit (the bill's save), whose sync covers the log up to its end.
// A power cut in between can lose such lines, never damage the file or a saved bill. On a
// rollback-journal file, or inside a transaction, it changes nothing.
class ProvisionalWrites {
public:
    explicit ProvisionalWrites(Database& db);
    ~ProvisionalWrites();
    ProvisionalWrites(const ProvisionalWrites&) = delete;
    ProvisionalWrites& operator=(const ProvisionalWrites&) = delete;

private:
    Database& db_;
    bool active_ = false;
};

// A digest of every row the query gives, every column by type and value, in the query's order:
// two digests are equal when the rows are. What an edit compares to tell whether a record is
// still as it was when the edit began.
QByteArray rowsDigest(Database& db, const QString& sql, const QVariantList& params = {});
// The digest of each record's rows in one pass: the record is the query's first column, and its
// rows are digested in the query's order as rowsDigest digests them. A record without rows has
// no entry.
QHash<qint64, QByteArray> rowsDigestByKey(Database& db, const QString& sql, const QVariantList& params = {});

// Escapes a text for "LIKE ? ESCAPE '\'" so that it matches literally.
QString likeLiteral(const QString& text);
// A literal prefix pattern: likeLiteral(text) + "%".
QString likePrefix(const QString& text);

}  // namespace bahi
