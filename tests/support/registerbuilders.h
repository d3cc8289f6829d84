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

// The trade of the book, saved through the bill saves: two tax classes ("VAT 4%", "VAT 12.5%"),
// two product companies ("ALPHA FOODS", "beta oils") and three products: RICE (4%, ALPHA),
// OIL (12.5%, BETA) and SUGAR (4%, BETA).
struct RegisterTrade {
    int vat4 = 0, vat125 = 0;
    int alpha = 0, beta = 0;
    int rice = 0, oil = 0, sugar = 0;
};
//   12/04/2007 VAT bill 4 of the party on credit: rice and oil
//   29/02/2008 retail bill 2 of the retail party in cash: sugar
//   29/02/2008 VAT bill 5 of the party on credit: two identical lines of rice
RegisterTrade addRegisterTrade(const RegisterBook& b);

// Purchases of the trade from "KRISHNA SUPPLIERS" (group 4, station KOTA), under the purchase
// tax class "PUR VAT 4%":
//   20/04/2007 bill 1 (supplier's bill "K-101"): rice and oil, products of two companies
//   29/02/2008 bill 2 (supplier's bill "K-7"): sugar
struct RegisterPurchases {
    int supplier = 0;
    int taxClass = 0;
};
RegisterPurchases addRegisterPurchases(const RegisterBook& b, const RegisterTrade& t);

}  // namespace bahi::test
