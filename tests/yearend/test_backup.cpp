// The backup: the archive's name and place, snapshots taken while the program holds the files
// open (also in the middle of a save), refused targets, failures that leave no archive; the
// books and their logs left byte for byte as they were; a failed sync, a full or read-only
// archive folder told as such, leaving no archive named and an older one as it was; what
// killed backups leave, removed by the next one while a running backup's and the user's own
// files are left alone; archives that restore to books whose register and data files agree,
// also while a year is being created or after its creation was killed; two backups at once
// beside a half-made year change nothing in the folder; a backup that meets a running year-end
// step waits for it, or writes nothing; a FIFO or a link at a lock's name holds up no backup
// and makes no file; one beside a book is refused by the backup, the new year and the opening;
// each sync of the backup failing is told, or leaves a whole archive.
#include "archivenames.h"
#include "common/databasefiles.h"
#include "common/runstate.h"
#include "copies.h"
#include "data/filecheck.h"
#include "platform/db.h"
#include "platform/diskfiles.h"
#include "platform/enginesyncs.h"
#include "platform/programfolder.h"
#include "smalldisk.h"
#include "support/files.h"
#include "support/fixture.h"
#include "yearend/backup.h"
#include "yearend/newyear.h"
#include "yearend/yearendlock.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <quazip.h>
#include <quazipfile.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <sched.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <thread>
#include <vector>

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

// Every file of the program folder, each with the digest of its bytes, the engine's logs and
// indexes too: one a line. The backup folder and the year-end steps' lock files of company 1
// (made by the first lock taken and left, empty) aside, and where readersTracesAside the
// engine's traces of readers: an index and an empty log.
QString booksFolder(const QString& folder, bool readersTracesAside = false) {
    QStringList aside{QStringLiteral("BackUp")};
    for (YearEndStep step : kYearEndSteps) aside << QFileInfo(stepLockFile(step, 1)).fileName();
    QStringList files;
    for (const QString& name :
         QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString path = QDir(folder).filePath(name);
        const bool readersTrace = name.endsWith(QStringLiteral("-shm"))
            || (name.endsWith(QStringLiteral("-wal")) && QFileInfo(path).size() == 0);
        if (!aside.contains(name) && !(readersTracesAside && readersTrace))
            files << name + u' ' + QString::fromLatin1(fileDigest(path).toHex());
    }
    return files.join(u'\n');
}

QStringList column(Database& db, const QString& sql) {
    QStringList values;
    Statement q = db.query(sql);
    while (q.next()) values << q.toText(0);
    return values;
}

// What keeps the archive from restoring to books the program opens; empty when nothing does:
// the register whole, every year it names with its data file there and whole, and no data file
// there without its year.
QString restoreProblems(const QString& archive) {
    QTemporaryDir out;
    QStringList problems;
    QStringList dataFiles;
    for (const QString& name : archiveNames(archive)) {
        if (extract(archive, name, out.path()).isEmpty()) return QStringLiteral("%1 cannot be extracted").arg(name);
        if (name != QLatin1String(kRegisterFileName)) dataFiles << name;
    }
    try {
        const DbPtr reg = Database::open(QDir(out.path()).filePath(QLatin1String(kRegisterFileName)));
        if (const QString problem = fileProblem(*reg, BookFile::Register, true); !problem.isEmpty()) return problem;
        Statement q = reg->query(QStringLiteral("SELECT Company_id, FinID FROM finyear"));
        while (q.next()) {
            const QString name = dataFileNameFor(q.value(0).toInt(), q.toText(1));
            if (!dataFiles.removeOne(name)) {
                problems << QStringLiteral("%1 is registered without its file").arg(name);
                continue;
            }
            const DbPtr data = Database::open(QDir(out.path()).filePath(name));
            if (const QString problem = fileProblem(*data, BookFile::DataFile, true); !problem.isEmpty())
                problems << name + QStringLiteral(": ") + problem;
        }
    } catch (const DbError& e) {
        problems << e.message();
    }
    for (const QString& name : dataFiles) problems << QStringLiteral("%1 is there without its year").arg(name);
    return problems.join(u'\n');
}

// What the backup tells when it could not write in the archive's folder.
QString folderFailure(const QString& folder, const QString& cause) {
    return QStringLiteral("The backup could not be written in the folder %1: %2.")
        .arg(QDir::toNativeSeparators(folder), cause);
}

// Runs the call on a thread of its own: what it gives, or "<waited on the pipe>" when it still
// runs after a generous deadline, which then opens the named pipe's other end until the call
// ends, so that a wait on the pipe fails the test rather than hangs it.
QString boundedBesidePipe(const std::function<QString()>& call, const QString& pipe) {
    std::atomic<bool> done{false};
    QString outcome;
    std::thread running([&] {
        outcome = call();
        done = true;
    });
    QDeadlineTimer deadline(60000);
    while (!done && !deadline.hasExpired()) QThread::msleep(5);
    const bool waited = !done;
    while (!done) {
        const int writer = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer >= 0) ::close(writer);
        QThread::msleep(5);
    }
    running.join();
    return waited ? QStringLiteral("<waited on the pipe>") : outcome;
}

// A book whose next year takes a while to make: many Ledger rows.
void buildLongBook() {
    const int party = addHead(QStringLiteral("PARTY"), 7, 100);
    Transaction tx(DataDb);
    for (int i = 0; i < 2000; ++i) addLedgerRow(party, 1.25, QDate(2007, 4, 5), 3);
    tx.commit();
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

    // Saves that copies killed after them left in the logs of the register and the data file,
    // beside a year a stopped attempt left half made: the backup leaves every file of the books
    // byte for byte as it was, the logs and their indexes too, and the archive holds those saves.
    void backupLeavesTheBooksAsTheyWere() {
        ProgramFolder folder;
        grantRights();
        QVERIFY(createFinancialYear(*CompInfoDb, 2008).ok());
        QVERIFY(QFile::rename(folder.file(QStringLiteral("acctsC108.mdb")),
                              folder.file(QStringLiteral(".acctsC108.mdb.new"))));
        const QString registerPath = CompInfoDb->path();
        const QString dataPath = DataDb->path();
        DataDb.reset();
        CompInfoDb.reset();
        QVERIFY(commitInLogOnly(
            dataPath, "INSERT INTO AccountHeads (HeadCode, GpCode, HeadName) VALUES (900, 7, 'LOGGED PARTY')"));
        QVERIFY(commitInLogOnly(registerPath, "INSERT INTO CompanyProfilePart (Superuser) VALUES ('LOGGED USER')"));
        QDir().mkpath(backupFolder());
        const QString before = booksFolder(folder.path());
        QVERIFY(before.contains(QStringLiteral("\nacctsC107.mdb-wal ")));
        QVERIFY(before.contains(QStringLiteral("\ncompinfo.mdb-wal ")));
        QVERIFY(before.contains(QStringLiteral("\ncompinfo.mdb-shm ")));

        const QString archive = defaultBackupPath(kFriday);
        const BackupOutcome outcome = writeBackup(archive);
        QVERIFY2(outcome.written, qPrintable(outcome.message));
        QCOMPARE(booksFolder(folder.path()), before);
        QCOMPARE(restoreProblems(archive), QString());
        QTemporaryDir out;
        QCOMPARE(Database::open(extract(archive, QStringLiteral("acctsC107.mdb"), out.path()))
                     ->scalar(QStringLiteral("SELECT count(*) FROM AccountHeads WHERE HeadName = 'LOGGED PARTY'"))
                     .toInt(),
                 1);
        QCOMPARE(Database::open(extract(archive, QStringLiteral("compinfo.mdb"), out.path()))
                     ->scalar(QStringLiteral("SELECT count(*) FROM CompanyProfilePart WHERE Superuser = 'LOGGED USER'"))
                     .toInt(),
                 1);
    }

    // A sync that fails, of the archive or of its folder once the archive has its name, is a
    // failure told with the folder and the cause: no archive is left named, and an archive of
    // that name from before is there as it was.
    void failedSync_data() {
        QTest::addColumn<bool>("ofTheFolder");  // else of the archive
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("older");  // an archive of that name from before
        QTest::addColumn<QString>("cause");
        QTest::newRow("the archive's, an older archive there") << false << EIO << true << "Input/output error";
        QTest::newRow("the archive's, the disk full") << false << ENOSPC << false << "the disk is full";
        QTest::newRow("the folder's, an older archive there") << true << EIO << true << "Input/output error";
        QTest::newRow("the folder's, no older archive") << true << EIO << false << "Input/output error";
    }
    void failedSync() {
        QFETCH(bool, ofTheFolder);
        QFETCH(int, error);
        QFETCH(bool, older);
        QFETCH(QString, cause);
        ProgramFolder folder;
        QDir().mkpath(backupFolder());
        const QString archive = defaultBackupPath(kFriday);
        if (older) QVERIFY(writeFile(archive, "an older archive"));
        const QByteArray before = readFile(archive);
        int failed = 0;
        replaceDiskSyncForTests([&](int fd) {
            struct stat st {};
            if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode) != ofTheFolder) return 0;
            ++failed;
            return error;
        });
        const auto syncBack = qScopeGuard([] { replaceDiskSyncForTests({}); });

        const BackupOutcome outcome = writeBackup(archive);
        QVERIFY(!outcome.written);
        QCOMPARE(failed, 1);
        QCOMPARE(outcome.message, folderFailure(backupFolder(), cause));
        QCOMPARE(QFileInfo::exists(archive), older);
        QCOMPARE(readFile(archive), before);
        QCOMPARE(folderEntries(backupFolder()), older ? QStringList{QFileInfo(archive).fileName()} : QStringList());
    }

    // A failed sync of the folder whose putting back of the older archive fails too (its name
    // taken by a mount meanwhile) leaves the new archive under the name and the older one aside:
    // the older one stays while no backup has the folder synced since, also through a backup
    // whose sync of the folder fails, and goes with the first that has it synced.
    void olderArchiveStaysUntilTheNewOneIsOnTheDisk() {
        ProgramFolder folder;
        QDir().mkpath(backupFolder());
        if (const QString problem = ownMountNamespace(); !problem.isEmpty())
            QSKIP(qPrintable(QStringLiteral("Nothing can be mounted over the archive (%1).").arg(problem)));
        const QString archive = defaultBackupPath(kFriday);
        const QString name = QFileInfo(archive).fileName();
        QVERIFY(writeFile(archive, "an older archive"));
        const QString cover = folder.file(QStringLiteral("cover"));
        QVERIFY(writeFile(cover, "cover"));
        bool covered = false;
        replaceDiskSyncForTests([&](int fd) {
            struct stat st {};
            if (::fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode)) return 0;
            if (!covered)
                covered = ::mount(QFile::encodeName(cover).constData(), QFile::encodeName(archive).constData(), nullptr,
                                  MS_BIND, nullptr)
                    == 0;
            return EIO;
        });
        const auto syncBack = qScopeGuard([] { replaceDiskSyncForTests({}); });
        const BackupOutcome failed = writeBackup(archive);
        if (covered) QCOMPARE(::umount2(QFile::encodeName(archive).constData(), MNT_DETACH), 0);
        QVERIFY(covered);
        QVERIFY(!failed.written);
        QCOMPARE(archiveNames(archive), (QStringList{"acctsC107.mdb", "compinfo.mdb"}));
        const QDir backups(backupFolder());
        const QStringList aside =
            backups.entryList({QStringLiteral(".backup-*.old-") + name}, QDir::Files | QDir::Hidden);
        QCOMPARE(aside.size(), 1);
        const QString older = backups.filePath(aside.first());
        QCOMPARE(readFile(older), QByteArray("an older archive"));

        QVERIFY(!writeBackup(archive).written);  // the folder's sync fails again
        QCOMPARE(readFile(older), QByteArray("an older archive"));

        replaceDiskSyncForTests({});
        QVERIFY(writeBackup(archive).written);
        QCOMPARE(folderEntries(backupFolder()), QStringList{name});
    }

    // An archive folder on a disk that is full, or that cannot be written: the backup says so
    // naming that folder, never blaming the books; nothing is left beside the archive, an older
    // archive stays as it was, and the books are as they were.
    void archiveFolderThatCannotTakeIt_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("cause");
        QTest::newRow("full before the snapshots") << "full"
                                                   << "the disk is full";
        QTest::newRow("full once the snapshots are taken") << "full after the snapshots"
                                                           << "the disk is full";
        // The disk fills in the middle of a write, which puts part of its bytes on it.
        QTest::newRow("full while packing") << "full but a page after the snapshots"
                                            << "the disk is full";
        QTest::newRow("no room for a folder") << "no name left but one"
                                              << "its working folder could not be made (the disk is full)";
        QTest::newRow("no room for a file") << "no name left"
                                            << "its lock file could not be made (the disk is full)";
        // No room for a snapshot, or for the engine's journal beside it.
        for (int left : {2, 3, 4, 5})
            QTest::addRow("no room for a snapshot's file, %d names left", left)
                << QStringLiteral("names left %1").arg(left) << "the disk is full";
        QTest::newRow("read-only") << "read-only"
                                   << "its lock file could not be made (the folder cannot be written)";
    }
    void archiveFolderThatCannotTakeIt() {
        QFETCH(QString, state);
        QFETCH(QString, cause);
        ProgramFolder folder;
        // This run's files closed, so that the folder of the books holds still.
        DataDb.reset();
        CompInfoDb.reset();
        QDir().mkpath(backupFolder());
        SmallDisk disk(backupFolder(), 16 * 1024, 64);
        if (!disk.problem().isEmpty())
            QSKIP(qPrintable(QStringLiteral("No file system of its own could be mounted for the archive's folder (%1); "
                                            "failedSync tells a full disk through its sync instead.")
                                 .arg(disk.problem())));
        const QString archive = defaultBackupPath(kFriday);
        QVERIFY(writeBackup(archive).written);
        const QByteArray older = readFile(archive);
        const QString books = booksFolder(folder.path());
        QStringList entries{QFileInfo(archive).fileName()};
        const QString filler = QDir(backupFolder()).filePath(QStringLiteral("filler"));
        if (state == u"full") SmallDisk::fill(filler);
        if (state == u"read-only") QVERIFY(disk.makeReadOnly());
        if (state.startsWith(u"full")) entries << QFileInfo(filler).fileName();
        if (state == u"no name left but one") entries << SmallDisk::takeNames(backupFolder(), 1);
        if (state == u"no name left") entries << SmallDisk::takeNames(backupFolder(), 0);
        if (state.startsWith(u"names left "))
            entries << SmallDisk::takeNames(backupFolder(), state.mid(QStringLiteral("names left ").size()).toInt());
        entries.sort();

        int steps = 0;
        const BackupOutcome outcome = writeBackup(archive, [&] {
            // A snapshot of each of the two files of the books, then the packing.
            if (++steps != 2) return;
            if (state == u"full after the snapshots") SmallDisk::fill(filler);
            if (state == u"full but a page after the snapshots") SmallDisk::fill(filler, 4096);
        });
        QVERIFY(!outcome.written);
        QCOMPARE(outcome.message, folderFailure(backupFolder(), cause));
        QCOMPARE(readFile(archive), older);
        QCOMPARE(folderEntries(backupFolder()), entries);
        QCOMPARE(booksFolder(folder.path()), books);
    }

    // A backup killed part-way leaves its snapshots, its lock file and, while packing, its archive
    // in the making beside the archives. The next backup removes them all: nothing is left
    // beside the archive.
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
        QCOMPARE(backups.entryList({QStringLiteral(".backup-*")}, QDir::Dirs | QDir::Hidden).size(), 1);
        QCOMPARE(backups.entryList({QStringLiteral(".backup-*.lock")}, QDir::Files | QDir::Hidden).size(), 1);
        QCOMPARE(backups.entryList({QStringLiteral(".backup-*.part")}, QDir::Files | QDir::Hidden).size(),
                 killedAfter == 3 ? 1 : 0);
        QVERIFY(!folderEntries(backupFolder()).contains(QFileInfo(archive).fileName()));

        const BackupOutcome outcome = writeBackup(archive);
        QVERIFY2(outcome.written, qPrintable(outcome.message));
        QCOMPARE(folderEntries(backupFolder()), QStringList{QFileInfo(archive).fileName()});
        QCOMPARE(archiveNames(archive), (QStringList{"acctsC107.mdb", "compinfo.mdb"}));
    }

    // What a backup left whose lock file an older run left empty, dated ahead of the clock or
    // naming a process that runs is cleared, lock file and all: only a held lock keeps it.
    void leftoversOfOlderRunsAreCleared_data() {
        QTest::addColumn<QByteArray>("lockContent");
        QTest::addColumn<int>("daysAhead");
        QTest::newRow("empty lock file") << QByteArray() << 0;
        QTest::newRow("empty, dated ahead") << QByteArray() << 300;
        const QByteArray running = QByteArray::number(QCoreApplication::applicationPid()) + "\nhost\nbahi\n";
        QTest::newRow("naming this running process") << running << 0;
    }
    void leftoversOfOlderRunsAreCleared() {
        QFETCH(QByteArray, lockContent);
        QFETCH(int, daysAhead);
        ProgramFolder folder;
        QDir().mkpath(backupFolder());
        const QDir backups(backupFolder());
        QVERIFY(QDir().mkpath(backups.filePath(QStringLiteral(".backup-0a1b2c3d4e5f"))));
        QVERIFY(writeFile(backups.filePath(QStringLiteral(".backup-0a1b2c3d4e5f/compinfo.mdb")), "a copy"));
        QVERIFY(writeFile(backups.filePath(QStringLiteral(".backup-0a1b2c3d4e5f.part")), "PK"));
        QFile lock(backups.filePath(QStringLiteral(".backup-0a1b2c3d4e5f.lock")));
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.write(lockContent);
        QVERIFY(lock.setFileTime(QDateTime::currentDateTime().addDays(daysAhead), QFileDevice::FileModificationTime));
        lock.close();
        const QString archive = defaultBackupPath(kFriday);

        const BackupOutcome outcome = writeBackup(archive);
        QVERIFY2(outcome.written, qPrintable(outcome.message));
        QCOMPARE(folderEntries(backupFolder()), QStringList{QFileInfo(archive).fileName()});
    }

    // What a backup killed while it kept an older archive aside leaves: the next backup into the
    // folder puts that archive back under its name when nothing has that name (the new archive
    // had not taken it), and removes it when the name is taken.
    void olderArchiveKeptAsideByAKilledBackup() {
        ProgramFolder folder;
        QDir().mkpath(backupFolder());
        const QDir backups(backupFolder());
        QVERIFY(writeFile(backups.filePath(QStringLiteral(".backup-0a1b2c3d4e5f.lock")), {}));
        QVERIFY(writeFile(backups.filePath(QStringLiteral(".backup-0a1b2c3d4e5f.old-Mon12026.ZIP")), "name free"));
        QVERIFY(writeFile(backups.filePath(QStringLiteral(".backup-bbbbbbbbbbbb.old-Tue12026.ZIP")), "name taken"));
        QVERIFY(writeFile(backups.filePath(QStringLiteral("Tue12026.ZIP")), "newer"));
        const QString archive = defaultBackupPath(kFriday);

        const BackupOutcome outcome = writeBackup(archive);
        QVERIFY2(outcome.written, qPrintable(outcome.message));
        QStringList expected{QFileInfo(archive).fileName(), "Mon12026.ZIP", "Tue12026.ZIP"};
        expected.sort();
        QCOMPARE(folderEntries(backupFolder()), expected);
        QCOMPARE(readFile(backups.filePath(QStringLiteral("Mon12026.ZIP"))), QByteArray("name free"));
        QCOMPARE(readFile(backups.filePath(QStringLiteral("Tue12026.ZIP"))), QByteArray("newer"));
    }

    // The user's own hidden files beside the archives, of names like the backup's working
    // things, are never the backup's: all stay as they were, while a killed backup's leftovers
    // beside them go.
    void usersHiddenFilesAreKept() {
        ProgramFolder folder;
        QDir().mkpath(backupFolder());
        const QDir backups(backupFolder());
        const QStringList users{".backup-photos/wedding.jpg", ".backup-notes.part",         ".backup-2024.lock",
                                ".Monday.zip-abc123.part",    ".Fri122026.ZIP-Xy34Zw.part", ".backup-0A1B2C3D4E5F.part",
                                ".backup-0a1b2c3d4e5f0.lock", ".backup-0a1b2c3d4e5.part",   ".backup-0a1b2c3d4e5f.zip"};
        for (const QString& name : users) {
            QVERIFY(QDir().mkpath(QFileInfo(backups.filePath(name)).path()));
            QVERIFY(writeFile(backups.filePath(name), name.toUtf8()));
        }
        // A file where the backup would have its folder of snapshots, and a folder where it would
        // have its archive in the making, are not its own either.
        QVERIFY(writeFile(backups.filePath(QStringLiteral(".backup-aaaaaaaaaaaa")), "a file"));
        QVERIFY(QDir().mkpath(backups.filePath(QStringLiteral(".backup-bbbbbbbbbbbb.part/inside"))));
        QVERIFY(writeFile(backups.filePath(QStringLiteral(".backup-bbbbbbbbbbbb.part/inside/x")), "kept"));
        const QString archive = defaultBackupPath(kFriday);
        const auto killed = startCopy(folder.path(), 0, {QStringLiteral("backup"), archive, QStringLiteral("3")});
        QCOMPARE(copyOutcome(*killed), QStringLiteral("<killed>"));

        const BackupOutcome outcome = writeBackup(archive);
        QVERIFY2(outcome.written, qPrintable(outcome.message));
        for (const QString& name : users) QCOMPARE(readFile(backups.filePath(name)), name.toUtf8());
        QCOMPARE(readFile(backups.filePath(QStringLiteral(".backup-aaaaaaaaaaaa"))), QByteArray("a file"));
        QCOMPARE(readFile(backups.filePath(QStringLiteral(".backup-bbbbbbbbbbbb.part/inside/x"))), QByteArray("kept"));
        QStringList expected{".backup-photos", ".backup-aaaaaaaaaaaa", ".backup-bbbbbbbbbbbb.part",
                             QFileInfo(archive).fileName()};
        for (const QString& name : users)
            if (!name.contains(u'/')) expected << name;
        expected.sort();
        QStringList entries = folderEntries(backupFolder());
        entries.sort();
        QCOMPARE(entries, expected);
    }

    // What a backup running now in another copy is writing is left alone; once that copy is
    // gone, the next backup removes it.
    void runningBackupIsLeftAlone() {
        ProgramFolder folder;
        QDir().mkpath(backupFolder());
        const QDir backups(backupFolder());
        const auto running = holdingCopy(
            folder.path(), {QStringLiteral("holdlock"), backups.filePath(QStringLiteral(".backup-0123456789ab.lock"))});
        QVERIFY(running);
        QVERIFY(QDir().mkpath(backups.filePath(QStringLiteral(".backup-0123456789ab"))));
        QVERIFY(writeFile(backups.filePath(QStringLiteral(".backup-0123456789ab/acctsC107.mdb")), "being written"));
        QVERIFY(writeFile(backups.filePath(QStringLiteral(".backup-0123456789ab.part")), "PK"));
        const QString archive = defaultBackupPath(kFriday);
        const QString name = QFileInfo(archive).fileName();

        QVERIFY(writeBackup(archive).written);
        QCOMPARE(folderEntries(backupFolder()),
                 (QStringList{".backup-0123456789ab", ".backup-0123456789ab.lock", ".backup-0123456789ab.part", name}));
        QCOMPARE(readFile(backups.filePath(QStringLiteral(".backup-0123456789ab/acctsC107.mdb"))), "being written");

        running->kill();
        QVERIFY(running->waitForFinished(30000));
        QVERIFY(writeBackup(archive).written);
        QCOMPARE(folderEntries(backupFolder()), QStringList{name});
    }

    // A year that a stopped attempt left half made, or a folder whose register and data files
    // disagree: the archive restores to books whose register and data files agree. A year
    // without its file in place (waiting under its working name, or none) is struck from the
    // archived register only, and the folder is left as it was; a data file whose year is not
    // registered is left out.
    void archiveAgreesWithItsRegister_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QStringList>("archived");
        QTest::addColumn<QStringList>("years");  // FinID of the archived register's rows
        QTest::newRow("registered, file waiting under its working name")
            << "waiting" << QStringList{"acctsC107.mdb", "compinfo.mdb"} << QStringList{"2007"};
        QTest::newRow("registered, no file")
            << "registered only" << QStringList{"acctsC107.mdb", "compinfo.mdb"} << QStringList{"2007"};
        QTest::newRow("a data file without its year")
            << "file only" << QStringList{"acctsC107.mdb", "compinfo.mdb"} << QStringList{"2007"};
    }
    void archiveAgreesWithItsRegister() {
        QFETCH(QString, state);
        QFETCH(QStringList, archived);
        QFETCH(QStringList, years);
        ProgramFolder folder;
        grantRights();
        QVERIFY(createFinancialYear(*CompInfoDb, 2008).ok());
        const QString next = folder.file(QStringLiteral("acctsC108.mdb"));
        if (state == u"waiting") QVERIFY(QFile::rename(next, folder.file(QStringLiteral(".acctsC108.mdb.new"))));
        if (state == u"registered only") QVERIFY(QFile::remove(next));
        if (state == u"file only") CompInfoDb->run(QStringLiteral("DELETE FROM finyear WHERE FinID = '2008'"));
        QDir().mkpath(backupFolder());
        const QString archive = defaultBackupPath(kFriday);

        const BackupOutcome outcome = writeBackup(archive);
        QVERIFY2(outcome.written, qPrintable(outcome.message));
        QCOMPARE(archiveNames(archive), archived);
        QCOMPARE(restoreProblems(archive), QString());
        QTemporaryDir out;
        const DbPtr reg = Database::open(extract(archive, QStringLiteral("compinfo.mdb"), out.path()));
        QCOMPARE(column(*reg, QStringLiteral("SELECT FinID FROM finyear ORDER BY FinID")), years);
        // The register itself is as it was; a waiting file still waits.
        QCOMPARE(column(*CompInfoDb, QStringLiteral("SELECT COUNT(*) FROM finyear")).first(),
                 state == u"file only" ? QStringLiteral("1") : QStringLiteral("2"));
        QCOMPARE(QFileInfo::exists(next), state == u"file only");
        QCOMPARE(QFileInfo::exists(folder.file(QStringLiteral(".acctsC108.mdb.new"))), state == u"waiting");
    }

    // Two copies back up at once beside a year a stopped attempt left half made (registered,
    // its complete file waiting under its working name): the folder of the books is as it was,
    // every file byte for byte, and both archives restore, without that year. The next attempt
    // at the year completes it.
    void twoBackupsBesideAHalfMadeYear() {
        ProgramFolder folder;
        grantRights();
        QVERIFY(createFinancialYear(*CompInfoDb, 2008).ok());
        const QString registerPath = CompInfoDb->path();
        QVERIFY(QFile::rename(folder.file(QStringLiteral("acctsC108.mdb")),
                              folder.file(QStringLiteral(".acctsC108.mdb.new"))));
        // This run's files closed, so that the folder holds still but for the copies.
        DataDb.reset();
        CompInfoDb.reset();
        QDir().mkpath(backupFolder());
        const QString before = booksFolder(folder.path());
        QVERIFY(before.startsWith(QStringLiteral(".acctsC108.mdb.new ")));

        const QStringList archives{QDir(backupFolder()).filePath(QStringLiteral("First.ZIP")),
                                   QDir(backupFolder()).filePath(QStringLiteral("Second.ZIP"))};
        const qint64 start = momentFromNow(600);
        std::vector<std::unique_ptr<QProcess>> copies;
        for (const QString& archive : archives)
            copies.push_back(startCopy(folder.path(), start, {QStringLiteral("backup"), archive}));
        for (auto& copy : copies) QCOMPARE(copyOutcome(*copy), QStringLiteral("ok"));

        // Two copies reading a closed book at once: the one that closes last may be the one that
        // found the other's index and only read it, and leaves the index and the empty log.
        QCOMPARE(booksFolder(folder.path(), true), before);
        for (const QString& archive : archives) {
            QCOMPARE(archiveNames(archive), (QStringList{"acctsC107.mdb", "compinfo.mdb"}));
            QCOMPARE(restoreProblems(archive), QString());
        }
        const DbPtr reg = Database::open(registerPath);
        QVERIFY(createFinancialYear(*reg, 2008).ok());
        QVERIFY(QFileInfo::exists(folder.file(QStringLiteral("acctsC108.mdb"))));
        QVERIFY(!QFileInfo::exists(folder.file(QStringLiteral(".acctsC108.mdb.new"))));
    }

    // A backup taken in another copy while the next year is being created, started at several
    // moments from the creation's start: every archive restores to books whose register and data
    // files agree, and the year is created once.
    void backupWhileAYearIsCreated_data() {
        QTest::addColumn<int>("offset");  // ms from the creation's start to the backup's
        for (int ms : {-20, 0, 15, 40, 80, 150}) QTest::addRow("%d ms", ms) << ms;
    }
    void backupWhileAYearIsCreated() {
        QFETCH(int, offset);
        ProgramFolder folder;
        grantRights();
        buildLongBook();
        QDir().mkpath(backupFolder());
        const QString archive = defaultBackupPath(kFriday);
        const qint64 start = momentFromNow(600);
        const auto creating = startCopy(folder.path(), start, {QStringLiteral("newyear")});
        const auto backup = startCopy(folder.path(), start + offset, {QStringLiteral("backup"), archive});
        const QString created = copyOutcome(*creating);
        const QString backedUp = copyOutcome(*backup);
        QVERIFY2(created == u"ok" || created == kBackupRunningMessage, qPrintable(created));
        QVERIFY2(backedUp == u"ok" || backedUp.startsWith(u"No backup was written: another copy"),
                 qPrintable(backedUp));
        if (backedUp == u"ok")
            QCOMPARE(restoreProblems(archive), QString());
        else
            QVERIFY(!QFileInfo::exists(archive));
        if (created != u"ok") QVERIFY(createFinancialYear(*CompInfoDb, 2008).ok());
        QCOMPARE(column(*CompInfoDb, QStringLiteral("SELECT COUNT(*) FROM finyear WHERE FinID = '2008'")),
                 QStringList{"1"});
    }

    // A backup meeting a year-end step that another copy runs waits a moment for it; while the
    // step goes on past the wait, the backup is told so plainly and writes nothing, no archive
    // and nothing beside it. A step that ends within the wait lets the backup go on.
    void backupMeetingARunningStep() {
        ProgramFolder folder;
        QDir().mkpath(backupFolder());
        const QString archive = defaultBackupPath(kFriday);
        auto step = holdingCopy(folder.path(), {QStringLiteral("hold"), QStringLiteral("newyear")});
        QVERIFY(step);
        const BackupOutcome refused = writeBackup(archive);
        QVERIFY(!refused.written);
        QCOMPARE(refused.message,
                 QStringLiteral("No backup was written: another copy of the program is creating the "
                                "next financial year for company 1 now. Try again when it has "
                                "finished."));
        QCOMPARE(folderEntries(backupFolder()), QStringList());

        // The step ends while the backup waits for it: at its first call of `working`.
        bool stepEnded = false;
        const BackupOutcome outcome = writeBackup(archive, [&] {
            if (stepEnded) return;
            step->kill();
            stepEnded = step->waitForFinished(30000);
        });
        QVERIFY(stepEnded);
        QVERIFY2(outcome.written, qPrintable(outcome.message));
        QCOMPARE(restoreProblems(archive), QString());
        QCOMPARE(folderEntries(backupFolder()), QStringList{QFileInfo(archive).fileName()});
    }

    // A creation killed at several moments, then a backup: the archive restores to books whose
    // register and data files agree.
    void backupAfterAKilledCreation_data() {
        QTest::addColumn<int>("killedAfter");
        for (int ms : {0, 20, 50, 90, 140}) QTest::addRow("killed after %d ms", ms) << ms;
    }
    void backupAfterAKilledCreation() {
        QFETCH(int, killedAfter);
        ProgramFolder folder;
        grantRights();
        buildLongBook();
        QDir().mkpath(backupFolder());
        const QString archive = defaultBackupPath(kFriday);
        const qint64 start = momentFromNow(600);
        const auto creating = startCopy(folder.path(), start, {QStringLiteral("newyear")});
        QThread::msleep(quint64(qMax<qint64>(0, start + killedAfter - QDateTime::currentMSecsSinceEpoch())));
        creating->kill();
        QVERIFY(creating->waitForFinished(30000));

        const BackupOutcome outcome = writeBackup(archive);
        QVERIFY2(outcome.written, qPrintable(outcome.message));
        QCOMPARE(restoreProblems(archive), QString());
        // The year is in the archive once its file has its name.
        QCOMPARE(archiveNames(archive).contains(QStringLiteral("acctsC108.mdb")),
                 QFileInfo::exists(folder.file(QStringLiteral("acctsC108.mdb"))));
    }

    // A FIFO at the name of a lock the backup takes, a year-end step's or an ended backup's
    // beside its folder, or a link to no file at a step's: the backup, run in another copy so
    // that a wait there cannot hold up the tests, ends at once. A step's lock refuses the backup
    // plainly, naming the file, and leaves nothing behind, nor makes the file a link leads to; an
    // ended backup's is no lock, and its things are left alone.
    void notAPlainFileAtALockName_data() {
        QTest::addColumn<QString>("lock");  // in the program folder
        QTest::addColumn<bool>("link");     // a link to no file, outside the folder; else a FIFO
        QTest::addColumn<bool>("refused");
        QTest::newRow("a FIFO at a year-end step's lock") << ".newyear-1.lock" << false << true;
        QTest::newRow("a FIFO at an ended backup's lock") << "BackUp/.backup-0123456789ab.lock" << false << false;
        QTest::newRow("a link to no file at a year-end step's lock") << ".stock-1.lock" << true << true;
    }
    void notAPlainFileAtALockName() {
        QFETCH(QString, lock);
        QFETCH(bool, link);
        QFETCH(bool, refused);
        ProgramFolder folder;
        QDir().mkpath(backupFolder());
        const QString lockPath = folder.file(lock);
        QTemporaryDir elsewhere;
        const QString linkTarget = elsewhere.filePath(QStringLiteral("made-by-the-lock"));
        const QString archive = defaultBackupPath(kFriday);
        QStringList left;  // in the archive's folder, the lock aside
        if (!refused) {
            QVERIFY(QDir().mkpath(QDir(backupFolder()).filePath(QStringLiteral(".backup-0123456789ab"))));
            left << QStringLiteral(".backup-0123456789ab") << QFileInfo(archive).fileName();
        }
        const QByteArray name = QFile::encodeName(lockPath);
        if (link)
            QCOMPARE(::symlink(QFile::encodeName(linkTarget).constData(), name.constData()), 0);
        else
            QCOMPARE(::mkfifo(name.constData(), 0600), 0);

        const auto backup = startCopy(folder.path(), 0, {QStringLiteral("backup"), archive});
        const QString outcome = copyOutcome(*backup);  // "<still running>" after a minute
        if (refused) {
            QCOMPARE(outcome,
                     QStringLiteral("No backup was written: the lock file %1 in the program folder is not "
                                    "a plain file.")
                         .arg(QDir::toNativeSeparators(lockPath)));
        } else {
            QCOMPARE(outcome, QStringLiteral("ok"));
        }
        QCOMPARE(folderEntries(backupFolder()), left);
        struct stat st {};
        QVERIFY(::lstat(name.constData(), &st) == 0 && (link ? S_ISLNK(st.st_mode) : S_ISFIFO(st.st_mode)));
        QVERIFY(!QFileInfo::exists(linkTarget));
    }

    // An engine's file beside a book that is no plain file (a FIFO there by mistake, or a link):
    // the backup, run in another copy, ends at once, refusing the book and naming that file, and
    // leaves nothing behind; the new year from that book and the program's opening of it refuse
    // it alike, none of them waiting on the FIFO.
    void notAPlainFileBesideABook_data() {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<bool>("link");  // a link to a FIFO elsewhere; else the FIFO itself
        QTest::newRow("a FIFO at the index") << "-shm" << false;
        QTest::newRow("a FIFO at the log") << "-wal" << false;
        QTest::newRow("a link to a FIFO at the index") << "-shm" << true;
        QTest::newRow("a FIFO at the journal") << "-journal" << false;
    }
    void notAPlainFileBesideABook() {
        QFETCH(QString, suffix);
        QFETCH(bool, link);
        ProgramFolder folder;
        grantRights();
        QVERIFY(createFinancialYear(*CompInfoDb, 2008).ok());
        // The next year's book as the program leaves it, in write-ahead logging, no copy at it.
        const QString book = folder.file(QStringLiteral("acctsC108.mdb"));
        Database::open(book)->useWriteAheadLog();
        QVERIFY(!QFileInfo::exists(book + QStringLiteral("-shm")));
        const QString besideBook = book + suffix;
        QTemporaryDir elsewhere;
        const QString fifo = link ? elsewhere.filePath(QStringLiteral("fifo")) : besideBook;
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        if (link)
            QCOMPARE(::symlink(QFile::encodeName(fifo).constData(), QFile::encodeName(besideBook).constData()), 0);
        const QString refusal = Database::notPlainCompanionMessage(book, besideBook);
        QVERIFY(refusal.contains(QDir::toNativeSeparators(besideBook)));
        QDir().mkpath(backupFolder());

        const auto backup = startCopy(folder.path(), 0, {QStringLiteral("backup"), defaultBackupPath(kFriday)});
        QCOMPARE(
            copyOutcome(*backup),  // "<still running>" after a minute
            QStringLiteral("%1 could not be read for the backup: %2").arg(QDir::toNativeSeparators(book), refusal));
        QCOMPARE(folderEntries(backupFolder()), QStringList());

        const QString newYear = boundedBesidePipe([] { return createFinancialYear(*CompInfoDb, 2009).message; }, fifo);
        QVERIFY2(newYear.contains(refusal), qPrintable(newYear));
        QVERIFY(!QFileInfo::exists(folder.file(QStringLiteral("acctsC109.mdb"))));

        const QString opening = boundedBesidePipe(
            [] {
                DataFileName = QStringLiteral("acctsC108.mdb");
                try {
                    OpenDataFile();
                    return QStringLiteral("opened");
                } catch (const DbError& e) {
                    return e.message();
                }
            },
            fifo);
        QCOMPARE(opening, refusal);
        struct stat st {};
        QVERIFY(::lstat(QFile::encodeName(besideBook).constData(), &st) == 0
                && (link ? S_ISLNK(st.st_mode) : S_ISFIFO(st.st_mode)));
    }

    // Each sync the backup makes in the archive's folder, the engine's of the snapshots and the
    // backup's own of the archive and the folder, made to fail in turn: the backup is told as a
    // failure in that folder (the disk full where the sync says so), leaving nothing there, or
    // the archive is written whole, every book in it out of the write-ahead log.
    void eachSyncFailing_data() {
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("cause");  // empty: any
        QTest::newRow("the disk fails") << EIO << "";
        QTest::newRow("the disk is full") << ENOSPC << "the disk is full";
    }
    void eachSyncFailing() {
        QFETCH(int, error);
        QFETCH(QString, cause);
        ProgramFolder folder;
        QDir().mkpath(backupFolder());
        const QString archive = defaultBackupPath(kFriday);
        const QString inFolder = backupFolder() + u'/';
        std::atomic<int> syncs{0};
        int failing = 0;  // the sync that fails, counted from 1
        auto sync = [&] { return ++syncs == failing ? error : 0; };
        const EngineSyncs engine([&](const QString& file) { return file.startsWith(inFolder) ? sync() : 0; });
        replaceDiskSyncForTests([&](int) { return sync(); });
        const auto syncBack = qScopeGuard([] { replaceDiskSyncForTests({}); });

        for (failing = 1;; ++failing) {
            syncs = 0;
            const BackupOutcome outcome = writeBackup(archive);
            const QString name = QStringLiteral("sync %1 of %2: ").arg(failing).arg(syncs.load());
            if (!outcome.written) {
                QVERIFY2(failing <= syncs, qPrintable(name + outcome.message));
                if (cause.isEmpty())
                    QVERIFY2(outcome.message.startsWith(folderFailure(backupFolder(), QString()).chopped(1)),
                             qPrintable(name + outcome.message));
                else
                    QVERIFY2(outcome.message == folderFailure(backupFolder(), cause),
                             qPrintable(name + outcome.message));
                QCOMPARE(folderEntries(backupFolder()), QStringList());
                continue;
            }
            QCOMPARE(restoreProblems(archive), QString());
            QTemporaryDir out;
            for (const QString& book : archiveNames(archive)) {
                QFile file(extract(archive, book, out.path()));
                QVERIFY(file.open(QIODevice::ReadOnly));
                // The file format bytes: 1 is the rollback journal, 2 write-ahead logging.
                QVERIFY2(file.read(20).mid(18) == QByteArray("\x01\x01"), qPrintable(name + book));
            }
            QVERIFY(QFile::remove(archive));
            if (failing > syncs) break;  // no sync failed
        }
        QVERIFY2(failing > 4, qPrintable(QString::number(failing)));
    }
};

QTEST_MAIN(TestBackup)
#include "test_backup.moc"
