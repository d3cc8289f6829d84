#include "support/salereturnbuilders.h"

#include "sales/billlines.h"
#include "sales/salebills.h"
#include "salereturns/salereturns.h"

#include <stdexcept>

namespace bahi::test {

qint64 addSaleReturn(const SaleReturnSpec& spec) {
    BillEntry entry(saleReturnFamily());
    entry.beginNew(spec.saleType, QString());
    for (const SaleReturnLineSpec& l : spec.lines) {
        const double taxPer = productTaxPercent(l.productId).value_or(0);
        entry.storeLine(
            saleReturnLineValues(computeSaleReturnLine(l.productId, l.quantity, l.weight, l.rate, taxPer), false));
    }
    SaleReturn ret;
    ret.vrno = entry.bill().number;
    ret.saleType = spec.saleType;
    ret.vrDt = spec.date;
    ret.paymode = spec.payMode;
    ret.billNo = spec.billNo;
    ret.accountOf = spec.party;
    ret.grDate = spec.date;
    ret.discAmt = spec.discAmt;
    ret.otherExp = spec.otherExp;
    const auto saved = saveSaleReturn(ret, true);
    if (!saved) {
        entry.abandon();
        throw std::runtime_error(saved.message.toStdString());
    }
    entry.finish();
    return ret.vrno;
}

}  // namespace bahi::test
