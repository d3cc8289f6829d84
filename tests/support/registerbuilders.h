#pragma once
// The small book of the registers' tests: the ledger tests' small book (ledgerbuilders.h) with
// a second cash book, cash vouchers saved through the cash voucher save, a journal with two
// identical cartage rows on the main cash book, and a sale posted on 29/02/2008.

#include "support/ledgerbuilders.h"

namespace bahi::test {

struct RegisterBook : SmallBook {
    int branchCash = 0;  // "BRANCH CASH", a second cash book, opening 2,000.00 Dr.
    int cartage = 0;     // "CARTAGE", an expense head
};

// buildSmallBook(), then:
//   06/05/2007 CB 1 MAIN CASH receives 500.00 from the party (a saved cash voucher)
//   06/05/2007 CB 2 BRANCH CASH pays 200.00 to the retail party (a saved cash voucher)
//   02/07/2007 JB 2 cartage 200.00 Dr against two identical rows "CARTAGE" of 100.00 Cr on MAIN CASH
//   29/02/2008 SB 3 VAT bill of the party: party 560.00 Dr, sales 500.00 Cr, VAT 60.00 Cr
RegisterBook buildRegisterBook();

}  // namespace bahi::test
