#include "common/databasefiles.h"
#include "common/runstate.h"
#include "data/filecheck.h"
#include "platform/db.h"
#include "platform/pipes.h"
#include "platform/programfolder.h"
#include "support/files.h"
#include "support/fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <sys/stat.h>

using namespace bahi;
using namespace bahi::test;

namespace {

// An SQLite file of another program.
void writeForeignFile(const QString& path, int mark) {
    QFile::remove(path);
    DbPtr db = Database::open(path, Database::Mode::Create);
    db->execScript(
        QStringLiteral("CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT); "
                       "INSERT INTO notes (body) VALUES ('shopping');"));
    if (mark) db->execScript(QStringLiteral("PRAGMA application_id = %1").arg(mark));
}

void makeFile(const QString& kind, const QString& path, const QString& folder) {
    if (kind == u"empty") {
        QVERIFY(writeFile(path, {}));
    } else if (kind == u"foreign") {
        writeForeignFile(path, 0);
    } else if (kind == u"foreign, marked") {
        writeForeignFile(path, 0x12345678);
    } else if (kind == u"other kind") {
        const bool isRegister = QFileInfo(path).fileName() == QLatin1String(kRegisterFileName);
        const QString other = QDir(folder).filePath(isRegister ? QStringLiteral("acctsC107.mdb")
                                                               : QString::fromLatin1(kRegisterFileName));
        QFile::remove(path);
        QVERIFY(QFile::copy(other, path));
    } else if (kind == u"damaged page") {
        const bool isRegister = QFileInfo(path).fileName() == QLatin1String(kRegisterFileName);
        QVERIFY(overwriteTablePage(path, isRegister ? QStringLiteral("CompanyProfilePart") : QStringLiteral("AccountHeads"),
                                   '\x5a'));
    } else if (kind == u"garbage") {
        QVERIFY(writeFile(path, QByteArray(4096, 'x')));
    } else if (kind == u"no built-in rows") {
        DbPtr db = Database::open(path);
        const bool isRegister = QFileInfo(path).fileName() == QLatin1String(kRegisterFileName);
        db->run(isRegister ? QStringLiteral("DELETE FROM CompanyProfilePart WHERE id = 1")
                           : QStringLiteral("DELETE FROM AccountGps WHERE GpCode = 7"));
    } else if (kind == u"newer release") {
        DbPtr db = Database::open(path);
        db->execScript(QStringLiteral("PRAGMA user_version = %1").arg(kFileLayoutVersion + 1));
    } else if (kind == u"read-only file") {
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0444) == 0);
    } else if (kind == u"read-only folder") {
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0555) == 0);
    } else {
        QFAIL("no such kind of bad file");
    }
}

}  // namespace

class TestFileCheck : public QObject {
    Q_OBJECT

private slots:
    void init() { forgetCheckedFiles(); }
    void cleanup() { setCheckBesideSize(-1); }

    // A file that is not ours, not whole or not writable is named in words at its opening, the
    // run keeps what it had, and not a byte of the file changes.
    void badFilesAreRefusedUntouched_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        for (const QString& file : {QStringLiteral("acctsC107.mdb"), QStringLiteral("compinfo.mdb")}) {
            const bool reg = file == u"compinfo.mdb";
            const QString what = reg ? QStringLiteral("the company register") : QStringLiteral("a data file");
            auto row = [&](const char* kind, const QString& message) {
                QTest::addRow("%s: %s", qPrintable(file), kind) << file << QString::fromLatin1(kind) << message;
            };
            row("empty", QStringLiteral("The file %1 is empty").arg(file));
            row("foreign", QStringLiteral("The file %1 is not %2 of this program").arg(file, what));
            row("foreign, marked", QStringLiteral("The file %1 belongs to another program").arg(file));
            row("other kind", QStringLiteral("not %1").arg(what));
            row("garbage", QStringLiteral("The file %1 is not %2 of this program, or it is damaged").arg(file, what));
            row("damaged page", QStringLiteral("The file %1 is damaged").arg(file));
            row("no built-in rows",
                reg ? QStringLiteral("lacks user 1, ADMIN") : QStringLiteral("lacks the account groups 1 to 26"));
            row("newer release", QStringLiteral("newer release"));
            row("read-only file", QStringLiteral("The file %1 is read-only").arg(QDir::toNativeSeparators(file)));
            row("read-only folder", QStringLiteral("The program folder"));
        }
    }
    void badFilesAreRefusedUntouched() {
        QFETCH(QString, file);
        QFETCH(QString, kind);
        QFETCH(QString, message);
        ProgramFolder folder;
        resetRunState();
        setProgramFolder(folder.path());
        DataFileName = QStringLiteral("acctsC107.mdb");
        const QString path = folder.file(file);
        makeFile(kind, path, folder.path());
        forgetCheckedFiles();
        const QByteArray before = fileDigest(path);
        const QDateTime modified = QFileInfo(path).lastModified();

        QString shown;
        try {
            if (file == u"compinfo.mdb")
                OpenCompInfo();
            else
                OpenDataFile();
        } catch (const DbError& e) {
            shown = e.message();
        }
        ::chmod(QFile::encodeName(folder.path()).constData(), 0700);
        ::chmod(QFile::encodeName(path).constData(), 0600);
        QVERIFY2(shown.contains(message), qPrintable(shown));
        QVERIFY(!CompInfoDb && !DataDb);
        QCOMPARE(fileDigest(path), before);
        QCOMPARE(QFileInfo(path).lastModified(), modified);
        QVERIFY(!QFile::exists(path + QStringLiteral("-journal")));
    }

    // A file that another copy holds while it is checked is not damaged: the opening says that
    // another copy is saving, and the next opening checks it in full.
    void fileHeldByAnotherCopyIsNoDamage() {
        ProgramFolder folder;
        forgetCheckedFiles();
        // In write-ahead logging a writer never keeps readers out; in the rollback journal it does.
        DataDb->execScript(QStringLiteral("PRAGMA journal_mode=DELETE"));
        const DbPtr other = Database::open(folder.file(QStringLiteral("acctsC107.mdb")));
        other->execScript(QStringLiteral("BEGIN EXCLUSIVE"));
        QString shown;
        try {
            OpenDataFile();
        } catch (const DbError& e) {
            shown = e.message();
        }
        other->execScript(QStringLiteral("ROLLBACK"));
        QCOMPARE(shown, lockedReadMessage());
        OpenDataFile();
    }

    // A check kept from being made is no verdict: a pipe put beside a file (at its journal) once
    // the file is open stops the check, which is told as such, never as damage.
    void checkThatCouldNotBeMadeIsNoVerdict() {
        ProgramFolder folder;
        const QString copy = folder.file(QStringLiteral("copy.mdb"));
        snapshotDatabase(DataDb->path(), copy);  // in the rollback journal, which every read looks for
        const DbPtr db = Database::open(copy);
        const QString journal = copy + QStringLiteral("-journal");
        QVERIFY(makePipe(journal));
        QString problem, failure, named;
        QVERIFY(endsBesidePipes(
            [&] {
                try {
                    problem = fileProblem(*db, BookFile::DataFile, true);
                } catch (const DbError& e) {
                    failure = e.message();
                    named = e.notPlainFile();
                }
            },
            {journal}));
        QVERIFY(QFile::remove(journal));
        QCOMPARE(problem, QString());
        QCOMPARE(named, journal);
        QCOMPARE(failure, Database::notPlainCompanionMessage(copy, journal));
        QCOMPARE(fileProblem(*db, BookFile::DataFile, true), QString());
    }

    // The program keeps its files in write-ahead logging; the check of another copy reads the
    // saves still in the log, and finds the file whole.
    void fileInWriteAheadLoggingIsChecked() {
        ProgramFolder folder;
        QCOMPARE(DataDb->scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
        DataDb->execScript(QStringLiteral("PRAGMA wal_autocheckpoint=0"));
        addHead(QStringLiteral("IN THE LOG"), 7);
        QVERIFY(QFileInfo(DataDb->path() + QStringLiteral("-wal")).size() > 0);
        const DbPtr other = Database::open(DataDb->path());
        QCOMPARE(fileProblem(*other, BookFile::DataFile, true), QString());
        QCOMPARE(other->scalar(QStringLiteral("SELECT count(*) FROM AccountHeads WHERE HeadName = 'IN THE LOG'")).toInt(),
                 1);
        OpenDataFile();
        QVERIFY(DataDb->writeAheadLog());
    }

    // Files made before the mark existed are taken for ours when they hold our tables, and get
    // the mark at their first opening.
    void unmarkedFileOfOursGetsTheMark() {
        ProgramFolder folder;
        resetRunState();
        {
            DbPtr db = Database::open(folder.file(QStringLiteral("acctsC107.mdb")));
            db->execScript(QStringLiteral("PRAGMA application_id = 0; PRAGMA user_version = 0;"));
        }
        forgetCheckedFiles();
        setProgramFolder(folder.path());
        DataFileName = QStringLiteral("acctsC107.mdb");
        OpenDataFile();
        QCOMPARE(DataDb->scalar(QStringLiteral("PRAGMA application_id")).toInt(), kDataFileApplicationId);
        QCOMPARE(DataDb->scalar(QStringLiteral("PRAGMA user_version")).toInt(), kFileLayoutVersion);
    }

    // A large file opens at once and is checked beside the run. Found damaged, it accepts no write
    // from its opening to the end of the run: not on the run's connection, not on the one a
    // report screen opens again, not on one opened by hand; reads go on, and the file stays as it
    // was. The refusal says that nothing was written, which is so.
    void damagedLargeFileIsNeverWritten() {
        ProgramFolder folder;
        resetRunState();
        setProgramFolder(folder.path());
        DataFileName = QStringLiteral("acctsC107.mdb");
        const QString path = folder.file(DataFileName);
        makeFile(QStringLiteral("damaged page"), path, folder.path());
        forgetCheckedFiles();
        setCheckBesideSize(0);  // every file is large here
        const QByteArray before = fileDigest(path);
        auto refusal = [](Database& db) {
            try {
                Transaction tx(db);
                db.run(QStringLiteral("INSERT INTO category (Descr) VALUES ('WRITTEN')"));
                tx.commit();
            } catch (const DbError& e) {
                return e.message();
            }
            return QString();
        };

        OpenDataFile();
        const QString first = refusal(*DataDb);  // before or after the verdict: refused either way
        QVERIFY2(first == Database::stillCheckingMessage(path) || first.contains(u"is damaged"), qPrintable(first));
        // The check runs at the lowest priority: on a busy machine its verdict takes long to come.
        QTRY_VERIFY_WITH_TIMEOUT(!Database::verdictProblem(path).isEmpty(), 120000);
        const DbPtr runs = DataDb;
        OpenDataFile();  // as a report screen opens it again
        QVERIFY(DataDb != runs);
        const DbPtr byHand = Database::open(path);
        for (Database* db : {runs.get(), DataDb.get(), byHand.get()}) {
            const QString shown = refusal(*db);
            QVERIFY2(shown.startsWith(u"The file acctsC107.mdb is damaged") && shown.contains(u"Nothing was written"),
                     qPrintable(shown));
            QCOMPARE(db->scalar(QStringLiteral("SELECT count(*) FROM category WHERE Descr = 'WRITTEN'")).toInt(), 0);
        }
        setCheckBesideSize(-1);
        resetRunState();
        QCOMPARE(fileDigest(path), before);
    }

    void installedFilesAreMarkedAndPrivate() {
        ProgramFolder folder;
        QCOMPARE(CompInfoDb->scalar(QStringLiteral("PRAGMA application_id")).toInt(), kRegisterApplicationId);
        QCOMPARE(DataDb->scalar(QStringLiteral("PRAGMA application_id")).toInt(), kDataFileApplicationId);
        // Files the database layer creates are readable by their owner only.
        const QString fresh = folder.file(QStringLiteral("new.mdb"));
        Database::open(fresh, Database::Mode::Create)->execScript(QStringLiteral("CREATE TABLE t (x)"));
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(fresh).constData(), &st), 0);
        QCOMPARE(st.st_mode & 0777, mode_t(0600));
    }
};

QTEST_APPLESS_MAIN(TestFileCheck)
#include "test_filecheck.moc"
