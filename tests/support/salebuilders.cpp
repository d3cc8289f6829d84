/*
 * Saves sale test data, either straight into the tables or through the sale save. addTaxClass and
 * addSaleProduct insert a row and return its new id. trySaleBill opens a BillEntry on the sale
 * family and stores one computed line per input line. It then fills a Sale header and saves,
 * abandoning the entry on refusal and finishing it on success. addSaleBill fails the test on a
 * refusal. SaleBooks builds its heads, classes and products in member order.
 */
#include "support/salebuilders.h"

#include "bills/billfamily.h"
#include "bills/billlines.h"
#include "common/databasefiles.h"
#include "common/runstate.h"
#include "sales/salebills.h"
#include "support/fixture.h"
#include "support/productbuilders.h"

namespace bahi::test {

int addTaxClass(const QString& description, double percent, int saleHead, int taxHead) {
    // PurPosting 0 and Outside 0: the class posts sales only.
    DataDb->run(QStringLiteral("INSERT INTO TaxSetUp (TaxDesc, TaxPercent, TaxPosting, SalePosting, PurPosting, "
                               "Outside) VALUES (?, ?, ?, ?, 0, 0)"),
                {description, percent, taxHead, saleHead});
    return int(DataDb->lastInsertId());
}

int addSaleProduct(const QString& name, int taxClass, double openingQty, double openingWeight) {
    QVariant unit = DataDb->scalar(QStringLiteral("SELECT unitid FROM UnitInstall WHERE unitname = 'KG'"));
    // The KG unit is reused when present, so products added one after another share one unit row.
    if (!unit.isValid()) unit = addUnit(QStringLiteral("KG"), 1);
    DataDb->run(QStringLiteral("INSERT INTO MastProduct (ProductName, Taxtype, UnitType, opqty, wt) "
                               "VALUES (?, ?, ?, ?, ?)"),
                {name, taxClass, unit, openingQty, openingWeight});
    return int(DataDb->lastInsertId());
}

SaveResult<> trySaleBill(const SaleBillInput& input) {
    BillEntry entry(saleBillFamily(), DataDb);
    // A number of 0 passes an empty string, taking the next free number.
    entry.beginNew(input.saleType, input.number ? QString::number(input.number) : QString());
    // A differing number means the one asked for is taken. The entry is abandoned so it holds
    // neither the number nor lines.
    if (input.number && entry.bill().number != input.number) {
        entry.abandon();
        return SaveResult<>::refused(QStringLiteral("the bill number asked for is not free"));
    }
    for (const SaleItemInput& l : input.lines) {
        // A product with no tax percent is priced at 0%.
        const double taxPer = productTaxPercent(dataFile(), l.productId).value_or(0);
        entry.storeLine(saleLineValues(computeSaleLine(l.productId, l.quantity, l.weight, l.rate, taxPer, 1)));
    }
    Sale sale;
    sale.vrno = entry.bill().number;
    sale.saleType = input.saleType;
    sale.vrDt = input.date;
    sale.paymode = input.payMode;
    sale.billNo = input.billNo;
    sale.accountOf = input.party;
    // The GR date is the bill date.
    sale.grDate = input.date;
    sale.discAmt = input.discAmt;
    sale.otherExp = input.otherExp;
    sale.freight = input.freight;
    sale.labour = input.labour;
    const auto saved = saveSale(dataFile(), sale, entry);
    if (!saved) {
        entry.abandon();
        return SaveResult<>::from(saved);
    }
    // The entry is finished only after the save succeeded.
    entry.finish();
    return SaveResult<>::done(sale.vrno);
}

// Members are set up in declaration order, so class4 and class12 read heads already made, and rice
// and oil read the classes.
SaleBooks::SaleBooks()
    : vatParty(addHead(QStringLiteral("RAM TRADERS"), 7, 0, 1)),
      retailParty(addHead(QStringLiteral("SHYAM STORES"), 7, 0, 2)),
      salesHead(addHead(QStringLiteral("SALES 4%"), 18)),
      vatHead(addHead(QStringLiteral("VAT OUTPUT 4%"), 5)),
      sales12(addHead(QStringLiteral("SALES 12.5%"), 18)),
      vat12(addHead(QStringLiteral("VAT OUTPUT 12.5%"), 5)),
      class4(addTaxClass(QStringLiteral("VAT 4%"), 4, salesHead, vatHead)),
      class12(addTaxClass(QStringLiteral("VAT 12.5%"), 12.5, sales12, vat12)),
      rice(addSaleProduct(QStringLiteral("RICE"), class4)),
      oil(addSaleProduct(QStringLiteral("OIL"), class12)) {}

qint64 addSaleBill(const SaleBillInput& input) {
    const SaveResult<> saved = trySaleBill(input);
    // A refused result's key is returned as it stands.
    if (!saved) builderRefused(saved.message);
    return saved.key;
}

}  // namespace bahi::test
