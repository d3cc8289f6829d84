#include "yearend/backup.h"

#include "common/databasefiles.h"
#include "data/filenames.h"
#include "platform/db.h"
#include "platform/filelock.h"
#include "platform/programfolder.h"
#include "yearend/yearendlock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QUuid>
#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <system_error>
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

QString zipFailure(const QString& archivePath, int code) {
    return QStringLiteral("The backup archive %1 could not be written (ZIP error %2).")
        .arg(QDir::toNativeSeparators(archivePath))
        .arg(code);
}

// A backup's working things beside the archive, named by the backup's token T (twelve
// lower-case hexadecimal digits): the snapshots ".backup-T", the archive in the making
// ".backup-T.part", and the lock ".backup-T.lock" held while the backup runs. The lock is taken
// before the others are made, and its file removed, still held, after they are removed; so a
// lock that can be taken means an ended backup. Nothing else in the folder is the backup's: an
// older release's archive in the making, ".<archive>.zip-XXXXXX.part", cannot be told from a
// user's file of that form, and is left alone.
const QString kWorkPrefix = QStringLiteral(".backup-");
const QRegularExpression kWorkName(QStringLiteral("^\\.backup-([0-9a-f]{12})(\\.part|\\.lock)?$"));

// Waits until what was written to the file is on the disk; why not, empty when it is.
QString writeThrough(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return QString::fromLocal8Bit(std::strerror(errno));
    int r;
    do r = ::fsync(fd);
    while (r != 0 && errno == EINTR);
    const int error = errno;
    ::close(fd);
    return r == 0 ? QString() : QString::fromLocal8Bit(std::strerror(error));
}

// Puts the folder's names on the disk (a file just named in it). A file system that cannot sync a
// folder leaves it to the system, as the engine does for its journals.
void syncFolder(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    int r;
    do r = ::fsync(fd);
    while (r != 0 && errno == EINTR);
    ::close(fd);
}

QString newToken() { return QUuid::createUuid().toString(QUuid::Id128).left(12); }

QString workPath(const QString& folder, const QString& token, const QString& suffix = {}) {
    return QDir(folder).filePath(kWorkPrefix + token + suffix);
}

// The token of a backup's working thing; empty for anything else: a name of another form, or a
// snapshot folder that is a file or a link, or a file where a folder is due.
QString workToken(const QFileInfo& entry) {
    const QRegularExpressionMatch match = kWorkName.match(entry.fileName());
    if (!match.hasMatch() || entry.isSymLink()) return {};
    const bool folderForm = match.captured(2).isEmpty();
    return (folderForm ? entry.isDir() : entry.isFile()) ? match.captured(1) : QString();
}

// Removes what backups that ended without finishing (killed, say) left in the folder: their
// snapshots, archives in the making and locks. A backup that runs now holds its lock and is
// left alone.
void clearEndedBackups(const QString& folder) {
    QSet<QString> tokens;
    for (const QFileInfo& entry :
         QDir(folder).entryInfoList({kWorkPrefix + QStringLiteral("*")},
                                    QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        if (const QString token = workToken(entry); !token.isEmpty()) tokens.insert(token);
    for (const QString& token : tokens) {
        FileLock ended(workPath(folder, token, QStringLiteral(".lock")));
        if (!ended.held()) continue;  // a backup running now, or a lock file that cannot be made
        if (const QFileInfo snapshots(workPath(folder, token)); snapshots.isDir() && !snapshots.isSymLink())
            QDir(snapshots.filePath()).removeRecursively();
        QFile::remove(workPath(folder, token, QStringLiteral(".part")));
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
                problem_ = QStringLiteral("its lock file could not be made (%1)").arg(lock->problem());
                return;
            }
            // Owner-only: the snapshots hold the register with the users.
            if (!QDir().mkdir(workPath(folder, token), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
                // An ended backup's folder of that name stays, with the lock file, for the clearing.
                if (QFileInfo::exists(workPath(folder, token))) continue;
                lock->removeFileWhileHeld();
                problem_ = QStringLiteral("the folder could not be made");
                return;
            }
            snapshots_ = workPath(folder, token);
            part_ = workPath(folder, token, QStringLiteral(".part"));
            lock_ = std::move(lock);
        }
        if (!lock_ && problem_.isEmpty()) problem_ = QStringLiteral("no free name was found");
    }
    ~BackupWork() {
        if (!lock_) return;
        if (!partNamed_) QFile::remove(part_);
        QDir(snapshots_).removeRecursively();
        lock_->removeFileWhileHeld();
    }
    bool isValid() const { return lock_ != nullptr; }
    QString problem() const { return problem_; }
    QString snapshot(const QString& name) const { return QDir(snapshots_).filePath(name); }
    QString part() const { return part_; }
    void partNamed() { partNamed_ = true; }

private:
    std::unique_ptr<FileLock> lock_;
    QString snapshots_, part_, problem_;
    bool partNamed_ = false;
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
    if (!work.isValid())
        return {false,
                QStringLiteral("The backup could not make its working folder in %1: %2")
                    .arg(QDir::toNativeSeparators(folder), work.problem())};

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
            return {false, QStringLiteral("The register could not be read for the backup: %1").arg(e.message())};
        }
        registerCopy.reset();
    }
    names.sort();

    QFile part(work.part());
    if (!part.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner))
        return {false,
                QStringLiteral("The backup archive could not be created in %1: %2")
                    .arg(QDir::toNativeSeparators(folder), part.errorString())};
    part.close();  // created owner-only; the ZIP writer opens it again by name

    QuaZip zip(part.fileName());
    if (!zip.open(QuaZip::mdCreate)) return {false, zipFailure(archivePath, zip.getZipError())};
    for (const QString& name : names) {
        QFile in(work.snapshot(name));
        if (!in.open(QIODevice::ReadOnly)) {
            zip.close();
            return {false, QStringLiteral("%1 could not be read for the backup: %2").arg(name, in.errorString())};
        }
        QuaZipNewInfo info(name, in.fileName());
        info.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        QuaZipFile out(&zip);
        if (!out.open(QIODevice::WriteOnly, info)) {
            const int code = out.getZipError();
            zip.close();
            return {false, zipFailure(archivePath, code)};
        }
        constexpr qint64 kPiece = 1 << 20;
        while (!in.atEnd()) {
            const QByteArray piece = in.read(kPiece);
            if (piece.isEmpty() && !in.atEnd()) break;
            if (out.write(piece) != piece.size()) break;
            tick();
        }
        const bool complete = in.atEnd();
        out.close();
        if (!complete || out.getZipError() != 0) {
            const int code = out.getZipError();
            zip.close();
            return {false, zipFailure(archivePath, code)};
        }
    }
    zip.close();
    if (zip.getZipError() != 0) return {false, zipFailure(archivePath, zip.getZipError())};

    QFile::setPermissions(part.fileName(), QFile::ReadOwner | QFile::WriteOwner);
    // On the disk before it takes its name: after a power cut an archive of that name is whole.
    if (const QString problem = writeThrough(part.fileName()); !problem.isEmpty())
        return {false,
                QStringLiteral("The backup archive could not be written to the disk in %1: %2")
                    .arg(QDir::toNativeSeparators(folder), problem)};
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(part.fileName()).toStdString(),
                            QFile::encodeName(target.absoluteFilePath()).toStdString(), error);
    if (error)
        return {false,
                QStringLiteral("The backup archive could not be named %1: %2")
                    .arg(QDir::toNativeSeparators(archivePath), QString::fromLocal8Bit(error.message()))};
    work.partNamed();
    syncFolder(folder);  // the new name on the disk too
    return {true, {}};
}

}  // namespace bahi
