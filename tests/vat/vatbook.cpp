/*
 * Writes the shared data of the VAT tests and gives the April 2007 run over it. The constructor
 * stores the company, five tax classes, four products and six parties through the builder helpers,
 * and keeps each returned code in a VatBook field. It then adds sales, one sale return and
 * purchases that refer to those codes. aprilRun reads the company back from CompInfoDb, so it
 * carries the book's company only after a VatBook has been built.
 */
#include "vatbook.h"

#include "common/runstate.h"
#include "platform/db.h"
#include "support/vatbuilders.h"

namespace bahi::test {

VatBook::VatBook() {
    setVatCompany(QStringLiteral("First Firm"), QStringLiteral("MAIN ROAD"), QStringLiteral("AMBALA"),
                  QStringLiteral("V-111"), QStringLiteral("DL-9"));
    // The last argument is 2 for the four in-state classes and 1 for CST 4%, which is the class of
    // the purchase from DELHI TRADERS below.
    vat4 = addVatTaxClass(QStringLiteral("VAT 4%"), 4, 2);
    vat125 = addVatTaxClass(QStringLiteral("VAT 12.5%"), 12.5, 2);
    vat5 = addVatTaxClass(QStringLiteral("VAT 5%"), 5, 2);
    exempt = addVatTaxClass(QStringLiteral("EXEMPT"), 0, 2);
    outside4 = addVatTaxClass(QStringLiteral("CST 4%"), 4, 1);
    rice = addVatProduct(QStringLiteral("RICE"), vat4);
    oil = addVatProduct(QStringLiteral("OIL"), vat125);
    soap = addVatProduct(QStringLiteral("SOAP"), vat5);
    salt = addVatProduct(QStringLiteral("SALT"), exempt);
    ram = addVatParty(QStringLiteral("RAM TRADERS"), QStringLiteral("TIN-1"), QStringLiteral("AMBALA"));
    shyam = addVatParty(QStringLiteral("SHYAM & SON'S"), QStringLiteral("TIN-2"), QStringLiteral("KARNAL"));
    // This party has neither a TIN nor a city.
    free = addVatParty(QStringLiteral("ANAND FREE GOODS"), QString(), QString());

    addVatSale({.party = ram, .lines = {{rice, 500, 20}, {rice, 500, 20}, {oil, 1000, 125}}});
    addVatSale({.party = ram, .date = QDate(2007, 4, 30), .lines = {{soap, 200.5, 10.03}}});
    // 1,234,567.5 is the value over ten lakh, and it falls on the first day of April.
    addVatSale({.party = shyam, .date = QDate(2007, 4, 1), .lines = {{rice, 1234567.5, 49382.7}}});
    addVatSale({.party = free, .lines = {{salt, 300, 0}}});
    // Dated 1 May 2007, the day after the April period ends, so no April statement may count it.
    addVatSale({.party = ram, .date = QDate(2007, 5, 1), .lines = {{rice, 9999, 399.96}}});
    addVatSale({.saleType = 2, .party = ram, .lines = {{rice, 100, 4}, {rice, 100, 4}, {oil, 250, 31.25}}});
    addVatSaleReturn({.party = ram, .lines = {{rice, 100, 4}}, .taxId = vat4});

    gupta = addVatParty(QStringLiteral("GUPTA MILLS"), QStringLiteral("TIN-7"), QStringLiteral("AMBALA"));
    big = addVatParty(QStringLiteral("BIG MILLS"), QStringLiteral("TIN-8"), QStringLiteral("PANIPAT"));
    delhi = addVatParty(QStringLiteral("DELHI TRADERS"), QStringLiteral("CST-9"), QStringLiteral("DELHI"));
    // The only purchase with a discount: 100 on a total of 10,000.
    addVatPurchase({.seller = gupta, .taxId = vat4, .total = 10000, .disAmt = 100, .taxAmt = 396});
    addVatPurchase({.seller = gupta, .taxId = vat125, .date = QDate(2007, 4, 30), .total = 2000.5, .taxAmt = 250.06});
    addVatPurchase({.seller = big, .taxId = vat4, .date = QDate(2007, 4, 1), .total = 1500000, .taxAmt = 60000});
    addVatPurchase({.seller = delhi, .taxId = outside4, .total = 5000, .taxAmt = 200});
    // Dated 31 March 2007, the day before the April period begins.
    addVatPurchase({.seller = big, .taxId = vat4, .date = QDate(2007, 3, 31), .total = 777, .taxAmt = 31.08});
    addVatOtherPurchase(gupta, vat4, QDate(2007, 4, 10), 200, 8, QStringLiteral("CARTAGE"));
}

VatRun aprilRun() {
    VatRun run;
    run.from = QDate(2007, 4, 1);
    run.to = QDate(2007, 4, 30);
    run.company = readVatCompany(*CompInfoDb);
    // The run's today is 2 May 2007, after the period's last day.
    run.today = QDate(2007, 5, 2);
    return run;
}

}  // namespace bahi::test
