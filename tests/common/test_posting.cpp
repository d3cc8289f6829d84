/*
 * Tests voucher posting into the Ledger table and the stored-right checks, each posting test in
 * its own ProgramFolder so the Ledger starts empty. A test builds a VoucherPosting, mostly from
 * saleOf, hands it to postVoucher on DataDb, and reads back the rows, TrNo and message by SQL
 * through ledgerRows, findVoucherTrNo and findJournalTrNo. The cases cover replacing an existing
 * TrNo, refusals that leave the table untouched, amounts rounded to the paisa before both the
 * balance check and the write, a journal line nesting inside the caller's Transaction, and how a
 * stored EditRight value reads as granted.
 */
#include "common/posting.h"
#include "common/rights.h"
#include "common/runstate.h"
#include "support/fixture.h"

#include <QTest>

using namespace bahi;
using namespace bahi::test;

namespace {

// Sale voucher 7 of type 5 in book 1 with three lines: the party debited by amount, the sales head
// credited by the same amount, and a zero line on head 0. The lines balance for any amount, so
// each test breaks or changes only the part it checks.
VoucherPosting saleOf(double amount, int party, int sales) {
    VoucherPosting v;
    v.vrNo = 7;
    v.vrDate = QDate(2007, 5, 3);
    v.vrType = 5;
    v.bookType = 1;
    v.particulars = QStringLiteral("B.No. :45   Date : 03/05/07");
    // Going by the checks below, the third field lands in RevEntry (0 for the party, -1 for the
    // heads) and the fifth is the name missingHeadMessage quotes. The zero freight line shows that
    // zero amounts are skipped rather than written.
    v.lines = {{amount, party, 0, 0, QStringLiteral("the party"), {}},
               {-amount, sales, -1, 0, QStringLiteral("the sales head"), {}},
               {0, 0, -1, 0, QStringLiteral("the freight head"), {}}};
    return v;
}

// Counts every Ledger row, whatever voucher it belongs to.
int ledgerRows() { return DataDb->scalar(QStringLiteral("SELECT count(*) FROM Ledger")).toInt(); }

}  // namespace

class TestPosting : public QObject {
    Q_OBJECT

private slots:
    void postsOneTransactionAndReplacesIt() {
        ProgramFolder folder;
        const int party = addHead(QStringLiteral("SHAH'S STORE"), 7);
        const int sales = addHead(QStringLiteral("SALES 4%"), 18);

        auto first = postVoucher(*DataDb, saleOf(1025, party, sales));
        QVERIFY2(first.ok(), qPrintable(first.message));
        QCOMPARE(first.key, 1);     // an empty Ledger starts at 1
        QCOMPARE(ledgerRows(), 2);  // the zero freight row is not written

        // Ordering by Amount DESC puts the party's +1025 row first and the sales row's -1025
        // second. The last column is 1 when JurSrno is null, which a voucher posting leaves unset.
        Statement rows = DataDb->query(
            QStringLiteral("SELECT HeadCode, GpCode, Amount, RevEntry, VrType, BookType, VrNo, VrDate, Particulars, "
                           "JurSrno IS NULL FROM Ledger ORDER BY Amount DESC"));
        QVERIFY(rows.next());
        QCOMPARE(rows.toInt(0), party);
        QCOMPARE(rows.toInt(1), 7);
        QCOMPARE(rows.toDouble(2), 1025.0);
        QCOMPARE(rows.toInt(3), 0);
        QCOMPARE(rows.toInt(4), 5);
        QCOMPARE(rows.toInt(5), 1);
        QCOMPARE(rows.toInt(6), 7);
        QCOMPARE(rows.toDate(7), QDate(2007, 5, 3));
        QCOMPARE(rows.toText(8), QStringLiteral("B.No. :45   Date : 03/05/07"));
        QVERIFY(rows.toBool(9));
        QVERIFY(rows.next());
        QCOMPARE(rows.toInt(0), sales);
        QCOMPARE(rows.toInt(3), -1);

        // Saving the last voucher again keeps its TrNo; the old rows are gone.
        const qint64 old = findVoucherTrNo(*DataDb, 5, 7, 1);
        QCOMPARE(old, 1);
        QCOMPARE(findVoucherTrNo(*DataDb, 5, 7, 2), 0);  // retail bill 7 is another voucher
        // Passing the old TrNo replaces that voucher: two rows remain and their sum is 2000 - 2000
        // = 0. Had the 1025 rows stayed, the count would be 4.
        auto again = postVoucher(*DataDb, saleOf(2000, party, sales), old);
        QVERIFY(again.ok());
        QCOMPARE(again.key, 1);
        QCOMPARE(ledgerRows(), 2);
        QCOMPARE(DataDb->scalar(QStringLiteral("SELECT sum(Amount) FROM Ledger")).toDouble(), 0.0);
    }

    void refusesAndWritesNothing_data() {
        QTest::addColumn<int>("broken");  // 0 party missing, 1 head that does not exist, 2 unbalanced
        QTest::addColumn<QString>("message");
        QTest::newRow("no head") << 0 << missingHeadMessage(QStringLiteral("the party"));
        QTest::newRow("head gone") << 1 << missingHeadMessage(QStringLiteral("the party"));
        QTest::newRow("unbalanced") << 2 << unbalancedMessage(0.01);
    }
    // One Ledger row already stands under TrNo 1, and each broken voucher asks to replace it. The
    // count staying at 1 shows the check refuses before any old row is removed. For the unbalanced
    // case, 100 - 99.99 leaves the 0.01 that unbalancedMessage reports.
    void refusesAndWritesNothing() {
        QFETCH(int, broken);
        QFETCH(QString, message);
        ProgramFolder folder;
        const int party = addHead(QStringLiteral("PARTY"), 7);
        const int sales = addHead(QStringLiteral("SALES"), 18);
        addLedgerRow(party, 10);
        VoucherPosting v = saleOf(100, party, sales);
        if (broken == 0) v.lines[0].headCode = 0;
        if (broken == 1) v.lines[0].headCode = 9999;
        if (broken == 2) v.lines[1].amount = -99.99;
        const auto result = postVoucher(*DataDb, v, 1);  // would replace the row already there
        QCOMPARE(result.message, message);
        QCOMPARE(ledgerRows(), 1);
    }

    void writesTheRoundedAmountsItChecked() {
        ProgramFolder folder;
        const int party = addHead(QStringLiteral("PARTY"), 7);
        const int sales = addHead(QStringLiteral("SALES"), 18);
        const int vat = addHead(QStringLiteral("VAT"), 12);
        // Rounded to the paisa (half to even) the rows balance, 1025.12 = 1000.12 + 25.00; unrounded
        // they differ by 0.008, and the third of a paisa on the last line is no row at all.
        VoucherPosting v = saleOf(1025.125, party, sales);
        // Half to even turns -1000.115 into -1000.12 and, on the next line, -25.005 into -25.00,
        // while 1025.125 becomes 1025.12.
        v.lines[1].amount = -1000.115;
        v.lines[2] = {-25.005, vat, -1, 0, QStringLiteral("the VAT head"), {}};
        v.lines.push_back({0.003, sales, -1, 0, QStringLiteral("the freight head"), {}});
        const auto posted = postVoucher(*DataDb, v);
        QVERIFY2(posted.ok(), qPrintable(posted.message));
        Statement rows = DataDb->query(QStringLiteral("SELECT HeadCode, Amount FROM Ledger ORDER BY Amount DESC"));
        // In descending order of Amount: the party's 1025.12, the VAT's -25.00 and the sales
        // head's -1000.12.
        const QList<std::pair<int, double>> expected{{party, 1025.12}, {vat, -25.0}, {sales, -1000.12}};
        for (const auto& [head, amount] : expected) {
            QVERIFY(rows.next());
            QCOMPARE(rows.toInt(0), head);
            QCOMPARE(rows.toDouble(1), amount);
        }
        // Only three rows: the 0.003 line rounds to zero and, like the freight line, is not
        // written.
        QVERIFY(!rows.next());
        // The sum is rounded to six places so that floating-point remainders of the stored doubles
        // do not fail the zero check.
        QCOMPARE(DataDb->scalar(QStringLiteral("SELECT round(sum(Amount), 6) FROM Ledger")).toDouble(), 0.0);
    }

    void journalLinePostsAloneAndRollsBackWithItsSave() {
        ProgramFolder folder;
        const int head = addHead(QStringLiteral("RENT"), 17);
        VoucherPosting line;
        line.vrNo = 3;
        line.vrDate = QDate(2007, 4, 9);
        line.vrType = 3;
        line.jurSrno = qint64(5000000000);  // line numbers are 64-bit
        // Without mustBalance off, a single 500 line could not balance and would be refused.
        line.mustBalance = false;
        line.lines = {{500, head, 0, 0, QStringLiteral("the head"), {}}};
        {
            Transaction save(DataDb);  // the caller's save; posting nests inside it
            QVERIFY(postVoucher(*DataDb, line).ok());
            // The line is found by its 64-bit JurSrno. Its TrNo is 1 because the Ledger was empty.
            QCOMPARE(findJournalTrNo(*DataDb, qint64(5000000000)), 1);
        }  // the save is given up: the rows go with it
        // No rows remain, so postVoucher did not commit on its own inside the open save.
        QCOMPARE(ledgerRows(), 0);
    }

    // A stored right is granted only for -1 here. A null value and 0 both read as no right.
    void rightsAreReadAsStored_data() {
        QTest::addColumn<QVariant>("edit");
        QTest::addColumn<bool>("granted");
        QTest::newRow("null") << QVariant() << false;
        QTest::newRow("zero") << QVariant(0) << false;
        QTest::newRow("minus one") << QVariant(-1) << true;
    }
    void rightsAreReadAsStored() {
        QFETCH(QVariant, edit);
        QFETCH(bool, granted);
        // The run state is reset first, so no right left by an earlier row carries over.
        resetRunState();
        EditRight = edit;
        QCOMPARE(requireEditRight().ok(), granted);
        // Nothing sets DeleteRight after the reset, so every row expects the delete check to fail
        // with kNoDeleteRight.
        QCOMPARE(requireDeleteRight().message, kNoDeleteRight);
    }
};

QTEST_MAIN(TestPosting)
#include "test_posting.moc"
