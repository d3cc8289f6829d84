#include "data/install.h"

#include "common/databasefiles.h"
#include "data/builtin.h"
#include "data/schema.h"
#include "platform/db.h"
#include "platform/passwords.h"
#include "platform/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace bahi {

int financialYearOf(const QDate& date) { return date.month() >= 4 ? date.year() : date.year() - 1; }

namespace {

void writeDefaultSettings(const QDir& dir) {
    const QString target = dir.filePath(QString::fromLatin1(kSettingsFileName));
    if (QFileInfo::exists(target)) return;
    QFile source(QStringLiteral(":/bahi/default-settings.ini"));
    if (!source.open(QIODevice::ReadOnly) || !QFile::copy(source.fileName(), target))
        throw InstallError(QStringLiteral("Could not write the settings file %1.").arg(target));
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

}  // namespace

void installProgramFolder(const InstallOptions& options) {
    if (options.adminPassword.isEmpty()) throw InstallError(QStringLiteral("ADMIN's password must not be empty."));
    if (options.companyId <= 0) throw InstallError(QStringLiteral("The company number must be positive."));
    QDir dir(options.folder);
    if (!dir.mkpath(QStringLiteral(".")))
        throw InstallError(QStringLiteral("Could not create the folder %1.").arg(options.folder));
    const QString registerPath = dir.filePath(QString::fromLatin1(kRegisterFileName));
    if (QFileInfo::exists(registerPath))
        throw InstallError(QStringLiteral("%1 already holds a register; nothing was changed.").arg(dir.absolutePath()));

    const int finId = options.finId > 0 ? options.finId : financialYearOf(QDate::currentDate());
    const QString dataPath = dir.filePath(dataFileNameFor(options.companyId, QString::number(finId)));
    if (QFileInfo::exists(dataPath))
        throw InstallError(QStringLiteral("%1 already exists; nothing was changed.").arg(dataPath));

    // Whatever fails, nothing is left that a later start would take for an installed folder.
    try {
        {
            DbPtr reg = Database::open(registerPath, Database::Mode::Create);
            ensureRegisterSchema(*reg);
            seedRegister(*reg, options.companyId, options.companyName, finId, hashPassword(options.adminPassword),
                         options.withOfficeUser ? hashPassword(options.adminPassword) : QString());
        }
        {
            DbPtr data = Database::open(dataPath, Database::Mode::Create);
            ensureDataFileSchema(*data);
            seedDataFile(*data);
        }
        writeDefaultSettings(dir);
        if (!options.templatesFolder.isEmpty()) copyMissingTemplates(options.templatesFolder, dir.absolutePath());
    } catch (const std::exception& e) {
        QFile::remove(registerPath);
        QFile::remove(dataPath);
        const auto* db = dynamic_cast<const DbError*>(&e);
        throw InstallError(QStringLiteral("The install failed: %1")
                               .arg(db ? db->message() : QString::fromLocal8Bit(e.what())));
    }
}

void setAdminPassword(const QString& folder, const QString& password) {
    if (password.isEmpty()) throw InstallError(QStringLiteral("ADMIN's password must not be empty."));
    const QString registerPath = QDir(folder).filePath(QString::fromLatin1(kRegisterFileName));
    if (!QFileInfo::exists(registerPath))
        throw InstallError(QStringLiteral("%1 holds no register.").arg(folder));
    DbPtr reg = Database::open(registerPath);
    if (reg->run(QStringLiteral("UPDATE CompanyProfilePart SET Password = ? WHERE id = 1"), {hashPassword(password)}) != 1)
        throw InstallError(QStringLiteral("The register holds no user ADMIN."));
}

void copyMissingTemplates(const QString& from, const QString& to) {
    const QDir source(from);
    for (const QFileInfo& file : source.entryInfoList({QStringLiteral("*.rpt")}, QDir::Files)) {
        const QString target = QDir(to).filePath(file.fileName());
        if (!QFileInfo::exists(target) && !QFile::copy(file.absoluteFilePath(), target))
            throw InstallError(QStringLiteral("Could not copy the template %1.").arg(file.fileName()));
    }
}

}  // namespace bahi
