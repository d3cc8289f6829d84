/*
 * Gives each test a program folder of its own and builders that write heads, parties, stations,
 * ledger rows and products into the data database. The install runs once per test program into a
 * static temporary folder; each ProgramFolder copies its files into its own temporary folder and
 * opens the run there, and its destructor releases the run's owners and resets the run state. The
 * builders go through DataDb, so they need a ProgramFolder alive.
 */
#include "support/fixture.h"

#include "bills/billlines.h"
#include "common/databasefiles.h"
#include "common/runstate.h"
#include "data/install.h"
#include "platform/db.h"
#include "platform/programfolder.h"
#include "support/fixturerun.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace bahi::test {

namespace {

// One install per test program; each fixture copies its files.
const QString& installedTemplate() {
    // Static locals: the install runs on the first call only, and its folder stays until the
    // program ends.
    static QTemporaryDir dir;
    static const bool installed = [] {
        InstallOptions options;
        options.folder = dir.path();
        options.adminPassword = kAdminPassword;
        options.finId = 2007;
        options.templatesFolder = QString::fromUtf8(BAHI_REPORTS_DIR);
        // Its result is not looked at; the lambda returns true only so the install runs once.
        installProgramFolder(options);
        return true;
    }();
    Q_UNUSED(installed);
    static const QString path = dir.path();
    return path;
}

}  // namespace

ProgramFolder::ProgramFolder() {
    const QDir from(installedTemplate());
    // Only files are copied, no subfolders.
    for (const QString& name : from.entryList(QDir::Files))
        QFile::copy(from.filePath(name), QDir(dir_.path()).filePath(name));
    // Each copy is made readable and writable by its owner, whatever permissions the install left
    // on it.
    for (const QString& name : QDir(dir_.path()).entryList(QDir::Files))
        QFile::setPermissions(QDir(dir_.path()).filePath(name), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Opened only after every file is in place.
    openFixtureRun(dir_.path());
}

ProgramFolder::~ProgramFolder() {
    // The temporary folder itself is removed after this body runs, as members are destroyed after
    // it.
    EntryOwner::releaseRunOwners();  // its lock goes before the folder
    resetRunState();
}

// Only a path in the folder; the file need not exist.
QString ProgramFolder::file(const QString& name) const { return QDir(dir_.path()).filePath(name); }

int addHead(const QString& name, int group, double opening, int vatType) {
    // The next code after the largest; the first head of an empty table gets 1.
    const int code = DataDb->scalar(QStringLiteral("SELECT COALESCE(max(HeadCode), 0) + 1 FROM AccountHeads")).toInt();
    DataDb->run(QStringLiteral("INSERT INTO AccountHeads (HeadCode, GpCode, HeadName, OpnBalance, CurBalance, VatType) "
                               "VALUES (?, ?, ?, ?, ?, ?)"),
                {code, group, name, opening, opening, vatType});
    return code;
}

void addParty(int headCode, int stationId, const QString& address1) {
    DataDb->run(QStringLiteral("INSERT INTO PartyDetails (PartyCode, StationId, Address1, Bazaar) VALUES (?, ?, ?, 0)"),
                {headCode, stationId, address1});
}

int addStation(const QString& name) {
    DataDb->run(QStringLiteral("INSERT INTO MastStation (Descr) VALUES (?)"), {name});
    return int(DataDb->lastInsertId());
}

void addLedgerRow(int headCode, double amount, const QDate& date, int vrType, int trNo) {
    // A TrNo of 0 asks for a new one, so 0 itself can never be chosen.
    if (trNo == 0) trNo = DataDb->scalar(QStringLiteral("SELECT COALESCE(max(TrNo), 0) + 1 FROM Ledger")).toInt();
    // The group is the head's at the time of the insert; a head that is not found leaves it null.
    DataDb->run(QStringLiteral("INSERT INTO Ledger (TrNo, VrNo, VrDate, Amount, HeadCode, GpCode, VrType) "
                               "VALUES (?, ?, ?, ?, ?, (SELECT GpCode FROM AccountHeads WHERE HeadCode = ?), ?)"),
                {trNo, trNo, date, amount, headCode, headCode, vrType});
}

int addProduct(const QString& name, double openingQty, double openingWeight) {
    DataDb->run(QStringLiteral("INSERT INTO MastProduct (ProductName, opqty, wt) VALUES (?, ?, ?)"),
                {name, openingQty, openingWeight});
    return int(DataDb->lastInsertId());
}

void grantRights(bool edit, bool del) {
    // EditRight takes 1 or 0, DeleteRight the flag as it is.
    EditRight = edit ? 1 : 0;
    DeleteRight = del;
}

void builderRefused(const QString& message) {
    // The failure is recorded against this file and line, not the caller's.
    QTest::qFail(qPrintable(QStringLiteral("a builder was refused: ") + message), __FILE__, __LINE__);
}

// The first column of the first row, as a whole number.
int count(const QString& sql, const Params& params) { return DataDb->scalar(sql, params).toInt(); }

}  // namespace bahi::test
