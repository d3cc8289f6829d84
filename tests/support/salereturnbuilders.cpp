/*
 * Saves a sale return in one call. It opens an entry on the return family at the next number and
 * stores each line priced by computeSaleReturnLine at the product's tax percent, 0 when the
 * product has none. It then fills a SaleReturn header and saves. A refusal abandons the entry,
 * fails the running test and gives 0.
 */
#include "support/salereturnbuilders.h"

#include "bills/billlines.h"
#include "common/databasefiles.h"
#include "common/runstate.h"
#include "salereturns/salereturns.h"
#include "sales/salebills.h"
#include "support/fixture.h"


namespace bahi::test {

qint64 addSaleReturn(const SaleReturnInput& input) {
    BillEntry entry(saleReturnFamily(), DataDb);
    entry.beginNew(input.saleType, QString());
    for (const SaleReturnItemInput& l : input.lines) {
        const double taxPer = productTaxPercent(dataFile(), l.productId).value_or(0);
        entry.storeLine(saleLineValues(
            computeSaleReturnLine(dataFile(), l.productId, l.quantity, l.weight, l.rate, taxPer), false));
    }
    SaleReturn ret;
    ret.vrDt = input.date;
    ret.paymode = input.payMode;
    ret.billNo = input.billNo;
    ret.accountOf = input.party;
    ret.grDate = input.date;
    ret.discAmt = input.discAmt;
    ret.otherExp = input.otherExp;
    const auto saved = saveSaleReturn(dataFile(), ret, entry);
    if (!saved) {
        entry.abandon();
        builderRefused(saved.message);
        return 0;
    }
    // vrno is never set here, so the number returned is what saveSaleReturn leaves in ret.
    return ret.vrno;
}

}  // namespace bahi::test
