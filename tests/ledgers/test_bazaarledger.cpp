/*
 * Tests the market-area (bazaar) ledgers: finding bazaars by a typed prefix, listing a bazaar's
 * parties, building a party's ledger, switching a sale bill's settled mark, the summary of pending
 * bills, and the party and continuous ledger prints checked against golden files. Each slot starts
 * from a fresh ProgramFolder, and most build the Book fixture on it. buildBazaarLedger and
 * contiLedgerLines leave their lines in the work table that readTmpTrail reads back, so the tests
 * that print or read the trail call a builder first. toggleSettledMark is refused while EditRight
 * is 0, so the tests that switch marks set EditRight to 1 first.
 */
#include "common/runstate.h"
#include "ledgers/bazaarledger.h"
#include "ledgers/bazaarprint.h"
#include "ledgers/tmptrail.h"
#include "platform/db.h"
#include "print/textreport.h"
#include "streamedpages.h"
#include "support/files.h"
#include "support/fixture.h"
#include "support/golden.h"
#include "support/salebuilders.h"

#include <QTest>

using namespace bahi;
using namespace bahi::test;

namespace {

// The period every ledger and summary here is built for.
const QDate kYearStart(2007, 4, 1);
const QDate kYearEnd(2008, 3, 31);

// Makes the head a party, then gives it a bazaar number and the CST code "CST-<head>", which
// partyLedgerCarriesOpeningBalanceAndMarks reads back as the ledger's cst.
void putInBazaar(int head, int bazaar) {
    addParty(head);
    DataDb->run(QStringLiteral("UPDATE PartyDetails SET Bazaar = ?, CstCode = ? WHERE PartyCode = ?"),
                {bazaar, QStringLiteral("CST-%1").arg(head), head});
}

// Two market areas: MAIN BAZAAR holds RAM and ANIL, NEW MARKET holds SITA; RAM has a sale bill.
struct Book {
    // Head codes as addHead returned them; bill is the number of RAM's sale bill.
    int ram = 0, anil = 0, sita = 0, rice = 0;
    qint64 bill = 0;
    Book() {
        ram = addHead(QStringLiteral("RAM TRADERS"), 10);
        anil = addHead(QStringLiteral("ANIL & SONS"), 10);
        sita = addHead(QStringLiteral("SITA STORES"), 10);
        putInBazaar(ram, 1);
        putInBazaar(anil, 1);
        putInBazaar(sita, 2);
        // The tax class links the RICE product to a sales head and a VAT head, so a sale bill can
        // post its lines.
        const int vat4 = addTaxClass(QStringLiteral("VAT 4%"), 4, addHead(QStringLiteral("SALES"), 20),
                                     addHead(QStringLiteral("VAT PAYABLE"), 14));
        rice = addSaleProduct(QStringLiteral("RICE"), vat4, 100, 100);
        // One line of RICE for RAM; its ledger row has Vrtype 5, which saleTrNo looks for.
        bill = addSaleBill({.party = ram, .lines = {{rice, 10, 10, 52}}});
    }
};

// Returns the TrNo of a Ledger row of the bill with Vrtype 5; LIMIT 1 takes a single row, and no
// row gives a null value and so 0.
qint64 saleTrNo(qint64 bill) {
    return DataDb->scalar(QStringLiteral("SELECT TrNo FROM Ledger WHERE Vrtype = 5 AND VrNo = ? LIMIT 1"), {bill})
        .toLongLong();
}

// The Tag of the bill's sale with sale type 1 is the settled mark that toggleSettledMark switches:
// 0 when not set, 1 when set.
int tagOf(qint64 bill) {
    return DataDb->scalar(QStringLiteral("SELECT Tag FROM Sale WHERE Vrno = ? AND saletype = 1"), {bill}).toInt();
}

// Many small rows for a head, enough to fill more than a page.
void addManyRows(int head, int n) {
    // Even rows are debits and odd rows are credits, one day apart from 1 May 2007. For example i
    // = 3 gives -(1000 + 76.5) = -1076.50. TrNo 5000 + i keeps clear of the 7000 and 9001 rows
    // used below.
    for (int i = 0; i < n; ++i)
        addLedgerRow(head, (i % 2 ? -1 : 1) * (1000 + 25.5 * i), QDate(2007, 5, 1).addDays(i), 3, 5000 + i);
}

}  // namespace

class TestBazaarLedger : public QObject {
    Q_OBJECT

private slots:
    // The typed text is matched as a literal prefix and case is ignored. The quote and the
    // brackets are dropped, so "'[ma]" finds MAIN BAZAAR, while % and _ match no name. Empty text
    // lists all three bazaars by name.
    void findsBazaarsByLiteralPrefix_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("every bazaar") << QString() << QStringList{"MAIN BAZAAR", "NEW MARKET", "STATION ROAD"};
        QTest::newRow("case ignored") << "n" << QStringList{"NEW MARKET"};
        QTest::newRow("quote and brackets taken out") << "'[ma]" << QStringList{"MAIN BAZAAR"};
        QTest::newRow("wildcards are letters") << "%" << QStringList{};
        QTest::newRow("underscore is a letter") << "_AIN" << QStringList{};
    }
    void findsBazaarsByLiteralPrefix() {
        QFETCH(QString, typed);
        QFETCH(QStringList, names);
        ProgramFolder folder;
        QStringList got;
        for (const Bazaar& b : findBazaars(*DataDb, typed)) got << b.name;
        QCOMPARE(got, names);
    }

    void listsTheBazaarsParties() {
        ProgramFolder folder;
        Book book;
        // ANIL comes before RAM, so the parties are listed by name. listText joins the name and
        // the bazaar with " , ". Bazaar 3 has no parties and gives an empty list.
        const QList<BazaarParty> main = bazaarParties(*DataDb, 1);
        QCOMPARE(main.size(), 2);
        QCOMPARE(main[0].listText(), QStringLiteral("ANIL & SONS , MAIN BAZAAR"));
        QCOMPARE(main[1].headCode, qint64(book.ram));
        const QList<BazaarParty> market = bazaarParties(*DataDb, 2);
        QCOMPARE(market.size(), 1);
        QCOMPARE(market[0].headCode, qint64(book.sita));
        QVERIFY(bazaarParties(*DataDb, 3).isEmpty());
    }

    void partyLedgerCarriesOpeningBalanceAndMarks() {
        ProgramFolder folder;
        Book book;
        addLedgerRow(book.ram, -100, QDate(2007, 4, 10), 3);  // a cash receipt: no bill, blank mark
        // The bill line carries "*" and the receipt line a blank. The receipt's balance is the
        // bill line's amount less 100, so the balance runs from line to line.
        const BazaarLedger l = buildBazaarLedger(*DataDb, 10, book.ram, kYearStart, kYearEnd, 0);
        QCOMPARE(l.cst, QStringLiteral("CST-%1").arg(book.ram));
        QCOMPARE(l.lines.size(), 2);
        QCOMPARE(l.lines[0].row.vrType, 5);
        QCOMPARE(l.lines[0].mark, QStringLiteral("*"));
        QCOMPARE(l.lines[1].mark, QStringLiteral(" "));
        QCOMPARE(l.lines[1].row.balance, l.lines[0].row.amount - 100);
        // The trail puts the opening balance ahead of the two ledger lines, and shows the receipt
        // on the credit side as 100.
        const QList<TmpTrailLine> trail = readTmpTrail(*DataDb);
        QCOMPARE(trail.size(), 3);
        QCOMPARE(trail[0].particulars, QStringLiteral("Opening Balance"));
        QCOMPARE(trail[2].credit, 100.0);
    }

    void spaceSwitchesOnlyASaleLine() {
        ProgramFolder folder;
        Book book;
        EditRight = 1;
        const qint64 sale = saleTrNo(book.bill);
        QCOMPARE(tagOf(book.bill), 0);
        MarkResult r;
        // Each call flips the tag and reports the new mark: 0 to 1 with "*", then back to 0 with
        // an empty mark.
        QVERIFY(toggleSettledMark(*DataDb, sale, &r));
        QVERIFY(r.changed);
        QCOMPARE(r.mark, QStringLiteral("*"));
        QCOMPARE(tagOf(book.bill), 1);
        QVERIFY(toggleSettledMark(*DataDb, sale, &r));
        QCOMPARE(r.mark, QString());
        QCOMPARE(tagOf(book.bill), 0);

        // A sale-return line with the bill's number and sale type leaves the bill alone.
        addLedgerRow(book.ram, -50, QDate(2007, 4, 20), 7, 9001);
        // The return row (Vrtype 7) gets the bill's VrNo and sale type. The call still succeeds,
        // but changed stays false and the tag stays 0, so only a sale line switches the mark.
        DataDb->run(QStringLiteral("UPDATE Ledger SET VrNo = ?, BookType = 1 WHERE TrNo = 9001"), {book.bill});
        QVERIFY(toggleSettledMark(*DataDb, 9001, &r));
        QVERIFY(!r.changed);
        QCOMPARE(tagOf(book.bill), 0);
    }

    void summaryListsEachPartysOwnPendingBills() {
        ProgramFolder folder;
        Book book;
        EditRight = 1;
        // ANIL's retail bill carries the same number as RAM's VAT bill: each party keeps its own.
        const int rice = book.rice;
        // A retail bill (sale type 2) is numbered apart from VAT bills, so it gets the same number
        // as RAM's bill. The summary must still keep each bill with its own party.
        const qint64 retail =
            addSaleBill({.saleType = 2, .party = book.anil, .date = QDate(2007, 4, 8), .lines = {{rice, 5, 5, 40}}});
        QCOMPARE(retail, book.bill);
        const qint64 second = addSaleBill({.party = book.ram, .date = QDate(2007, 4, 9), .lines = {{rice, 2, 2, 30}}});
        const qint64 settled =
            addSaleBill({.party = book.ram, .date = QDate(2007, 4, 12), .lines = {{rice, 1, 1, 99}}});
        Q_UNUSED(second);
        MarkResult r;
        // Settling RAM's third bill leaves only his first two bills pending in the golden summary.
        QVERIFY(toggleSettledMark(*DataDb, saleTrNo(settled), &r));
        QVERIFY(r.changed);
        BAHI_COMPARE_GOLDEN(
            reportBytes(bazaarSummaryLines(*DataDb, 1, QStringLiteral("MAIN BAZAAR"), kYearStart, kYearEnd)),
            QStringLiteral("golden/bazaar_summary.txt"));
        // A bazaar without pending bills: the heading, an empty body and a total of 0.00.
        const QStringList empty = bazaarSummaryLines(*DataDb, 3, QStringLiteral("STATION ROAD"), kYearStart, kYearEnd);
        // Bazaar 3 has no parties; its total line is indented by 25 blanks.
        QVERIFY(empty.contains(QString(25, u' ') + QStringLiteral("Total :0.00")));
    }

    void partyLedgerPrintsWithPageTotals() {
        ProgramFolder folder;
        Book book;
        // 41 rows, plus the opening line and the bill, come to 43 trail lines, which run over two
        // pages.
        addManyRows(book.ram, 41);  // with the opening and the bill: two pages
        const BazaarLedger l = buildBazaarLedger(*DataDb, 10, book.ram, kYearStart, kYearEnd, 2500);
        Q_UNUSED(l);
        BAHI_COMPARE_GOLDEN(
            reportBytes(bazaarLedgerTextLines({kYearStart, kYearEnd, QStringLiteral("Ram Traders , MAIN BAZAAR")},
                                              readTmpTrail(*DataDb))),
            QStringLiteral("golden/bazaar_ledger.txt"));
    }

    void continuousLedgerSpansPages() {
        ProgramFolder folder;
        Book book;
        addManyRows(book.anil, 50);
        // SITA's only row is this one. Above a crore, the amount tests that the column does not
        // cut digits.
        addLedgerRow(book.sita, 12345678.9, QDate(2007, 6, 1));  // a wide amount keeps its digits
        BAHI_COMPARE_GOLDEN(
            reportBytes(contiLedgerLines(*DataDb, 10, kYearStart, kYearEnd, QStringLiteral("Bahi Traders"))),
            QStringLiteral("golden/conti_ledger.txt"));
        // The work table holds the last head's ledger afterwards.
        const QList<TmpTrailLine> trail = readTmpTrail(*DataDb);
        // After the run the trail holds only the last head, SITA: its opening line and its one
        // row.
        QCOMPARE(trail.size(), 2);
        QCOMPARE(trail[1].debit, 12345678.9);
    }

    // Written page by page through the screens' sink, the party ledger and the continuous ledger
    // give their golden bytes across their page breaks.
    void printsStreamPageByPage_data() {
        QTest::addColumn<bool>("continuous");
        QTest::addColumn<QString>("golden");
        QTest::newRow("party ledger") << false << QStringLiteral("golden/bazaar_ledger.txt");
        QTest::newRow("continuous ledger") << true << QStringLiteral("golden/conti_ledger.txt");
    }
    void printsStreamPageByPage() {
        QFETCH(bool, continuous);
        QFETCH(QString, golden);
        ProgramFolder folder;
        Book book;
        QList<QByteArray> pages;
        if (continuous) {
            addManyRows(book.anil, 50);
            addLedgerRow(book.sita, 12345678.9, QDate(2007, 6, 1));
            // streamedPages collects each page the sink is handed. Joined, the pages must equal
            // the golden bytes of the whole-print tests, and more than one page proves the sink
            // was used across breaks.
            pages = streamedPages([](PagedText& out) {
                writeContiLedger(out, *DataDb, 10, kYearStart, kYearEnd, QStringLiteral("Bahi Traders"));
            });
        } else {
            addManyRows(book.ram, 41);
            // writeBazaarLedgerText prints the trail, so the ledger must be built first.
            buildBazaarLedger(*DataDb, 10, book.ram, kYearStart, kYearEnd, 2500);
            pages = streamedPages([](PagedText& out) {
                writeBazaarLedgerText(out, *DataDb,
                                      {kYearStart, kYearEnd, QStringLiteral("Ram Traders , MAIN BAZAAR")});
            });
        }
        QVERIFY(pages.size() > 1);
        BAHI_COMPARE_GOLDEN(pages.join(), golden);
    }

    // The work table's lines carry the sale type of the last line that had one: none before the
    // first, "VAT" for sale type 1, "RET" for another (0 and Null keep the one before).
    void continuousLedgerMarksSaleTypes() {
        ProgramFolder folder;
        Book book;
        // Traced row by row, after the opening line's null: 0 keeps null, 1 gives VAT, null keeps
        // VAT, 2 gives RET, 0 keeps RET, and 1 gives VAT. That makes seven lines in all.
        const QList<QVariant> types{0, 1, QVariant(), 2, 0, 1};
        for (int i = 0; i < types.size(); ++i) {
            addLedgerRow(book.sita, 10 + i, QDate(2007, 6, 1).addDays(i), 3, 7000 + i);
            DataDb->run(QStringLiteral("UPDATE Ledger SET BookType = ? WHERE TrNo = ?"), {types.at(i), 7000 + i});
        }
        contiLedgerLines(*DataDb, 10, kYearStart, kYearEnd, QStringLiteral("Bahi Traders"));
        QStringList comps;
        for (const TmpTrailLine& line : readTmpTrail(*DataDb))
            comps << (line.comp.isNull() ? QStringLiteral("null") : line.comp);
        QCOMPARE(
            comps,
            (QStringList{QStringLiteral("null"), QStringLiteral("null"), QStringLiteral("VAT"), QStringLiteral("VAT"),
                         QStringLiteral("RET"), QStringLiteral("RET"), QStringLiteral("VAT")}));
    }

    void continuousLedgerAfterAnIndividualLedger() {
        ProgramFolder folder;
        Book book;
        // The individual ledger leaves its own lines in the work table first.
        refillTmpTrail(*DataDb,
                       tmpTrailLines(buildHeadLedger(*DataDb, 10, book.ram, kYearStart, kYearEnd, 0),
                                     TrailParticulars::ParticularsOnly));
        const QStringList lines = contiLedgerLines(*DataDb, 10, kYearStart, kYearEnd, QStringLiteral("Bahi Traders"));
        QVERIFY(!lines.isEmpty());
        QVERIFY(lines.filter(QStringLiteral("  Account : RAM TRADERS")).size() == 1);
        QVERIFY(lines.filter(QStringLiteral("  Account : ANIL & SONS")).size() == 1);
        // Group 999 has no heads, so the continuous ledger gives no lines at all.
        QVERIFY(contiLedgerLines(*DataDb, 999, kYearStart, kYearEnd, QStringLiteral("X")).isEmpty());
    }

    void switchingNeedsTheEditRight() {
        ProgramFolder folder;
        Book book;
        EditRight = 0;
        MarkResult r;
        // Without the edit right the call returns a failing result, and the bill's tag stays 0.
        const SaveResult<> res = toggleSettledMark(*DataDb, saleTrNo(book.bill), &r);
        QVERIFY(!res);
        QCOMPARE(tagOf(book.bill), 0);
    }
};

QTEST_GUILESS_MAIN(TestBazaarLedger)
#include "test_bazaarledger.moc"
