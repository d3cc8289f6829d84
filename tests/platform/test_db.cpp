#include "common/databasefiles.h"
#include "common/runstate.h"
#include "masters/heads/groups.h"
#include "platform/db.h"
#include "platform/enginesyncs.h"
#include "support/files.h"
#include "support/fixture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

using namespace bahi;
using namespace bahi::test;

namespace {

// Whether the thread sleeps now (waits for a lock, a condition or a timer), as the system tells
// it; false where it does not tell.
bool threadSleeps(pid_t thread) {
    QFile stat(QStringLiteral("/proc/self/task/%1/stat").arg(thread));
    if (!stat.open(QIODevice::ReadOnly)) return false;
    const QByteArray line = stat.readAll();
    const qsizetype nameEnd = line.lastIndexOf(')');  // the state follows the thread's name
    return nameEnd >= 0 && line.mid(nameEnd + 2, 1) == "S";
}

}  // namespace

class TestDb : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    DbPtr db_;

private slots:
    void init() {
        db_ = Database::open(dir_.filePath(QStringLiteral("t.db")), Database::Mode::Create);
        db_->execScript(
            QStringLiteral("DROP TABLE IF EXISTS t; CREATE TABLE t (id INTEGER PRIMARY KEY, "
                           "name TEXT COLLATE NOCASE, amount REAL, flag INTEGER, day TEXT)"));
    }

    void boundValuesRoundTrip_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("quote") << QStringLiteral("O'Brien & Sons");
        QTest::newRow("sql in a name") << QStringLiteral("x'); DROP TABLE t; --");
        QTest::newRow("wildcards") << QStringLiteral("50% _off_ [a]");
        QTest::newRow("non-latin") << QStringLiteral("\u0930\u093e\u092e");
    }
    void boundValuesRoundTrip() {
        QFETCH(QString, name);
        db_->run(QStringLiteral("INSERT INTO t (name, amount, flag, day) VALUES (?, ?, ?, ?)"),
                 {name, 12.5, true, QDate(2008, 2, 29)});
        Statement st = db_->query(QStringLiteral("SELECT name, amount, flag, day FROM t WHERE name = ?"), {name});
        QVERIFY(st.next());
        QCOMPARE(st.toText(QStringLiteral("NAME")), name);
        QCOMPARE(st.toDouble(1), 12.5);
        QVERIFY(st.toBool(2));
        QCOMPARE(st.toDate(3), QDate(2008, 2, 29));
        QVERIFY(db_->tableExists(QStringLiteral("t")));
    }

    void nullReadsAsDefault() {
        db_->run(QStringLiteral("INSERT INTO t (id) VALUES (1)"));
        Statement st = db_->query(QStringLiteral("SELECT name, amount, flag, day FROM t"));
        QVERIFY(st.next());
        QVERIFY(st.isNull(0));
        QCOMPARE(st.toText(0), QString());
        QCOMPARE(st.toDouble(1), 0.0);
        QCOMPARE(st.toInt(2), 0);
        QVERIFY(!st.toBool(2));
        QVERIFY(!st.toDate(3).isValid());
        QVERIFY(!st.value(0).isValid());
        QVERIFY(!db_->scalar(QStringLiteral("SELECT sum(amount) FROM t WHERE 0")).isValid());
    }

    void rolledBackTransactionLeavesNothing() {
        {
            Transaction tx(db_);
            db_->run(QStringLiteral("INSERT INTO t (name) VALUES ('a')"));
            QVERIFY(db_->inTransaction());
            try {
                db_->run(QStringLiteral("INSERT INTO missing_table VALUES (1)"));
                QFAIL("the insert into a missing table succeeded");
            } catch (const DbError& e) {
                QVERIFY(e.message().contains(QStringLiteral("missing_table")));
            }
        }  // no commit
        QVERIFY(!db_->inTransaction());
        QCOMPARE(db_->scalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), 0);

        Transaction tx(db_);
        db_->run(QStringLiteral("INSERT INTO t (name) VALUES ('b')"));
        tx.commit();
        QCOMPARE(db_->scalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), 1);
    }

    void nestedTransactionIsASavepoint() {
        Transaction outer(db_);
        db_->run(QStringLiteral("INSERT INTO t (name) VALUES ('outer')"));
        {
            Transaction inner(db_);
            QVERIFY(inner.nested());
            db_->run(QStringLiteral("INSERT INTO t (name) VALUES ('dropped')"));
        }  // an inner unit given up undoes only its own rows
        {
            Transaction inner(db_);
            db_->run(QStringLiteral("INSERT INTO t (name) VALUES ('kept')"));
            inner.commit();
        }
        QVERIFY(db_->inTransaction());  // the inner commit does not end the outer unit
        outer.commit();
        QCOMPARE(db_->scalar(QStringLiteral("SELECT group_concat(name) FROM t ORDER BY id")).toString(),
                 QStringLiteral("outer,kept"));
        {
            Transaction again(db_);
            db_->run(QStringLiteral("INSERT INTO t (name) VALUES ('x')"));
            Transaction inner(db_);
            db_->run(QStringLiteral("INSERT INTO t (name) VALUES ('y')"));
            inner.commit();
        }  // the outer unit given up takes the committed inner rows with it
        QCOMPARE(db_->scalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), 2);
    }

    void rowsStayReadableAfterReopening() {
        db_->run(QStringLiteral("INSERT INTO t (name) VALUES ('one'), ('two')"));
        Statement st = db_->query(QStringLiteral("SELECT name FROM t ORDER BY id"));
        QVERIFY(st.next());
        db_ = Database::open(dir_.filePath(QStringLiteral("t.db")));  // the run moves to a new handle
        QVERIFY(st.next());
        QCOMPARE(st.toText(0), QStringLiteral("two"));
    }

    void likeMatchesLiterally() {
        db_->run(QStringLiteral("INSERT INTO t (name) VALUES ('50% OFF'), ('500 OFF'), ('A_B'), ('AXB')"));
        auto count = [&](const QString& typed) {
            return db_
                ->scalar(QStringLiteral("SELECT count(*) FROM t WHERE name LIKE ? ESCAPE '\\'"), {likePrefix(typed)})
                .toInt();
        };
        QCOMPARE(count(QStringLiteral("50%")), 1);
        QCOMPARE(count(QStringLiteral("a_")), 1);
        QCOMPARE(count(QStringLiteral("a")), 2);  // case is ignored, as in names
    }

    void openingFailuresAreClear() {
        QVERIFY_THROWS_EXCEPTION(DbError, Database::open(dir_.filePath(QStringLiteral("absent.mdb"))));
        QFile junk(dir_.filePath(QStringLiteral("junk.mdb")));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write(QByteArray(4096, 'x'));
        junk.close();
        QVERIFY_THROWS_EXCEPTION(DbError, Database::open(junk.fileName()));
    }

    // A save that meets another copy's lock for longer than the timeout says so in words, and
    // nothing of it is saved; the same save goes through once the lock is gone.
    void saveMeetingALockSaysSo_data() {
        QTest::addColumn<QString>("held");
        QTest::newRow("another copy is saving") << QStringLiteral("BEGIN IMMEDIATE");
        QTest::newRow("another copy holds the file") << QStringLiteral("BEGIN EXCLUSIVE");
    }
    void saveMeetingALockSaysSo() {
        QFETCH(QString, held);
        db_->run(QStringLiteral("INSERT INTO t (name) VALUES ('before')"));
        DbPtr saving = Database::open(dir_.filePath(QStringLiteral("t.db")), Database::Mode::ReadWrite, 50);
        db_->execScript(held);
        auto save = [&] {
            Transaction tx(saving);
            saving->run(QStringLiteral("INSERT INTO t (name) VALUES ('mine')"));
            tx.commit();
        };
        try {
            save();
            QFAIL("a second writer got the lock");
        } catch (const DbError& e) {
            QVERIFY(e.isBusy());
            QCOMPARE(e.message(), lockedWriteMessage());
            QVERIFY(e.message().contains(QStringLiteral("Another copy of the program is saving")));
            QVERIFY(e.message().contains(QStringLiteral("nothing was saved")));
        }
        QVERIFY(!saving->inTransaction());
        db_->execScript(QStringLiteral("ROLLBACK"));
        QCOMPARE(db_->scalar(QStringLiteral("SELECT group_concat(name) FROM t")).toString(), QStringLiteral("before"));
        save();
        QCOMPARE(db_->scalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), 2);
    }

    // The same through a master's save, as its screen shows it (the screen shows the message
    // of the DbError as it stands).
    void masterSaveMeetingALock() {
        ProgramFolder folder;
        DataDb->setBusyTimeout(50);
        const DbPtr other = Database::open(DataDb->path());
        other->execScript(QStringLiteral("BEGIN IMMEDIATE"));
        try {
            saveGroup(dataFile(), 0, QStringLiteral("LOCKED OUT"), 3);
            QFAIL("the group was saved past another copy's lock");
        } catch (const DbError& e) {
            QCOMPARE(e.message(), lockedWriteMessage());
        }
        other->execScript(QStringLiteral("ROLLBACK"));
        QVERIFY(!DataDb->scalar(QStringLiteral("SELECT 1 FROM AccountGps WHERE GpName = 'LOCKED OUT'")).isValid());
        QVERIFY(saveGroup(dataFile(), 0, QStringLiteral("LOCKED OUT"), 3).ok());
    }

    // A save held off longer than its wait by the run's own worker, as it starts a long log over
    // and syncs the file on a slow disk, says that the program was still writing earlier saves;
    // where another copy has the book open, the save is told as one that met that copy's lock.
    // The worker's syncs of the file are held until the test lets each go: at each, a save is
    // tried, which goes through beside the worker's plain copying and is refused once the worker
    // holds the saves off to start the log over.
    void saveHeldOffByTheLogWorker_data() {
        QTest::addColumn<bool>("anotherCopy");
        QTest::newRow("no other copy") << false;
        QTest::newRow("another copy has the book open") << true;
    }
    void saveHeldOffByTheLogWorker() {
        QFETCH(bool, anotherCopy);
        const QString path = dir_.filePath(QStringLiteral("restart-%1.db").arg(anotherCopy));
        std::mutex mutex;
        std::condition_variable changed;
        bool holding = false;
        int syncsHeld = 0, syncsLetGo = 0;
        const EngineSyncs engine([&](const QString& file) {
            if (QFileInfo(file).fileName() != QFileInfo(path).fileName()) return 0;
            std::unique_lock<std::mutex> lock(mutex);
            if (!holding) return 0;
            const int sync = ++syncsHeld;
            changed.notify_all();
            changed.wait(lock, [&] { return !holding || syncsLetGo >= sync; });
            return 0;
        });
        DbPtr db = Database::open(path, Database::Mode::Create);
        db->execScript(QStringLiteral("CREATE TABLE w (x)"));
        db->useWriteAheadLog();
        DbPtr saving = Database::open(path, Database::Mode::ReadWrite, 50);
        QProcess copy;
        if (anotherCopy) {
            copy.start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("book_copy")), {path});
            QVERIFY(copy.waitForReadyRead(60000));
            QCOMPARE(copy.readLine().trimmed(), QByteArray("open"));
        }
        const auto endCopy = qScopeGuard([&] {
            copy.kill();
            copy.waitForFinished(60000);
        });
        auto letGo = [&](int syncs) {
            {
                std::lock_guard<std::mutex> lock(mutex);
                syncsLetGo = syncs;
                holding = syncs >= 0;
            }
            changed.notify_all();
        };
        const auto letAllGo = qScopeGuard([&] { letGo(-1); });
        letGo(0);
        db->run(QStringLiteral("INSERT INTO w VALUES (zeroblob(?))"), {qint64(Database::kLogRestartPages) * 4096});
        QString refusal;
        for (int sync = 1; refusal.isEmpty(); ++sync) {
            {
                std::unique_lock<std::mutex> lock(mutex);
                QVERIFY(changed.wait_for(lock, std::chrono::minutes(1), [&] { return syncsHeld >= sync; }));
            }
            try {
                saving->run(QStringLiteral("INSERT INTO w VALUES ('beside')"));
            } catch (const DbError& e) {
                refusal = e.message();
            }
            letGo(sync);
        }
        QCOMPARE(refusal, anotherCopy ? lockedWriteMessage() : stillWritingWriteMessage());
        // The same save goes through once the worker is done.
        letGo(-1);
        BusyTimeout wait(*saving, 60000);
        saving->run(QStringLiteral("INSERT INTO w VALUES ('after')"));
    }

    // A read that must not wait gives up at once on a lock; the timeout it had comes back.
    void readThatMustNotWait() {
        db_->run(QStringLiteral("INSERT INTO t (name) VALUES ('row')"));
        DbPtr window = Database::open(dir_.filePath(QStringLiteral("t.db")), Database::Mode::ReadWrite, 600000);
        db_->execScript(QStringLiteral("BEGIN EXCLUSIVE"));
        {
            BusyTimeout noWait(*window, 0);
            QCOMPARE(window->busyTimeout(), 0);
            try {
                window->scalar(QStringLiteral("SELECT count(*) FROM t"));
                QFAIL("the read got past an exclusive lock");
            } catch (const DbError& e) {
                QCOMPARE(e.message(), lockedReadMessage());
            }
        }
        QCOMPARE(window->busyTimeout(), 600000);
        db_->execScript(QStringLiteral("ROLLBACK"));
        QCOMPARE(window->scalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), 1);
    }

    // Work on a connection's own TEMP tables takes no lock on the file: another copy's save
    // does not stop it.
    void deferredUnitWritesTempBesideASave() {
        DbPtr other = Database::open(dir_.filePath(QStringLiteral("t.db")), Database::Mode::ReadWrite, 50);
        other->execScript(QStringLiteral("CREATE TEMP TABLE w (x)"));
        Transaction saving(db_);
        db_->run(QStringLiteral("INSERT INTO t (name) VALUES ('saving')"));
        Transaction work(other, Transaction::Begin::Deferred);
        other->run(QStringLiteral("INSERT INTO w SELECT count(*) FROM t"));
        work.commit();
        QCOMPARE(other->scalar(QStringLiteral("SELECT x FROM w")).toInt(), 0);
    }

    // A connection keeps what it compiled: the same text runs again on the kept statement, two
    // open at once each work, a kept statement follows a table made anew, and a statement
    // given back mid-way holds no lock on the file.
    void statementsAreKept() {
        db_->run(QStringLiteral("INSERT INTO t (name) VALUES ('a'), ('b')"));
        const int before = db_->keptStatements();
        for (int i = 0; i < 3; ++i) QCOMPARE(db_->scalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), 2);
        QCOMPARE(db_->keptStatements(), before + 1);
        {
            QStringList seen;
            Statement outer = db_->query(QStringLiteral("SELECT name FROM t ORDER BY id"));
            while (outer.next()) {
                Statement inner = db_->query(QStringLiteral("SELECT name FROM t ORDER BY id"));
                QVERIFY(inner.next());
                seen << outer.toText(0) + inner.toText(0);
            }
            QCOMPARE(seen, (QStringList{QStringLiteral("aa"), QStringLiteral("ba")}));
        }
        auto columns = [&] {
            Statement st = db_->query(QStringLiteral("SELECT * FROM t"));
            return st.next() ? st.columnCount() : -1;
        };
        QCOMPARE(columns(), 5);
        db_->execScript(QStringLiteral("DROP TABLE t; CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT)"));
        db_->run(QStringLiteral("INSERT INTO t (name) VALUES ('c')"));
        QCOMPARE(columns(), 2);
        QCOMPARE(db_->scalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), 1);
        {
            Statement left = db_->query(QStringLiteral("SELECT name FROM t"));
            QVERIFY(left.next());
        }
        DbPtr other = Database::open(db_->path(), Database::Mode::ReadWrite, 50);
        QCOMPARE(other->run(QStringLiteral("INSERT INTO t (name) VALUES ('d')")), 1);
        for (int i = 0; i < Database::kKeptStatements + 10; ++i)
            db_->scalar(QStringLiteral("SELECT %1").arg(i));
        QCOMPARE(db_->keptStatements(), Database::kKeptStatements);
    }

    // In write-ahead logging another copy reads what was committed while a save is open, and
    // provisional writes commit without their own sync only outside a unit of work.
    void writeAheadLog() {
        DbPtr db = Database::open(dir_.filePath(QStringLiteral("wal.db")), Database::Mode::Create);
        db->execScript(QStringLiteral("CREATE TABLE IF NOT EXISTS w (x)"));
        {
            ProvisionalWrites rollbackJournal(*db);
            QCOMPARE(db->scalar(QStringLiteral("PRAGMA synchronous")).toInt(), 2);
        }
        db->useWriteAheadLog();
        QVERIFY(db->writeAheadLog());
        QCOMPARE(db->scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
        QCOMPARE(db->scalar(QStringLiteral("PRAGMA synchronous")).toInt(), 2);
        {
            ProvisionalWrites line(*db);
            QCOMPARE(db->scalar(QStringLiteral("PRAGMA synchronous")).toInt(), 1);
            db->run(QStringLiteral("INSERT INTO w VALUES ('line')"));
        }
        QCOMPARE(db->scalar(QStringLiteral("PRAGMA synchronous")).toInt(), 2);
        DbPtr other = Database::open(db->path(), Database::Mode::ReadWrite, 50);
        {
            Transaction save(db);
            ProvisionalWrites inside(*db);
            QCOMPARE(db->scalar(QStringLiteral("PRAGMA synchronous")).toInt(), 2);
            db->run(QStringLiteral("INSERT INTO w VALUES ('open')"));
            QCOMPARE(other->scalar(QStringLiteral("SELECT group_concat(x) FROM w")).toString(), QStringLiteral("line"));
            save.commit();
        }
        QCOMPARE(other->scalar(QStringLiteral("SELECT count(*) FROM w")).toInt(), 2);
        // Each commit has the log copied back into the file by the worker soon after.
        QTRY_VERIFY_WITH_TIMEOUT(db->backgroundCheckpoints() >= 1, 60000);
        {
            // A run of the worker's may still be syncing the file: waited for as long as a busy
            // disk takes, not the tests' short wait.
            BusyTimeout wait(*db, 60000);
            db->checkpoint();
        }
        QCOMPARE(QFileInfo(db->path() + QStringLiteral("-wal")).size(), 0);
    }

    // No commit copies the log back itself, on any connection; the worker does, for a batch
    // longer than the log's bound too, and starts the log over once no reader needs it.
    void logStaysBounded() {
        DbPtr db = Database::open(dir_.filePath(QStringLiteral("bound.db")), Database::Mode::Create);
        db->execScript(QStringLiteral("CREATE TABLE IF NOT EXISTS w (x)"));
        db->useWriteAheadLog();
        DbPtr reader = Database::open(db->path());
        for (const DbPtr& c : {db, reader}) QCOMPARE(c->scalar(QStringLiteral("PRAGMA wal_autocheckpoint")).toInt(), 0);
        const qint64 batch = qint64(Database::kLogRestartPages) * 4096 + 1;
        auto pagesInLog = [&db] {
            Statement st = db->query(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"));
            return st.next() ? st.toInt(1) : -1;
        };
        {
            // A reader that still needs the log keeps it from being copied back or started over:
            // the worker has tried, and tried again, and did nothing.
            Statement held = reader->query(QStringLiteral("SELECT count(*) FROM w"));
            QVERIFY(held.next());
            const int tries = db->backgroundCheckpoints();
            db->run(QStringLiteral("INSERT INTO w VALUES (zeroblob(?))"), {batch});
            // A try is counted before its restart is: by the third try, the first two are told whole.
            QTRY_VERIFY_WITH_TIMEOUT(db->backgroundCheckpoints() >= tries + 3, 60000);
            QVERIFY(QFileInfo(db->path()).size() < batch);
            QCOMPARE(db->logRestarts(), 0);
        }
        // Once the reader is done, the worker's next try copies the batch back and the log
        // starts over at the next save.
        QTRY_VERIFY_WITH_TIMEOUT(db->logRestarts() >= 1, 60000);
        QVERIFY(QFileInfo(db->path()).size() > batch);
        db->run(QStringLiteral("INSERT INTO w VALUES ('after')"));
        QVERIFY(pagesInLog() < 10);
        QCOMPARE(reader->scalar(QStringLiteral("SELECT count(*) FROM w")).toInt(), 2);
    }

    // A connection that saves and closes while another stays open (another copy that only
    // reads, say) leaves its saves in the file itself.
    void closingConnectionCopiesItsSaves() {
        DbPtr db = Database::open(dir_.filePath(QStringLiteral("closing.db")), Database::Mode::Create);
        db->execScript(QStringLiteral("CREATE TABLE IF NOT EXISTS w (x)"));
        db->useWriteAheadLog();
        db->checkpoint();
        DbPtr writer = Database::open(db->path());
        writer->run(QStringLiteral("INSERT INTO w VALUES ('closing')"));
        writer.reset();
        QTemporaryDir copyDir;
        const QString copy = copyDir.filePath(QStringLiteral("copy.db"));
        QVERIFY(QFile::copy(db->path(), copy));
        QCOMPARE(Database::open(copy)->scalar(QStringLiteral("SELECT count(*) FROM w")).toInt(), 1);
    }

    // A file found damaged refuses every unit of work and every writing statement with the
    // verdict's message; reads go on.
    void refusedWrites() {
        DbPtr db = Database::open(dir_.filePath(QStringLiteral("refused.db")), Database::Mode::Create);
        db->execScript(QStringLiteral("CREATE TABLE r (x)"));
        db->run(QStringLiteral("INSERT INTO r VALUES (1)"));
        Database::giveVerdict(db->path(), QStringLiteral("The file is damaged."));
        auto refused = [](const std::function<void()>& write) {
            try {
                write();
            } catch (const DbError& e) {
                return e.message() == u"The file is damaged.";
            }
            return false;
        };
        QVERIFY(refused([&] { Transaction tx(db); }));
        QVERIFY(refused([&] { db->run(QStringLiteral("INSERT INTO r VALUES (2)")); }));
        QVERIFY(refused([&] { db->run(QStringLiteral("UPDATE r SET x = 3")); }));
        QCOMPARE(db->scalar(QStringLiteral("SELECT group_concat(x) FROM r")).toString(), QStringLiteral("1"));
    }

    // The verdict on a file holds for every connection to it, opened before or after: while the
    // check runs a write waits for the verdict and is refused, nothing written, when it does not
    // come; a sound file then writes; a damaged one refuses every write for the rest of the run,
    // whatever verdict follows, and reads go on.
    void verdictOnAFile() {
        const QString path = dir_.filePath(QStringLiteral("verdict.db"));
        DbPtr before = Database::open(path, Database::Mode::Create, 50);
        before->execScript(QStringLiteral("CREATE TABLE v (x); INSERT INTO v VALUES (1)"));
        auto refusal = [](const DbPtr& db) {
            try {
                db->run(QStringLiteral("INSERT INTO v VALUES (9)"));
            } catch (const DbError& e) {
                return e.message();
            }
            return QString();
        };
        Database::holdWritesUntilVerdict(path);
        DbPtr after = Database::open(path, Database::Mode::ReadWrite, 50);
        for (const DbPtr& db : {before, after}) {
            QCOMPARE(refusal(db), Database::stillCheckingMessage(path));
            QVERIFY(refusal(db).contains(u"nothing was saved"));
        }
        // A write that waits is let through by a sound verdict, given once the write waits.
        const pid_t writer = pid_t(::syscall(SYS_gettid));
        std::thread verdict([&] {
            const QDeadlineTimer deadline(30000);
            while (!threadSleeps(writer) && !deadline.hasExpired())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Database::giveVerdict(path, {});
        });
        {
            BusyTimeout wait(*before, 120000);
            QCOMPARE(refusal(before), QString());
        }
        verdict.join();
        QCOMPARE(refusal(after), QString());

        Database::holdWritesUntilVerdict(path);
        Database::giveVerdict(path, QStringLiteral("The file verdict.db is damaged."));
        Database::giveVerdict(path, {});  // a later sound verdict changes nothing
        Database::holdWritesUntilVerdict(path);
        DbPtr reopened = Database::open(path, Database::Mode::ReadWrite, 50);
        for (const DbPtr& db : {before, after, reopened})
            QCOMPARE(refusal(db), QStringLiteral("The file verdict.db is damaged."));
        QCOMPARE(reopened->scalar(QStringLiteral("SELECT count(*) FROM v")).toInt(), 3);
        Database::forgetVerdicts();
        QCOMPARE(refusal(reopened), QString());
    }

    // A report's temporary work tables are the connection's own, not the file: while the file is
    // being checked, and when it is found damaged, they are created, filled from the file and
    // emptied at once, in a deferred transaction too, while a write to the file stays refused.
    void workTablesDoNotWaitForTheVerdict() {
        const QString path = dir_.filePath(QStringLiteral("worktables.db"));
        DbPtr db = Database::open(path, Database::Mode::Create, 50);
        db->execScript(QStringLiteral("CREATE TABLE v (x); INSERT INTO v VALUES (1), (2)"));
        for (const QString& problem : {QString(), QStringLiteral("The file worktables.db is damaged.")}) {
            Database::holdWritesUntilVerdict(path);
            if (!problem.isEmpty()) Database::giveVerdict(path, problem);
            BusyTimeout wait(*db, 10000);  // a write to the file would wait this long for a verdict
            {
                Transaction tx(*db, Transaction::Begin::Deferred);
                db->run(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS Work (x)"));
                db->run(QStringLiteral("DELETE FROM Work"));
                db->run(QStringLiteral("INSERT INTO Work SELECT x FROM v"));
                db->run(QStringLiteral("UPDATE temp.Work SET x = x * 10"));
                tx.commit();
            }
            QCOMPARE(db->scalar(QStringLiteral("SELECT sum(x) FROM Work")).toInt(), 30);
            db->run(QStringLiteral("DROP TABLE temp.Work"));
            BusyTimeout noWait(*db, 50);
            QVERIFY_THROWS_EXCEPTION(DbError, db->run(QStringLiteral("INSERT INTO v SELECT 3")));
            QVERIFY_THROWS_EXCEPTION(DbError, db->run(QStringLiteral("CREATE TABLE w (x)")));
        }
        QCOMPARE(db->scalar(QStringLiteral("SELECT count(*) FROM v")).toInt(), 2);
        Database::forgetVerdicts();
    }

    // A connection working in the background waits while a statement of the run's own
    // connections steps: a long query there ends only after a report's long statement has.
    void backgroundYieldsToForeground() {
        const QString path = dir_.filePath(QStringLiteral("yield.db"));
        DbPtr run = Database::open(path, Database::Mode::Create);
        run->execScript(QStringLiteral("CREATE TABLE y (x); INSERT INTO y VALUES (1), (2)"));
        DbPtr background = Database::open(path);
        background->yieldToForeground();
        const QString counting = QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) SELECT count(*) FROM n");
        std::atomic<bool> reportDone{false};
        std::atomic<bool> checkEndedAfterReport{false};
        std::thread report([&] {
            run->scalar(counting.arg(3000000));
            reportDone = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(Database::foregroundStatementsStepping() > 0 || reportDone, 60000);
        std::thread check([&] {
            background->scalar(counting.arg(200000));
            // The report's statement no longer steps (its thread may not yet have marked it done).
            checkEndedAfterReport = Database::foregroundStatementsStepping() == 0;
        });
        report.join();
        check.join();
        QVERIFY(checkEndedAfterReport);
        // A statement left half-read holds nothing up.
        Statement parked = run->query(QStringLiteral("SELECT x FROM y"));
        QVERIFY(parked.next());
        QCOMPARE(background->scalar(counting.arg(200000)).toInt(), 200000);
    }

    // A connection that only reads reads the saves still in the log of a killed copy, writes
    // nothing, and leaves the file, its log and its index byte for byte as they were, also as the
    // last to close; beside a file closed by its last copy it leaves nothing. The same through a
    // link to the file, whose log and index are beside the file's real place.
    void readOnlyLeavesTheFileAsItWas_data() {
        QTest::addColumn<bool>("savesInLog");
        QTest::addColumn<bool>("linked");
        QTest::newRow("a killed copy's saves in the log") << true << false;
        QTest::newRow("closed by its last copy") << false << false;
        QTest::newRow("a killed copy's saves in the log, through a link") << true << true;
        QTest::newRow("closed by its last copy, through a link") << false << true;
    }
    void readOnlyLeavesTheFileAsItWas() {
        QFETCH(bool, savesInLog);
        QFETCH(bool, linked);
        const QString path = dir_.filePath(QStringLiteral("readonly-%1-%2.db").arg(savesInLog).arg(linked));
        QTemporaryDir elsewhere;
        const QString link = elsewhere.filePath(QStringLiteral("link.db"));
        {
            DbPtr db = Database::open(path, Database::Mode::Create);
            db->execScript(QStringLiteral("CREATE TABLE r (x); INSERT INTO r VALUES (1)"));
            db->useWriteAheadLog();
            if (!savesInLog) db->execScript(QStringLiteral("INSERT INTO r VALUES (2); INSERT INTO r VALUES (3)"));
        }
        if (savesInLog) QVERIFY(commitInLogOnly(path, "INSERT INTO r VALUES (2); INSERT INTO r VALUES (3)"));
        auto filesOfTheBook = [&] {
            QStringList files;
            for (const QFileInfo& f : QDir(dir_.path()).entryInfoList({QFileInfo(path).fileName() + u'*'}, QDir::Files))
                files << f.fileName() + u' ' + QString::fromLatin1(fileDigest(f.filePath()).toHex());
            return files;
        };
        const QStringList before = filesOfTheBook();
        QCOMPARE(before.size(), savesInLog ? 3 : 1);
        if (linked) QVERIFY(QFile::link(path, link));
        {
            DbPtr reader = Database::open(linked ? link : path, Database::Mode::ReadOnly);
            QCOMPARE(reader->scalar(QStringLiteral("SELECT group_concat(x) FROM r")).toString(),
                     QStringLiteral("1,2,3"));
            QVERIFY_THROWS_EXCEPTION(DbError, reader->run(QStringLiteral("INSERT INTO r VALUES (4)")));
        }
        QCOMPARE(filesOfTheBook(), before);
    }

    // A save cut short in the rollback journal (its copy killed) is undone before a connection
    // that only reads reads the file, which it reads as it stood before that save.
    void readOnlyUndoesACutSave() {
        const QString path = dir_.filePath(QStringLiteral("cut.db"));
        const QString killed = dir_.filePath(QStringLiteral("killed.db"));
        DbPtr db = Database::open(path, Database::Mode::Create);
        // A small page cache, so that the save writes into the file before its commit.
        db->execScript(QStringLiteral("CREATE TABLE c (x); INSERT INTO c VALUES ('saved'); PRAGMA cache_size=2"));
        {
            Transaction save(db);
            db->run(
                QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                               "INSERT INTO c SELECT randomblob(200) FROM n"));
            // The file and its journal as a copy killed now leaves them.
            QVERIFY(QFile::copy(path, killed));
            QVERIFY(QFile::copy(path + QStringLiteral("-journal"), killed + QStringLiteral("-journal")));
        }
        const DbPtr reader = Database::open(killed, Database::Mode::ReadOnly);
        QCOMPARE(reader->scalar(QStringLiteral("SELECT group_concat(x) FROM c")).toString(), QStringLiteral("saved"));
        // It is kept from writing all the same.
        QVERIFY_THROWS_EXCEPTION(DbError, reader->run(QStringLiteral("INSERT INTO c VALUES ('written')")));
        QCOMPARE(Database::open(killed)->scalar(QStringLiteral("SELECT count(*) FROM c")).toInt(), 1);
    }

    void createdFilesArePrivate() {
        const QString path = dir_.filePath(QStringLiteral("private.mdb"));
        Database::open(path, Database::Mode::Create)->execScript(QStringLiteral("CREATE TABLE x (y)"));
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
        QCOMPARE(st.st_mode & 0777, mode_t(0600));
    }
};

QTEST_GUILESS_MAIN(TestDb)
#include "test_db.moc"
