#include "yearend/backup.h"

#include "common/databasefiles.h"
#include "common/writecause.h"
#include "data/filenames.h"
#include "platform/db.h"
#include "platform/filelock.h"
#include "platform/programfolder.h"
#include "platform/diskfiles.h"
#include "yearend/yearendlock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QUuid>
#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace bahi {

namespace {

const QString kDatabasePattern = QStringLiteral("*.mdb");

bool sameFile(const QString& a, const QString& b) {
    const QFileInfo fa(a), fb(b);
    const QString ca = fa.exists() ? fa.canonicalFilePath() : fa.absoluteFilePath();
    const QString cb = fb.exists() ? fb.canonicalFilePath() : fb.absoluteFilePath();
    return !ca.isEmpty() && ca == cb;
}

// What the user is told when the backup could not write in the archive's folder: that folder
// and the cause, never to be taken for books that cannot be read.
QString folderFailure(const QString& folder, const QString& cause) {
    return QStringLiteral("The backup could not be written in the folder %1: %2.")
        .arg(QDir::toNativeSeparators(folder), cause);
}

// A backup's working things beside the archive, named by the backup's token T (twelve
// lower-case hexadecimal digits): the snapshots ".backup-T", the archive in the making
// ".backup-T.part", the older archive of the archive's name N kept aside while the new one takes
// that name ".backup-T.old-N", and the lock ".backup-T.lock" held while the backup runs. The lock
// is taken before the others are made, and its file removed, still held, after they are removed;
// so a lock that can be taken means an ended backup. Nothing else in the folder is the backup's:
// an older release's archive in the making, ".<archive>.zip-XXXXXX.part", cannot be told from a
// user's file of that form, and is left alone.
const QString kWorkPrefix = QStringLiteral(".backup-");
const QString kOlderArchiveSuffix = QStringLiteral(".old-");
const QRegularExpression kWorkName(QStringLiteral("^\\.backup-([0-9a-f]{12})(\\.part|\\.lock|\\.old-(.+))?$"));

// An older archive kept aside goes back to its name when nothing has that name (its backup ended
// between setting it aside and naming the new archive). Otherwise it is removed once the archive
// of that name is known to be on the disk, its name too (newerOnDisk: its folder synced since it
// took the name), and is left for a later backup until then.
void settleOlderArchive(const QString& aside, const QString& archive, bool newerOnDisk) {
    if (renameNoReplace(aside, archive) == 0) return;
    if (newerOnDisk && nameTaken(archive)) ::unlink(QFile::encodeName(aside).constData());
}

QString newToken() { return QUuid::createUuid().toString(QUuid::Id128).left(12); }

QString workPath(const QString& folder, const QString& token, const QString& suffix = {}) {
    return QDir(folder).filePath(kWorkPrefix + token + suffix);
}

// A backup's working thing found in the folder: its backup's token, and for an older archive
// kept aside the name it goes back to.
struct WorkThing {
    QString token;  // empty for anything else: a name of another form, a snapshot folder that
                    // is a file or a link, or a file where a folder is due
    QString olderArchiveName;
};
WorkThing workThing(const QFileInfo& entry) {
    const QRegularExpressionMatch match = kWorkName.match(entry.fileName());
    if (!match.hasMatch() || entry.isSymLink()) return {};
    const bool folderForm = match.captured(2).isEmpty();
    if (!(folderForm ? entry.isDir() : entry.isFile())) return {};
    return {match.captured(1), match.captured(3)};
}

// Removes what backups that ended without finishing (killed, say) left in the folder: their
// snapshots, archives in the making and locks; an older archive one kept aside goes back to its
// name if that is free, and is removed once the folder is synced (the archive that took its name
// was on the disk before it did). A backup that runs now holds its lock and is left alone.
void clearEndedBackups(const QString& folder) {
    QSet<QString> tokens;
    QMultiHash<QString, QString> olderArchives;  // by token, the names they go back to
    for (const QFileInfo& entry :
         QDir(folder).entryInfoList({kWorkPrefix + QStringLiteral("*")},
                                    QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const WorkThing thing = workThing(entry);
        if (thing.token.isEmpty()) continue;
        tokens.insert(thing.token);
        if (!thing.olderArchiveName.isEmpty()) olderArchives.insert(thing.token, thing.olderArchiveName);
    }
    std::optional<bool> folderSynced;  // tried once, when an older archive is found
    for (const QString& token : tokens) {
        FileLock ended(workPath(folder, token, QStringLiteral(".lock")));
        if (!ended.held()) continue;  // a backup running now, or a lock file that cannot be made
        if (const QFileInfo snapshots(workPath(folder, token)); snapshots.isDir() && !snapshots.isSymLink())
            QDir(snapshots.filePath()).removeRecursively();
        QFile::remove(workPath(folder, token, QStringLiteral(".part")));
        for (const QString& name : olderArchives.values(token)) {
            if (!folderSynced) folderSynced = syncFolder(folder) == 0;
            settleOlderArchive(workPath(folder, token, kOlderArchiveSuffix + name), QDir(folder).filePath(name),
                               *folderSynced);
        }
        ended.removeFileWhileHeld();
    }
}

// The working things of this backup, made under its lock and removed when it ends.
class BackupWork {
public:
    explicit BackupWork(const QString& folder) {
        for (int attempt = 0; attempt < 100 && !lock_; ++attempt) {
            const QString token = newToken();
            auto lock = std::make_unique<FileLock>(workPath(folder, token, QStringLiteral(".lock")));
            if (!lock->held()) {
                if (lock->heldElsewhere()) continue;
                const QString cause = lock->error() != 0 ? writeCause(lock->error()) : lock->problem();
                problem_ = QStringLiteral("its lock file could not be made (%1)").arg(cause);
                return;
            }
            // Owner-only: the snapshots hold the register with the users.
            if (::mkdir(QFile::encodeName(workPath(folder, token)).constData(), 0700) != 0) {
                // An ended backup's folder of that name stays, with the lock file, for the clearing.
                if (errno == EEXIST) continue;
                const int error = errno;
                lock->removeFileWhileHeld();
                problem_ = QStringLiteral("its working folder could not be made (%1)").arg(writeCause(error));
                return;
            }
            folder_ = folder;
            token_ = token;
            lock_ = std::move(lock);
        }
        if (!lock_ && problem_.isEmpty()) problem_ = QStringLiteral("no free name was found for its working folder");
    }
    ~BackupWork() {
        if (!lock_) return;
        if (!partNamed_) QFile::remove(part());
        QDir(workPath(folder_, token_)).removeRecursively();
        if (!olderArchive_.isEmpty()) settleOlderArchive(olderAside(), olderArchive_, archiveOnDisk_);
        lock_->removeFileWhileHeld();
    }
    bool isValid() const { return lock_ != nullptr; }
    QString problem() const { return problem_; }
    QString snapshot(const QString& name) const { return QDir(workPath(folder_, token_)).filePath(name); }
    QString part() const { return workPath(folder_, token_, QStringLiteral(".part")); }
    void partNamed() { partNamed_ = true; }
    // The archive has its name on the disk: the older archive kept aside may go.
    void archiveOnDisk() { archiveOnDisk_ = true; }
    // Where the older archive at the path waits while the new one takes its name; at the end it
    // goes back to its name if that is free, and is removed once the new one is on the disk
    // (left for the next backup into the folder otherwise).
    QString keepAside(const QString& archive) {
        olderArchive_ = archive;
        return olderAside();
    }

private:
    QString olderAside() const {
        return workPath(folder_, token_, kOlderArchiveSuffix + QFileInfo(olderArchive_).fileName());
    }

    std::unique_ptr<FileLock> lock_;
    QString folder_, token_, problem_;
    QString olderArchive_;
    bool partNamed_ = false;
    bool archiveOnDisk_ = false;
};

// The register among the files a backup archives; empty when there is none.
QString registerAmong(const QStringList& sources) {
    for (const QString& source : sources)
        if (QFileInfo(source).fileName() == QLatin1String(kRegisterFileName)) return source;
    return {};
}

// The companies of the register's years, read from the register itself.
QList<int> registerCompanies(const QString& reg) {
    QList<int> companies;
    Statement q =
        Database::open(reg, Database::Mode::ReadOnly)->query(QStringLiteral("SELECT DISTINCT Company_id FROM finyear"));
    while (q.next())
        if (const int company = q.value(0).toInt(); company > 0) companies << company;
    return companies;
}

// The companies whose books the backup copies: those of the register's years and those of the
// data files among the sources, ascending.
QList<int> companiesOf(const QStringList& sources) {
    QSet<int> companies;
    for (const QString& source : sources)
        if (const auto name = parseDataFileName(QFileInfo(source).fileName())) companies.insert(name->company);
    if (const QString reg = registerAmong(sources); !reg.isEmpty()) {
        try {
            for (int company : registerCompanies(reg)) companies.insert(company);
        } catch (const DbError&) {
            // An unreadable register stops the backup at its snapshot, with its name.
        }
    }
    QList<int> sorted(companies.begin(), companies.end());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

// The years the register (a snapshot) names, each with its data file's name; a row that names
// no file is left out.
struct RegisteredYear {
    qint64 slno = 0;
    QString fileName;
};
QList<RegisteredYear> registeredYears(Database& reg) {
    QList<RegisteredYear> years;
    Statement q = reg.query(QStringLiteral("SELECT slno, Company_id, FinID FROM finyear"));
    while (q.next()) {
        try {
            years.append({q.toInt64(0), dataFileNameFor(q.value(1).toInt(), q.toText(2))});
        } catch (const DbError&) {
            // a row that names no file
        }
    }
    return years;
}

// The data files of the years the register (a snapshot) names, by file name.
QSet<QString> registeredDataFiles(Database& reg) {
    QSet<QString> files;
    for (const RegisteredYear& year : registeredYears(reg)) files.insert(year.fileName);
    return files;
}

// Strikes from the register's snapshot (never from the register itself) every year whose data
// file is not among the snapshots' names (a year whose creation stopped before its file took its
// name, say: the next attempt at that year completes it in the folder), so that the archive
// restores to books the program opens.
void strikeYearsWithoutFiles(Database& reg, const QStringList& names) {
    QList<qint64> missing;
    for (const RegisteredYear& year : registeredYears(reg))
        if (!names.contains(year.fileName)) missing << year.slno;
    if (missing.isEmpty()) return;
    Transaction tx(reg);
    for (qint64 slno : missing) reg.run(QStringLiteral("DELETE FROM finyear WHERE slno = ?"), {slno});
    tx.commit();
}

// The archive in the making, written unbuffered: a write the disk refuses fails where it is
// made, and whole, with the system's cause, also where the disk fills in its middle (the file
// would count the part written as the write's and keep no cause).
class ArchiveFile : public QFile {
public:
    // The system's error number of the write that failed; 0 when none has.
    int writeError() const { return writeError_; }

protected:
    qint64 writeData(const char* data, qint64 size) override {
        qint64 written = 0;
        while (written < size) {
            const ssize_t n = ::write(handle(), data + written, size_t(size - written));
            if (n > 0) {
                written += n;
            } else if (n < 0 && errno == EINTR) {
                continue;
            } else {
                writeError_ = n < 0 ? errno : EIO;
                setErrorString(QString::fromLocal8Bit(std::strerror(writeError_)));
                return -1;
            }
        }
        return written;
    }

private:
    int writeError_ = 0;
};

// Packs the snapshots into the archive in the making and puts it on the disk; why not, empty
// when it is.
QString writeArchive(const BackupWork& work, const QStringList& names, const std::function<void()>& tick) {
    // Owner-only: it holds the register with the users.
    const int fd = ::open(QFile::encodeName(work.part()).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return writeCause(errno);
    ArchiveFile part;
    if (!part.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return part.errorString();
    }
    QuaZip zip(&part);
    zip.setAutoClose(false);
    auto zipFailure = [&part](int code) {
        if (part.writeError() != 0) return writeCause(part.writeError());
        return part.error() != QFileDevice::NoError ? writeCause(part) : QStringLiteral("ZIP error %1").arg(code);
    };
    if (!zip.open(QuaZip::mdCreate)) return zipFailure(zip.getZipError());
    for (const QString& name : names) {
        QFile in(work.snapshot(name));
        if (!in.open(QIODevice::ReadOnly)) {
            zip.close();
            return in.errorString();
        }
        QuaZipNewInfo info(name, in.fileName());
        info.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        QuaZipFile out(&zip);
        if (!out.open(QIODevice::WriteOnly, info)) {
            const QString cause = zipFailure(out.getZipError());
            zip.close();
            return cause;
        }
        constexpr qint64 kPiece = 1 << 20;
        QString cause;
        while (cause.isEmpty() && !in.atEnd()) {
            const QByteArray piece = in.read(kPiece);
            if (piece.isEmpty())
                cause = in.errorString();
            else if (out.write(piece) != piece.size())
                cause = zipFailure(out.getZipError());
            else
                tick();
        }
        out.close();  // writes what the packing still holds
        if (cause.isEmpty() && out.getZipError() != 0) cause = zipFailure(out.getZipError());
        if (!cause.isEmpty()) {
            zip.close();
            return cause;
        }
    }
    zip.close();
    if (zip.getZipError() != 0) return zipFailure(zip.getZipError());
    // On the disk before it takes its name: after a power cut an archive of that name is whole.
    if (const int error = syncToDisk(part.handle()); error != 0) return writeCause(error);
    return {};
}

// Gives the archive in the making its name at the path once it is on the disk. An older archive
// of that name is kept aside (a second name of it where the file system allows, else moved)
// until the new name is on the disk too; when it cannot be, the older archive is back under its
// name, or the name is free as it was. Where the older archive cannot go back, the new one keeps
// the name and the older one stays aside until a later sync of the folder.
BackupOutcome nameArchive(BackupWork& work, const QString& archivePath) {
    const QString folder = QFileInfo(archivePath).absolutePath();
    const QByteArray archive = QFile::encodeName(archivePath);
    const bool hadOlder = nameTaken(archivePath);
    const QByteArray older = hadOlder ? QFile::encodeName(work.keepAside(archivePath)) : QByteArray();
    if (hadOlder && ::link(archive.constData(), older.constData()) != 0
        && ::rename(archive.constData(), older.constData()) != 0)
        return {false, folderFailure(folder, writeCause(errno))};
    if (::rename(QFile::encodeName(work.part()).constData(), archive.constData()) != 0)
        return {false, folderFailure(folder, writeCause(errno))};
    work.partNamed();
    if (const int error = syncFolder(folder); error != 0) {
        if (hadOlder)
            ::rename(older.constData(), archive.constData());
        else
            ::unlink(archive.constData());
        return {false, folderFailure(folder, writeCause(error))};
    }
    work.archiveOnDisk();
    return {true, {}};
}

}  // namespace

QString backupArchiveName(const QDate& day, const QLocale& locale) {
    return locale.dayName(day.dayOfWeek(), QLocale::LongFormat).left(3) + QString::number(day.month())
        + QString::number(day.year()) + QStringLiteral(".ZIP");
}

QString backupFolder() { return QDir(programFolder()).filePath(QStringLiteral("BackUp")); }

QString defaultBackupPath(const QDate& day, const QLocale& locale) {
    return QDir(backupFolder()).filePath(backupArchiveName(day, locale));
}

QStringList backupSourceFiles() {
    const QDir folder(programFolder());
    QStringList files;
    for (const QFileInfo& info :
         folder.entryInfoList({kDatabasePattern}, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name))
        files << info.absoluteFilePath();
    return files;
}

QString backupTargetRefusal(const QString& archivePath) {
    if (archivePath.trimmed().isEmpty()) return QStringLiteral("No file was chosen for the backup.");
    const QString shown = QDir::toNativeSeparators(archivePath);
    if (QFileInfo(archivePath).fileName().endsWith(QStringLiteral(".mdb"), Qt::CaseInsensitive))
        return QStringLiteral("A backup cannot be written over a database file (%1). Choose another name.").arg(shown);
    for (const QString& source : backupSourceFiles())
        if (sameFile(archivePath, source))
            return QStringLiteral("A backup cannot be written over a database file (%1). Choose another name.")
                .arg(shown);
    if (QFileInfo(archivePath).isDir())
        return QStringLiteral("%1 is a folder. Choose a file name for the backup.").arg(shown);
    return {};
}

BackupOutcome writeBackup(const QString& archivePath, const std::function<void()>& working) {
    auto tick = [&] {
        if (working) working();
    };
    if (const QString refusal = backupTargetRefusal(archivePath); !refusal.isEmpty()) return {false, refusal};
    const QFileInfo target(archivePath);
    const QString folder = target.absolutePath();
    if (!QFileInfo(folder).isDir())
        return {false, QStringLiteral("The folder %1 does not exist.").arg(QDir::toNativeSeparators(folder))};

    clearEndedBackups(folder);
    // The snapshots and the archive in the making sit beside the archive, on its own disk.
    BackupWork work(folder);
    if (!work.isValid()) return {false, folderFailure(folder, work.problem())};

    // No year-end step of a company copied runs while the snapshots are taken, so the register
    // and the data files are copied as one state of the books.
    YearEndLocks steps(companiesOf(backupSourceFiles()), tick);
    if (!steps.held())
        return {false,
                steps.busy()
                    ? QStringLiteral("No backup was written: %1. Try again when it has finished.").arg(steps.cause())
                    : QStringLiteral("No backup was written: %1.").arg(steps.cause())};
    QStringList sources = backupSourceFiles();
    const QString registerPath = registerAmong(sources);
    QStringList names;
    auto takeSnapshot = [&](const QString& source) -> QString {
        const QString name = QFileInfo(source).fileName();
        try {
            snapshotDatabase(source, work.snapshot(name));
        } catch (const SnapshotWriteError& e) {
            return folderFailure(folder, writeCause(e, folder));
        } catch (const DbError& e) {
            return QStringLiteral("%1 could not be read for the backup: %2")
                .arg(QDir::toNativeSeparators(source), e.message());
        }
        names << name;
        tick();
        return {};
    };
    // The register first: a data file whose year it does not name is no part of the books.
    DbPtr registerCopy;
    QSet<QString> registered;
    if (!registerPath.isEmpty()) {
        sources.removeAll(registerPath);
        if (const QString failure = takeSnapshot(registerPath); !failure.isEmpty()) return {false, failure};
        try {
            registerCopy = Database::open(work.snapshot(QLatin1String(kRegisterFileName)));
            registered = registeredDataFiles(*registerCopy);
        } catch (const DbError& e) {
            return {false, QStringLiteral("The register could not be read for the backup: %1").arg(e.message())};
        }
    }
    for (const QString& source : sources) {
        const QString name = QFileInfo(source).fileName();
        if (registerCopy && parseDataFileName(name) && !registered.contains(name)) continue;
        if (const QString failure = takeSnapshot(source); !failure.isEmpty()) return {false, failure};
    }
    steps.release();
    if (registerCopy) {
        try {
            strikeYearsWithoutFiles(*registerCopy, names);
        } catch (const DbError& e) {
            return {false, folderFailure(folder, writeCause(e, folder))};
        }
        registerCopy.reset();
    }
    names.sort();
    if (const QString cause = writeArchive(work, names, tick); !cause.isEmpty())
        return {false, folderFailure(folder, cause)};
    return nameArchive(work, target.absoluteFilePath());
}

}  // namespace bahi
