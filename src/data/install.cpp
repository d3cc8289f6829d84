#include "data/install.h"

#include "data/builtin.h"
#include "data/filecheck.h"
#include "data/filenames.h"
#include "data/schema.h"
#include "platform/db.h"
#include "platform/diskfiles.h"
#include "platform/passwords.h"
#include "platform/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cstring>

namespace bahi {

int financialYearOf(const QDate& date) { return date.month() >= 4 ? date.year() : date.year() - 1; }

namespace {

// Where a file of the folder is built before it is moved into place.
QString asideName(const QString& target) {
    const QFileInfo info(target);
    return info.dir().filePath(QStringLiteral(".%1.install").arg(info.fileName()));
}

// Removes what a killed install left of a file it was building aside.
void removeAside(const QString& target) {
    const QString aside = asideName(target);
    for (const QString& suffix :
         {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(aside + suffix);
}

// Moves a complete file built aside into its place: its content on the disk first, then its name,
// the folder synced before the install goes on. With replace false, a file that meanwhile took
// the place is kept and the install stops; with replace true, the file in the place (one a killed
// install left unfinished) is replaced in one step. A file that is not placed is removed.
void moveIntoPlace(const QString& aside, const QString& target, bool replace) {
    int error = syncFile(aside);
    if (error == 0) error = nameOnDisk(aside, target, replace);
    if (error == 0) return;
    QFile::remove(aside);
    throw InstallError(QStringLiteral("Could not move %1 into place: %2")
                           .arg(target, QString::fromLocal8Bit(std::strerror(error))));
}

void step(const InstallOptions& options, InstallStep done) {
    if (options.afterStep) options.afterStep(done);
}

void writeDefaultSettings(const QDir& dir) {
    const QString target = dir.filePath(QString::fromLatin1(kSettingsFileName));
    if (QFileInfo::exists(target)) return;
    const QString aside = asideName(target);
    QFile::remove(aside);
    QFile source(QStringLiteral(":/bahi/default-settings.ini"));
    QFile out(aside);
    // Readable by its owner only from the first byte: it holds the database passwords.
    if (!source.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::NewOnly)
        || !out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) || out.write(source.readAll()) < 0
        || !out.flush())
        throw InstallError(QStringLiteral("Could not write the settings file %1.").arg(target));
    out.close();
    moveIntoPlace(aside, target, false);
}

// Whether the register in the folder is one that an install killed before its end left behind
// (empty, or of our tables only and without its company or ADMIN); such a register is built
// anew. A complete register, or a file that is not ours, is never touched.
bool unfinishedRegister(const QString& path) {
    if (QFileInfo(path).size() == 0) return true;
    try {
        DbPtr reg = Database::open(path);
        const int mark = reg->scalar(QStringLiteral("PRAGMA application_id")).toInt();
        if (mark != 0 && mark != kRegisterApplicationId) return false;
        QSet<QString> ours{QStringLiteral("sqlite_sequence")};
        for (const TableDef& t : registerTables()) ours.insert(t.name.toLower());
        Statement tables = reg->query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
        while (tables.next())
            if (!ours.contains(tables.toText(0).toLower())) return false;
        for (const TableDef& t : registerTables())
            if (!reg->tableExists(t.name)) return true;
        return !reg->scalar(QStringLiteral("SELECT 1 FROM CompanyProfile LIMIT 1")).isValid()
            || !reg->scalar(QStringLiteral("SELECT 1 FROM CompanyProfilePart WHERE id = 1")).isValid();
    } catch (const DbError&) {
        return false;  // not a database we can read: not ours to replace
    }
}

// A password of blanks only is no password: the login box would take an empty one for it.
void checkAdminPassword(const QString& password) {
    if (password.trimmed().isEmpty())
        throw InstallError(QStringLiteral("ADMIN's password must not be empty or blanks only."));
}

}  // namespace

void installProgramFolder(const InstallOptions& options) {
    checkAdminPassword(options.adminPassword);
    if (options.companyId <= 0) throw InstallError(QStringLiteral("The company number must be positive."));
    QDir dir(options.folder);
    if (!dir.mkpath(QStringLiteral(".")))
        throw InstallError(QStringLiteral("Could not create the folder %1.").arg(options.folder));
    const QString registerPath = dir.filePath(QString::fromLatin1(kRegisterFileName));
    const bool replaceRegister = QFileInfo::exists(registerPath);
    if (replaceRegister && !unfinishedRegister(registerPath))
        throw InstallError(QStringLiteral("%1 already holds a register; nothing was changed.").arg(dir.absolutePath()));

    const int finId = options.finId > 0 ? options.finId : financialYearOf(QDate::currentDate());
    const QString dataPath = dir.filePath(dataFileNameFor(options.companyId, QString::number(finId)));
    // A data file already in place is kept when it is a whole data file of ours (an install
    // killed after moving it in); anything else there stops the install before it writes.
    const bool keepDataFile = QFileInfo::exists(dataPath);
    if (keepDataFile) {
        QString problem;
        try {
            DbPtr data = Database::open(dataPath);
            problem = fileProblem(*data, BookFile::DataFile, true);
        } catch (const DbError&) {
            problem = unreadableFileMessage(dataPath, BookFile::DataFile);
        }
        if (!problem.isEmpty())
            throw InstallError(
                QStringLiteral("%1 already exists and is not a whole data file; nothing was changed.\n%2")
                    .arg(dataPath, problem));
    }

    // Every file is built aside and moved into place only when it is complete; the register
    // comes last, so that a folder with a register is a complete install. An install killed on
    // the way leaves files that a new install finishes or builds again.
    try {
        writeDefaultSettings(dir);
        step(options, InstallStep::Settings);
        if (!options.templatesFolder.isEmpty()) copyMissingTemplates(options.templatesFolder, dir.absolutePath());
        step(options, InstallStep::Templates);
        if (!keepDataFile) {
            removeAside(dataPath);
            const QString aside = asideName(dataPath);
            {
                DbPtr data = Database::open(aside, Database::Mode::Create);
                ensureDataFileSchema(*data);
                seedDataFile(*data);
                step(options, InstallStep::DataFileBuilt);
            }
            moveIntoPlace(aside, dataPath, false);
        }
        step(options, InstallStep::DataFileInPlace);
        removeAside(registerPath);
        const QString aside = asideName(registerPath);
        {
            DbPtr reg = Database::open(aside, Database::Mode::Create);
            ensureRegisterSchema(*reg);
            seedRegister(*reg, options.companyId, options.companyName, finId, hashPassword(options.adminPassword),
                         options.withOfficeUser ? hashPassword(options.adminPassword) : QString());
            step(options, InstallStep::RegisterBuilt);
        }
        moveIntoPlace(aside, registerPath, replaceRegister);
    } catch (const std::exception& e) {
        removeAside(dataPath);
        removeAside(registerPath);
        if (dynamic_cast<const InstallError*>(&e)) throw;
        const auto* db = dynamic_cast<const DbError*>(&e);
        throw InstallError(
            QStringLiteral("The install failed: %1").arg(db ? db->message() : QString::fromLocal8Bit(e.what())));
    }
}

void setAdminPassword(const QString& folder, const QString& password) {
    checkAdminPassword(password);
    const QString registerPath = QDir(folder).filePath(QString::fromLatin1(kRegisterFileName));
    if (!QFileInfo::exists(registerPath)) throw InstallError(QStringLiteral("%1 holds no register.").arg(folder));
    DbPtr reg;
    try {
        reg = Database::open(registerPath);
    } catch (const DbError&) {
        throw InstallError(unreadableFileMessage(registerPath, BookFile::Register));
    }
    // Only a whole register of ours is written to.
    const QString problem = fileProblem(*reg, BookFile::Register, true);
    if (!problem.isEmpty()) throw InstallError(problem);
    if (reg->run(QStringLiteral("UPDATE CompanyProfilePart SET Password = ? WHERE id = 1"), {hashPassword(password)})
        != 1)
        throw InstallError(QStringLiteral("The register holds no user ADMIN."));
}

void copyMissingTemplates(const QString& from, const QString& to) {
    const QDir source(from);
    for (const QFileInfo& file : source.entryInfoList({QStringLiteral("*.rpt")}, QDir::Files)) {
        const QString target = QDir(to).filePath(file.fileName());
        if (QFileInfo::exists(target)) continue;
        // Copied aside first, so that a copy cut short never stands as the template.
        const QString aside = asideName(target);
        QFile::remove(aside);
        if (!QFile::copy(file.absoluteFilePath(), aside)) {
            QFile::remove(aside);
            throw InstallError(QStringLiteral("Could not copy the template %1.").arg(file.fileName()));
        }
        moveIntoPlace(aside, target, true);
    }
}

}  // namespace bahi
