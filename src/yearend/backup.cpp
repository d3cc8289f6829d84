#include "yearend/backup.h"

#include "platform/db.h"
#include "platform/programfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>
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

    // The snapshots and the archive in the making sit beside the archive, on its own disk.
    QTemporaryDir snapshots(QDir(folder).filePath(QStringLiteral(".backup-XXXXXX")));
    if (!snapshots.isValid())
        return {false,
                QStringLiteral("The backup could not make its working folder in %1: %2")
                    .arg(QDir::toNativeSeparators(folder), snapshots.errorString())};
    const QStringList sources = backupSourceFiles();
    QStringList names;
    for (const QString& source : sources) {
        const QString name = QFileInfo(source).fileName();
        try {
            snapshotDatabase(source, snapshots.filePath(name));
        } catch (const DbError& e) {
            return {false,
                    QStringLiteral("%1 could not be read for the backup: %2")
                        .arg(QDir::toNativeSeparators(source), e.message())};
        }
        names << name;
        tick();
    }

    QTemporaryFile part(QDir(folder).filePath(QStringLiteral(".%1-XXXXXX.part").arg(target.fileName())));
    if (!part.open())
        return {false,
                QStringLiteral("The backup archive could not be created in %1: %2")
                    .arg(QDir::toNativeSeparators(folder), part.errorString())};
    part.close();  // created owner-only; the ZIP writer opens it again by name

    QuaZip zip(part.fileName());
    if (!zip.open(QuaZip::mdCreate)) return {false, zipFailure(archivePath, zip.getZipError())};
    for (const QString& name : names) {
        QFile in(snapshots.filePath(name));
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
    part.setAutoRemove(false);
    return {true, {}};
}

}  // namespace bahi
