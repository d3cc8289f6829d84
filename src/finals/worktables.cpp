#include "finals/worktables.h"

#include "platform/db.h"

namespace bahi {

void useFinalsWorkTables(Database& db) {
    // A TEMP table hides the data file's table of the same name on this connection only.
    const QString statementColumns = QStringLiteral(
        "(Particular TEXT, Amount REAL, Type INTEGER, Seq INTEGER PRIMARY KEY, "
        "Debit REAL GENERATED ALWAYS AS (CASE WHEN Amount > 0 THEN Amount ELSE 0 END) VIRTUAL, "
        "Credit REAL GENERATED ALWAYS AS (CASE WHEN Amount < 0 THEN -Amount ELSE 0 END) VIRTUAL);");
    db.execScript(
        QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS TmpTrialBal (gCode INTEGER, gName TEXT COLLATE NOCASE, "
                       "hName TEXT COLLATE NOCASE, Debit REAL, Credit REAL, HdCode INTEGER, "
                       "Name TEXT GENERATED ALWAYS AS (CASE WHEN COALESCE(hName, '') = '' THEN COALESCE(gName, '') "
                       "ELSE hName END) VIRTUAL);"
                       // The trial grids read the rows by group and head name in the order written.
                       "CREATE INDEX IF NOT EXISTS temp.ix_TmpTrialBal_gCode_hName ON TmpTrialBal (gCode, hName);"
                       "CREATE TEMP TABLE IF NOT EXISTS Annexture (partyname TEXT COLLATE NOCASE, village TEXT, "
                       "cstno TEXT, dist TEXT, debit REAL, credit REAL);"
                       "CREATE TEMP TABLE IF NOT EXISTS TradeAct ")
        + statementColumns + QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS ProfitAct ") + statementColumns);
}

}  // namespace bahi
