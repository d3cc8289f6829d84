#pragma once
// The backup: every database file of the program folder (the register and the data files of
// all companies and years, "*.mdb") packed into one ZIP archive.
//
// The backup only reads the books; it changes none of their files, nor their logs. Each file is
// first copied as a snapshot (snapshotDatabase), so that a file the program holds open, even in
// the middle of a save, goes into the archive as it stood at its last commit. The archive is
// written under a temporary name beside its place, written through to the disk, and takes its
// name only when it is complete; it is readable by its owner only, since it holds the register
// with the users. An older archive of that name is kept aside until the new name is on the disk,
// and is back under its name when it cannot be; it is never removed before the new one is known
// to be on the disk.
//
// The snapshots, the archive in the making and the older archive kept aside are a backup's
// working things, kept beside the archive under a lock the backup holds while it runs. A backup
// that ends removes its own; one that was killed leaves them, and the next backup into that
// folder removes them (an older archive goes back to its name if that is free, and is removed
// once the folder is synced otherwise), never the working things of a backup that runs now in
// another copy.

#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <functional>

namespace bahi {

// The archive's name for a day: the first three letters of the weekday's name as the
// locale spells it, the month without a leading zero, the four-digit year and ".ZIP":
// Friday 11 December 2026 gives "Fri122026.ZIP", Monday 5 January 2026 "Mon12026.ZIP".
QString backupArchiveName(const QDate& day, const QLocale& locale = QLocale::system());
// The program folder's "BackUp" folder.
QString backupFolder();
// The backup folder and the archive name of the day.
QString defaultBackupPath(const QDate& day, const QLocale& locale = QLocale::system());
// The files a backup archives: every "*.mdb" of the program folder (in any case), by name.
QStringList backupSourceFiles();

// Why no archive may be written at the path; empty when it may. An archive never replaces a
// database file: neither one of the files it archives nor any other "*.mdb".
QString backupTargetRefusal(const QString& archivePath);

struct BackupOutcome {
    bool written = false;
    QString message;  // why nothing was written; empty when written
};

// Writes the archive of backupSourceFiles() at the path, replacing an archive of that name.
// `working` is called between the steps (each snapshot, each piece of the packing), so that a
// screen can keep its progress display moving. Nothing is left at the path unless the whole
// archive was written and put on the disk, its name too; an archive that was there before stays
// as it was on a failure. A failure to write in the archive's folder (the disk is full, the
// folder cannot be written, the disk fails) is told naming that folder, apart from a file of the
// books that cannot be read. What ended backups left in the archive's folder is removed first.
BackupOutcome writeBackup(const QString& archivePath, const std::function<void()>& working = {});

}  // namespace bahi
