#pragma once
// The ledger screens of the screen tests on the small book (support/ledgerbuilders.h).

#include "ledgers/screens/ledgermonthly.h"
#include "support/ledgerbuilders.h"

class QWidget;

namespace bahi::test {

// The ledger of the small book's party for the whole year, as the month-wise balances open it
// (over the opener given, if any).
struct PartyLedger {
    explicit PartyLedger(const SmallBook& b, QWidget* opener = nullptr);
    ~PartyLedger();
    PartyLedger(const PartyLedger&) = delete;
    PartyLedger& operator=(const PartyLedger&) = delete;
    LedgerMonthly ledger;
};

}  // namespace bahi::test
