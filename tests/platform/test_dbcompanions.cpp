// The engine's own files beside a book ("-wal", "-shm", "-journal") that are no plain files,
// met by the engine's opens after the look that Database::open makes first: put there once the
// book is open, or beside the real place of a book reached through a link.
#include "platform/db.h"
#include "platform/pipes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace bahi;
using namespace bahi::test;

namespace {

// A book with rows 1 to 3 in w, closed, in write-ahead logging or not.
void makeBook(const QString& path, bool log) {
    const DbPtr db = Database::open(path, Database::Mode::Create);
    db->execScript(QStringLiteral("CREATE TABLE w (x INTEGER); INSERT INTO w VALUES (1), (2), (3)"));
    if (log) db->useWriteAheadLog();
}

// What a call gives: "ok", or the message of the DbError it threw.
QString outcome(const std::function<void()>& call) {
    try {
        call();
        return QStringLiteral("ok");
    } catch (const DbError& e) {
        return e.message();
    }
}

QString rows(const QString& path) {
    return Database::open(path)
        ->scalar(QStringLiteral("SELECT group_concat(x) FROM (SELECT x FROM w ORDER BY x)"))
        .toString();
}

}  // namespace

class TestDbCompanions : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

private slots:
    void init() {
        Database::useShortLockWaitForTests();
        for (const QString& name : QDir(dir_.path()).entryList(QDir::Files | QDir::System | QDir::Hidden))
            QFile::remove(dir_.filePath(name));
    }

    // A pipe put beside a book after a copy opened it: in write-ahead logging the saves go on
    // while the worker that copies the log back cannot open the file (it waits on nothing and
    // copies nothing), and the copy closes; out of it, each save and read that meets the pipe
    // fails at once naming it. Nothing saved is lost, and once the pipe is gone all goes on.
    void pipeAfterOpening_data() {
        QTest::addColumn<bool>("log");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("the journal of a book in write-ahead logging") << true << "-journal";
        QTest::newRow("the journal of a book out of it") << false << "-journal";
        QTest::newRow("the log of a book out of it") << false << "-wal";
    }
    void pipeAfterOpening() {
        QFETCH(bool, log);
        QFETCH(QString, suffix);
        const QString book = dir_.filePath(QStringLiteral("book.mdb"));
        makeBook(book, log);
        const QString pipe = book + suffix;
        const QString refusal = Database::notPlainCompanionMessage(book, pipe);
        DbPtr copy = Database::open(book);
        QCOMPARE(copy->scalar(QStringLiteral("SELECT count(*) FROM w")).toInt(), 3);
        QVERIFY(makePipe(pipe));

        QString save, read, again;
        int tries = 0;
        QVERIFY(endsBesidePipes(
            [&] {
                save = outcome([&] { copy->run(QStringLiteral("INSERT INTO w VALUES (4)")); });
                read = outcome([&] { copy->scalar(QStringLiteral("SELECT count(*) FROM w")); });
                // The worker has tried at least twice by now, both times refused.
                QDeadlineTimer deadline(60000);
                while (log && copy->backgroundCheckpoints() < 2 && !deadline.hasExpired()) QThread::msleep(5);
                tries = copy->backgroundCheckpoints();
                again = outcome([&] { copy->run(QStringLiteral("INSERT INTO w VALUES (5)")); });
                copy.reset();
            },
            {pipe}));
        const QString expected = log ? QStringLiteral("ok") : refusal;
        QCOMPARE(save, expected);
        QCOMPARE(read, expected);
        QCOMPARE(again, expected);
        if (log) QVERIFY(tries >= 2);
        QVERIFY(pipeAt(pipe));
        QCOMPARE(outcome([&] { Database::open(book); }), refusal);

        QVERIFY(QFile::remove(pipe));
        QCOMPARE(rows(book), log ? QStringLiteral("1,2,3,4,5") : QStringLiteral("1,2,3"));
        const DbPtr after = Database::open(book);
        after->run(QStringLiteral("INSERT INTO w VALUES (6)"));
        QCOMPARE(after->scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    }

    // A book reached through a link keeps the engine's files beside its real place, where the
    // look before opening does not see them: one there that is no plain file is refused all the
    // same, naming it, by every mode of opening, also while another copy has the book open (the
    // engine, taking a pipe at the journal for a cut save to undo, would wait for that copy: the
    // lock wait here is long enough to outlast the test's deadline).
    void linkedBook_data() {
        QTest::addColumn<bool>("log");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<int>("mode");
        // "pipe", "folder", or a link: "link" (to a pipe), "plain link", "dangling link", "device link"
        QTest::addColumn<QString>("what");
        QTest::addColumn<bool>("heldOpen");  // by another copy, at the real place
        const int rw = int(Database::Mode::ReadWrite), ro = int(Database::Mode::ReadOnly);
        QTest::newRow("a pipe at the journal") << false << "-journal" << rw << "pipe" << false;
        QTest::newRow("a pipe at the journal, read only") << false << "-journal" << ro << "pipe" << false;
        QTest::newRow("a pipe at the journal, the book open") << true << "-journal" << rw << "pipe" << true;
        QTest::newRow("a pipe at the journal, the book open, read only") << true << "-journal" << ro << "pipe" << true;
        QTest::newRow("a pipe at the log") << true << "-wal" << rw << "pipe" << false;
        QTest::newRow("a pipe at the index, read only") << true << "-shm" << ro << "pipe" << false;
        QTest::newRow("a pipe at the index") << true << "-shm" << rw << "pipe" << false;
        QTest::newRow("a link to a pipe at the journal") << false << "-journal" << rw << "link" << false;
        QTest::newRow("a link to a plain file at the log") << true << "-wal" << rw << "plain link" << false;
        QTest::newRow("a link leading nowhere at the journal") << false << "-journal" << rw << "dangling link" << false;
        QTest::newRow("a link to a device at the index") << true << "-shm" << rw << "device link" << false;
        QTest::newRow("a folder at the log") << true << "-wal" << rw << "folder" << false;
        QTest::newRow("a folder at the journal") << false << "-journal" << rw << "folder" << false;
    }
    void linkedBook() {
        QFETCH(bool, log);
        QFETCH(QString, suffix);
        QFETCH(int, mode);
        QFETCH(QString, what);
        QFETCH(bool, heldOpen);
        QTemporaryDir real;
        const QString target = real.filePath(QStringLiteral("acctsC107.mdb"));
        makeBook(target, log);
        const QString book = dir_.filePath(QStringLiteral("acctsC107.mdb"));
        QVERIFY(QFile::link(target, book));
        const DbPtr holder = heldOpen ? Database::open(target) : nullptr;
        if (holder) QCOMPARE(holder->scalar(QStringLiteral("SELECT count(*) FROM w")).toInt(), 3);

        const QString companion = target + suffix;
        const QString elsewhere = real.filePath(QStringLiteral("elsewhere"));
        const QString pipe = what == u"link" ? elsewhere : companion;
        const QByteArray plain(4096, 'x');
        if (what == u"folder") {
            QVERIFY(QDir().mkdir(companion));
        } else if (what == u"pipe" || what == u"link") {
            QVERIFY(makePipe(pipe));
        } else if (what == u"plain link") {
            QFile file(elsewhere);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(plain) == plain.size());
        }
        if (what.endsWith(u"link"))
            QVERIFY(QFile::link(what == u"device link" ? QStringLiteral("/dev/zero") : elsewhere, companion));

        DbError refused(QString{});
        QVERIFY(endsBesidePipes(
            [&] {
                try {
                    const DbPtr db = Database::open(book, Database::Mode(mode), 600000);
                    db->scalar(QStringLiteral("SELECT count(*) FROM w"));
                    // A journal the engine does not see (a link leading nowhere) is met by a save.
                    if (Database::Mode(mode) == Database::Mode::ReadWrite)
                        db->run(QStringLiteral("INSERT INTO w VALUES (4)"));
                } catch (const DbError& e) {
                    refused = e;
                }
            },
            {pipe}));
        QCOMPARE(refused.message(), Database::notPlainCompanionMessage(book, companion));
        QVERIFY(refused.message().contains(QDir::toNativeSeparators(companion)));
        QCOMPARE(refused.notPlainFile(), companion);
        QCOMPARE(refused.code(), SQLITE_CANTOPEN);

        QVERIFY(what == u"folder" ? QDir().rmdir(companion) : QFile::remove(companion));
        QCOMPARE(rows(book), QStringLiteral("1,2,3"));
        // Nothing was made or written through a link.
        if (what == u"dangling link") QVERIFY(!QFileInfo::exists(elsewhere));
        if (what == u"plain link") {
            QFile file(elsewhere);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), plain);
        }
    }

    // A save across two files, cut short once both journals name the super-journal file beside
    // the book: the next opening undoes it and then opens that file, which is refused, naming
    // it, where it is no plain file (a named pipe would hold it for good). The save, cut short
    // before its commit, stays undone.
    void superJournalNotPlain() {
        const QString book = dir_.filePath(QStringLiteral("book.mdb"));
        const QString other = dir_.filePath(QStringLiteral("other.mdb"));
        makeBook(book, false);
        makeBook(other, false);
        // A process of its own, killed as the save removes its super-journal file (its commit).
        const pid_t child = ::fork();
        if (child == 0) {
            static sqlite3_syscall_ptr removeFile = nullptr;
            sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
            removeFile = vfs->xGetSystemCall(vfs, "unlink");
            vfs->xSetSystemCall(vfs, "unlink", reinterpret_cast<sqlite3_syscall_ptr>(+[](const char* name) {
                if (std::strstr(name, "-mj")) ::_exit(0);
                return reinterpret_cast<int (*)(const char*)>(removeFile)(name);
            }));
            sqlite3* db = nullptr;
            const QByteArray save = "ATTACH '" + QFile::encodeName(other)
                + "' AS o; BEGIN; INSERT INTO w VALUES (4); INSERT INTO o.w VALUES (4); COMMIT;";
            if (sqlite3_open(QFile::encodeName(book).constData(), &db) == SQLITE_OK)
                sqlite3_exec(db, save.constData(), nullptr, nullptr, nullptr);
            ::_exit(1);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        const QStringList supers = QDir(dir_.path()).entryList({QStringLiteral("book.mdb-mj*")}, QDir::Files);
        QCOMPARE(supers.size(), 1);
        const QString super = dir_.filePath(supers.first());
        QVERIFY(QFile::remove(super));
        QVERIFY(makePipe(super));

        DbError refused(QString{});
        QVERIFY(endsBesidePipes(
            [&] {
                try {
                    Database::open(book)->scalar(QStringLiteral("SELECT count(*) FROM w"));
                } catch (const DbError& e) {
                    refused = e;
                }
            },
            {super}));
        QCOMPARE(refused.message(), Database::notPlainCompanionMessage(book, super));
        QCOMPARE(refused.notPlainFile(), super);

        QVERIFY(QFile::remove(super));
        QCOMPARE(rows(book), QStringLiteral("1,2,3"));
        QCOMPARE(Database::open(book)->scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    }

    // A refusal names only the call that met it: the next failure of the same copy, on the same
    // thread, once the pipe is gone, is told as what it is (here another copy's save holding the
    // lock).
    void refusalNamesOnlyItsCall() {
        const QString book = dir_.filePath(QStringLiteral("book.mdb"));
        makeBook(book, false);
        const DbPtr copy = Database::open(book, Database::Mode::ReadWrite, 50);
        const DbPtr other = Database::open(book);
        const QString pipe = book + QStringLiteral("-journal");
        QVERIFY(makePipe(pipe));
        QString first, second, secondFile = QStringLiteral("unset");
        QVERIFY(endsBesidePipes(
            [&] {
                first = outcome([&] { copy->run(QStringLiteral("INSERT INTO w VALUES (4)")); });
                if (!QFile::remove(pipe)) return;
                Transaction saving(other);
                other->run(QStringLiteral("INSERT INTO w VALUES (5)"));
                try {
                    copy->run(QStringLiteral("INSERT INTO w VALUES (6)"));
                } catch (const DbError& e) {
                    second = e.message();
                    secondFile = e.notPlainFile();
                }
            },
            {pipe}));
        QCOMPARE(first, Database::notPlainCompanionMessage(book, pipe));
        QCOMPARE(second, lockedWriteMessage());
        QCOMPARE(secondFile, QString());
    }
};

QTEST_GUILESS_MAIN(TestDbCompanions)
#include "test_dbcompanions.moc"
