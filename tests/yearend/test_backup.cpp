// The backup: the archive's name and place, snapshots taken while the program holds the files
// open (also in the middle of a save), refused targets, failures that leave no archive, and what
// killed backups leave, removed by the next one while a running backup's is left alone.
#include "archivenames.h"
#include "common/runstate.h"
#include "copies.h"
#include "platform/db.h"
#include "platform/programfolder.h"
#include "support/files.h"
#include "support/fixture.h"
#include "yearend/backup.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <quazip.h>
#include <quazipfile.h>

using namespace bahi;
using namespace bahi::test;

namespace {

const QDate kFriday(2026, 12, 11);

// Extracts one file of the archive into the folder; its path there.
QString extract(const QString& archive, const QString& name, const QString& folder) {
    QuaZip zip(archive);
    if (!zip.open(QuaZip::mdUnzip) || !zip.setCurrentFile(name)) return {};
    QuaZipFile in(&zip);
    if (!in.open(QIODevice::ReadOnly)) return {};
    const QString path = QDir(folder).filePath(name);
    return writeFile(path, in.readAll()) ? path : QString();
}

QStringList folderEntries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace

class TestBackup : public QObject {
    Q_OBJECT

private slots:
    void archiveName_data() {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("name");
        QTest::newRow("December: nine characters") << kFriday << "Fri122026.ZIP";
        QTest::newRow("another Friday of the month") << QDate(2026, 12, 25) << "Fri122026.ZIP";
        QTest::newRow("January: eight characters") << QDate(2026, 1, 5) << "Mon12026.ZIP";
    }
    void archiveName() {
        QFETCH(QDate, day);
        QFETCH(QString, name);
        ProgramFolder folder;
        const QLocale english(QLocale::English);
        QCOMPARE(backupArchiveName(day, english), name);
        QCOMPARE(defaultBackupPath(day, english), folder.file(QStringLiteral("BackUp/") + name));
    }

    // The register and the data file are archived as they stood at their last commit, while
    // a save holds the data file open and unfinished; the archive is the owner's alone.
    void snapshotDuringASave() {
        ProgramFolder folder;
        addHead(QStringLiteral("SAVED PARTY"), 7);
        QDir().mkpath(backupFolder());
        const QString archive = defaultBackupPath(kFriday);
        int steps = 0;
        BackupOutcome outcome;
        {
            Transaction save(DataDb);
            DataDb->run(
                QStringLiteral("INSERT INTO AccountHeads (HeadCode, GpCode, HeadName) VALUES (900, 7, 'UNSAVED')"));
            outcome = writeBackup(archive, [&] { ++steps; });
        }
        QVERIFY2(outcome.written, qPrintable(outcome.message));
        QVERIFY(steps >= 2);
        QCOMPARE(archiveNames(archive), (QStringList{"acctsC107.mdb", "compinfo.mdb"}));
        QCOMPARE(QFileInfo(archive).permissions()
                     & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                 QFile::Permissions());
        QCOMPARE(folderEntries(backupFolder()), QStringList{QFileInfo(archive).fileName()});

        QTemporaryDir out;
        const QString data = extract(archive, QStringLiteral("acctsC107.mdb"), out.path());
        QVERIFY(!data.isEmpty());
        const DbPtr copy = Database::open(data);
        QCOMPARE(copy->scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        QCOMPARE(
            copy->scalar(QStringLiteral("SELECT count(*) FROM AccountHeads WHERE HeadName = 'SAVED PARTY'")).toInt(),
            1);
        QCOMPARE(copy->scalar(QStringLiteral("SELECT count(*) FROM AccountHeads WHERE HeadName = 'UNSAVED'")).toInt(),
                 0);
        const QString reg = extract(archive, QStringLiteral("compinfo.mdb"), out.path());
        QCOMPARE(Database::open(reg)
                     ->scalar(QStringLiteral("SELECT Superuser FROM CompanyProfilePart WHERE id = 1"))
                     .toString(),
                 QStringLiteral("ADMIN"));

        // A second backup of the same name replaces the first.
        addHead(QStringLiteral("LATER PARTY"), 7);
        QVERIFY(writeBackup(archive).written);
        QTemporaryDir out2;
        const QString again = extract(archive, QStringLiteral("acctsC107.mdb"), out2.path());
        QCOMPARE(Database::open(again)
                     ->scalar(QStringLiteral("SELECT count(*) FROM AccountHeads WHERE HeadName = 'LATER PARTY'"))
                     .toInt(),
                 1);
    }

    // Saves the engine has not yet copied from the data file's write-ahead log into the file
    // go into the backup, and the archived file is whole without a log beside it.
    void savesStillInTheLogAreBackedUp() {
        ProgramFolder folder;
        QVERIFY(DataDb->writeAheadLog());
        DataDb->execScript(QStringLiteral("PRAGMA wal_autocheckpoint=0"));
        addHead(QStringLiteral("LOGGED PARTY"), 7);
        QVERIFY(QFileInfo(DataDb->path() + QStringLiteral("-wal")).size() > 0);
        QDir().mkpath(backupFolder());
        const QString archive = defaultBackupPath(kFriday);
        const BackupOutcome outcome = writeBackup(archive);
        QVERIFY2(outcome.written, qPrintable(outcome.message));
        QCOMPARE(archiveNames(archive), (QStringList{"acctsC107.mdb", "compinfo.mdb"}));

        QTemporaryDir out;
        const QString data = extract(archive, QStringLiteral("acctsC107.mdb"), out.path());
        QFile file(data);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray header = file.read(20);
        file.close();
        // The file format bytes: 1 is the rollback journal, 2 write-ahead logging.
        QCOMPARE(int(header.at(18)), 1);
        QCOMPARE(int(header.at(19)), 1);
        const DbPtr copy = Database::open(data);
        QCOMPARE(copy->scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        QCOMPARE(
            copy->scalar(QStringLiteral("SELECT count(*) FROM AccountHeads WHERE HeadName = 'LOGGED PARTY'")).toInt(),
            1);
    }

    // A path that would put the archive over a database file, or nowhere, is refused and
    // nothing is written.
    void refusedTargets_data() {
        QTest::addColumn<QString>("name");  // in the program folder; "" for an empty path
        QTest::addColumn<QString>("message");
        QTest::newRow("no path") << ""
                                 << "No file was chosen";
        QTest::newRow("the data file") << "acctsC107.mdb"
                                       << "over a database file";
        QTest::newRow("the register") << "compinfo.mdb"
                                      << "over a database file";
        QTest::newRow("another database name") << "Copy.MDB"
                                               << "over a database file";
        QTest::newRow("a folder") << "BackUp"
                                  << "is a folder";
    }
    void refusedTargets() {
        QFETCH(QString, name);
        QFETCH(QString, message);
        ProgramFolder folder;
        QDir().mkpath(backupFolder());
        const QString path = name.isEmpty() ? QString() : folder.file(name);
        const QByteArray before = name.endsWith(QStringLiteral(".mdb")) ? readFile(path) : QByteArray();
        const QStringList entries = folderEntries(folder.path());
        const BackupOutcome outcome = writeBackup(path);
        QVERIFY(!outcome.written);
        QVERIFY2(outcome.message.contains(message), qPrintable(outcome.message));
        QCOMPARE(folderEntries(folder.path()), entries);
        if (!before.isEmpty()) QCOMPARE(readFile(path), before);
    }

    // A file that cannot be read as a database stops the backup with its name; an archive of
    // the same name made before stays as it was, and no half-written file is left.
    void failureLeavesNoArchive() {
        ProgramFolder folder;
        QDir().mkpath(backupFolder());
        const QString archive = defaultBackupPath(kFriday);
        QVERIFY(writeBackup(archive).written);
        const QByteArray before = readFile(archive);
        QVERIFY(!before.isEmpty());

        QVERIFY(writeFile(folder.file(QStringLiteral("damaged.mdb")), QByteArray(4096, 'x')));
        const BackupOutcome outcome = writeBackup(archive);
        QVERIFY(!outcome.written);
        QVERIFY2(outcome.message.contains(QStringLiteral("damaged.mdb")), qPrintable(outcome.message));
        QCOMPARE(readFile(archive), before);
        QCOMPARE(folderEntries(backupFolder()), QStringList{QFileInfo(archive).fileName()});

        const BackupOutcome nowhere = writeBackup(folder.file(QStringLiteral("no/such/folder/x.zip")));
        QVERIFY(!nowhere.written);
        QVERIFY(nowhere.message.contains(QStringLiteral("does not exist")));
    }

    // A backup killed part-way leaves its snapshots, and while packing its archive in the
    // making, beside the archives; so did an older release's, without a lock. The next backup
    // removes them all: nothing is left beside the archive.
    void killedBackupIsClearedByTheNext_data() {
        QTest::addColumn<int>("killedAfter");  // steps of the killed backup
        QTest::newRow("while taking the snapshots") << 1;
        QTest::newRow("while packing the archive") << 3;
    }
    void killedBackupIsClearedByTheNext() {
        QFETCH(int, killedAfter);
        ProgramFolder folder;
        QDir().mkpath(backupFolder());
        const QDir backups(backupFolder());
        const QString archive = defaultBackupPath(kFriday);
        const auto killed =
            startCopy(folder.path(), 0, {QStringLiteral("backup"), archive, QString::number(killedAfter)});
        QCOMPARE(copyOutcome(*killed), QStringLiteral("<killed>"));
        const QStringList left = folderEntries(backupFolder());
        QCOMPARE(backups.entryList({QStringLiteral(".backup-*")}, QDir::Dirs | QDir::Hidden).size(), 1);
        QCOMPARE(backups.entryList({QStringLiteral(".backup-*.part")}, QDir::Files | QDir::Hidden).size(),
                 killedAfter == 3 ? 1 : 0);
        QVERIFY(!left.contains(QFileInfo(archive).fileName()));

        QVERIFY(QDir().mkpath(backups.filePath(QStringLiteral(".backup-Ab12Cd"))));
        QVERIFY(writeFile(backups.filePath(QStringLiteral(".backup-Ab12Cd/compinfo.mdb")), "older"));
        QVERIFY(writeFile(backups.filePath(QStringLiteral(".Fri122026.ZIP-Xy34Zw.part")), "PK"));
        const BackupOutcome outcome = writeBackup(archive);
        QVERIFY2(outcome.written, qPrintable(outcome.message));
        QCOMPARE(folderEntries(backupFolder()), QStringList{QFileInfo(archive).fileName()});
        QCOMPARE(archiveNames(archive), (QStringList{"acctsC107.mdb", "compinfo.mdb"}));
    }

    // A backup killed while it took over an ended backup's lock leaves that lock's ".rmlock"
    // beside it: with its process id, or, killed sooner, empty. The next backup removes them with
    // the rest, at once: here A's lock names a copy that is gone and the ".rmlock" of A's taker,
    // killed a few seconds ago, is empty; B's lock was removed already, its taker's ".rmlock" not;
    // C's taker was killed while it took over a stale ".rmlock" in turn.
    void killedWhileTakingOverALock() {
        ProgramFolder folder;
        QDir().mkpath(backupFolder());
        const QDir backups(backupFolder());
        for (const char* lock : {".backup-A.lock", ".backup-B.lock.rmlock", ".backup-C.lock.rmlock.rmlock"}) {
            const auto gone = holdingCopy(folder.path(), {QStringLiteral("holdlock"), backups.filePath(lock)});
            QVERIFY(gone);
            gone->kill();
            QVERIFY(gone->waitForFinished(30000));
        }
        for (const char* snapshot : {".backup-A/acctsC107.mdb", ".backup-B/acctsC107.mdb", ".backup-C/acctsC107.mdb"}) {
            QVERIFY(QDir().mkpath(QFileInfo(backups.filePath(snapshot)).path()));
            QVERIFY(writeFile(backups.filePath(snapshot), "a copy of the books"));
        }
        QFile empty(backups.filePath(QStringLiteral(".backup-A.lock.rmlock")));
        QVERIFY(empty.open(QIODevice::WriteOnly));
        QVERIFY(empty.setFileTime(QDateTime::currentDateTime().addSecs(-5), QFileDevice::FileModificationTime));
        empty.close();
        const QString archive = defaultBackupPath(kFriday);

        const BackupOutcome outcome = writeBackup(archive);
        QVERIFY2(outcome.written, qPrintable(outcome.message));
        QCOMPARE(folderEntries(backupFolder()), QStringList{QFileInfo(archive).fileName()});
    }

    // What a backup running now in another copy is writing is left alone; once that copy is
    // gone, the next backup removes it.
    void runningBackupIsLeftAlone() {
        ProgramFolder folder;
        QDir().mkpath(backupFolder());
        const QDir backups(backupFolder());
        const auto running = holdingCopy(
            folder.path(), {QStringLiteral("holdlock"), backups.filePath(QStringLiteral(".backup-running.lock"))});
        QVERIFY(running);
        QVERIFY(QDir().mkpath(backups.filePath(QStringLiteral(".backup-running"))));
        QVERIFY(writeFile(backups.filePath(QStringLiteral(".backup-running/acctsC107.mdb")), "being written"));
        QVERIFY(writeFile(backups.filePath(QStringLiteral(".backup-running.part")), "PK"));
        const QString archive = defaultBackupPath(kFriday);
        const QString name = QFileInfo(archive).fileName();

        QVERIFY(writeBackup(archive).written);
        QCOMPARE(folderEntries(backupFolder()),
                 (QStringList{".backup-running", ".backup-running.lock", ".backup-running.part", name}));
        QCOMPARE(readFile(backups.filePath(QStringLiteral(".backup-running/acctsC107.mdb"))), "being written");

        running->kill();
        QVERIFY(running->waitForFinished(30000));
        QVERIFY(writeBackup(archive).written);
        QCOMPARE(folderEntries(backupFolder()), QStringList{name});
    }
};

QTEST_MAIN(TestBackup)
#include "test_backup.moc"
