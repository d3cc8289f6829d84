/*
 * Checks the lookups that read names, group codes, balances and stock from the data database, and
 * the table lookups for voucher types, book prefixes and month lengths. Each database slot opens
 * its own ProgramFolder before using DataDb and builds its rows through the fixture builders, so
 * no slot depends on another's data. voucherTypesAndMonths needs no database but sets the global
 * FinID, which GetMonthDays reads. No QApplication is needed, hence the appless main.
 */
#include "common/lookups.h"
#include "common/runstate.h"
#include "stock/productstocks.h"
#include "support/fixture.h"

#include <QTest>

using namespace bahi;
using namespace bahi::test;

class TestLookups : public QObject {
    Q_OBJECT

private slots:
    // Three heads in group 7 cover the cases for the station lookup: a party at a known station, a
    // head with no party row, and a party whose station is missing.
    void headNamesAndGroups() {
        ProgramFolder folder;
        const int station = addStation(QStringLiteral("NAGPUR"));
        const int withStation = addHead(QStringLiteral("RAM & CO"), 7);
        addParty(withStation, station);
        const int noParty = addHead(QStringLiteral("NO PARTY"), 7);
        const int missingStation = addHead(QStringLiteral("LOST STATION"), 7);
        // Station 999 is never added, so this party points at a station that is not there.
        addParty(missingStation, 999);

        QCOMPARE(GetHeadName(*DataDb, withStation), QStringLiteral("RAM & CO"));
        QCOMPARE(GetHeadName(*DataDb, QString::number(withStation)), QStringLiteral("RAM & CO"));
        QCOMPARE(GetHeadNameStation(*DataDb, withStation), QStringLiteral("RAM & CO NAGPUR"));
        // Trailing letters after the leading number still find the head: head 3 given as "3abc"
        // yields "RAM & CO NAGPUR".
        QCOMPARE(GetHeadNameStation(*DataDb, QStringLiteral("%1abc").arg(withStation)),
                 QStringLiteral("RAM & CO NAGPUR"));
        // With no station found, the name still comes back with its trailing space.
        QCOMPARE(GetHeadNameStation(*DataDb, noParty), QStringLiteral("NO PARTY "));
        QCOMPARE(GetHeadNameStation(*DataDb, missingStation), QStringLiteral("LOST STATION "));
        QCOMPARE(GetHeadGpCode(*DataDb, withStation), 7);
        QCOMPARE(GetGroupName(*DataDb, 7), QStringLiteral("SUNDRY DEBTORS"));

        // A code that names nothing is no failure.
        QCOMPARE(GetHeadName(*DataDb, 9999), QString());
        QCOMPARE(GetHeadNameStation(*DataDb, 9999), QString());
        // Letters alone name nothing here and give an empty string, whereas GetHeadName throws on
        // the same text.
        QCOMPARE(GetHeadNameStation(*DataDb, QStringLiteral("abc")), QString());
        QCOMPARE(GetHeadGpCode(*DataDb, 9999), 0);
        QCOMPARE(GetGroupName(*DataDb, 9999), QString());
        // A fraction names no head: it is not cut to the whole head code before it.
        QCOMPARE(GetHeadName(*DataDb, QStringLiteral("%1.5").arg(withStation)), QString());
        QCOMPARE(GetHeadGpCode(*DataDb, withStation + 0.5), 0);
        QCOMPARE(GetHeadNameStation(*DataDb, QStringLiteral("%1.5kg").arg(withStation)), QString());
        // A double with a whole value is taken as that head code.
        QCOMPARE(GetHeadName(*DataDb, double(withStation)), QStringLiteral("RAM & CO"));
        // A code that is no number is an error the caller sees.
        QVERIFY_THROWS_EXCEPTION(DbError, GetHeadName(*DataDb, QStringLiteral("abc")));
        QVERIFY_THROWS_EXCEPTION(DbError, GetHeadGpCode(*DataDb, QString()));
    }

    // The expected balance is the opening balance plus every Ledger amount of the head, rounded to
    // two places half to even on the decimal value. For example 1500 + 200 - 700.50 = 999.50;
    // 0.125 goes to 0.12 and 0.375 to 0.38; and 1.0 + 1.675 = 2.675 is a tie going to 2.68.
    void headBalance_data() {
        QTest::addColumn<QVariant>("opening");
        QTest::addColumn<QList<double>>("rows");
        QTest::addColumn<double>("balance");
        QTest::newRow("opening and rows") << QVariant(1500.0) << QList<double>{200.0, -700.50} << 999.50;
        QTest::newRow("null opening, no rows") << QVariant() << QList<double>{} << 0.0;
        QTest::newRow("half to even") << QVariant(0.125) << QList<double>{} << 0.12;
        QTest::newRow("half to even up") << QVariant(0.375) << QList<double>{} << 0.38;
        QTest::newRow("decimal value, not binary") << QVariant(0.0) << QList<double>{1.0, 1.675} << 2.68;
        QTest::newRow("credit") << QVariant(-100.0) << QList<double>{-0.1, -0.2} << -100.30;
    }
    void headBalance() {
        QFETCH(QVariant, opening);
        QFETCH(QList<double>, rows);
        QFETCH(double, balance);
        ProgramFolder folder;
        const int head = addHead(QStringLiteral("PARTY"), 7);
        // The opening is written through a bound parameter, so the invalid QVariant of the second
        // row stores NULL, which counts as zero.
        DataDb->run(QStringLiteral("UPDATE AccountHeads SET OpnBalance = ? WHERE HeadCode = ?"), {opening, head});
        for (double amount : rows) addLedgerRow(head, amount);
        addLedgerRow(head + 1, 55.0);  // another head's row counts only for that code
        QCOMPARE(GetHeadBalance(*DataDb, head), balance);
        QCOMPARE(GetHeadBalance(*DataDb, head + 1), 55.0);  // no such head: its Ledger rows alone
    }

    // Both tables are indexed 0 to 14, with empty strings in the unused places; 15 is past the end
    // and gives an empty name.
    void voucherTypesAndMonths() {
        const QStringList names = {
            "",           "Cash",           "Bank",      "Journal",    "Purchase", "Sale",
            "SaleReturn", "PurchaseOthers", "DebitNote", "CreditNote", "Arhat",    "PruchaseReturn",
            "",           "Receipt",        ""};
        const QStringList books = {"", "CB", "BB", "JB", "PB", "SB", "SR", "PO", "DN", "CN", "Arh", "PR", "", "RC", ""};
        for (int i = 0; i < 15; ++i) {
            QCOMPARE(GetVrTypeName(i), names[i]);
            QCOMPARE(GetBookPrefix(QString::number(i)), books[i]);
        }
        QCOMPARE(GetVrTypeName(15), QString());
        // A fractional type becomes a whole number, a half going to the even neighbour.
        QCOMPARE(GetVrTypeName(2.5), QStringLiteral("Bank"));
        QCOMPARE(GetBookPrefix(QStringLiteral("2.6")), QStringLiteral("JB"));

        // The expected values take February from the year after FinID: 2007 gives 29 because 2008
        // is a leap year, and 2008 gives 28.
        FinID = QStringLiteral("2007");
        QCOMPARE(GetMonthDays(2), QStringLiteral("29"));
        FinID = QStringLiteral("2008");
        QCOMPARE(GetMonthDays(2), QStringLiteral("28"));
        QCOMPARE(GetMonthDays(3), QStringLiteral("31"));
        QCOMPARE(GetMonthDays(0), QStringLiteral("0"));
        QVERIFY(!IsLeapYear(1900));
        QVERIFY(IsLeapYear(2000));
        QVERIFY(IsLeapYear(2008));
        QVERIFY(!IsLeapYear(2009));
    }

    // Stock is the opening plus purchases and sale returns, minus sales and purchase returns. For
    // RICE the quantity is 100 + 40 - 30 - 25 + 5 = 90 and the weight is 250.5 + 90 - 60 - 55.25 +
    // 10 = 235.25.
    void productStock() {
        ProgramFolder folder;
        const int p = addProduct(QStringLiteral("RICE"), 100, 250.5);
        const int other = addProduct(QStringLiteral("DAL"), 7, 7);
        DataDb->run(QStringLiteral("INSERT INTO PurchasePart (ProductId, Quantity, Weight) VALUES (?, 40, 90)"), {p});
        DataDb->run(
            QStringLiteral("INSERT INTO SalePart (productid, Quantity, Weight) VALUES (?, 30, 60), (?, 25, 55.25)"),
            {p, p});
        DataDb->run(QStringLiteral("INSERT INTO SaleReturnPart (productid, Quantity, Weight) VALUES (?, 5, 10)"), {p});
        DataDb->run(QStringLiteral("INSERT INTO SalePart (productid, Quantity, Weight) VALUES (?, 1, 1)"), {other});
        const int untouched = addProduct(QStringLiteral("SUGAR"), 12.5, 30);

        auto stockOf = [](const QVariant& product, int basis = 1) {
            const StockOnHand stock = GetProductStock(*DataDb, product, basis);
            return qMakePair(stock.quantity, stock.weight);
        };
        // Basis 0 gives zero for both figures, while bases 1 and 2 give the same totals.
        QCOMPARE(stockOf(p, 0), qMakePair(0.0, 0.0));
        for (int basis : {1, 2}) QCOMPARE(stockOf(p, basis), qMakePair(90.0, 235.25));

        DataDb->run(
            QStringLiteral("INSERT INTO PURCHASERETURNPart (ProductId, Quantity, Weight) VALUES (?, 120.667, 0)"), {p});
        // 90 - 120.667 = -30.667, which is rounded to -30.67.
        QCOMPARE(stockOf(p).first, -30.67);  // no floor at zero; rounded once at the end

        QCOMPARE(stockOf(untouched), qMakePair(12.5, 30.0));  // no line at all: the opening stock
        // The product code may be given as text; DAL's single sale gives 7 - 1 = 6.
        QCOMPARE(stockOf(QString::number(other)).first, 6.0);

        const int bare = addProduct(QStringLiteral("SALT"));
        DataDb->run(QStringLiteral("UPDATE MastProduct SET opqty = NULL, wt = NULL WHERE Prodid = ?"), {bare});
        QCOMPARE(stockOf(bare), qMakePair(0.0, 0.0));
        QCOMPARE(stockOf(9999).first, 0.0);  // not in the master
    }
};

QTEST_APPLESS_MAIN(TestLookups)
#include "test_lookups.moc"
