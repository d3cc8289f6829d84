#include "support/registerbuilders.h"

#include "support/fixture.h"
#include "support/voucherbuilders.h"

namespace bahi::test {

RegisterBook buildRegisterBook() {
    RegisterBook b;
    static_cast<SmallBook&>(b) = buildSmallBook();
    b.branchCash = addHead(QStringLiteral("BRANCH CASH"), 1, 2000);
    b.cartage = addHead(QStringLiteral("CARTAGE"), 17);

    const QDate cashDate(2007, 5, 6);
    addCashVoucher(b.party, b.cashBook, 500, true, cashDate, QStringLiteral("RECEIVED"));
    addCashVoucher(b.retailParty, b.branchCash, 200, false, cashDate, QStringLiteral("PAID"));

    const QString cartage = QStringLiteral("CARTAGE");
    postVoucher(3, 2, QDate(2007, 7, 2),
                {{b.cartage, 200, cartage}, {b.cashBook, -100, cartage}, {b.cashBook, -100, cartage}});

    const QDate leapDay(2008, 2, 29);
    addSaleHeader(3, 1, leapDay, b.party, 560);
    postVoucher(5, 3, leapDay,
                {{b.party, 560, QStringLiteral("Sale Bill No. 3")},
                 {b.sales, -500, QStringLiteral("Sale Bill No. 3")},
                 {b.vat, -60, QStringLiteral("Sale Bill No. 3")}},
                1);
    return b;
}

}  // namespace bahi::test
