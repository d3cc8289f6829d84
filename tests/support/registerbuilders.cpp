/*
 * Builds the register tests' book in three layers, each taking the ids the one before returns, so
 * they are called in order on one book. buildRegisterBook fills the small book, then adds a second
 * cash book, an expense head, two saved cash vouchers, a hand-posted journal and a hand-posted
 * sale. addRegisterTrade adds tax classes, companies and products and saves three sale bills.
 * addRegisterPurchases adds a supplier and a purchase class and saves two purchase bills.
 */
#include "support/registerbuilders.h"

#include "common/runstate.h"
#include "support/fixture.h"
#include "support/productbuilders.h"
#include "support/purchasebuilders.h"
#include "support/salebuilders.h"
#include "support/voucherbuilders.h"

namespace bahi::test {

RegisterBook buildRegisterBook() {
    RegisterBook b;
    // Only the SmallBook part is assigned, so party, cashBook, sales, vat and retailParty are set
    // before the rows below use them.
    static_cast<SmallBook&>(b) = buildSmallBook();
    b.branchCash = addHead(QStringLiteral("BRANCH CASH"), 1, 2000);
    b.cartage = addHead(QStringLiteral("CARTAGE"), 17);

    const QDate cashDate(2007, 5, 6);
    addCashVoucher(b.party, b.cashBook, 500, true, cashDate, QStringLiteral("RECEIVED"));
    addCashVoucher(b.retailParty, b.branchCash, 200, false, cashDate, QStringLiteral("PAID"));

    const QString cartage = QStringLiteral("CARTAGE");
    // The rows sum to zero: 200 Dr against 100 Cr and 100 Cr. The two credit rows match in head,
    // amount and narration.
    postVoucher(3, 2, QDate(2007, 7, 2),
                {{b.cartage, 200, cartage}, {b.cashBook, -100, cartage}, {b.cashBook, -100, cartage}});

    const QDate leapDay(2008, 2, 29);
    // The header's 560 matches the party row of the posting below, where 560 = 500 sales + 60 VAT,
    // so the voucher sums to zero.
    addSaleHeader(3, 1, leapDay, b.party, 560);
    postVoucher(5, 3, leapDay,
                {{b.party, 560, QStringLiteral("Sale Bill No. 3")},
                 {b.sales, -500, QStringLiteral("Sale Bill No. 3")},
                 {b.vat, -60, QStringLiteral("Sale Bill No. 3")}},
                1);
    return b;
}

RegisterTrade addRegisterTrade(const RegisterBook& b) {
    RegisterTrade t;
    t.vat4 = addTaxClass(QStringLiteral("VAT 4%"), 4, b.sales, b.vat);
    t.vat125 = addTaxClass(QStringLiteral("VAT 12.5%"), 12.5, b.sales, b.vat);
    t.alpha = addProductCompany(QStringLiteral("ALPHA FOODS"));
    t.beta = addProductCompany(QStringLiteral("beta oils"));
    // addSaleProduct sets no company, so each product's compid is written after it by a direct
    // UPDATE.
    const auto product = [](const QString& name, int taxClass, int company) {
        const int id = addSaleProduct(name, taxClass);
        DataDb->run(QStringLiteral("UPDATE MastProduct SET compid = ? WHERE Prodid = ?"), {company, id});
        return id;
    };
    t.rice = product(QStringLiteral("RICE"), t.vat4, t.alpha);
    t.oil = product(QStringLiteral("OIL"), t.vat125, t.beta);
    t.sugar = product(QStringLiteral("SUGAR"), t.vat4, t.beta);

    addSaleBill({.party = b.party, .date = QDate(2007, 4, 12), .lines = {{t.rice, 10, 100, 10.4}, {t.oil, 5, 50, 22.5}}});
    // Sale type 2 paid in cash (payMode 1), unlike the two credit bills of sale type 1 around it.
    addSaleBill({.saleType = 2, .party = b.retailParty, .payMode = 1, .date = QDate(2008, 2, 29),
                 .lines = {{t.sugar, 2, 20, 41.6}}});
    // Two equal rice lines on one bill.
    addSaleBill({.party = b.party, .date = QDate(2008, 2, 29), .lines = {{t.rice, 1, 10, 10.4}, {t.rice, 1, 10, 10.4}}});
    return t;
}

RegisterPurchases addRegisterPurchases(const RegisterBook& b, const RegisterTrade& t) {
    RegisterPurchases p;
    p.supplier = addHead(QStringLiteral("KRISHNA SUPPLIERS"), 4);
    // The station is found by its description. With no KOTA row the result converts to 0.
    const int kota = DataDb->scalar(QStringLiteral("SELECT Id FROM MastStation WHERE Descr = 'KOTA'")).toInt();
    addParty(p.supplier, kota, QStringLiteral("GRAIN MANDI"));
    const int purchases = addHead(QStringLiteral("PURCHASE A/C"), 19);
    p.taxClass = addPurchaseTaxClass(QStringLiteral("PUR VAT 4%"), 4, purchases, b.vat);
    // The bill's company is ALPHA, while OIL belongs to beta oils.
    addPurchaseBill({.seller = p.supplier, .comp = t.alpha, .taxId = p.taxClass, .date = QDate(2007, 4, 20),
                     .billNo = QStringLiteral("K-101"), .lines = {{t.rice, 10, 100, 9}, {t.oil, 5, 50, 20}}});
    addPurchaseBill({.seller = p.supplier, .comp = t.beta, .taxId = p.taxClass, .date = QDate(2008, 2, 29),
                     .billNo = QStringLiteral("K-7"), .lines = {{t.sugar, 2, 20, 30}}});
    return p;
}

}  // namespace bahi::test
