#include "common/databasefiles.h"

#include "common/runstate.h"
#include "data/schema.h"
#include "platform/programfolder.h"

#include <QRegularExpression>
#include <QSet>

namespace bahi {

namespace {
// A file's schema is brought up to date once per run, at its first opening; a check that
// failed (the file locked by another copy, say) is tried again at the next opening.
void ensureSchemaOnce(Database& db, void (*ensure)(Database&)) {
    static QSet<QString> checked;
    if (checked.contains(db.path())) return;
    ensure(db);
    checked.insert(db.path());
}
}  // namespace

QString dataFileNameFor(int companyId, const QString& finId) {
    static const QRegularExpression fourDigits(QStringLiteral("^[0-9]{4}$"));
    if (companyId <= 0) throw DbError(QStringLiteral("Invalid company number %1.").arg(companyId));
    if (!fourDigits.match(finId).hasMatch())
        throw DbError(QStringLiteral("Invalid financial year \"%1\".").arg(finId));
    return QStringLiteral("acctsC%1%2.mdb").arg(companyId).arg(finId.right(2));
}

Database& dataFile() {
    if (!DataDb) throw DbError(QStringLiteral("No company data file is open."));
    return *DataDb;
}

Database& registerFile() {
    if (!CompInfoDb) throw DbError(QStringLiteral("The company register is not open."));
    return *CompInfoDb;
}

void OpenCompInfo() {
    // SQLite files carry no password; the database passwords are kept only as settings.
    DbPtr db = Database::open(programFile(QString::fromLatin1(kRegisterFileName)));
    ensureSchemaOnce(*db, ensureRegisterSchema);
    CompInfoDb = std::move(db);
}

void OpenDataFile() {
    if (DataFileName.isEmpty() || DataFileName.contains(u'/') || DataFileName.contains(u'\\'))
        throw DbError(QStringLiteral("No company data file has been chosen."));
    DbPtr db = Database::open(programFile(DataFileName));
    ensureSchemaOnce(*db, ensureDataFileSchema);
    DataDb = std::move(db);
}

}  // namespace bahi
