// The purchase bill and purchase return logic: the Ledger rows they post, the item discount taken
// once, the checks in order, the refusals, numbering and abandoned entries, and stock.

#include "bills/billlines.h"
#include "common/databasefiles.h"
#include "common/fillers.h"
#include "common/posting.h"
#include "common/rights.h"
#include "common/runstate.h"
#include "masters/products/productrecords.h"
#include "platform/db.h"
#include "purchases/purchasebills.h"
#include "stock/productstocks.h"
#include "support/fixture.h"
#include "support/productbuilders.h"
#include "support/purchasebuilders.h"

#include <QTest>

#include <cmath>
#include <stdexcept>

using namespace bahi;
using namespace bahi::test;

namespace {

// One Ledger row as the tests compare it. The posting tests check each row's trNo against the
// first row's trNo, never against the trNo written in their expected lists.
struct Row {
    qint64 head, group;
    double amount;
    int revEntry;
    qint64 trNo;
};

// Returns one voucher's Ledger rows in the order they were inserted (rowid), so a test can compare
// them position by position with an expected list. vrType is 4 for purchase bills and 7 for
// purchase returns in every test here.
QList<Row> ledgerRows(int vrType, qint64 vrNo) {
    Statement st = DataDb->query(QStringLiteral("SELECT HeadCode, GpCode, Amount, RevEntry, TrNo FROM Ledger "
                                                "WHERE VrType = ? AND VrNo = ? ORDER BY rowid"),
                                 {vrType, vrNo});
    QList<Row> rows;
    while (st.next()) rows << Row{st.toInt64(0), st.toInt64(1), st.toDouble(2), st.toInt(3), st.toInt64(4)};
    return rows;
}

// A seller, the purchase and VAT heads of a 4% class, the expense heads of slots 2, 3 and 6,
// a product company and two products: RICE priced on its weight, SUGAR on its quantity.
struct Books {
    // The second argument to addHead is the group written to GpCode of the head's Ledger rows:
    // billLedgerRows expects 8 for the seller, 19 for purchases, 5 for tax and 20, 21 and 22 for
    // discount, cartage and round-off.
    int seller = addHead(QStringLiteral("GUPTA MILLS"), 8);
    int purchaseHead = addHead(QStringLiteral("PURCHASE 4%"), 19);
    int vatHead = addHead(QStringLiteral("VAT INPUT 4%"), 5);
    int discountHead = addHead(QStringLiteral("DISCOUNT RECEIVED"), 20);
    int otherHead = addHead(QStringLiteral("CARTAGE"), 21);
    int roundHead = addHead(QStringLiteral("ROUND OFF"), 22);
    // Members are initialised in declaration order, so the purchase and VAT heads exist before the
    // class that names them, and comp, class4 and bag exist before product() reads them. Moving a
    // member above one it uses breaks the fixture. The rate 4 is the one every expected tax here
    // is worked from, e.g. 4% of 3,950 is 158.
    int class4 = addPurchaseTaxClass(QStringLiteral("VAT 4%"), 4, purchaseHead, vatHead);
    int comp = addProductCompany(QStringLiteral("GUPTA"));
    int bag = addUnit(QStringLiteral("BAG"), 50);
    // The basis each product gets decides how its return lines are priced. stock_data expects a
    // RICE return line at rate times weight and a SUGAR one at rate times pieces, and lineOfFields
    // expects a SUGAR return line to carry kRateOnWeight.
    int rice = product(QStringLiteral("RICE"), kRateOnQuantity);
    int sugar = product(QStringLiteral("SUGAR"), kRateOnWeight);

    // Runs after all the member initialisers, so the heads exist when expense slots 2, 3 and 6 are
    // pointed at them. The bill discount, other expenses and round-off post to those slots' heads,
    // and refusesMissingPostingHead clears slot 2 or 6 again to make a save fail.
    Books() {
        for (auto [slot, head] : {std::pair{2, discountHead}, {3, otherHead}, {6, roundHead}})
            DataDb->run(QStringLiteral("UPDATE ExpenSetup SET Expposting = ? WHERE Expid = ?"), {head, slot});
    }
    // Every product starts with an opening of 100 pieces weighing 5,000, which the stock tests
    // build on: buying 10 weighing 500 and returning 2 weighing 100 leaves 108 and 5,400.
    int product(const QString& name, int calcOn) {
        ProductRecord p;
        p.compid = comp;
        p.ProductName = name;
        p.Taxtype = class4;
        p.UnitType = bag;
        p.purrate = 2;
        p.opqty = 100;
        p.wt = 5000;
        p.CalcOn = calcOn;
        return addProductRecord(p);
    }
};

// Loads a saved bill or return by its family and number; the tests call it only for vouchers they
// have just saved.
PurchaseBill storedBill(const BillFamily& f, qint64 no) { return *loadPurchase(dataFile(), f, no); }

// A bill (or return) of 4,000.00 in the 4% class, with a discount of 50 and the tax given: typed
// over the class's, or none (the class's). The refusal, or the bill saved.
SaveResult<PurchaseField> saveOf4000(const Books& b, bool isReturn, std::optional<double> typedTax) {
    const BillFamily& family = isReturn ? purchaseReturnFamily() : purchaseBillFamily();
    BillEntry entry(family, DataDb);
    PurchaseBill bill;
    // beginNew hands out the family's next number. With empty books it is 1, which
    // typedTaxStoredAndPosted relies on when it loads number 1.
    bill.vrno = entry.beginNew(0, {});
    bill.vrDt = bill.billDt = QDate(2007, 4, 5);
    bill.seller = b.seller;
    bill.comp = b.comp;
    bill.taxId = b.class4;
    bill.disAmt = 50;
    bill.typedTax = typedTax;
    // The line goes into the entry's draft, and the save takes its lines from the entry;
    // sevenChecksInOrder shows a save with no stored line refused as "Invalid Purchase.".
    entry.storeLine(isReturn
                        ? purchaseReturnLineValues(computePurchaseReturnLine(dataFile(), b.rice, 40, 2000, 2), false)
                        : purchaseLineValues(computePurchaseLine(b.rice, 40, 2000, 2, 1, 0), false));
    const SaveResult<PurchaseField> r =
        isReturn ? savePurchaseReturn(dataFile(), bill, entry) : savePurchase(dataFile(), bill, entry);
    // A refused save is followed by abandon so that no draft of the entry remains;
    // typedTaxPastTheBoundRefused calls this four times and still expects every table empty.
    if (!r) entry.abandon();
    return r;
}

}  // namespace

// Each test gets its own ProgramFolder from init and loses it in cleanup. The tests count on
// starting with empty tables: voucher numbers begin at 1, and refusals are checked with row counts
// of 0.
class TestPurchaseBills : public QObject {
    Q_OBJECT
private slots:
    void init() {
        folder_ = std::make_unique<ProgramFolder>();
        // Saves, edits and deletes check the user's rights, so every test starts with them
        // granted. The tests that take one away (EditRight, DeleteRight) set it back before saving
        // or deleting again.
        grantRights();
    }
    void cleanup() { folder_.reset(); }

    // The discount row takes 10% of the pieces-based 22.5, exactly 2.25, leaving 20.25. With basis
    // 0 the cost is 0, so the same 10% discount and the amount are 0 too.
    void lineArithmetic_data() {
        QTest::addColumn<int>("onId");
        QTest::addColumn<double>("disPer");
        QTest::addColumn<double>("cost");
        QTest::addColumn<double>("disAmt");
        QTest::addColumn<double>("amount");
        // 10 pieces weighing 500 at 2.25: basis 1 takes the weight, basis 2 the pieces.
        QTest::newRow("basis 1") << 1 << 0.0 << 1125.0 << 0.0 << 1125.0;
        QTest::newRow("basis 2") << 2 << 0.0 << 22.5 << 0.0 << 22.5;
        QTest::newRow("discount half to even") << 2 << 10.0 << 22.5 << 2.25 << 20.25;
        QTest::newRow("no basis") << 0 << 10.0 << 0.0 << 0.0 << 0.0;
    }
    // The cost is fetched and compared; the discount and amount are read straight from the row
    // with QTEST.
    void lineArithmetic() {
        QFETCH(int, onId);
        QFETCH(double, disPer);
        QFETCH(double, cost);
        const PurchaseLine l = computePurchaseLine(1, 10, 500, 2.25, onId, disPer);
        QCOMPARE(l.cost, cost);
        QTEST(l.disAmt, "disAmt");
        QTEST(l.totalValue, "amount");
    }

    // The weight follows quantity x packing key by key until the user types his own.
    void weightFollowsQuantity_data() {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<bool>("weightTyped");
        QTest::addColumn<QString>("weight");
        QTest::addColumn<bool>("follows");
        QTest::addColumn<double>("expected");
        QTest::newRow("first key") << "1" << false << "" << true << 50.0;
        QTest::newRow("second key") << "10" << false << "50" << true << 500.0;
        QTest::newRow("third key") << "105" << false << "500" << true << 5250.0;
        QTest::newRow("a fraction") << "2.5" << false << "5250" << true << 125.0;
        QTest::newRow("typed weight stands") << "10" << true << "480" << false << 0.0;
        QTest::newRow("typed weight emptied") << "10" << true << "" << true << 500.0;
        QTest::newRow("typed weight zero") << "105" << true << "0" << true << 5250.0;
        QTest::newRow("typed weight too long to keep") << "10" << true << QString(309, u'9') << false << 0.0;
        QTest::newRow("quantity no number") << "1,0" << false << "50" << false << 0.0;
        QTest::newRow("quantity empty") << "" << false << "50" << false << 0.0;
    }
    // An empty result means the weight box keeps what it holds; follows is false then, so expected
    // is not compared.
    void weightFollowsQuantity() {
        QFETCH(QString, quantity);
        QFETCH(bool, weightTyped);
        QFETCH(QString, weight);
        QFETCH(bool, follows);
        QFETCH(double, expected);
        const std::optional<QString> w = weightFromQuantity(quantity, QStringLiteral("50"), weightTyped, weight);
        QCOMPARE(w.has_value(), follows);
        if (follows) QCOMPARE(w->toDouble(), expected);
    }

    // The line OK's line from its checked fields: a typed-over amount stands, a discount that
    // is no number is 0, a return line takes its product's basis.
    void lineOfFields() {
        Books b;
        PurchaseLineInput in{b.seller, b.comp, b.rice, "10", "480", "2", "960", "800", 1, "abc", "96"};
        const PurchaseLine bill = purchaseLineOf(dataFile(), in, false);
        QCOMPARE(QList<double>({bill.quantity, bill.weight, bill.rate, bill.cost, bill.disPer, bill.disAmt,
                                bill.totalValue, double(bill.onId)}),
                 QList<double>({10, 480, 2, 960, 0, 96, 800, 1}));
        in.productId = b.sugar;
        in.rateType = 0;
        const PurchaseLine ret = purchaseLineOf(dataFile(), in, true);
        QCOMPARE(ret.onId, kRateOnWeight);
        QCOMPARE(ret.totalValue, 800.0);
        QCOMPARE(ret.disAmt, 0.0);
        QCOMPARE(purchaseLineAmount(1000.125, 0.25), 999.88);  // 999.875 half to even
    }

    // The amounts typed into the totals: grouping allowed, an empty field 0; the first that is
    // no number, or more than a column keeps, is refused on its field with the message naming
    // its box, and nothing is read. The tax box counts only when the tax was typed.
    void amountsRead_data() {
        QTest::addColumn<QString>("disPer");
        QTest::addColumn<QString>("disAmt");
        QTest::addColumn<QString>("otherExp");
        QTest::addColumn<int>("refused");  // the field, PurchaseField::None when read
        QTest::addColumn<double>("readDisAmt");
        QTest::addColumn<double>("readOtherExp");
        QTest::addColumn<std::optional<QString>>("typedTax");
        QTest::addColumn<std::optional<double>>("readTax");
        // PurchaseField::None marks a row that reads without a refusal.
        const int none = int(PurchaseField::None);
        const std::optional<QString> noTyping;  // the tax box holds the class's
        const std::optional<double> noTax;
        QTest::newRow("plain") << "0"
                               << "50"
                               << "10.4" << none << 50.0 << 10.4 << noTyping << noTax;
        QTest::newRow("grouped") << ""
                                 << "1,000"
                                 << "2,50,000.50" << none << 1000.0 << 250000.5 << noTyping << noTax;
        QTest::newRow("empty") << ""
                               << " "
                               << "" << none << 0.0 << 0.0 << noTyping << noTax;
        QTest::newRow("percent no number") << "x"
                                           << "5"
                                           << "1" << int(PurchaseField::DisPer) << 7.0 << 8.0 << noTyping << noTax;
        QTest::newRow("discount no number") << "0"
                                            << "abc"
                                            << "1" << int(PurchaseField::DisAmt) << 7.0 << 8.0 << noTyping << noTax;
        QTest::newRow("expenses no number")
            << "0"
            << "5"
            << "1.2.3" << int(PurchaseField::OtherExp) << 7.0 << 8.0 << noTyping << noTax;
        QTest::newRow("sixteen digits") << "0"
                                        << "1234567890123456"
                                        << "1" << int(PurchaseField::DisAmt) << 7.0 << 8.0 << noTyping << noTax;
        QTest::newRow("a fifth place") << "0"
                                       << "5"
                                       << "1.23456" << int(PurchaseField::OtherExp) << 7.0 << 8.0 << noTyping << noTax;
        // Stored to two places it would be 10^11.
        QTest::newRow("rounds to the bound") << "0"
                                             << "99,999,999,999.995"
                                             << "1" << int(PurchaseField::DisAmt) << 7.0 << 8.0 << noTyping << noTax;
        // With the tax typed, its box is read like the other amounts: "1,025.5" gives 1,025.5, and
        // a typed box left empty gives a tax of 0 rather than the class's. 10^11, or a value
        // rounding to it, is refused on the tax box.
        const int tax = int(PurchaseField::TaxAmt);
        const auto typed = [](const char* text) { return std::optional<QString>(QString::fromLatin1(text)); };
        QTest::newRow("tax typed") << "0"
                                   << "5"
                                   << "1" << none << 5.0 << 1.0 << typed("1,025.5") << std::optional(1025.5);
        QTest::newRow("tax typed empty") << "0"
                                         << "5"
                                         << "1" << none << 5.0 << 1.0 << typed("") << std::optional(0.0);
        QTest::newRow("tax no number") << "0"
                                       << "5"
                                       << "1" << tax << 7.0 << 8.0 << typed("abc") << noTax;
        QTest::newRow("tax of twelve digits") << "0"
                                              << "5"
                                              << "1" << tax << 7.0 << 8.0 << typed("100000000000") << noTax;
        QTest::newRow("tax rounds to the bound") << "0"
                                                 << "5"
                                                 << "1" << tax << 7.0 << 8.0 << typed("99999999999.995") << noTax;
    }
    void amountsRead() {
        QFETCH(QString, disPer);
        QFETCH(QString, disAmt);
        QFETCH(QString, otherExp);
        QFETCH(int, refused);
        QFETCH(std::optional<QString>, typedTax);
        PurchaseBill bill;
        // Sentinels: a refused row expects 7 and 8 still in place, which shows the good fields
        // were not read either. typedTax starts empty, so a refused row expects no tax read.
        bill.disAmt = 7;
        bill.otherExp = 8;
        const SaveResult<PurchaseField> r = readPurchaseAmounts({disPer, disAmt, otherExp, typedTax}, bill);
        // Each refused field has its own message. None maps to an empty message, so the comparison
        // also holds for the rows that read.
        const QMap<int, QString> messages{{int(PurchaseField::None), QString()},
                                          {int(PurchaseField::DisPer), QStringLiteral("Invalid Discount %.")},
                                          {int(PurchaseField::DisAmt), QStringLiteral("Invalid Discount.")},
                                          {int(PurchaseField::OtherExp), QStringLiteral("Invalid Other Exp.")},
                                          {int(PurchaseField::TaxAmt), QStringLiteral("Invalid Tax Amount.")}};
        QCOMPARE(int(r.focus), refused);
        QCOMPARE(r.message, messages.value(refused));
        QCOMPARE(r.ok(), refused == int(PurchaseField::None));
        // A title is set only on a refusal, so it is checked only then.
        if (!r) QCOMPARE(r.title, QStringLiteral("Warning ..."));
        QTEST(bill.disAmt, "readDisAmt");
        QTEST(bill.otherExp, "readOtherExp");
        QTEST(bill.typedTax, "readTax");
    }

    // A tax typed over the class's is what the bill or return stores and posts: the net takes it
    // in, the cost stays the lines' sum, the Ledger rows balance with the tax head on the typed
    // tax; loaded again it counts as typed, so that saving it again keeps it. Without one the
    // save works the class's out.
    void typedTaxStoredAndPosted_data() {
        QTest::addColumn<bool>("isReturn");
        QTest::addColumn<std::optional<double>>("typedTax");
        QTest::addColumn<double>("tax");
        for (bool isReturn : {false, true}) {
            const char* family = isReturn ? "return" : "bill";
            QTest::addRow("%s, tax typed", family) << isReturn << std::optional(100.0) << 100.0;
            QTest::addRow("%s, typed to three places", family) << isReturn << std::optional(100.125) << 100.12;
            QTest::addRow("%s, typed 0", family) << isReturn << std::optional(0.0) << 0.0;
            QTest::addRow("%s, the class's", family) << isReturn << std::optional<double>() << 158.0;
        }
    }
    void typedTaxStoredAndPosted() {
        QFETCH(bool, isReturn);
        QFETCH(std::optional<double>, typedTax);
        QFETCH(double, tax);
        Books b;
        const SaveResult<PurchaseField> saved = saveOf4000(b, isReturn, typedTax);
        QVERIFY2(saved.ok(), qPrintable(saved.message));
        const BillFamily& family = isReturn ? purchaseReturnFamily() : purchaseBillFamily();
        const PurchaseBill stored = storedBill(family, 1);
        // The total stays the lines' 4,000 whatever tax was typed; the discount of 50 leaves the
        // net at 3,950 plus the tax.
        QCOMPARE(stored.total, 4000.0);
        QCOMPARE(stored.taxAmt, tax);
        // Compared in paise, so that binary rounding of sums such as 3,950 + 100.12 cannot fail
        // the check.
        QCOMPARE(qRound64(stored.netAmt * 100), qRound64((3950 + tax) * 100));
        QCOMPARE(stored.typedTax.has_value(), typedTax.has_value() && tax != 158);
        // Bills post under voucher type 4, returns under 7.
        const int vrType = isReturn ? 7 : 4;
        // Each head's amount in paise.
        const auto ledgerOf = [&] {
            QMap<qint64, qint64> amounts;
            for (const Row& row : ledgerRows(vrType, 1)) amounts[row.head] += qRound64(row.amount * 100);
            return amounts;
        };
        // A return posts every row with the opposite sign. With the class's tax, a bill credits
        // the seller 3,950 + 158 = 4,108, i.e. -410,800 paise, and a return debits the same.
        const qint64 sign = isReturn ? -1 : 1, taxPaise = qRound64(tax * 100);
        QMap<qint64, qint64> expected{{qint64(b.seller), -sign * (395000 + taxPaise)},
                                      {qint64(b.purchaseHead), sign * 400000},
                                      {qint64(b.discountHead), -sign * 5000}};
        // A tax of 0 is expected to post no row to the tax head at all; a map entry of 0 would not
        // match a head that has no rows.
        if (tax != 0) expected.insert(b.vatHead, sign * taxPaise);
        QCOMPARE(ledgerOf(), expected);

        // Saved again as it was loaded (an edit that changed no line, a reposting): the same.
        PurchaseBill again = stored;
        QVERIFY((isReturn ? savePurchaseReturn(dataFile(), again) : savePurchase(dataFile(), again)).ok());
        QCOMPARE(storedBill(family, 1).taxAmt, tax);
        QCOMPARE(ledgerOf(), expected);
    }

    // A typed tax the books keep can still take the net past what a column keeps: refused on the
    // tax box, nothing written.
    void typedTaxPastTheBoundRefused() {
        Books b;
        for (bool isReturn : {false, true}) {
            const SaveResult<PurchaseField> r = saveOf4000(b, isReturn, 99999999999.0);
            QCOMPARE(r.message,
                     QStringLiteral("The amount of the net amount is more than the books keep (at most "
                                    "99,999,999,999.99). Nothing was saved."));
            const SaveResult<PurchaseField> tax = saveOf4000(b, isReturn, 1e11);
            QCOMPARE(tax.message,
                     QStringLiteral("The amount of the tax is more than the books keep (at most "
                                    "99,999,999,999.99). Nothing was saved."));
            QCOMPARE(tax.focus, PurchaseField::TaxAmt);
        }
        for (const char* table : {"Purchase", "PurchasePart", "PURCHASERETURN", "PURCHASERETURNPart", "Ledger"})
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))), 0);
    }

    // The purchase screens list the tax classes by their description, as stored, whatever order
    // they were made in.
    void taxListByDescription() {
        Books b;
        addPurchaseTaxClass(QStringLiteral("VAT 12.5%"), 12.5, b.purchaseHead, b.vatHead);
        addPurchaseTaxClass(QStringLiteral("cst 2%"), 2, b.purchaseHead, b.vatHead);
        QStringList texts;
        QList<qint64> keys;
        for (const ListEntry& e : purchaseTaxComboEntries(*DataDb)) {
            texts << e.text;
            keys << e.key;
        }
        QCOMPARE(texts, (QStringList{"cst 2%", "VAT 12.5%", "VAT 4%"}));
        QCOMPARE(keys, (QList<qint64>{b.class4 + 2, b.class4 + 1, b.class4}));
    }

    // The hidden round-off field: two places when the net went down, a plain number when up.
    void roundOffText_data() {
        QTest::addColumn<double>("lines");
        QTest::addColumn<bool>("roundNet");
        QTest::addColumn<double>("net");
        QTest::addColumn<QString>("text");
        QTest::newRow("half goes down") << 100.5 << true << 100.0 << "0.50";
        QTest::newRow("whole") << 100.0 << true << 100.0 << "0.00";
        QTest::newRow("down") << 100.4 << true << 100.0 << "0.40";
        QTest::newRow("up") << 100.7 << true << 101.0 << "-0.3";
        QTest::newRow("just above half") << 100.51 << true << 101.0 << "-0.49";
        QTest::newRow("not rounded") << 100.7 << false << 100.7 << "0";
    }
    // With the other three figures 0, the net comes from the lines' figure alone, rounded or not.
    void roundOffText() {
        QFETCH(double, lines);
        QFETCH(bool, roundNet);
        const PurchaseTotals t = purchaseTotals(lines, 0, 0, 0, roundNet);
        QTEST(t.netAmt, "net");
        QTEST(purchaseRoundOffText(t, roundNet), "text");
    }

    // A saved line's value is the exact product rounded half to even (18.37 x 2.5 is 45.925,
    // whose binary neighbour lies above it), and the bill's Ledger rows still balance.
    void savedLineValueIsExact_data() {
        QTest::addColumn<double>("rate");
        QTest::addColumn<double>("weight");
        QTest::addColumn<double>("disPer");
        QTest::addColumn<double>("amount");
        QTest::newRow("18.37 x 2.5") << 18.37 << 2.5 << 0.0 << 45.92;
        QTest::newRow("45.13 x 32.5") << 45.13 << 32.5 << 0.0 << 1466.72;
        QTest::newRow("18.77 x 17.5") << 18.77 << 17.5 << 0.0 << 328.48;
        QTest::newRow("14.97 x 2.5") << 14.97 << 2.5 << 0.0 << 37.42;
        QTest::newRow("item discount 10%") << 2.0 << 500.0 << 10.0 << 900.0;
    }
    void savedLineValueIsExact() {
        QFETCH(double, rate);
        QFETCH(double, weight);
        QFETCH(double, disPer);
        Books b;
        // One piece on basis 1, so the line's value is weight x rate less any item discount. With
        // the net rounded, a round-off row can appear, and the balance must still hold.
        const qint64 no = addPurchaseBill({.seller = b.seller,
                                           .comp = b.comp,
                                           .taxId = b.class4,
                                           .roundNet = true,
                                           .lines = {{b.rice, 1, weight, rate, 1, disPer}}});
        // Reads TotalValue as stored in the table, not as computed in memory.
        QTEST(DataDb->scalar(QStringLiteral("SELECT TotalValue FROM PurchasePart WHERE Vrno = ?"), {no}).toDouble(),
              "amount");
        double sum = 0;
        // Every row of the bill added together must come to zero, to the paisa.
        for (const Row& row : ledgerRows(4, no)) sum += row.amount;
        QCOMPARE(std::round(sum * 100), 0.0);
    }

    // Item discount, bill discount, tax, other expenses and a net rounded down.
    void billLedgerRows() {
        Books b;
        // 10 pieces weighing 500 at 2 on basis 1 is 1,000, less the 10% item discount 900. The
        // bill discount of 50 leaves 850, whose 4% is 34; 850 + 34 + 10.40 = 894.40, and the net
        // is rounded.
        const qint64 no = addPurchaseBill({.seller = b.seller,
                                           .comp = b.comp,
                                           .taxId = b.class4,
                                           .billNo = "A-7",
                                           .disAmt = 50,
                                           .otherExp = 10.40,
                                           .roundNet = true,
                                           .lines = {{b.rice, 10, 500, 2, 1, 10}}});
        const PurchaseBill bill = storedBill(purchaseBillFamily(), no);
        QCOMPARE(bill.total, 900.0);   // 1000 less the item discount of 100
        QCOMPARE(bill.taxAmt, 34.0);   // 4% of 900 - 50
        QCOMPARE(bill.netAmt, 894.0);  // 894.40 rounded down
        QCOMPARE(bill.roundOff, 0.4);
        const QList<Row> rows = ledgerRows(4, no);
        // The rows come as seller, purchase, tax, discount, other expenses, round-off, credits
        // negative. They add to 900 + 34 + 10.4 − 894 − 50 − 0.4 = 0. The 1 given as trNo here is
        // not compared.
        const QList<Row> expected{{qint64(b.seller), 8, -894, -1, 1},    {qint64(b.purchaseHead), 19, 900, 0, 1},
                                  {qint64(b.vatHead), 5, 34, 0, 1},      {qint64(b.discountHead), 20, -50, -1, 1},
                                  {qint64(b.otherHead), 21, 10.4, 0, 1}, {qint64(b.roundHead), 22, -0.4, 0, 1}};
        QCOMPARE(rows.size(), expected.size());
        double sum = 0;
        for (int i = 0; i < rows.size(); ++i) {
            QCOMPARE(rows[i].head, expected[i].head);
            QCOMPARE(rows[i].group, expected[i].group);
            QCOMPARE(rows[i].amount, expected[i].amount);
            QCOMPARE(rows[i].revEntry, expected[i].revEntry);
            QCOMPARE(rows[i].trNo, rows[0].trNo);
            sum += rows[i].amount;
        }
        QCOMPARE(std::round(sum * 100), 0.0);
        // Particulars is compared character for character, the double spaces included.
        QCOMPARE(DataDb->scalar(QStringLiteral("SELECT Particulars FROM Ledger WHERE VrType = 4")).toString(),
                 QStringLiteral("B.No : 0  Date : 05/04/07"));
    }

    void cashBillPostsToHeadOne() {
        Books b;
        // Type 0 makes a cash bill. The payable goes to head 1 in group 3 instead of the seller's
        // head: 50 x 2 = 100 plus 4% tax is credited as -104, while the Purchase row still records
        // the seller.
        const qint64 no = addPurchaseBill(
            {.seller = b.seller, .comp = b.comp, .taxId = b.class4, .type = 0, .lines = {{b.rice, 1, 50, 2}}});
        const QList<Row> rows = ledgerRows(4, no);
        QCOMPARE(rows[0].head, 1);
        QCOMPARE(rows[0].group, 3);
        QCOMPARE(rows[0].amount, -104.0);
        QCOMPARE(DataDb->scalar(QStringLiteral("SELECT Seller FROM Purchase")).toLongLong(), qint64(b.seller));
    }

    // The lines' total is net of the item discount; the seller is credited the whole payable.
    void itemDiscountTakenOnce() {
        Books b;
        // The 10% item discount is already out of the 900 total, so the bill discount stays 0 and
        // the tax is 4% of 900, 36. The seller's row is -936: the 100 is not taken a second time.
        // The last compare ties the net to total − discount + tax + other expenses − round-off.
        const qint64 no = addPurchaseBill(
            {.seller = b.seller, .comp = b.comp, .taxId = b.class4, .lines = {{b.rice, 10, 500, 2, 1, 10}}});
        const PurchaseBill bill = storedBill(purchaseBillFamily(), no);
        QCOMPARE(bill.total, 900.0);
        QCOMPARE(bill.disAmt, 0.0);
        QCOMPARE(bill.taxAmt, 36.0);
        QCOMPARE(bill.netAmt, 936.0);
        QCOMPARE(ledgerRows(4, no).first().amount, -936.0);
        QCOMPARE(bill.netAmt, bill.total - bill.disAmt + bill.taxAmt + bill.otherExp - bill.roundOff);
    }

    void returnLedgerRows() {
        Books b;
        // The bill is saved first so that there are two postings whose TrNo can be told apart.
        // Numbers run per family, so the return is number 1 beside bill 1.
        addPurchaseBill({.seller = b.seller, .comp = b.comp, .taxId = b.class4, .lines = {{b.rice, 10, 500, 2}}});
        const qint64 no = addPurchaseReturn(
            {.seller = b.seller, .taxId = b.class4, .disAmt = 10, .otherExp = 5, .lines = {{b.rice, 2, 100, 2}}});
        QCOMPARE(no, 1);
        const PurchaseBill ret = storedBill(purchaseReturnFamily(), no);
        QCOMPARE(ret.total, 200.0);
        QCOMPARE(ret.netAmt, 202.6);
        const QList<Row> rows = ledgerRows(7, no);
        // Every sign is the reverse of a bill's: the seller and discount are debited, and
        // purchase, tax and other expenses credited. No rounding is asked, so there is no
        // round-off row. The trNo of 0 here is never compared.
        const QList<Row> expected{{qint64(b.seller), 8, 202.6, 0, 0},
                                  {qint64(b.purchaseHead), 19, -200, -1, 0},
                                  {qint64(b.vatHead), 5, -7.6, -1, 0},
                                  {qint64(b.discountHead), 20, 10, 0, 0},
                                  {qint64(b.otherHead), 21, -5, -1, 0}};
        QCOMPARE(rows.size(), expected.size());
        double sum = 0;
        for (int i = 0; i < rows.size(); ++i) {
            QCOMPARE(rows[i].head, expected[i].head);
            QCOMPARE(rows[i].group, expected[i].group);
            QCOMPARE(rows[i].amount, expected[i].amount);
            QCOMPARE(rows[i].revEntry, expected[i].revEntry);
            QCOMPARE(rows[i].trNo, rows[0].trNo);
            sum += rows[i].amount;
        }
        // The return's posting has its own TrNo, not the bill's.
        QVERIFY(rows[0].trNo != ledgerRows(4, 1).first().trNo);
        QCOMPARE(std::round(sum * 100), 0.0);
    }

    // Everything wrong at first; mending one check after another shows the next message.
    void sevenChecksInOrder_data() {
        QTest::addColumn<int>("mended");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("critical");
        QTest::addColumn<int>("focus");
        // The date checks are plain warnings; the lines, tax, seller and company checks are
        // critical. focus is the field at fault, 0 once saved.
        QTest::newRow("1") << 0 << "Invalid Date." << false << int(PurchaseField::VrDate);
        QTest::newRow("2") << 1 << "Invalid Bill Date." << false << int(PurchaseField::BillDate);
        QTest::newRow("3") << 2 << "Invalid Vr. Date" << false << int(PurchaseField::VrDate);
        QTest::newRow("4") << 3 << "Invalid Purchase." << true << int(PurchaseField::Lines);
        QTest::newRow("5") << 4 << "invalid Tax" << true << int(PurchaseField::Tax);
        QTest::newRow("6") << 5 << "fill the seller" << true << int(PurchaseField::Seller);
        QTest::newRow("7") << 6 << "fill the company" << true << int(PurchaseField::Company);
        QTest::newRow("saved") << 7 << "" << false << 0;
    }
    void sevenChecksInOrder() {
        QFETCH(int, mended);
        QFETCH(int, focus);
        Books b;
        BillEntry entry(purchaseBillFamily(), DataDb);
        PurchaseBill bill;
        bill.vrno = entry.beginNew(0, {});
        // Each row sets one more field than the row before. This first voucher date lies outside
        // the year, so the first check passes, and only the third check, after the bill date is
        // set, refuses it. Setting a date inside the year then lets the line check speak.
        if (mended >= 1) bill.vrDt = QDate(2008, 4, 1);  // the day after the year
        if (mended >= 2) bill.billDt = QDate(2007, 3, 1);
        if (mended >= 3) bill.vrDt = QDate(2008, 3, 31);
        if (mended >= 4) entry.storeLine(purchaseLineValues(computePurchaseLine(b.rice, 1, 50, 2, 1, 0), false));
        if (mended >= 5) bill.taxId = b.class4;
        if (mended >= 6) bill.seller = b.seller;
        if (mended >= 7) bill.comp = b.comp;
        const auto r = savePurchase(dataFile(), bill, entry);
        QTEST(r.message, "message");
        QTEST(r.critical, "critical");
        QCOMPARE(int(r.focus), focus);
        // Any refusal must leave the Purchase table and the bill Ledger rows empty.
        if (!r.message.isEmpty()) {
            QCOMPARE(r.title, QStringLiteral("Warning ..."));
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Purchase")), 0);
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Ledger WHERE VrType = 4")), 0);
        }
    }

    // Returns check in another order from bills: after the three date checks come seller, tax and
    // then the lines. The titles differ by row, in case and dots, and are compared exactly.
    void returnChecksInOrder_data() {
        QTest::addColumn<int>("mended");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::newRow("1") << 0 << "Invalid Date."
                           << "Warning ...";
        QTest::newRow("2") << 1 << "Invalid Bill Date."
                           << "Warning ...";
        QTest::newRow("3") << 2 << "Invalid Vr. Date"
                           << "Warning ...";
        QTest::newRow("4") << 3 << "Invalid Seller"
                           << "warning...";
        QTest::newRow("5") << 4 << "Invalid Tax."
                           << "warning....";
        QTest::newRow("6") << 5 << "Invalid Purchasereturn."
                           << "Warning ...";
        QTest::newRow("saved") << 6 << ""
                               << "";
    }
    void returnChecksInOrder() {
        QFETCH(int, mended);
        Books b;
        BillEntry entry(purchaseReturnFamily(), DataDb);
        PurchaseBill ret;
        ret.vrno = entry.beginNew(0, {});
        // Here the first voucher date lies just before the year and the third inside it, so the
        // three date messages come as they do for a bill.
        if (mended >= 1) ret.vrDt = QDate(2007, 3, 31);
        if (mended >= 2) ret.billDt = QDate(2007, 3, 1);
        if (mended >= 3) ret.vrDt = QDate(2007, 4, 1);
        if (mended >= 4) ret.seller = b.seller;
        if (mended >= 5) ret.taxId = b.class4;
        if (mended >= 6)
            entry.storeLine(purchaseReturnLineValues(computePurchaseReturnLine(dataFile(), b.rice, 1, 50, 2), false));
        const auto r = savePurchaseReturn(dataFile(), ret, entry);
        QTEST(r.message, "message");
        QTEST(r.title, "title");
    }

    void lineChecks_data() {
        QTest::addColumn<qint64>("seller");
        QTest::addColumn<QString>("pieces");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("cost");
        QTest::addColumn<int>("rateType");
        QTest::addColumn<QString>("message");
        // The seller is checked before anything else. The rate box takes no grouping: "1,250" is
        // refused although the totals read "1,000". A cost of 0 and a basis of 0 give the same
        // message.
        QTest::newRow("no seller") << qint64(0) << "1"
                                   << "2"
                                   << "100" << 1 << "invalid seller";
        QTest::newRow("no pieces") << qint64(5) << "0"
                                   << "2"
                                   << "100" << 1 << "Invalid Pieces.";
        QTest::newRow("no rate") << qint64(5) << "1"
                                 << ""
                                 << "100" << 1 << "Invalid Rate.";
        QTest::newRow("no cost") << qint64(5) << "1"
                                 << "2"
                                 << "0" << 1 << "Invalid Entry !...";
        QTest::newRow("no basis") << qint64(5) << "1"
                                  << "2"
                                  << "100" << 0 << "Invalid Entry !...";
        QTest::newRow("grouped rate") << qint64(5) << "1"
                                      << "1,250"
                                      << "100" << 1 << "Invalid Rate.";
        QTest::newRow("pieces no number") << qint64(5) << "abc"
                                          << "2"
                                          << "100" << 1 << "Invalid Pieces.";
        QTest::newRow("good") << qint64(5) << "1"
                              << "2"
                              << "100" << 1 << "";
    }
    void lineChecks() {
        QFETCH(qint64, seller);
        QFETCH(QString, pieces);
        QFETCH(QString, rate);
        QFETCH(QString, cost);
        QFETCH(int, rateType);
        // Company and product are both 1, the weight 50 and the amount 100 throughout; the
        // discount fields are left empty.
        PurchaseLineInput in{seller, 1, 1, pieces, "50", rate, cost, "100", rateType, {}, {}};
        QTEST(checkPurchaseLine(in).message, "message");
    }

    // Each figure of a line is checked as its column stores it, after the column's rounding: a new
    // line keeps pieces and weight to two places, a line written back keeps pieces to three and
    // rounds the rate to two, a return rounds its rate always; the amount is kept to two places.
    void lineFiguresCheckedAsStored_data() {
        QTest::addColumn<bool>("isReturn");
        QTest::addColumn<bool>("update");
        QTest::addColumn<QString>("pieces");
        QTest::addColumn<QString>("weight");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("field");
        const QString bound = QStringLiteral("99999999999.9999"), tie = QStringLiteral("99999999999.995");
        const int pieces = int(PurchaseField::Pieces), weight = int(PurchaseField::Weight),
                  rate = int(PurchaseField::Rate), none = int(PurchaseField::None),
                  amount = int(PurchaseField::LineAmount);
        // The bound 99,999,999,999.9999 is 10^11 to two places, and is refused. "…994" goes to .99
        // and passes; the tie "…995" also reaches 10^11 at two places, but a line written back
        // keeps pieces to three and lets it through.
        QTest::newRow("bill pieces") << false << false << bound << "1"
                                     << "1"
                                     << "1"
                                     << "Invalid Pieces." << pieces;
        QTest::newRow("bill pieces below") << false << false << "99999999999.994"
                                           << "1"
                                           << "1"
                                           << "1"
                                           << "" << none;
        QTest::newRow("bill pieces, tie") << false << false << tie << "1"
                                          << "1"
                                          << "1"
                                          << "Invalid Pieces." << pieces;
        QTest::newRow("bill pieces, tie, three places") << false << true << tie << "1"
                                                        << "1"
                                                        << "1"
                                                        << "" << none;
        QTest::newRow("bill weight") << false << false << "1" << bound << "0.0001"
                                     << "1"
                                     << "Invalid Entry" << weight;
        QTest::newRow("bill weight as typed") << false << true << "1" << bound << "0.0001"
                                              << "1"
                                              << "" << none;
        // The tie rate passes on a new line, taken as typed, but is rounded to 10^11 and refused
        // when the line is written back; a return refuses it either way.
        QTest::newRow("bill rate as typed") << false << false << "0.5"
                                            << "0.5" << tie << "1"
                                            << "" << none;
        QTest::newRow("bill rate written back") << false << true << "0.5"
                                                << "0.5" << tie << "1"
                                                << "Invalid Rate." << rate;
        // A bill line's amount at the tie is refused with no field to focus, while a return's is
        // refused on its amount box, as are 1e20 and "abc".
        QTest::newRow("bill amount") << false << false << "1"
                                     << "1"
                                     << "1" << tie << "Invalid Entry !..." << none;
        QTest::newRow("return pieces") << true << false << bound << "1"
                                       << "0.0001"
                                       << "1"
                                       << "Invalid Pieces." << pieces;
        QTest::newRow("return weight") << true << false << "1" << bound << "0.0001"
                                       << "1"
                                       << "Invalid Quantity." << weight;
        QTest::newRow("return rate") << true << false << "0.5"
                                     << "0.5" << tie << "1"
                                     << "Invalid Rate." << rate;
        QTest::newRow("return amount") << true << false << "1"
                                       << "1"
                                       << "1" << tie << "Invalid Amount." << amount;
        QTest::newRow("return amount not cut") << true << false << "1"
                                               << "1"
                                               << "1"
                                               << "1e20"
                                               << "Invalid Amount." << amount;
        QTest::newRow("return amount no number") << true << false << "1"
                                                 << "1"
                                                 << "1"
                                                 << "abc"
                                                 << "Invalid Amount." << amount;
        QTest::newRow("return below") << true << false << "99999999999.994"
                                      << "1"
                                      << "0.0001"
                                      << "1"
                                      << "" << none;
    }
    void lineFiguresCheckedAsStored() {
        QFETCH(bool, isReturn);
        QFETCH(bool, update);
        QFETCH(QString, pieces);
        QFETCH(QString, weight);
        QFETCH(QString, rate);
        QFETCH(QString, amount);
        Books b;
        // Cost "1" and basis 1 in every row; update, the last field, marks a line being written
        // back.
        PurchaseLineInput in{b.seller, b.comp, b.rice, pieces, weight, rate, "1", amount, 1, {}, {}, update};
        const SaveResult<PurchaseField> r = isReturn ? checkPurchaseReturnLine(dataFile(), in) : checkPurchaseLine(in);
        QTEST(r.message, "message");
        QTEST(int(r.focus), "field");
    }

    // The total of lines each below the bound is past it: refused before anything is written.
    void headerFigurePastTheBoundRefused_data() {
        QTest::addColumn<bool>("isReturn");
        QTest::newRow("purchase bill") << false;
        QTest::newRow("purchase return") << true;
    }
    void headerFigurePastTheBoundRefused() {
        QFETCH(bool, isReturn);
        Books b;
        // Each SUGAR line of one piece weighing 1 at 6 x 10^10 is within the bound, but the two
        // make a cost of 1.2 x 10^11. The discount of 3 x 10^10 would bring the net back to 9.36 x
        // 10^10, yet the cost is refused first.
        const PurchaseBillInput input{.seller = b.seller,
                                      .comp = b.comp,
                                      .taxId = b.class4,
                                      .disAmt = 3e10,
                                      .lines = {{b.sugar, 1, 1, 6e10}, {b.sugar, 1, 1, 6e10}}};
        const SaveResult<> saved = isReturn ? tryPurchaseReturn(input) : tryPurchaseBill(input);
        QCOMPARE(saved.message,
                 QStringLiteral("The amount of the cost is more than the books keep (at most "
                                "99,999,999,999.99). Nothing was saved."));
        for (const char* table : {"Purchase", "PurchasePart", "PURCHASERETURN", "PURCHASERETURNPart", "Ledger"})
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))), 0);
    }

    void refusesMissingSellerHead() {
        Books b;
        // Seller 999 is a number no head in the fixture was given, so the save is refused and no
        // header, line or Ledger row is written.
        QVERIFY(!tryPurchaseBill({.seller = 999, .comp = b.comp, .taxId = b.class4, .lines = {{b.rice, 1, 50, 2}}}));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Purchase")), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM PurchasePart")), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Ledger")), 0);
    }

    void refusesMissingPostingHead_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<bool>("isReturn");
        // Each row breaks one posting head the save needs: the class's purchase head set to 0, its
        // tax head set to 999, the round-off slot 6 cleared, or, for a return, the discount slot 2
        // cleared.
        QTest::newRow("purchase account") << "UPDATE TaxSetUp SET PurPosting = 0" << false;
        QTest::newRow("tax account") << "UPDATE TaxSetUp SET TaxPosting = 999" << false;
        QTest::newRow("round off slot") << "UPDATE ExpenSetup SET Expposting = 0 WHERE Expid = 6" << false;
        QTest::newRow("return discount slot") << "UPDATE ExpenSetup SET Expposting = 0 WHERE Expid = 2" << true;
    }
    void refusesMissingPostingHead() {
        QFETCH(bool, isReturn);
        QFETCH(QString, setup);
        Books b;
        DataDb->run(setup);
        // The discount, other expenses, net rounding and the rate of 2.01 give each of those heads
        // an amount. On either basis the fractional rate leaves the net with paise, so a round-off
        // row is due.
        const PurchaseBillInput input{.seller = b.seller,
                                      .comp = b.comp,
                                      .taxId = b.class4,
                                      .disAmt = 1,
                                      .otherExp = 1,
                                      .roundNet = true,
                                      .lines = {{b.rice, 1, 50, 2.01}}};
        const SaveResult<> saved = isReturn ? tryPurchaseReturn(input) : tryPurchaseBill(input);
        // Only the start of the message is fixed; the rest differs with the case and is not
        // checked.
        QVERIFY(saved.message.startsWith(QStringLiteral("No account head is set up for")));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Purchase"))
                     + count(QStringLiteral("SELECT COUNT(*) FROM PURCHASERETURN")),
                 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Ledger")), 0);
    }

    // An edit whose header was deleted meanwhile posts nothing; so does an edit without the right.
    void refusesEditOfMissingHeaderOrWithoutRight() {
        Books b;
        const qint64 no =
            addPurchaseBill({.seller = b.seller, .comp = b.comp, .taxId = b.class4, .lines = {{b.rice, 1, 50, 2}}});
        PurchaseBill bill = storedBill(purchaseBillFamily(), no);
        EditRight = QVariant();  // a user without a rights row has no right
        // The right is checked first, so even the intact stored bill is refused.
        QCOMPARE(savePurchase(dataFile(), bill).message, kNoEditRight);
        EditRight = 1;
        // Removing the header and its Ledger rows takes the bill away while the test still holds
        // its loaded copy. The resave must refuse it by number and post nothing.
        DataDb->run(QStringLiteral("DELETE FROM Purchase"));
        DataDb->run(QStringLiteral("DELETE FROM Ledger"));
        const auto r = savePurchase(dataFile(), bill);
        QVERIFY(!r.ok());
        QCOMPARE(r.message, QStringLiteral("Bill No. 1 is no longer stored. Nothing was saved."));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Ledger")), 0);
    }

    void resaveReplacesRowsAndDeleteRemovesAll() {
        Books b;
        // The bill starts with RICE, 50 x 2 = 100. The edit adds a SUGAR line of 2 pieces at 3 on
        // basis 2, worth 6, to the lines beginEdit loaded, making 106.
        const qint64 no =
            addPurchaseBill({.seller = b.seller, .comp = b.comp, .taxId = b.class4, .lines = {{b.rice, 1, 50, 2}}});
        BillEntry entry(purchaseBillFamily(), DataDb);
        QVERIFY(entry.beginEdit({no, 0}).ok());
        entry.storeLine(purchaseLineValues(computePurchaseLine(b.sugar, 2, 100, 3, 2, 0), false));
        PurchaseBill bill = storedBill(purchaseBillFamily(), no);
        bill.otherExp = 4;
        QVERIFY(savePurchase(dataFile(), bill, entry).ok());
        QCOMPARE(storedBill(purchaseBillFamily(), no).total, 106.0);
        // One TrNo left means the old posting was replaced, not kept beside the new one.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(DISTINCT TrNo) FROM Ledger WHERE VrType = 4")), 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Purchase")), 1);

        DeleteRight = false;
        // Without the right the delete is refused, and the bill is still there for the delete that
        // follows.
        QCOMPARE(deletePurchase(dataFile(), purchaseBillFamily(), no).message, kNoDeleteRight);
        DeleteRight = true;
        // The delete removes the header, its lines and its Ledger rows together.
        QVERIFY(deletePurchase(dataFile(), purchaseBillFamily(), no).ok());
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Purchase")), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM PurchasePart")), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Ledger")), 0);
    }

    // The grid's rows of a stored bill and of an entry's draft: each line with its product's
    // company, name and unit, in the order stored; a line whose product or unit is gone is
    // listed all the same, with blank names.
    void gridRows() {
        Books b;
        const int loose = addUnit(QStringLiteral("LOOSE"), 1);
        // SUGAR moves to a unit of its own, so that deleting that unit later blanks only SUGAR's
        // unit.
        DataDb->run(QStringLiteral("UPDATE MastProduct SET UnitType = ? WHERE Prodid = ?"), {loose, b.sugar});
        const qint64 no = addPurchaseBill({.seller = b.seller,
                                           .comp = b.comp,
                                           .taxId = b.class4,
                                           .lines = {{b.rice, 1, 50, 2}, {b.sugar, 2, 100, 3}, {b.rice, 3, 150, 2}}});
        const auto names = [](const QList<PurchaseGridRow>& rows) {
            QStringList out;
            for (const PurchaseGridRow& r : rows) out << QStringList{r.company, r.product, r.unit}.join(u'|');
            return out;
        };
        QCOMPARE(names(purchaseGridRows(dataFile(), purchaseBillFamily(), no)),
                 (QStringList{"GUPTA|RICE|BAG", "GUPTA|SUGAR|LOOSE", "GUPTA|RICE|BAG"}));

        DataDb->run(QStringLiteral("DELETE FROM UnitInstall WHERE unitid = ?"), {loose});
        DataDb->run(QStringLiteral("DELETE FROM MastProduct WHERE Prodid = ?"), {b.rice});
        // With the unit and RICE gone, RICE lines come back with all three names blank and no
        // product company. SUGAR's line keeps its company and name but has no unit. Quantities and
        // order remain.
        const QList<PurchaseGridRow> stored = purchaseGridRows(dataFile(), purchaseBillFamily(), no);
        QCOMPARE(names(stored), (QStringList{"||", "GUPTA|SUGAR|", "||"}));
        QCOMPARE(stored[2].line.quantity, 3.0);
        QVERIFY(stored[0].line.key < stored[1].line.key && stored[1].line.key < stored[2].line.key);
        QCOMPARE(stored[0].productCompany, std::nullopt);
        QCOMPARE(stored[1].productCompany, std::optional<qint64>(b.comp));

        BillEntry entry(purchaseBillFamily(), DataDb);
        QVERIFY(entry.beginEdit({no, 0}).ok());
        // The draft drops its first line, so the draft's grid rows are the stored rows less the
        // first; abandon then discards the draft.
        entry.deleteLine(entry.lines().first().key);
        const QList<PurchaseGridRow> draft = purchaseGridRows(entry);
        QCOMPARE(names(draft), names(stored).mid(1));
        entry.abandon();
    }

    // Stock after a purchase, a return and an abandoned entry, with the run on either basis.
    void stock_data() {
        QTest::addColumn<int>("basis");
        QTest::addColumn<double>("returnValue");  // the return line priced by the product's basis
        QTest::newRow("quantity") << 1 << 200.0;  // RICE: rate x weight 100
        QTest::newRow("weight") << 2 << 4.0;      // SUGAR: rate x 2 pieces
    }
    void stock() {
        QFETCH(int, basis);
        Books b;
        const int product = basis == 1 ? b.rice : b.sugar;
        // RateBasis is the basis handed to GetProductStock. After buying 10 weighing 500 and
        // returning 2 weighing 100, the stock is 100 + 10 − 2 = 108 pieces and 5,000 + 500 − 100 =
        // 5,400 weight on either basis.
        RateBasis = basis;
        addPurchaseBill({.seller = b.seller, .comp = b.comp, .taxId = b.class4, .lines = {{product, 10, 500, 2}}});
        const qint64 ret = addPurchaseReturn({.seller = b.seller, .taxId = b.class4, .lines = {{product, 2, 100, 2}}});
        QTEST(purchaseLines(dataFile(), purchaseReturnFamily(), ret).first().totalValue, "returnValue");
        QCOMPARE(GetProductStock(*DataDb, product, RateBasis).quantity, 108.0);
        QCOMPARE(GetProductStock(*DataDb, product, RateBasis).weight, 5400.0);

        BillEntry abandoned(purchaseBillFamily(), DataDb);
        // The unsaved entry takes number 2, after the saved bill 1.
        QCOMPARE(abandoned.beginNew(0, {}), 2);
        abandoned.storeLine(purchaseLineValues(computePurchaseLine(product, 7, 350, 2, basis, 0), false));
        // The entry's draft counts for its own screen only.
        QCOMPARE(GetProductStock(*DataDb, product, RateBasis).quantity, 108.0);
        QCOMPARE(abandoned.pendingQuantities(product).first, 7.0);
        // The screen shows the saved 108 and 5,400 plus its own draft of 7 weighing 350: 115 and
        // 5,750.
        QCOMPARE(purchaseStockShown(abandoned, product), qMakePair(115.0, 5750.0));
        BillEntry returning(purchaseReturnFamily(), DataDb);
        returning.beginNew(0, {});
        returning.storeLine(purchaseReturnLineValues(computePurchaseReturnLine(dataFile(), product, 3, 150, 2), false));
        // The return screen subtracts its own 3 weighing 150 from the saved stock, giving 105 and
        // 5,250; the other entry's draft of 7 is not counted here.
        QCOMPARE(purchaseStockShown(returning, product), qMakePair(105.0, 5250.0));
        returning.abandon();
        abandoned.abandon();
        QCOMPARE(GetProductStock(*DataDb, product, RateBasis).quantity, 108.0);
        QCOMPARE(GetProductStock(*DataDb, product, RateBasis).weight, 5400.0);
        // Abandoning leaves no line stored under number 2.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM PurchasePart WHERE Vrno = 2")), 0);

        // With basis 0 the stock comes out 0.
        RateBasis = 0;
        QCOMPARE(GetProductStock(*DataDb, product, RateBasis).quantity, 0.0);
    }

    // The stock rounds on its decimal value: an opening of 0.105 and a purchase of 0.1 are 0.205,
    // which goes to 0.2 (their binary sum, 0.20500000000000002, would go to 0.21).
    void stockIsExact() {
        Books b;
        RateBasis = 1;
        DataDb->run(QStringLiteral("UPDATE MastProduct SET opqty = 0.105, wt = 0.155 WHERE Prodid = ?"), {b.rice});
        // The line goes straight into PurchasePart under number 1 with no Purchase header, and
        // GetProductStock still counts it.
        DataDb->run(
            QStringLiteral("INSERT INTO PurchasePart (Vrno, ProductId, Quantity, Weight) VALUES (1, ?, 0.1, 0.3)"),
            {b.rice});
        QCOMPARE(GetProductStock(*DataDb, b.rice, RateBasis).quantity, 0.2);
        QCOMPARE(GetProductStock(*DataDb, b.rice, RateBasis).weight, 0.46);  // 0.455, not 0.45499999999999996
    }

private:
    // Owns the folder for the running test; it is made in init and reset in cleanup.
    std::unique_ptr<ProgramFolder> folder_;
};

// Runs the tests without a GUI application; the moc include is needed because the Q_OBJECT class
// is declared in this .cpp.
QTEST_GUILESS_MAIN(TestPurchaseBills)
#include "test_purchasebills.moc"
