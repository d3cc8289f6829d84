#include "support/salereturnbuilders.h"

#include "bills/billlines.h"
#include "common/databasefiles.h"
#include "common/runstate.h"
#include "salereturns/salereturns.h"
#include "sales/salebills.h"
#include "support/fixture.h"


namespace bahi::test {

qint64 addSaleReturn(const SaleReturnSpec& spec) {
    BillEntry entry(saleReturnFamily(), DataDb);
    entry.beginNew(spec.saleType, QString());
    for (const SaleReturnLineSpec& l : spec.lines) {
        const double taxPer = productTaxPercent(dataFile(), l.productId).value_or(0);
        entry.storeLine(
            saleLineValues(computeSaleReturnLine(l.productId, l.quantity, l.weight, l.rate, taxPer), false));
    }
    SaleReturn ret;
    ret.vrDt = spec.date;
    ret.paymode = spec.payMode;
    ret.billNo = spec.billNo;
    ret.accountOf = spec.party;
    ret.grDate = spec.date;
    ret.discAmt = spec.discAmt;
    ret.otherExp = spec.otherExp;
    const auto saved = saveSaleReturn(dataFile(), ret, entry);
    if (!saved) {
        entry.abandon();
        builderRefused(saved.message);
        return 0;
    }
    return ret.vrno;
}

}  // namespace bahi::test
