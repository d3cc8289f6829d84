/*
 * Builds VAT-report test data on the run's files. The company's profile row goes into CompInfoDb,
 * while tax classes, parties, products, sale and sale-return bills, purchases, other purchases and
 * user switches go into DataDb. Each bill number is its table's highest plus one, and sales and
 * sale returns count per sale type. A sale header is written after its lines so that its tax and
 * net amount can be the lines' sums.
 */
#include "support/vatbuilders.h"

#include "common/runstate.h"
#include "support/fixture.h"

namespace bahi::test {

void setVatCompany(const QString& name, const QString& address, const QString& city, const QString& vrntrn,
                   const QString& cstno) {
    // The run's CompanyName and the register row are both set, so the two agree.
    CompanyName = name;
    CompInfoDb->run(QStringLiteral("UPDATE CompanyProfile SET CompanyName = ?, Address = ?, City = ?, vrntrn = ?, "
                                   "cstno = ? WHERE Company_id = ?"),
                    {name, address, city, vrntrn, cstno, Company_id});
}

int addVatTaxClass(const QString& description, double percent, int outside) {
    DataDb->run(QStringLiteral("INSERT INTO TaxSetUp (TaxDesc, TaxPercent, TaxPosting, SalePosting, PurPosting, "
                               "Outside) VALUES (?, ?, 0, 0, 0, ?)"),
                {description, percent, outside});
    return int(DataDb->lastInsertId());
}

int addVatParty(const QString& name, const QString& tin, const QString& station) {
    const int head = addHead(name, 7, 0, 1);
    // An empty station adds no station and passes 0 to addParty.
    const int stationId = station.isEmpty() ? 0 : addStation(station);
    addParty(head, stationId);
    // The TIN is stored in the CstCode of the PartyDetails row that addParty wrote for the head.
    DataDb->run(QStringLiteral("UPDATE PartyDetails SET CstCode = ? WHERE PartyCode = ?"), {tin, head});
    return head;
}

int addVatProduct(const QString& name, int taxId) {
    // Prodid is given explicitly as the highest plus one, and the same value is returned.
    const qint64 id = DataDb->scalar(QStringLiteral("SELECT COALESCE(MAX(Prodid), 0) + 1 FROM MastProduct")).toLongLong();
    DataDb->run(QStringLiteral("INSERT INTO MastProduct (Prodid, ProductName, Taxtype) VALUES (?, ?, ?)"),
                {id, name, taxId});
    return int(id);
}

namespace {

qint64 addBill(const QString& header, const QString& part, const VatBill& bill) {
    // Numbering is per sale type: a type-2 sale added after two type-1 sales is number 1.
    const qint64 no = DataDb
                          ->scalar(QStringLiteral("SELECT COALESCE(MAX(Vrno), 0) + 1 FROM %1 WHERE saletype = ?")
                                       .arg(header),
                                   {bill.saleType})
                          .toLongLong();
    double net = 0, tax = 0;
    for (const VatLine& l : bill.lines) {
        DataDb->run(QStringLiteral("INSERT INTO %1 (Vrno, ProductId, Amount, TaxAmount, Total, saletype) "
                                   "VALUES (?, ?, ?, ?, ?, ?)")
                        .arg(part),
                    {no, l.productId, l.amount, l.tax, l.amount + l.tax, bill.saleType});
        // Net adds each line's tax to its amount: lines of 1000 + 40 and 500 + 20 give a header
        // NetAmt of 1560 and a Taxamount of 60.
        net += l.amount + l.tax;
        tax += l.tax;
    }
    // The header's TaxId is the bill's own taxId, not taken from its lines.
    DataDb->run(QStringLiteral("INSERT INTO %1 (Vrno, VrDt, Paymode, AccountOf, TaxId, Taxamount, NetAmt, saletype) "
                               "VALUES (?, ?, 2, ?, ?, ?, ?, ?)")
                    .arg(header),
                {no, bill.date, bill.party, bill.taxId, tax, net, bill.saleType});
    return no;
}

}  // namespace

qint64 addVatSale(const VatBill& bill) { return addBill(QStringLiteral("Sale"), QStringLiteral("SalePart"), bill); }

qint64 addVatSaleReturn(const VatBill& bill) {
    return addBill(QStringLiteral("SaleReturn"), QStringLiteral("SaleReturnPart"), bill);
}

qint64 addVatPurchase(const VatPurchase& bill) {
    // Purchases share one number series, and every row is written with type 1.
    const qint64 no = DataDb->scalar(QStringLiteral("SELECT COALESCE(MAX(Vrno), 0) + 1 FROM Purchase")).toLongLong();
    // NetAmt is total minus discount plus tax: a total of 1000.5, a disAmt of 50 and a taxAmt of
    // 40.5 give 991.
    DataDb->run(QStringLiteral("INSERT INTO Purchase (Vrno, BillNo, VrDt, BillDt, Seller, TaxPer, Total, DisAmt, "
                               "TaxAmt, NetAmt, type) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)"),
                {no, bill.billNo, bill.date, bill.date, bill.seller, bill.taxId, bill.total, bill.disAmt, bill.taxAmt,
                 bill.total - bill.disAmt + bill.taxAmt});
    return no;
}

void addVatOtherPurchase(int headCode, int taxId, const QDate& date, double cost, double vat, const QString& remark) {
    // OTHERPURCHASE numbers follow the same highest-plus-one rule, starting at 1 on an empty
    // table.
    const qint64 no = DataDb->scalar(QStringLiteral("SELECT COALESCE(MAX(VRNO), 0) + 1 FROM OTHERPURCHASE")).toLongLong();
    DataDb->run(QStringLiteral("INSERT INTO OTHERPURCHASE (VRNO, VRDATE, headcode, vattype, vatamt, netamt, cost, REMARK) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                {no, date, headCode, taxId, vat, cost + vat, cost, remark});
}

void setVatSwitch(int setId, bool on) {
    // The switch is stored as 1 or 0, and a setId with no UserSetting row changes nothing.
    DataDb->run(QStringLiteral("UPDATE UserSetting SET SetYesNo = ? WHERE SetId = ?"), {on ? 1 : 0, setId});
}

}  // namespace bahi::test
