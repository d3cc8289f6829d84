#include "finals/screens/ledgerhandover.h"

#include "common/databasefiles.h"
#include "common/runstate.h"
#include "ledgers/screens/ledgerreport.h"
#include "ledgers/tmptrail.h"
#include "platform/db.h"

namespace bahi {

void openHeadLedger(const LedgerHandOver& h, QWidget* parent) {
    Database& db = dataFile();
    const double opening = headOpeningBalance(db, h.groupCode, h.headCode);
    // The ledger's work table anew; the ledger screen fills it with this head's lines.
    recreateTmpTrail(db);
    LedgerAccount = h.account;
    showPeriodLedger(parent, h.account, h.groupCode, h.headCode, h.from, h.to, opening);
}

}  // namespace bahi
