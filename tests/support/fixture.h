#pragma once
// A fresh installed program folder in a temporary directory, opened as the run's company
// and year, so that every test starts from known data. Small builders add masters and
// Ledger rows in a line each.

#include "platform/db.h"

#include <QDate>
#include <QString>
#include <QTemporaryDir>

namespace bahi::test {

inline const QString kAdminPassword = QStringLiteral("first-Secret");

class ProgramFolder {
public:
    // Installs (from a copy made once per test program) and opens the register and the data
    // file: Company_id 1, FinID 2007 ("2007-2008"), UserId 1 "ADMIN". Run state is reset first.
    ProgramFolder();
    ~ProgramFolder();
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const;

private:
    QTemporaryDir dir_;
};

// The run's edit and delete rights, as the logic checks them (the user's rights row aside).
void grantRights(bool edit = true, bool del = true);

// Builders on the open data file; each returns the new row's key.
int addHead(const QString& name, int group, double opening = 0, int vatType = 3);
void addParty(int headCode, int stationId = 0, const QString& address1 = {});
int addStation(const QString& name);
void addLedgerRow(int headCode, double amount, const QDate& date = QDate(2007, 4, 1), int vrType = 3, int trNo = 0);
int addProduct(const QString& name, double openingQty = 0, double openingWeight = 0);

// A builder that cannot build what its test asked for: fails the running test function with the
// message (the program goes on with the next function; a failed init() skips its function).
// The builder then returns 0.
void builderRefused(const QString& message);

// Counts through a query on the open data file ("SELECT COUNT(*) FROM ... WHERE x = ?").
int count(const QString& sql, const Params& params = {});

}  // namespace bahi::test
