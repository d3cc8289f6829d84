#include "data/filecheck.h"

#include "platform/db.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <sqlite3.h>

#include <sys/stat.h>
#include <unistd.h>

namespace bahi {

namespace {

QString fileName(const QString& path) { return QFileInfo(path).fileName(); }

// "the company register", "a data file": what the file should have been.
QString kindText(BookFile kind) {
    return kind == BookFile::Register ? QStringLiteral("the company register") : QStringLiteral("a data file");
}

int markOf(BookFile kind) { return kind == BookFile::Register ? kRegisterApplicationId : kDataFileApplicationId; }

// The tables a file of the kind had before files were marked; an unmarked file holding them
// all is ours.
QStringList identifyingTables(BookFile kind) {
    if (kind == BookFile::Register)
        return {QStringLiteral("CompanyProfile"), QStringLiteral("CompanyProfilePart"), QStringLiteral("finyear")};
    return {QStringLiteral("AccountGps"), QStringLiteral("AccountHeads"), QStringLiteral("Ledger")};
}

const QString kNothingWritten = QStringLiteral("Nothing was written to it.");
const QString kRestore = QStringLiteral("Restore it from a backup, or put the right file in its place.");

// The first finding of SQLite's quick check, or an empty text when every page is sound.
QString pageDamage(Database& db) {
    Statement st = db.query(QStringLiteral("PRAGMA quick_check(1)"));
    if (!st.next()) return QStringLiteral("the check of its pages gave no answer");
    QString first = st.toText(0);
    if (first == u"ok") return {};
    first.remove(QStringLiteral("*** in database main ***"));
    return first.simplified();
}

// The rows every file of the kind comes with and no screen can remove, or a text naming what
// is missing.
QString missingBuiltInRows(Database& db, BookFile kind) {
    if (kind == BookFile::Register) {
        if (db.scalar(QStringLiteral("SELECT count(*) FROM CompanyProfilePart WHERE id = 1")).toInt() != 1)
            return QStringLiteral("user 1, ADMIN");
        return {};
    }
    QStringList missing;
    if (db.scalar(QStringLiteral("SELECT count(*) FROM AccountGps WHERE GpCode BETWEEN 1 AND 26")).toInt() != 26)
        missing << QStringLiteral("the account groups 1 to 26");
    if (db.scalar(QStringLiteral("SELECT count(*) FROM AccountHeads WHERE HeadCode IN (1, 6)")).toInt() != 2)
        missing << QStringLiteral("the account heads 1 and 6");
    return missing.join(QStringLiteral(" and "));
}

}  // namespace

void stampFile(Database& db, BookFile kind) {
    // PRAGMA takes no bound values; both numbers are our own constants.
    db.execScript(QStringLiteral("PRAGMA application_id = %1; PRAGMA user_version = %2;")
                      .arg(markOf(kind))
                      .arg(kFileLayoutVersion));
}

QString emptyFileMessage(const QString& path, BookFile kind) {
    return QStringLiteral("The file %1 is empty: it is not %2 of this program, or it lost its contents. %3 %4")
        .arg(fileName(path), kindText(kind), kNothingWritten, kRestore);
}

QString damagedFileMessage(const QString& path, const QString& detail) {
    return QStringLiteral("The file %1 is damaged (%2). %3 %4").arg(fileName(path), detail, kNothingWritten, kRestore);
}

QString unreadableFileMessage(const QString& path, BookFile kind) {
    return QStringLiteral("The file %1 is not %2 of this program, or it is damaged. %3 %4")
        .arg(fileName(path), kindText(kind), kNothingWritten, kRestore);
}

bool isDamage(const DbError& e) {
    const int primary = e.code() & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || e.code() == SQLITE_IOERR_CORRUPTFS;
}

QString fileProblem(Database& db, BookFile kind, bool deep) {
    const QString path = db.path();
    try {
        const int mark = db.scalar(QStringLiteral("PRAGMA application_id")).toInt();
        const int version = db.scalar(QStringLiteral("PRAGMA user_version")).toInt();
        const BookFile other = kind == BookFile::Register ? BookFile::DataFile : BookFile::Register;
        if (mark == markOf(other))
            return QStringLiteral("The file %1 is %2 of this program, not %3. %4 %5")
                .arg(fileName(path), kindText(other), kindText(kind), kNothingWritten, kRestore);
        if (mark != 0 && mark != markOf(kind))
            return QStringLiteral("The file %1 belongs to another program: it is not %2 of this program. %3 %4")
                .arg(fileName(path), kindText(kind), kNothingWritten, kRestore);
        if (mark == 0) {
            if (db.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master")).toInt() == 0)
                return emptyFileMessage(path, kind);
            for (const QString& table : identifyingTables(kind))
                if (!db.tableExists(table)) return unreadableFileMessage(path, kind);
        }
        if (version > kFileLayoutVersion)
            return QStringLiteral(
                       "The file %1 was written by a newer release of this program, which this release "
                       "cannot safely work on. %2")
                .arg(fileName(path), kNothingWritten);
        if (!deep) return {};
        const QString damage = pageDamage(db);
        if (!damage.isEmpty()) return damagedFileMessage(path, damage);
        const QString missing = missingBuiltInRows(db, kind);
        if (!missing.isEmpty())
            return QStringLiteral("The file %1 lacks %2, which every file of its kind holds, so it is not whole. %3 %4")
                .arg(fileName(path), missing, kNothingWritten, kRestore);
    } catch (const DbError& e) {
        // A page the engine reads as damaged while it looks: the file is damaged. Any other
        // failure (another copy holding the file for longer than the timeout, something other
        // than a plain file beside it, a read the disk refused) kept the check from being made,
        // which is no verdict: that error goes to the caller as it is.
        if (!isDamage(e)) throw;
        return damagedFileMessage(path, e.message());
    }
    return {};
}

QString writeAccessProblem(const QString& path) {
    const QFileInfo file(path);
    const QString folder = file.absolutePath();
    // The owner's write permission counts even where this user could write anyway (the
    // administrator), since whoever took it away meant the file to stay as it is.
    auto readOnly = [](const QString& p) {
        const QByteArray native = QFile::encodeName(p);
        struct stat st {};
        if (::stat(native.constData(), &st) != 0) return true;
        return (st.st_mode & S_IWUSR) == 0 || ::access(native.constData(), W_OK) != 0;
    };
    const QString advice = QStringLiteral(
        "Nothing can be saved until it may be written; ask whoever looks after this "
        "computer, or copy the program folder to a place where you may write.");
    if (readOnly(path)) return QStringLiteral("The file %1 is read-only. %2").arg(file.fileName(), advice);
    // SQLite keeps its write-ahead log (and its index) beside the file: the folder must be
    // writable too.
    if (readOnly(folder))
        return QStringLiteral("The program folder %1 is read-only. %2").arg(QDir::toNativeSeparators(folder), advice);
    return {};
}

}  // namespace bahi
