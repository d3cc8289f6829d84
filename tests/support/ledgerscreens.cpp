/*
 * Opens the small book's party ledger for the whole year on a LedgerMonthly screen. It sets the
 * run-wide FromTrial and LedgerAccount first and clears FromTrial on destruction.
 */
#include "support/ledgerscreens.h"

#include "common/runstate.h"

#include <QDateEdit>
#include <QLabel>

namespace bahi::test {

PartyLedger::PartyLedger(const SmallBook& b, QWidget* opener) : ledger(opener) {
    FromTrial = true;
    LedgerAccount = QString::number(b.party);
    ledger.acLabel->setText(QStringLiteral("RAM LAL & SONS"));
    ledger.frdate->setDate(QDate(2007, 4, 1));
    ledger.trdate->setDate(QDate(2008, 3, 31));
    ledger.ShowLedDetails(7, b.party, QDate(2007, 4, 1), QDate(2008, 3, 31), 1000);
}

PartyLedger::~PartyLedger() { FromTrial = false; }

}  // namespace bahi::test
