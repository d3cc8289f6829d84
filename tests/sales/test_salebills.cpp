// The sale bill logic: line arithmetic, totals and rounding, numbering, the line store and the
// entry in progress, the save with its Ledger rows, refusals, and delete.

#include "bills/billfamily.h"
#include "bills/billlines.h"
#include "bills/billtotals.h"
#include "common/databasefiles.h"
#include "common/lookups.h"
#include "common/runstate.h"
#include "platform/db.h"
#include "platform/numbers.h"
#include "sales/salebills.h"
#include "support/fixture.h"
#include "support/salebuilders.h"

#include <QTest>

#include <stdexcept>

using namespace bahi;
using namespace bahi::test;

namespace {

// One Ledger row as this file's tests read it back; the fields match, in order, the columns that
// ledgerRows selects.
struct LedgerRow {
    qint64 trNo, vrNo, headCode, gpCode;
    double amount;
    int revEntry, vrType, bookType;
    QString particulars;
    QDate vrDate;
};

// Reads every Ledger row of one bill, matched on its number and book type with VrType fixed at 5.
// ORDER BY rowid returns the rows in the order they were inserted, which lets the posting tests
// compare them position by position against their expected lists.
QList<LedgerRow> ledgerRows(qint64 vrNo, int bookType) {
    Statement st = DataDb->query(QStringLiteral("SELECT TrNo, VrNo, HeadCode, GpCode, Amount, RevEntry, VrType, "
                                                "BookType, Particulars, VrDate FROM Ledger WHERE VrNo = ? AND "
                                                "VrType = 5 AND BookType = ? ORDER BY rowid"),
                                 {vrNo, bookType});
    // If the bill has no rows the list stays empty, so a caller that takes first() must already
    // know that rows exist.
    QList<LedgerRow> rows;
    while (st.next())
        rows << LedgerRow{st.toInt64(0), st.toInt64(1), st.toInt64(2), st.toInt64(3), st.toDouble(4),
                          st.toInt(5),   st.toInt(6),   st.toInt(7),   st.toText(8),  st.toDate(9)};
    return rows;
}

using Books = SaleBooks;

// Loads a stored sale by number and sale type from the data file and dereferences the result
// without checking it, so it is used only for bills a test has just saved.
Sale saleOf(qint64 vrno, int type) { return *loadSale(dataFile(), {vrno, type}); }

}  // namespace

// Each slot is a QtTest case. A _data slot fills the table that its same-named case reads, and
// QtTest runs the case once per row.
class TestSaleBills : public QObject {
    Q_OBJECT
private slots:
    // Each test gets a new ProgramFolder, so bill numbers, TrNo values and table counts start from
    // an empty set of books. The rights are granted again because rightsAreChecked takes them
    // away.
    void init() {
        folder_ = std::make_unique<ProgramFolder>();
        grantRights();
    }
    // Resetting the folder after every test stops one test's bills from showing up in another
    // test's counts.
    void cleanup() { folder_.reset(); }

    // Each row gives the inputs to computeSaleLine and the amount, tax and total it should
    // produce. The rate includes tax, the tax is taken out of the total, and in every row the
    // amount equals the total minus the tax.
    void lineArithmetic_data() {
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("weight");
        QTest::addColumn<double>("rate");
        QTest::addColumn<double>("taxPer");
        QTest::addColumn<int>("basis");
        QTest::addColumn<double>("amount");
        QTest::addColumn<double>("tax");
        QTest::addColumn<double>("total");
        // Basis 1 multiplies the weight by the rate: 500 x 2.24 = 1120. The tax is 1120 x 4 / 104
        // = 43.0769, which rounds to 43.08, and 1120 - 43.08 leaves 1076.92.
        QTest::newRow("rate on weight field") << 10.0 << 500.0 << 2.24 << 4.0 << 1 << 1076.92 << 43.08 << 1120.0;
        // Basis 2 uses the quantity instead: 10 x 2.24 = 22.4. The tax is 22.4 x 4 / 104 = 0.8615,
        // which rounds to 0.86, leaving 21.54.
        QTest::newRow("rate on quantity field") << 10.0 << 500.0 << 2.24 << 4.0 << 2 << 21.54 << 0.86 << 22.4;
        // 3 x 10.99 = 32.97 and 32.97 x 4 / 104 = 1.268, which rounds to 1.27. This row is no tie,
        // so half-even and half-away give the same answer.
        QTest::newRow("half even VAT") << 3.0 << 3.0 << 10.99 << 4.0 << 1 << 31.7 << 1.27 << 32.97;
        // 117.13 x 4 / 104 is 4.505 exactly: the VAT goes to the even paisa (half away gives 4.51).
        QTest::newRow("VAT at a half-paisa tie") << 1.0 << 1.0 << 117.13 << 4.0 << 1 << 112.63 << 4.5 << 117.13;
        QTest::newRow("no tax") << 2.0 << 2.0 << 5.5 << 0.0 << 1 << 11.0 << 0.0 << 11.0;
        // A basis other than 1 or 2 gives zero for the amount, the tax and the total.
        QTest::newRow("other basis") << 2.0 << 2.0 << 5.5 << 4.0 << 0 << 0.0 << 0.0 << 0.0;
    }
    void lineArithmetic() {
        QFETCH(double, quantity);
        QFETCH(double, weight);
        QFETCH(double, rate);
        QFETCH(double, taxPer);
        QFETCH(int, basis);
        // The first argument is the product id. None of the arithmetic checked here depends on it.
        const SaleLine line = computeSaleLine(1, quantity, weight, rate, taxPer, basis);
        QFETCH(double, amount);
        QFETCH(double, tax);
        QFETCH(double, total);
        QCOMPARE(line.amount, amount);
        QCOMPARE(line.taxAmount, tax);
        QCOMPARE(line.total, total);
    }

    // The rounding table of the bill totals.
    void rounding_data() {
        QTest::addColumn<double>("cost");
        QTest::addColumn<double>("disc");
        QTest::addColumn<double>("other");
        QTest::addColumn<double>("vat");
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("roundOff");
        QTest::addColumn<double>("net");
        // Each row gives the parts of a bill total and the net and round-off expected after the
        // total is rounded to whole units. The round-off is the total at two places minus the net.
        QTest::newRow("whole") << 1000.0 << 0.0 << 0.0 << 40.0 << 1040.0 << 0.0 << 1040.0;
        // 1000 - 10.25 + 40 = 1029.75, which rounds up to 1030, leaving a round-off of 1029.75 -
        // 1030 = -0.25.
        QTest::newRow("up") << 1000.0 << 10.25 << 0.0 << 40.0 << 1029.75 << -0.25 << 1030.0;
        // An exact .50 rounds down, so 999.5 becomes 999 with a round-off of +0.5. Anything above
        // .50, as in the next row, rounds up.
        QTest::newRow("half goes down") << 999.5 << 0.0 << 0.0 << 0.0 << 999.5 << 0.5 << 999.0;
        QTest::newRow(".51 goes up") << 999.51 << 0.0 << 0.0 << 0.0 << 999.51 << -0.49 << 1000.0;
        // Negative totals round toward zero at the same tie: -10.25 becomes -10, and -10.25 -
        // (-10) gives -0.25.
        QTest::newRow("negative") << 100.0 << 110.25 << 0.0 << 0.0 << -10.25 << -0.25 << -10.0;
        // The net is rounded from the full total, but the round-off is taken from the total at two
        // places. 10.996 is 11.00 at two places, so the round-off is 0.
        QTest::newRow(".996 up, no round-off") << 10.996 << 0.0 << 0.0 << 0.0 << 10.996 << 0.0 << 11.0;
        QTest::newRow(".004 down") << 10.004 << 0.0 << 0.0 << 0.0 << 10.004 << 0.0 << 10.0;
        // 100 + 0.3 + 4 = 104.3, which becomes 104 with a round-off of 0.3. That round-off is what
        // makes the round-off posting slot necessary in refusesMissingHead.
        QTest::newRow("charges add") << 100.0 << 0.0 << 0.3 << 4.0 << 104.3 << 0.3 << 104.0;
    }
    void rounding() {
        QFETCH(double, cost);
        QFETCH(double, disc);
        QFETCH(double, other);
        QFETCH(double, vat);
        QFETCH(double, total);
        QFETCH(double, roundOff);
        QFETCH(double, net);
        // The test adds the parts itself, so only the rounding of the sum is under test.
        const RoundedTotal r = roundToWholeUnits(cost - disc + other + vat);
        QCOMPARE(r.net, net);
        QCOMPARE(r.roundOff, roundOff);
        // The net plus the round-off must give back the total rounded half away from zero to two
        // places. This holds in every row, including .996 and .004.
        QCOMPARE(r.net + r.roundOff, roundHalfAway(total, 2));
    }

    void discountPercentHalfEven() {
        // 0.125 is a tie and rounds to the even paisa, 0.12. With half away it would be 0.13.
        QCOMPARE(discountFromPercent(12.5, 1), 0.12);
        // 12.5% of 3 is 0.375, another tie, which rounds to the even 0.38.
        QCOMPARE(discountFromPercent(12.5, 3), 0.38);
        // 10% of 1076.92 is 107.692, which is no tie and rounds to 107.69.
        QCOMPARE(discountFromPercent(10, 1076.92), 107.69);
        // From the boxes' texts: nothing while a text is empty or does not read, or while the
        // discount is more than a column keeps; the discount box then keeps what it holds.
        QCOMPARE(discountFromTypedPercent(QStringLiteral("12.5"), QStringLiteral("1,076.92")).value_or(0), 134.62);
        // An empty percent text gives no value, so the caller leaves its discount box as it is.
        QVERIFY(!discountFromTypedPercent(QString(), QStringLiteral("100")));
        // A text in exponent form does not read as a percent here, even though it would parse as a
        // double.
        QVERIFY(!discountFromTypedPercent(QStringLiteral("1e2"), QStringLiteral("100")));
        // 999999999999999% of 1076.92 is beyond what a column holds, so no discount value is
        // returned.
        QVERIFY(!discountFromTypedPercent(QStringLiteral("999999999999999"), QStringLiteral("1076.92")));
    }

    // A saved line's value is the exact product rounded half to even (18.37 x 2.5 is 45.925,
    // whose binary neighbour lies above it), and the bill's Ledger rows still balance.
    void savedLineValueIsExact_data() {
        QTest::addColumn<double>("rate");
        QTest::addColumn<double>("weight");
        QTest::addColumn<bool>("taxed");
        QTest::addColumn<double>("amount");
        // 45.925 is a tie and rounds to the even 45.92. Rounding the stored double half away would
        // give 45.93.
        QTest::newRow("18.37 x 2.5") << 18.37 << 2.5 << false << 45.92;
        QTest::newRow("45.13 x 32.5") << 45.13 << 32.5 << false << 1466.72;
        QTest::newRow("18.77 x 17.5") << 18.77 << 17.5 << false << 328.48;
        QTest::newRow("14.97 x 2.5") << 14.97 << 2.5 << false << 37.42;
        // The taxed case reuses the rice product: 500 x 2.24 = 1120, and with the 4% taken out the
        // value is 1076.92, as in lineArithmetic.
        QTest::newRow("VAT 4% taken out") << 2.24 << 500.0 << true << 1076.92;
    }
    void savedLineValueIsExact() {
        QFETCH(double, rate);
        QFETCH(double, weight);
        QFETCH(bool, taxed);
        Books b;
        // An exempt tax class at 0% posts to the same sales and VAT heads. The untaxed rows need a
        // product in it, so no tax is taken out.
        const int untaxed = addTaxClass(QStringLiteral("EXEMPT"), 0, b.salesHead, b.vatHead);
        const int product = taxed ? b.rice : addSaleProduct(QStringLiteral("SALT"), untaxed);
        const qint64 no = addSaleBill({.party = b.vatParty, .lines = {{product, 1, weight, rate}}});
        QTEST(DataDb->scalar(QStringLiteral("SELECT Amount FROM SalePart WHERE Vrno = ? AND saletype = 1"), {no})
                  .toDouble(),
              "amount");
        // Summing in doubles and then comparing whole paise allows for binary error while still
        // catching any imbalance of a paisa or more.
        double sum = 0;
        for (const LedgerRow& row : ledgerRows(no, 1)) sum += row.amount;
        QCOMPARE(qRound64(sum * 100), 0);
    }

    void narration_data() {
        QTest::addColumn<QString>("billNo");
        QTest::addColumn<QString>("expected");
        // Only the leading digits of the bill number are read as an integer, so "0045" prints as
        // 45. The date prints as dd/MM/yy.
        QTest::newRow("leading zeros") << "0045"
                                       << "B.No. :45   Date : 05/04/07";
        // A bill number that starts with a letter has no leading digits and prints as 0.
        QTest::newRow("letters first") << "A-12"
                                       << "B.No. :0   Date : 05/04/07";
        // Reading stops at the first non-digit, so "12A" prints as 12.
        QTest::newRow("letters after") << "12A"
                                       << "B.No. :12   Date : 05/04/07";
    }
    void narration() {
        QFETCH(QString, billNo);
        QFETCH(QString, expected);
        // postsCreditVatBill expects exactly this string in the Particulars of every Ledger row.
        QCOMPARE(saleNarration(billNo, QDate(2007, 4, 5)), expected);
    }

    // Every Ledger row of a credit VAT bill.
    void postsCreditVatBill() {
        Books b;
        // The bill totals work out as 1076.92 - 10.25 + 5 + 43.08 = 1114.75. That rounds to a net
        // of 1115 with a round-off of -0.25.
        const qint64 no = addSaleBill({.saleType = 1,
                                       .party = b.vatParty,
                                       .payMode = 2,
                                       .billNo = "0045",
                                       .discAmt = 10.25,
                                       .freight = 5,
                                       .lines = {{b.rice, 10, 500, 2.24}}});
        // This is the first bill in an empty folder, so it takes number 1.
        QCOMPARE(no, 1);
        const Sale s = saleOf(no, 1);
        // The cost stored on the header is the line's value after the tax is taken out, not the
        // rate times the weight (1120).
        QCOMPARE(s.cost, 1076.92);
        QCOMPARE(s.taxAmount, 43.08);
        QCOMPARE(s.netAmt, 1115.0);
        QCOMPARE(s.roundOff, -0.25);

        const QList<LedgerRow> rows = ledgerRows(no, 1);
        struct Want {
            qint64 head, gp;
            double amount;
            int rev;
        };
        // This is the expected order of the rows: party, sales, discount, freight, VAT, then
        // round-off. The party's +1115 plus the discount's +10.25 balances -1076.92 - 5 - 43.08 -
        // 0.25. The round-off row keeps the signed round-off and a RevEntry of 0.
        const QList<Want> want = {{b.vatParty, 7, 1115, 0}, {b.salesHead, 18, -1076.92, -1}, {3, 17, 10.25, 0},
                                  {2, 17, -5, -1},          {b.vatHead, 5, -43.08, -1},      {5, 17, -0.25, 0}};
        QCOMPARE(rows.size(), want.size());
        double sum = 0;
        for (int i = 0; i < rows.size(); ++i) {
            QCOMPARE(rows[i].headCode, want[i].head);
            QCOMPARE(rows[i].gpCode, want[i].gp);
            QCOMPARE(rows[i].amount, want[i].amount);
            QCOMPARE(rows[i].revEntry, want[i].rev);
            QCOMPARE(rows[i].vrType, 5);
            QCOMPARE(rows[i].bookType, 1);
            // All the rows of one bill share a single TrNo.
            QCOMPARE(rows[i].trNo, rows[0].trNo);
            QCOMPARE(rows[i].vrDate, QDate(2007, 4, 5));
            QCOMPARE(rows[i].particulars, QStringLiteral("B.No. :45   Date : 05/04/07"));
            sum += rows[i].amount;
        }
        QCOMPARE(qRound64(sum * 100), 0);
        // The first transaction in an empty folder gets TrNo 1. resavingKeepsOrMovesTrNo builds on
        // this.
        QCOMPARE(rows[0].trNo, 1);

        // On a credit bill the net stays on the party's head. The VAT head carries the credit of
        // the tax.
        QCOMPARE(GetHeadBalance(*DataDb, b.vatParty), 1115.0);
        QCOMPARE(GetHeadBalance(*DataDb, b.vatHead), -43.08);
    }

    // A cash retail bill: the net goes to head 1 in group 3; two tax classes sharing one sales
    // head give one sales row.
    void postsCashRetailBill() {
        Books b;
        // Pointing the second tax class at the first class's sales head makes both lines post to
        // one head. The expected list then has one sales row of -200 instead of two.
        DataDb->run(QStringLiteral("UPDATE TaxSetUp SET SalePosting = ? WHERE TaxId = ?"), {b.salesHead, b.class12});
        const qint64 no = addSaleBill({.saleType = 2,
                                       .party = b.retailParty,
                                       .payMode = 1,
                                       .billNo = "7",
                                       .otherExp = 3,
                                       .labour = 2,
                                       .lines = {{b.rice, 1, 10, 10.4}, {b.oil, 2, 2, 56.25}}});
        // rice: 104 = 100 + 4; oil: 112.5 = 100 + 12.5
        const QList<LedgerRow> rows = ledgerRows(no, 2);
        struct Want {
            qint64 head, gp;
            double amount;
            int rev;
        };
        // The gross is 104 + 112.5 + 3 + 2 = 221.5. It rounds down at the tie to 221 with a
        // round-off of +0.5. The cash net goes to head 1, and each tax class keeps its own VAT
        // row.
        const QList<Want> want = {{1, 3, 221.0, 0}, {b.salesHead, 18, -200, -1}, {4, 17, -3, -1},
                                  {10, 17, -2, -1}, {b.vatHead, 5, -4, -1},      {b.vat12, 5, -12.5, -1},
                                  {5, 17, 0.5, 0}};
        QCOMPARE(rows.size(), want.size());
        double sum = 0;
        for (int i = 0; i < rows.size(); ++i) {
            QCOMPARE(rows[i].headCode, want[i].head);
            QCOMPARE(rows[i].gpCode, want[i].gp);
            QCOMPARE(rows[i].amount, want[i].amount);
            QCOMPARE(rows[i].revEntry, want[i].rev);
            QCOMPARE(rows[i].vrType, 5);
            QCOMPARE(rows[i].bookType, 2);
            QCOMPARE(rows[i].trNo, rows[0].trNo);
            QCOMPARE(rows[i].particulars, QStringLiteral("B.No. :7   Date : 05/04/07"));
            sum += rows[i].amount;
        }
        QCOMPARE(qRound64(sum * 100), 0);
        // A cash bill leaves nothing on the party's head, because the net is posted to head 1
        // instead.
        QCOMPARE(GetHeadBalance(*DataDb, b.retailParty), 0.0);
        QCOMPARE(GetHeadBalance(*DataDb, 1), 221.0);
    }

    void resavingKeepsOrMovesTrNo() {
        Books b;
        // This single-line bill posts three rows: party, sales and VAT. The rate of 104 at 4%
        // makes a whole total, so no round-off row is written.
        const qint64 first = addSaleBill({.party = b.vatParty, .lines = {{b.rice, 1, 1, 104}}});
        Sale s = saleOf(first, 1);
        const qint64 trNo = ledgerRows(first, 1).first().trNo;
        // Resaving a loaded bill without an entry uses the lines it already has stored. The
        // result's key is the TrNo the rows were posted under.
        auto saved = saveSale(dataFile(), s);
        QVERIFY2(saved.ok(), qPrintable(saved.message));
        // While the bill holds the highest TrNo, resaving it keeps that TrNo.
        QCOMPARE(saved.key, trNo);
        // A resave replaces the bill rather than adding a second Sale row.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Sale")), 1);

        const qint64 second = addSaleBill({.party = b.vatParty, .lines = {{b.rice, 1, 1, 52}}});
        const qint64 secondTrNo = ledgerRows(second, 1).first().trNo;
        s = saleOf(first, 1);
        saved = saveSale(dataFile(), s);
        QVERIFY(saved.ok());
        // Once a later bill holds the highest TrNo, resaving the first bill moves it to the next
        // TrNo after that.
        QCOMPARE(saved.key, secondTrNo + 1);
        // The old rows are replaced rather than added to, so the bill still has three Ledger rows.
        QCOMPARE(ledgerRows(first, 1).size(), 3);
    }

    void vatAndRetailSevenCoexist() {
        Books b;
        // Seven bills of each sale type are saved alternately. Numbering is counted per sale type,
        // so both series reach 7.
        for (int i = 1; i <= 7; ++i) {
            addSaleBill({.saleType = 1, .party = b.vatParty, .lines = {{b.rice, 1, 1, 104}}});
            addSaleBill({.saleType = 2, .party = b.retailParty, .lines = {{b.oil, 1, 1, 112.5}}});
        }
        // Bills are looked up by number and sale type together, so the two bills numbered 7 are
        // kept apart.
        QVERIFY(billStored(*DataDb, saleBillFamily(), {7, 1}));
        QVERIFY(billStored(*DataDb, saleBillFamily(), {7, 2}));
        QCOMPARE(saleLines(dataFile(), {7, 1}).size(), 1);
        QCOMPARE(saleLines(dataFile(), {7, 1}).first().productId, qint64(b.rice));
        QCOMPARE(saleLines(dataFile(), {7, 2}).first().productId, qint64(b.oil));
        const qint64 retailTrNo = ledgerRows(7, 2).first().trNo;
        const int retailRows = ledgerRows(7, 2).size();
        // Resaving VAT bill 7 must not touch the Ledger rows or the TrNo of retail bill 7.
        Sale s = saleOf(7, 1);
        QVERIFY(saveSale(dataFile(), s).ok());
        QCOMPARE(ledgerRows(7, 2).size(), retailRows);
        QCOMPARE(ledgerRows(7, 2).first().trNo, retailTrNo);
        QCOMPARE(ledgerRows(7, 1).size(), 3);
        // (saletype, Vrno) is unique.
        QVERIFY_THROWS_EXCEPTION(DbError,
                                 DataDb->run(QStringLiteral("INSERT INTO Sale (Vrno, saletype) VALUES (7, 1)")));
    }

    void checksInOrder_data() {
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("field");
        // The fault column picks the first check that fails. The test breaks that field and also
        // every field checked after it, so the message shows which check runs first. The order is
        // date, pay mode, discount percent, lines, party.
        QTest::newRow("date") << 0 << "Invalid Date." << int(SaleField::Date);
        QTest::newRow("pay mode") << 1 << "Invalid Pay Mode." << int(SaleField::PayMode);
        QTest::newRow("discount") << 2 << "Invalid Discount %." << int(SaleField::DiscountPercent);
        QTest::newRow("no lines") << 3 << "Invalid Sale." << int(SaleField::Lines);
        QTest::newRow("no party") << 4 << "Invalid Party." << int(SaleField::Party);
    }
    void checksInOrder() {
        QFETCH(int, fault);
        QFETCH(QString, message);
        QFETCH(int, field);
        Books b;
        BillEntry entry(saleBillFamily(), DataDb);
        entry.beginNew(1, {});
        // Only fault 3 leaves the entry without a line. Every other row stores one, so the lines
        // check does not fail first.
        if (fault != 3) entry.storeLine(saleLineValues(computeSaleLine(b.rice, 1, 1, 104, 4, 1)));
        Sale s;
        s.vrno = entry.bill().number;
        s.vrDt = fault == 0 ? QDate() : QDate(2007, 4, 5);
        s.paymode = fault <= 1 ? 0 : 2;  // every later fault is present too
        s.discPer = fault <= 2 ? std::nullopt : std::optional<double>(0);
        s.accountOf = fault <= 4 ? 0 : b.vatParty;
        // Saving through an entry takes the lines from the entry's draft. A refusal returns the
        // message and the field to focus.
        const auto r = saveSale(dataFile(), s, entry);
        QCOMPARE(r.message, message);
        QCOMPARE(int(r.focus), field);
        // A refused save writes neither a Sale row nor any Ledger rows.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Sale")), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Ledger")), 0);
    }

    // A posting head that is missing refuses the save; nothing is written.
    void refusesMissingHead_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<double>("freight");
        QTest::addColumn<QString>("names");
        // Each row breaks one posting set-up. The freight column supplies the charge that needs
        // the broken slot, and names is a part of the refusal message.
        QTest::newRow("sales head") << "UPDATE TaxSetUp SET SalePosting = 0" << 0.0 << "the sales of tax class VAT 4%";
        QTest::newRow("VAT head gone") << "DELETE FROM AccountHeads WHERE HeadName = 'VAT OUTPUT 4%'" << 0.0
                                       << "the VAT of tax class VAT 4%";
        // A freight of 5 needs expense slot 1, so clearing that slot's posting has to refuse the
        // save.
        QTest::newRow("freight slot") << "UPDATE ExpenSetup SET Expposting = 0 WHERE Expid = 1" << 5.0
                                      << "freight (expense slot 1)";
        // A freight of 0.3 makes the total 104.3 and so a round-off of 0.3. That needs slot 6,
        // which here is set to 99.
        QTest::newRow("round off slot") << "UPDATE ExpenSetup SET Expposting = 99 WHERE Expid = 6" << 0.3
                                        << "the round off (expense slot 6)";
    }
    void refusesMissingHead() {
        QFETCH(QString, setup);
        QFETCH(double, freight);
        QFETCH(QString, names);
        Books b;
        // The set-up runs after the books are built, so it changes the defaults that Books
        // creates.
        DataDb->run(setup);
        const QString message =
            trySaleBill({.party = b.vatParty, .freight = freight, .lines = {{b.rice, 1, 1, 104}}}).message;
        QVERIFY2(message.contains(names), qPrintable(message));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Sale")), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Ledger")), 0);
        // SalePart is counted too, because a refusal must not store the lines either.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SalePart")), 0);
    }

    // Lines in two tax classes that post to two sales heads: every line and every Ledger row is
    // below the bound, but the cost the header would store is not (6 x 10^10 with 0% VAT and
    // 6 x 10^10 with 4%: 117,692,307,692.31; the discount brings the net to 9 x 10^10). The save
    // refuses it and stores nothing; the entry keeps its lines.
    void headerFigurePastTheBoundRefused() {
        Books b;
        // A second sales head lets the two lines post to different heads, so each sales row stays
        // below the bound.
        const int exemptSales = addHead(QStringLiteral("SALES EXEMPT"), 18);
        const int salt =
            addSaleProduct(QStringLiteral("SALT"), addTaxClass(QStringLiteral("EXEMPT"), 0, exemptSales, b.vatHead));
        BillEntry entry(saleBillFamily(), DataDb);
        entry.beginNew(1, QString());
        // Each line has a rate of 6 x 10^10 at weight 1 on basis 1. The tax percent is read from
        // the product's class, and 0 is used if the class has none.
        for (const int product : {salt, b.rice})
            entry.storeLine(saleLineValues(
                computeSaleLine(product, 1, 1, 6e10, productTaxPercent(dataFile(), product).value_or(0), 1)));
        Sale sale;
        sale.vrDt = QDate(2007, 4, 5);
        sale.paymode = PayCredit;
        sale.accountOf = b.vatParty;
        sale.discAmt = 3e10;
        const SaveResult<SaleField> r = saveSale(dataFile(), sale, entry);
        QCOMPARE(r.message,
                 QStringLiteral("The amount of the cost is more than the books keep (at most "
                                "99,999,999,999.99). Nothing was saved."));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Sale")), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SalePart")), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Ledger")), 0);
        // The refusal leaves both lines in the draft so they can be corrected. abandon then
        // discards them.
        QCOMPARE(entry.count(), 2);
        entry.abandon();
    }

    void roundOffSlotMissingWithoutRoundOffSaves() {
        Books b;
        // Clearing slot 6 leaves the round-off without a posting. roundOffSlotSetUp reports that.
        DataDb->run(QStringLiteral("UPDATE ExpenSetup SET Expposting = 0 WHERE Expid = 6"));
        QVERIFY(!roundOffSlotSetUp(dataFile()));
        addSaleBill({.party = b.vatParty, .lines = {{b.rice, 1, 1, 104}}});
        // 104 at 4% gives a whole total with no round-off, so the save still succeeds without slot
        // 6 and writes three rows.
        QCOMPARE(ledgerRows(1, 1).size(), 3);
    }

    void numberForNewBill_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("number");
        // An empty text, like every text that is not a usable number, gives the next number after
        // the highest stored, which is 5 here.
        QTest::newRow("empty") << "" << qint64(5);
        // A positive whole number that no bill holds is accepted, even though it is below the
        // highest.
        QTest::newRow("free lower") << "2" << qint64(2);
        // A number already held by a bill falls back to the next number after the highest, as do
        // the highest itself, zero, negatives, fractions and letters.
        QTest::newRow("stored") << "3" << qint64(5);
        QTest::newRow("highest") << "4" << qint64(5);
        QTest::newRow("zero") << "0" << qint64(5);
        QTest::newRow("negative") << "-5" << qint64(5);
        QTest::newRow("fraction") << "2.5" << qint64(5);
        QTest::newRow("text") << "abc" << qint64(5);
    }
    void numberForNewBill() {
        QFETCH(QString, typed);
        QFETCH(qint64, number);
        Books b;
        // Bills 1 to 4 are saved, then the Sale row of bill 2 is removed so that number becomes
        // free.
        for (int i = 0; i < 4; ++i) addSaleBill({.party = b.vatParty, .lines = {{b.rice, 1, 1, 104}}});
        DataDb->run(QStringLiteral("DELETE FROM Sale WHERE Vrno = 2"));
        QCOMPARE(bahi::numberForNewBill(*DataDb, saleBillFamily(), 1, typed), number);
        // No retail bill exists, so sale type 2 starts at 1.
        QCOMPARE(nextBillNumber(*DataDb, saleBillFamily(), 2), 1);
    }

    // Lines: an edited line goes back to the row it was loaded from, a loaded line that is
    // deleted is forgotten, and an abandoned new bill leaves no line.
    void lineStore() {
        Books b;
        BillEntry entry(saleBillFamily(), DataDb);
        // beginNew returns the bill number it assigned, here 1 in an empty folder.
        QCOMPARE(entry.beginNew(1, {}), 1);
        const qint64 a = entry.storeLine(saleLineValues(computeSaleLine(b.rice, 1, 1, 104, 4, 1)));
        const qint64 c = entry.storeLine(saleLineValues(computeSaleLine(b.rice, 2, 2, 104, 4, 1)));
        // Loading a line marks it as the one being edited, so the next storeLine writes back over
        // that line.
        QVERIFY(entry.loadLine(a));
        // The rewrite keeps the line's key, so the oil values replace the rice line in place.
        QCOMPARE(entry.storeLine(saleLineValues(computeSaleLine(b.oil, 5, 5, 10, 12.5, 1))), a);
        QList<SaleLine> lines;
        for (const StoredLine& stored : entry.lines()) lines << saleLineFrom(stored);
        // The lines list in key order: the rewritten line a first, then line c with its quantity
        // of 2.
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0].key, a);
        QCOMPARE(lines[0].productId, qint64(b.oil));
        QCOMPARE(lines[1].quantity, 2.0);

        QVERIFY(entry.loadLine(c));
        QVERIFY(entry.deleteLine(c));
        // Deleting the loaded line clears the loaded mark, so the next storeLine adds a new line
        // instead of writing over a deleted key.
        QCOMPARE(entry.loadedLine(), 0);
        entry.storeLine(saleLineValues(computeSaleLine(b.rice, 3, 3, 104, 4, 1)));
        QCOMPARE(entry.count(), 2);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SalePart")), 0);  // a draft until the save

        // Loading a key that is not in the draft fails.
        QVERIFY(!entry.loadLine(999));
        entry.abandon();
        // Abandoning a new bill empties its draft table and ends the entry.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SalePartDraft")), 0);
        QVERIFY(!entry.active());
    }

    // Lines left under a number without a bill (by an older release) are not adopted by its save.
    void newBillStartsWithoutStrayLines() {
        Books b;
        // Lines are put under number 1 for both sale types with no Sale row over them. The entry's
        // save must replace the type 1 line and leave the type 2 line alone.
        DataDb->run(QStringLiteral("INSERT INTO SalePart (Vrno, saletype, ProductId, Quantity) VALUES (1, 1, ?, 9)"),
                    {b.rice});
        DataDb->run(QStringLiteral("INSERT INTO SalePart (Vrno, saletype, ProductId, Quantity) VALUES (1, 2, ?, 9)"),
                    {b.rice});
        BillEntry entry(saleBillFamily(), DataDb);
        entry.beginNew(1, {});
        entry.storeLine(saleLineValues(computeSaleLine(b.rice, 1, 1, 104, 4, 1)));
        Sale s;
        s.vrDt = QDate(2007, 4, 5);
        s.paymode = 2;
        s.accountOf = b.vatParty;
        QVERIFY(saveSale(dataFile(), s, entry).ok());
        // Only the entry's one line is under bill 1 of type 1. The stray line with quantity 9 was
        // not kept.
        QCOMPARE(BillLineStore(saleBillFamily(), dataFile()).count({1, 1}), 1);
        // The stray line under sale type 2 is outside the saved bill and is not touched.
        QCOMPARE(BillLineStore(saleBillFamily(), dataFile()).count({1, 2}), 1);
    }

    void cancelAfterEditRestoresLines() {
        Books b;
        const qint64 no = addSaleBill({.party = b.vatParty, .lines = {{b.rice, 1, 1, 104}, {b.oil, 1, 1, 112.5}}});
        const QList<SaleLine> before = saleLines(dataFile(), {no, 1});
        BillEntry entry(saleBillFamily(), DataDb);
        // Starting an edit of a stored bill copies its lines into the draft. The stored SalePart
        // rows are only replaced at the save.
        QVERIFY(entry.beginEdit({no, 1}).ok());
        // A delete, a rewrite and an addition change the draft in every way before it is
        // abandoned.
        entry.deleteLine(before[0].key);
        entry.loadLine(before[1].key);
        entry.storeLine(saleLineValues(computeSaleLine(b.oil, 9, 9, 1, 12.5, 1)));
        entry.storeLine(saleLineValues(computeSaleLine(b.rice, 9, 9, 1, 4, 1)));
        entry.abandon();
        const QList<SaleLine> after = saleLines(dataFile(), {no, 1});
        QCOMPARE(after.size(), 2);
        for (int i = 0; i < 2; ++i) {
            // After abandoning, the lines have the same keys, quantities and amounts in the same
            // order as before the edit.
            QCOMPARE(after[i].key, before[i].key);
            QCOMPARE(after[i].quantity, before[i].quantity);
            QCOMPARE(after[i].amount, before[i].amount);
        }
    }

    void rightsAreChecked() {
        Books b;
        const qint64 no = addSaleBill({.party = b.vatParty, .lines = {{b.rice, 1, 1, 104}}});
        // These globals take the rights away. init grants them again for the next test.
        EditRight = 0;
        DeleteRight = false;
        BillEntry entry(saleBillFamily(), DataDb);
        QVERIFY(!entry.beginEdit({no, 1}).ok());
        Sale s = saleOf(no, 1);
        // Resaving an existing bill needs the edit right even without an entry.
        QVERIFY(!saveSale(dataFile(), s).ok());
        QVERIFY(!deleteSale(dataFile(), {no, 1}).ok());
        // None of the three refused calls removed or duplicated the bill.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Sale")), 1);
    }

    void deleteRemovesLinesAndLedgerRows() {
        Books b;
        const qint64 one = addSaleBill({.party = b.vatParty, .lines = {{b.rice, 1, 1, 104}}});
        // The retail bill also gets number 1. The delete is keyed by sale type as well, so it must
        // remove only the VAT bill.
        addSaleBill({.saleType = 2, .party = b.retailParty, .lines = {{b.rice, 1, 1, 104}}});
        QVERIFY(deleteSale(dataFile(), {one, 1}).ok());
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Sale WHERE saletype = 1")), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SalePart WHERE saletype = 1")), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Ledger WHERE BookType = 1")), 0);
        // The retail bill keeps its three Ledger rows.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Ledger WHERE BookType = 2")), 3);
        // Deleting a bill that is already gone returns this message, with its leading space.
        QCOMPARE(deleteSale(dataFile(), {one, 1}).message, QStringLiteral(" Record Not found ..."));
    }

    // Totals come from the stored lines at the save, whatever the header held before.
    void saveRecomputesFromStoredLines() {
        Books b;
        const qint64 no = addSaleBill({.party = b.vatParty, .lines = {{b.rice, 1, 1, 104}}});
        BillEntry entry(saleBillFamily(), DataDb);
        QVERIFY(entry.beginEdit({no, 1}).ok());
        // With no line loaded, storeLine adds a second line. 921 at 4% gives a value of 921 x 100
        // / 104 = 885.58 and a tax of 35.42.
        entry.storeLine(saleLineValues(computeSaleLine(b.rice, 1, 1, 921, 4, 1)));
        Sale s = saleOf(no, 1);
        // The header's net is set to a wrong value. The save must work the totals out again from
        // the stored lines rather than keep it.
        s.netAmt = 1;  // stale
        s.discAmt = 1025;
        QVERIFY(saveSale(dataFile(), s, entry).ok());
        const Sale stored = saleOf(no, 1);
        QCOMPARE(stored.cost, 985.58);  // 100 + 885.58
        // The taxes are 4 + 35.42 = 39.42. So 985.58 + 39.42 - 1025 = 0, which needs no round-off.
        QCOMPARE(stored.netAmt, 0.0);   // 1025 - 1025
        // With a net of zero the party's head has no balance left.
        QCOMPARE(GetHeadBalance(*DataDb, b.vatParty), 0.0);
    }

    // The rate is stored to two places: one that would be stored as 10^11 is refused on the rate.
    void rateCheckedAsStored() {
        Books b;
        SaleLine line;
        // The argument order is party, product, quantity, weight, rate, tax percent, amount and
        // basis. The checked values are written into line.
        const auto check = [&](const QString& rate) {
            return checkSaleLine({qint64(9), b.rice, QStringLiteral("1"), QStringLiteral("0.5"), rate,
                                  QStringLiteral("4"), QStringLiteral("1"), 1},
                                 line);
        };
        // At two places 99999999999.995 rounds to 100000000000.00, which is 10^11, so the rate is
        // refused.
        const SaveResult<SaleLineField> refused = check(QStringLiteral("99999999999.995"));
        QCOMPARE(refused.message, QStringLiteral("Invalid Entry!..."));
        QCOMPARE(refused.focus, SaleLineField::Rate);
        // 99999999999.994 rounds down to 99999999999.99, which fits, and that is the rate put into
        // line.
        QVERIFY(check(QStringLiteral("99999999999.994")).ok());
        QCOMPARE(line.rate, 99999999999.99);
        // A line written back keeps quantity and weight to three places.
        const auto checkLine = [&](const QString& quantity, const QString& weight) {
            return checkSaleLine(
                {qint64(9), b.rice, quantity, weight, QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("1"), 1},
                line);
        };
        // At three places 99999999999.9996 rounds to 10^11, so the quantity is refused. The same
        // happens to the weight in the next call.
        QCOMPARE(checkLine(QStringLiteral("99999999999.9996"), QStringLiteral("1")).focus, SaleLineField::Quantity);
        QCOMPARE(checkLine(QStringLiteral("1"), QStringLiteral("99999999999.9996")).focus, SaleLineField::Weight);
        QVERIFY(checkLine(QStringLiteral("99999999999.9994"), QStringLiteral("1")).ok());
    }

    // The line OK's checks, in their order, with the field each refusal puts the focus on.
    void lineChecks_data() {
        // Each row sets one fault, and only the first failing check gives the message and the
        // focus. An empty message with focus None means the line passed.
        QTest::addColumn<bool>("product");
        QTest::addColumn<qint64>("party");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("field");
        const QString invalid = QStringLiteral("Invalid Entry!...");
        QTest::newRow("no product") << false << qint64(0) << "1" << "2" << "2" << invalid << int(SaleLineField::Product);
        QTest::newRow("no party") << true << qint64(0) << "1" << "2" << "2" << invalid << int(SaleLineField::Party);
        // The text "0" and the empty text are refused as a quantity.
        QTest::newRow("quantity 0") << true << qint64(9) << "0" << "2" << "2" << invalid << int(SaleLineField::Quantity);
        QTest::newRow("quantity empty") << true << qint64(9) << "" << "2" << "2" << invalid << int(SaleLineField::Quantity);
        // "0.0" passes the quantity check even though it reads as zero. An amount of "0" is
        // accepted with it.
        QTest::newRow("quantity 0.0 passes") << true << qint64(9) << "0.0" << "2" << "0" << "" << int(SaleLineField::None);
        QTest::newRow("rate 0") << true << qint64(9) << "1" << "0" << "2" << invalid << int(SaleLineField::Rate);
        // An empty amount text means the value was never worked out. It is refused with no field
        // to focus.
        QTest::newRow("value not worked out") << true << qint64(9) << "1" << "2" << "" << invalid << int(SaleLineField::None);
        // A rate that does not read gives a message with a space before the "!", unlike the zero
        // rate.
        QTest::newRow("rate not a number") << true << qint64(9) << "1" << "2x" << "2" << "Invalid Entry !..."
                                           << int(SaleLineField::Rate);
    }
    void lineChecks() {
        QFETCH(bool, product);
        QFETCH(qint64, party);
        QFETCH(QString, quantity);
        QFETCH(QString, rate);
        QFETCH(QString, amount);
        Books b;
        SaleLine line;
        const SaveResult<SaleLineField> r = checkSaleLine(
            {party, product ? b.rice : 0, quantity, QStringLiteral("500"), rate, QStringLiteral("4"), amount, 1}, line);
        QTEST(r.message, "message");
        QTEST(int(r.focus), "field");
        // Every refusal in this table is critical.
        QVERIFY(r.ok() || r.critical);
        if (r.ok()) QCOMPARE(line.productId, qint64(b.rice));
        // The two rate refusals differ in their titles as well: "Warning ..." for a zero rate and
        // "Warning !..." for text that does not read.
        if (r.focus == SaleLineField::Rate && !r.ok())
            QCOMPARE(r.title, rate == QLatin1String("0") ? QStringLiteral("Warning ...") : QStringLiteral("Warning !..."));
    }

    // The stock refusals of the line fields: above the stock is refused, equal passes.
    void stockChecks() {
        // A product with no stock is refused at the product field. A stock of 0.5 passes.
        const auto product = checkProductStock(0);
        QCOMPARE(product.message, QStringLiteral("Negative Stock Not allowed "));
        QVERIFY(product.critical);
        QCOMPARE(product.focus, SaleLineField::Product);
        QVERIFY(checkProductStock(0.5).ok());
        // A quantity of 11 against a stock of 10 is refused, while 10 against 10 passes. The
        // message is worded differently from the product's message.
        QCOMPARE(checkQuantityStock(QStringLiteral("11"), 10).message, QStringLiteral("Negative stock not allowed"));
        QCOMPARE(checkQuantityStock(QStringLiteral("11"), 10).focus, SaleLineField::Quantity);
        QVERIFY(checkQuantityStock(QStringLiteral("10"), 10).ok());
        // The weight is compared the same way: 500.01 is above 500 and is refused, and 500 itself
        // passes.
        QCOMPARE(checkWeightStock(QStringLiteral("500.01"), 500).focus, SaleLineField::Weight);
        QVERIFY(checkWeightStock(QStringLiteral("500"), 500).ok());
    }

    // A line written back to its row keeps quantity and weight to three places; its value is
    // worked out from what was typed. A new line keeps them as typed.
    void editedLineKeepsThreePlaces() {
        // On weight basis 1.00049 x 10 = 10.0049, which rounds to a value of 10.00. With a 0% tax
        // nothing is taken out.
        const SaleLine line = computeSaleLine(1, 2.34567, 1.00049, 10, 0, 1);
        QCOMPARE(line.amount, 10.0);
        // Finds a named column in the values written for a line. It returns -1 if the column is
        // missing, which no expected value here can equal.
        auto column = [](const LineValues& values, const QString& name) {
            for (const auto& [column, value] : values)
                if (column == name) return value.toDouble();
            return -1.0;
        };
        // Written back, the quantity keeps three places: 2.34567 becomes 2.346, and the weight
        // 1.00049 becomes 1.000.
        QCOMPARE(column(saleLineValues(line, true), QStringLiteral("Quantity")), 2.346);
        QCOMPARE(column(saleLineValues(line, true), QStringLiteral("Weight")), 1.0);
        // The amount stays at the value worked out from the unrounded inputs, 10.0.
        QCOMPARE(column(saleLineValues(line, true), QStringLiteral("Amount")), 10.0);
        // Without the write-back flag the quantity is kept exactly as typed.
        QCOMPARE(column(saleLineValues(line), QStringLiteral("Quantity")), 2.34567);
    }

    // The net and round-off as the screen shows them, for the worked values of the totals.
    void totalsAsShown_data() {
        QTest::addColumn<double>("cost");
        QTest::addColumn<double>("disc");
        QTest::addColumn<double>("freight");
        QTest::addColumn<double>("vat");
        QTest::addColumn<QString>("net");
        QTest::addColumn<QString>("roundOff");
        QTest::newRow("whole") << 1000.0 << 0.0 << 0.0 << 40.0 << "1040" << "0.00";
        QTest::newRow("up") << 1000.0 << 10.25 << 0.0 << 40.0 << "1030" << "-0.25";
        QTest::newRow("half goes down") << 999.5 << 0.0 << 0.0 << 0.0 << "999" << "0.50";
        QTest::newRow(".51 goes up") << 999.51 << 0.0 << 0.0 << 0.0 << "1000" << "-0.49";
        QTest::newRow("negative") << 100.0 << 110.25 << 0.0 << 0.0 << "-10" << "-0.25";
        // 1076.92 + 5.5 + 43.08 = 1125.5. The exact half rounds down to 1125 and the round-off
        // shows as 0.50.
        QTest::newRow("freight adds") << 1076.92 << 0.0 << 5.5 << 43.08 << "1125" << "0.50";
    }
    void totalsAsShown() {
        QFETCH(double, cost);
        QFETCH(double, disc);
        QFETCH(double, freight);
        QFETCH(double, vat);
        // The arguments are passed in the order cost, VAT, discount, then freight between two zero
        // charges.
        const SaleTotals t = saleTotals(cost, vat, disc, 0, freight, 0);
        // The net shows with no decimals and the round-off with two, signed. "0.00" is shown when
        // there is no round-off.
        QTEST(plainNumber(t.netAmt), "net");
        QTEST(saleRoundOffText(t), "roundOff");
    }

    // Null texts of a stored bill read as the screen shows them; the invoice reads them empty.
    void storedNullTextsAsShown() {
        Books b;
        const qint64 no = addSaleBill({.party = b.vatParty, .lines = {{b.rice, 1, 1, 104}}});
        DataDb->run(QStringLiteral("UPDATE Sale SET VehNo = NULL, DeleiveryAt = NULL, Remarks = NULL, "
                                   "Through = NULL, BillNo = NULL, GRNo = NULL, GRdate = NULL"));
        const Sale shown = *loadSaleAsShown(dataFile(), {no, 1});
        // For the screen, a null vehicle number, delivery place, remarks or bill number reads as
        // "0", while a null Through reads as empty.
        QCOMPARE(QStringList({shown.vehNo, shown.deliveryAt, shown.remarks, shown.through, shown.billNo}),
                 QStringList({"0", "0", "0", "", "0"}));
        // A null GR number reads as 0 and a null GR date as an invalid date.
        QCOMPARE(shown.grNo, 0);
        QVERIFY(!shown.grDate.isValid());
        // The loader used for the invoice reads the same null texts as empty strings.
        QCOMPARE(saleOf(no, 1).vehNo, QString());
    }

private:
    // Holds the folder of data files for the current test. cleanup resets it.
    std::unique_ptr<ProgramFolder> folder_;
};

// QtTest runs this class without a GUI, and the moc include provides the meta-object that the
// slots need.
QTEST_GUILESS_MAIN(TestSaleBills)
#include "test_salebills.moc"
