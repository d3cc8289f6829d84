#include "yearend/backup.h"

#include "platform/db.h"
#include "platform/programfolder.h"
#include "yearend/yearendlock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QUuid>
#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

#include <filesystem>
#include <system_error>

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

// A backup's working things beside the archive, named by the backup's token T: the snapshots
// ".backup-T", the archive in the making ".backup-T.part", and the lock ".backup-T.lock" held
// while the backup runs. The lock is taken before the others are made, and let go after they
// are removed, so a free lock means an ended backup.
const QString kWorkPrefix = QStringLiteral(".backup-");
const QString kTakingOverSuffix = QStringLiteral(".rmlock");

QString workPath(const QString& folder, const QString& token, const QString& suffix = {}) {
    return QDir(folder).filePath(kWorkPrefix + token + suffix);
}

// The token of a backup's working thing; empty for anything else. An archive in the making of
// an older release, ".<archive>.ZIP-XXXXXX.part", had no lock: its token is its own.
QString workToken(const QFileInfo& entry) {
    QString name = entry.fileName();
    // A lock's ".rmlock", left by a copy killed while it took over that lock (an ".rmlock" of
    // an ".rmlock" too), goes with the lock.
    while (!entry.isDir() && name.endsWith(kTakingOverSuffix)) name.chop(kTakingOverSuffix.size());
    const QString suffix = entry.isDir()         ? QString()
        : name.endsWith(QStringLiteral(".part")) ? QStringLiteral(".part")
        : name.endsWith(QStringLiteral(".lock")) ? QStringLiteral(".lock")
                                                 : QStringLiteral("/");
    if (name.startsWith(kWorkPrefix) && name.endsWith(suffix) && name.size() > kWorkPrefix.size() + suffix.size())
        return name.mid(kWorkPrefix.size(), name.size() - kWorkPrefix.size() - suffix.size());
    static const QRegularExpression olderPart(QStringLiteral("^\\..+\\.zip-([A-Za-z0-9]{6})\\.part$"),
                                              QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch older = olderPart.match(name);
    return older.hasMatch() && !entry.isDir() ? QStringLiteral("older-%1").arg(older.captured(1)) : QString();
}

// Removes what backups that ended without finishing (killed, say) left in the folder: their
// snapshots and archives in the making. A backup that runs now holds its lock and is left alone.
void clearEndedBackups(const QString& folder) {
    QMultiHash<QString, QString> leftovers;  // token -> path
    for (const QFileInfo& entry : QDir(folder).entryInfoList(
             {QStringLiteral(".*")}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        if (const QString token = workToken(entry); !token.isEmpty()) leftovers.insert(token, entry.absoluteFilePath());
    for (const QString& token : leftovers.uniqueKeys()) {
        const HeldLock ended(workPath(folder, token, QStringLiteral(".lock")));
        if (!ended.held()) continue;  // a backup running now
        for (const QString& path : leftovers.values(token)) {
            // The lock goes when it is let go; its ".rmlock" files that were stale went as it was
            // taken, and one held now is its holder's.
            if (path == ended.file() || path.startsWith(ended.file() + kTakingOverSuffix)) continue;
            if (QFileInfo(path).isDir())
                QDir(path).removeRecursively();
            else
                QFile::remove(path);
        }
    }
}

// The working things of this backup, made under its lock and removed when it ends.
class BackupWork {
public:
    explicit BackupWork(const QString& folder) {
        for (int attempt = 0; attempt < 100 && !lock_; ++attempt) {
            const QString token = QUuid::createUuid().toString(QUuid::Id128).left(12);
            auto lock = std::make_unique<HeldLock>(workPath(folder, token, QStringLiteral(".lock")));
            if (!lock->held()) {
                if (lock->heldElsewhere()) continue;
                problem_ = QStringLiteral("its lock file could not be made");
                return;
            }
            // Owner-only: the snapshots hold the register with the users.
            if (!QDir().mkdir(workPath(folder, token), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
                continue;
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
    }
    bool isValid() const { return lock_ != nullptr; }
    QString problem() const { return problem_; }
    QString snapshot(const QString& name) const { return QDir(snapshots_).filePath(name); }
    QString part() const { return part_; }
    void partNamed() { partNamed_ = true; }

private:
    std::unique_ptr<HeldLock> lock_;  // let go last, after the rest is removed
    QString snapshots_, part_, problem_;
    bool partNamed_ = false;
};
}  // namespace

// Copies the committed state of one database file into a new file through the engine's
// online backup. A writer in the middle of a save does not stop it: the snapshot holds what
// was committed. The engine reads the pages through the file's write-ahead log, so saves not
// yet copied back into the file are in the snapshot too; the snapshot itself is then put
// into rollback-journal mode, which copies its own log back into it, so that the archived
// file is whole on its own (no "-wal" file beside it). DbError when the file cannot be read
// as a database.
void snapshotDatabase(const QString& source, const QString& target) {
    const DbPtr from = Database::open(source);
    const DbPtr to = Database::open(target, Database::Mode::Create);
    // A file locked for a moment by a commit is tried again, for up to about five seconds.
    from->backupTo(*to, 5000);
    to->scalar(QStringLiteral("PRAGMA journal_mode=DELETE"));
}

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
    const QStringList sources = backupSourceFiles();
    QStringList names;
    for (const QString& source : sources) {
        const QString name = QFileInfo(source).fileName();
        try {
            snapshotDatabase(source, work.snapshot(name));
        } catch (const DbError& e) {
            return {false,
                    QStringLiteral("%1 could not be read for the backup: %2")
                        .arg(QDir::toNativeSeparators(source), e.message())};
        }
        names << name;
        tick();
    }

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
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(part.fileName()).toStdString(),
                            QFile::encodeName(target.absoluteFilePath()).toStdString(), error);
    if (error)
        return {false,
                QStringLiteral("The backup archive could not be named %1: %2")
                    .arg(QDir::toNativeSeparators(archivePath), QString::fromLocal8Bit(error.message()))};
    work.partNamed();
    return {true, {}};
}

}  // namespace bahi
