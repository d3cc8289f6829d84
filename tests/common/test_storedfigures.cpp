// A figure is either kept exactly or refused: a line whose value the books keep (eleven digits
// before the point) is stored and posted to the paisa, its Ledger rows summing to exactly zero;
// a 15-digit figure, or a line value beyond, is refused by the line's check with its field's
// message and nothing is stored.

#include "common/money.h"
#include "common/runstate.h"
#include "masters/products/productrecords.h"
#include "platform/db.h"
#include "purchases/purchasebills.h"
#include "sales/salebills.h"
#include "support/fixture.h"
#include "support/productbuilders.h"
#include "support/purchasebuilders.h"
#include "support/salebuilders.h"

#include <QTest>

using namespace bahi;
using namespace bahi::test;

namespace {

// The Ledger rows of one voucher in whole ten-thousandths, in the order written, and their
// exact sum.
struct PostedRows {
    QList<Money> amounts;
    Money sum = 0;
};
PostedRows postedRows(int vrType, qint64 vrNo) {
    PostedRows rows;
    Statement st = DataDb->query(QStringLiteral("SELECT %1 FROM Ledger WHERE VrType = ? AND VrNo = ? ORDER BY rowid")
                                     .arg(moneyUnitsSql(QStringLiteral("Amount"))),
                                 {vrType, vrNo});
    while (st.next()) rows.amounts << st.toInt64(0);
    rows.sum = DataDb
                   ->scalar(QStringLiteral("SELECT %1 FROM Ledger WHERE VrType = ? AND VrNo = ?")
                                .arg(moneySumSql(QStringLiteral("Amount"))),
                            {vrType, vrNo})
                   .toLongLong();
    return rows;
}

Money rupees(qint64 whole, int paise = 0) { return whole * kMoneyUnit + paise * 100; }

}  // namespace

class TestStoredFigures : public QObject {
    Q_OBJECT
private slots:
    void init() {
        folder_ = std::make_unique<ProgramFolder>();
        grantRights();
    }
    void cleanup() { folder_.reset(); }

    // A sale line whose figures the books cannot keep is refused at its OK, with the field's
    // message and focus: nothing is worked out, nothing is stored.
    void saleLineBeyondIsRefused_data() {
        QTest::addColumn<QString>("weight");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<int>("field");
        QTest::newRow("15-digit weight") << "123456789012345"
                                         << "1"
                                         << "1" << int(SaleLineField::Weight);
        QTest::newRow("15-digit value") << "1"
                                        << "1"
                                        << "123456789012345" << int(SaleLineField::None);
        QTest::newRow("value of twelve digits") << "1000"
                                                << "100000000"
                                                << "1" << int(SaleLineField::None);
    }
    void saleLineBeyondIsRefused() {
        QFETCH(QString, weight);
        QFETCH(QString, rate);
        QFETCH(QString, amount);
        SaleBooks b;
        SaleLine line;
        const SaveResult<SaleLineField> r = checkSaleLine(
            {b.vatParty, b.rice, QStringLiteral("1"), weight, rate, QStringLiteral("4"), amount, 1}, line);
        QCOMPARE(r.message, QStringLiteral("Invalid Entry!..."));
        QTEST(int(r.focus), "field");
        QCOMPARE(line.productId, qint64(0));
    }

    // A purchase line with a 15-digit weight or value is refused the same way.
    void purchaseLineBeyondIsRefused() {
        SaleBooks b;
        PurchaseLineInput in{b.vatParty, 1, b.rice, "1", "123456789012345", "1", "1", "1", 1, "0", "0"};
        SaveResult<PurchaseField> r = checkPurchaseLine(in);
        QCOMPARE(r.message, QStringLiteral("Invalid Entry"));
        QCOMPARE(r.focus, PurchaseField::Weight);
        in.weight = QStringLiteral("1000");
        in.rate = QStringLiteral("100000000");
        r = checkPurchaseLine(in);
        QCOMPARE(r.message, QStringLiteral("Invalid Rate."));
        QCOMPARE(r.focus, PurchaseField::Rate);
    }

    // The largest values the books keep are stored and posted to the paisa: the bill's totals
    // are the line's, and its Ledger rows are those amounts exactly and sum to exactly zero.
    void saleAtTheLimitIsExact() {
        SaleBooks b;
        const int exempt = addTaxClass(QStringLiteral("EXEMPT"), 0, b.salesHead, b.vatHead);
        const int salt = addSaleProduct(QStringLiteral("SALT"), exempt);
        const qint64 no = addSaleBill({.party = b.vatParty, .lines = {{salt, 1, 1, 99999999999.25}}});
        const Sale s = *loadSale(*DataDb, {no, 1});
        QCOMPARE(toMoney(s.cost), rupees(99999999999, 25));
        QCOMPARE(toMoney(s.netAmt), rupees(99999999999));
        QCOMPARE(toMoney(s.roundOff), rupees(0, 25));
        const PostedRows rows = postedRows(5, no);
        QCOMPARE(rows.amounts, (QList<Money>{rupees(99999999999), -rupees(99999999999, 25), rupees(0, 25)}));
        QCOMPARE(rows.sum, 0);
    }

    // A purchase at the limit credits the seller with exactly its line.
    void purchaseAtTheLimitIsExact() {
        const int seller = addHead(QStringLiteral("GUPTA MILLS"), 8);
        const int exempt = addPurchaseTaxClass(QStringLiteral("EXEMPT"), 0, addHead(QStringLiteral("PURCHASE"), 19),
                                               addHead(QStringLiteral("VAT INPUT"), 5));
        ProductRecord p;
        p.compid = addProductCompany(QStringLiteral("GUPTA"));
        p.ProductName = QStringLiteral("RICE");
        p.Taxtype = exempt;
        p.UnitType = addUnit(QStringLiteral("BAG"), 50);
        p.CalcOn = kRateOnWeight;
        const int rice = addProductRecord(p);
        const qint64 no = addPurchaseBill(
            {.seller = seller, .comp = p.compid, .taxId = exempt, .lines = {{rice, 1, 1, 99999999999.37}}});
        const PostedRows rows = postedRows(4, no);
        QCOMPARE(rows.amounts, (QList<Money>{-rupees(99999999999, 37), rupees(99999999999, 37)}));
        QCOMPARE(rows.sum, 0);
    }

private:
    std::unique_ptr<ProgramFolder> folder_;
};

QTEST_MAIN(TestStoredFigures)
#include "test_storedfigures.moc"
