#include "common/runstate.h"
#include "ledgers/bazaarledger.h"
#include "ledgers/tmptrail.h"
#include "platform/db.h"
#include "support/fixture.h"
#include "support/salebuilders.h"

#include <QTest>

using namespace bahi;
using namespace bahi::test;

namespace {

const QDate kYearStart(2007, 4, 1);
const QDate kYearEnd(2008, 3, 31);

void putInBazaar(int head, int bazaar)
{
    addParty(head);
    DataDb->run(QStringLiteral("UPDATE PartyDetails SET Bazaar = ?, CstCode = ? WHERE PartyCode = ?"),
                {bazaar, QStringLiteral("CST-%1").arg(head), head});
}

// Two market areas: MAIN BAZAAR holds RAM and ANIL, NEW MARKET holds SITA; RAM has a sale bill.
struct Book {
    int ram = 0, anil = 0, sita = 0;
    qint64 bill = 0;
    Book()
    {
        ram = addHead(QStringLiteral("RAM TRADERS"), 10);
        anil = addHead(QStringLiteral("ANIL & SONS"), 10);
        sita = addHead(QStringLiteral("SITA STORES"), 10);
        putInBazaar(ram, 1);
        putInBazaar(anil, 1);
        putInBazaar(sita, 2);
        const int vat4 = addTaxClass(QStringLiteral("VAT 4%"), 4, addHead(QStringLiteral("SALES"), 20),
                                     addHead(QStringLiteral("VAT PAYABLE"), 14));
        const int rice = addSaleProduct(QStringLiteral("RICE"), vat4, 100, 100);
        bill = addSaleBill({.party = ram, .lines = {{rice, 10, 10, 52}}});
    }
};

qint64 saleTrNo(qint64 bill)
{
    return DataDb->scalar(QStringLiteral("SELECT TrNo FROM Ledger WHERE Vrtype = 5 AND VrNo = ? LIMIT 1"), {bill})
        .toLongLong();
}

int tagOf(qint64 bill)
{
    return DataDb->scalar(QStringLiteral("SELECT Tag FROM Sale WHERE Vrno = ? AND saletype = 1"), {bill}).toInt();
}

}  // namespace

class TestBazaarLedger : public QObject {
    Q_OBJECT

private slots:
    void findsBazaarsByLiteralPrefix_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("every bazaar") << QString() << QStringList{"MAIN BAZAAR", "NEW MARKET", "STATION ROAD"};
        QTest::newRow("case ignored") << "n" << QStringList{"NEW MARKET"};
        QTest::newRow("quote and brackets taken out") << "'[ma]" << QStringList{"MAIN BAZAAR"};
        QTest::newRow("wildcards are letters") << "%" << QStringList{};
        QTest::newRow("underscore is a letter") << "_AIN" << QStringList{};
    }
    void findsBazaarsByLiteralPrefix()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, names);
        ProgramFolder folder;
        QStringList got;
        for (const Bazaar& b : findBazaars(*DataDb, typed))
            got << b.name;
        QCOMPARE(got, names);
    }

    void listsTheBazaarsParties()
    {
        ProgramFolder folder;
        Book book;
        const QList<BazaarParty> main = bazaarParties(*DataDb, 1);
        QCOMPARE(main.size(), 2);
        QCOMPARE(main[0].listText(), QStringLiteral("ANIL & SONS , MAIN BAZAAR"));
        QCOMPARE(main[1].headCode, qint64(book.ram));
        const QList<BazaarParty> market = bazaarParties(*DataDb, 2);
        QCOMPARE(market.size(), 1);
        QCOMPARE(market[0].headCode, qint64(book.sita));
        QVERIFY(bazaarParties(*DataDb, 3).isEmpty());
    }

    void partyLedgerCarriesOpeningBalanceAndMarks()
    {
        ProgramFolder folder;
        Book book;
        addLedgerRow(book.ram, -100, QDate(2007, 4, 10), 3);   // a cash receipt: no bill, blank mark
        const BazaarLedger l = buildBazaarLedger(*DataDb, 10, book.ram, kYearStart, kYearEnd, 0);
        QCOMPARE(l.cst, QStringLiteral("CST-%1").arg(book.ram));
        QCOMPARE(l.lines.size(), 2);
        QCOMPARE(l.lines[0].row.vrType, 5);
        QCOMPARE(l.lines[0].mark, QStringLiteral("*"));
        QCOMPARE(l.lines[1].mark, QStringLiteral(" "));
        QCOMPARE(l.lines[1].row.balance, l.lines[0].row.amount - 100);
        const QList<TmpTrailLine> trail = readTmpTrail(*DataDb);
        QCOMPARE(trail.size(), 3);
        QCOMPARE(trail[0].particulars, QStringLiteral("Opening Balance"));
        QCOMPARE(trail[2].credit, 100.0);
    }

    void spaceSwitchesOnlyASaleLine()
    {
        ProgramFolder folder;
        Book book;
        EditRight = 1;
        const qint64 sale = saleTrNo(book.bill);
        QCOMPARE(tagOf(book.bill), 0);
        MarkResult r;
        QVERIFY(toggleSettledMark(*DataDb, sale, &r));
        QVERIFY(r.changed);
        QCOMPARE(r.mark, QStringLiteral("*"));
        QCOMPARE(tagOf(book.bill), 1);
        QVERIFY(toggleSettledMark(*DataDb, sale, &r));
        QCOMPARE(r.mark, QString());
        QCOMPARE(tagOf(book.bill), 0);

        // A sale-return line with the bill's number and sale type leaves the bill alone.
        addLedgerRow(book.ram, -50, QDate(2007, 4, 20), 7, 9001);
        DataDb->run(QStringLiteral("UPDATE Ledger SET VrNo = ?, BookType = 1 WHERE TrNo = 9001"), {book.bill});
        QVERIFY(toggleSettledMark(*DataDb, 9001, &r));
        QVERIFY(!r.changed);
        QCOMPARE(tagOf(book.bill), 0);
    }

    void switchingNeedsTheEditRight()
    {
        ProgramFolder folder;
        Book book;
        EditRight = 0;
        MarkResult r;
        const SaveResult<> res = toggleSettledMark(*DataDb, saleTrNo(book.bill), &r);
        QVERIFY(!res);
        QCOMPARE(tagOf(book.bill), 0);
    }
};

QTEST_GUILESS_MAIN(TestBazaarLedger)
#include "test_bazaarledger.moc"
