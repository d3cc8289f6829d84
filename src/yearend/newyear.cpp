#include "yearend/newyear.h"

#include "common/databasefiles.h"
#include "common/rights.h"
#include "common/runstate.h"
#include "platform/db.h"
#include "platform/programfolder.h"
#include "yearend/backup.h"
#include "yearend/exactsum.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace bahi {

namespace {

// The group whose heads start every year at 0.
constexpr int kUncarriedGroup = 20;

// The tables a new year starts empty.
const char* const kEmptiedTables[] = {"Purchase", "PurchasePart", "Sale",          "SalePart",        "Journal",
                                      "Ledger",   "Annexture",    "Cash_Vouchers", "CashBookSummary", "Receipts"};

QString yearFile(int year) { return programFile(dataFileNameFor(Company_id, QString::number(year))); }

bool yearRegistered(int fromYear) {
    return registerFile()
        .scalar(QStringLiteral("SELECT 1 FROM finyear WHERE FinID = ? AND Company_id = ?"),
                {QString::number(fromYear), Company_id})
        .isValid();
}

SaveResult<> refused(const QString& text, const QString& title = kNewYearTitle) {
    SaveResult<> r = SaveResult<>::refused(text);
    r.title = title;
    return r;
}

// In the snapshot of the previous year: every carried head's closing balance (its opening
// balance and its Ledger rows under its own group and code, summed exactly), then the year's
// tables emptied and the balances written as the opening balances, in one unit of work.
void prepareNewYearFile(Database& db) {
    struct Carried {
        QVariant gpCode, headCode;
        double balance;
    };
    QList<Carried> carried;
    {
        Statement q =
            db.query(QStringLiteral(
                         "SELECT h.GpCode, h.HeadCode, CAST(ROUND(COALESCE(h.OpnBalance, 0) * 10000) AS INTEGER) + "
                         "COALESCE((SELECT %1 FROM Ledger l WHERE l.GpCode = h.GpCode AND l.HeadCode = h.HeadCode), 0) "
                         "FROM AccountHeads h WHERE h.GpCode <> ?")
                         .arg(exactMoneySum(QStringLiteral("l.Amount"))),
                     {kUncarriedGroup});
        while (q.next()) carried.append({q.value(0), q.value(1), moneyFromSum(q.value(2))});
    }
    Transaction tx(db);
    for (const char* table : kEmptiedTables) db.run(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    db.run(QStringLiteral("UPDATE AccountHeads SET OpnBalance = 0"));
    Statement update =
        db.prepare(QStringLiteral("UPDATE AccountHeads SET OpnBalance = ? WHERE GpCode = ? AND HeadCode = ?"));
    for (const Carried& c : carried) {
        update.bindAll({c.balance, c.gpCode, c.headCode});
        update.exec();
        update.reset();
    }
    tx.commit();
}

}  // namespace

QStringList financialYearChoices(int currentYear) {
    QStringList years;
    for (int year = 2000; year <= currentYear + 1; ++year) years << QString::number(year);
    return years;
}

SaveResult<> newYearRefusal(int fromYear) {
    if (SaveResult<> right = requireDeleteRight(); !right) return right;
    if (yearRegistered(fromYear)) return refused(kYearAlreadyCreated);
    if (!QFileInfo(yearFile(fromYear - 1)).isFile()) return refused(kEarlierDatabaseMissing, QString());
    const QString target = yearFile(fromYear);
    if (QFileInfo::exists(target))
        return refused(QStringLiteral("The data file %1 is there already, though the year is not registered. "
                                      "Move it out of the program folder and create the year again.")
                           .arg(QFileInfo(target).fileName()),
                       QString());
    return SaveResult<>::done();
}

SaveResult<> createFinancialYear(int fromYear) {
    if (SaveResult<> refusal = newYearRefusal(fromYear); !refusal) return refusal;
    const QString target = yearFile(fromYear);
    const QString working = QDir(programFolder()).filePath(QStringLiteral(".%1.new").arg(QFileInfo(target).fileName()));
    auto failed = [&](const QString& cause) {
        QFile::remove(working);
        return refused(QStringLiteral("The financial year %1-%2 could not be created: %3\nNothing was created; "
                                      "you can try again.")
                           .arg(fromYear)
                           .arg(fromYear + 1)
                           .arg(cause),
                       QString());
    };
    QFile::remove(working);  // what a crashed attempt left
    try {
        snapshotDatabase(yearFile(fromYear - 1), working);
        prepareNewYearFile(*Database::open(working));
    } catch (const DbError& e) {
        return failed(e.message());
    }
    if (!QFile::rename(working, target)) return failed(QStringLiteral("the file could not take its name."));
    try {
        registerFile().run(
            QStringLiteral("INSERT INTO finyear (Company_id, FinID, FinYr) VALUES (?, ?, ?)"),
            {Company_id, QString::number(fromYear), QStringLiteral("%1-%2").arg(fromYear).arg(fromYear + 1)});
    } catch (const DbError& e) {
        QFile::remove(target);
        return failed(e.message());
    }
    return SaveResult<>::done();
}

}  // namespace bahi
