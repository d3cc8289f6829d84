/*
 * Tests the receipt register on 17 cash receipts of one party, all on one day. It checks the rows
 * read from the data file, their total, and the paged text with its running totals. It also checks
 * that writing straight into a PagedText with a page sink gives the same bytes, page by page.
 */
#include "common/databasefiles.h"
#include "common/runstate.h"
#include "print/pagedtext.h"
#include "registers/receiptregister.h"
#include "support/files.h"
#include "support/fixture.h"
#include "support/registerbuilders.h"
#include "support/voucherbuilders.h"

#include <QTest>

using namespace bahi;
using namespace bahi::test;

class TestReceiptRegister : public QObject {
    Q_OBJECT

private slots:
    // The totals add every receipt's amount; page 1 holds 16 receipts, later pages 15, each
    // closed with the running total.
    void rowsTotalsAndPages() {
        ProgramFolder folder;
        const RegisterBook b = buildRegisterBook();
        const int cashInHand = addHead(QStringLiteral("CASH IN HAND"), 3);
        // Receipt i has number i and amount 100 + i, so the 17 amounts sum to 17 * 100 + 17 * 18 /
        // 2 = 1853.
        for (int i = 1; i <= 17; ++i) addReceipt(b.party, cashInHand, 100 + i, false, QDate(2007, 4, 4), i);
        const QList<ReceiptRegisterRow> rows = receiptRegisterRows(dataFile(), QDate(2007, 4, 1), QDate(2007, 4, 30));
        QCOMPARE(rows.size(), 17);
        QCOMPARE(rows.at(0).cells.at(3), QStringLiteral("CASH"));
        QCOMPARE(rows.at(0).station, QStringLiteral("KOTA"));
        QCOMPARE(rows.at(0).bazaar, QStringLiteral("0"));
        QCOMPARE(receiptRegisterTotal(rows), toMoney(17 * 100 + 17 * 18 / 2));

        const QStringList lines = receiptRegisterText(QStringLiteral("FIRM"), QDate(2007, 4, 1), QDate(2007, 4, 30), rows);
        // The running total's line: 56 spaces, then "TOTAL :", then the amount right-aligned.
        const QString total = QString(56, u' ') + QStringLiteral("TOTAL :");
        const QStringList totals = lines.filter(total);
        QCOMPARE(totals.size(), 2);
        // 16 * 100 + 16 * 17 / 2 = 1736 closes page 1; the 17th receipt alone fills page 2, whose
        // total is the whole 1853.
        QCOMPARE(totals.at(0), total + QStringLiteral("       1,736.00"));  // the first 16 receipts
        QCOMPARE(totals.at(1), total + QStringLiteral("       1,853.00"));
        QCOMPARE(lines.filter(QStringLiteral("Page :2")).size(), 1);
        // Index 9 is the first receipt row, after the nine heading lines that an empty period
        // prints alone.
        QVERIFY(lines.at(9).startsWith(QStringLiteral(" 1     04/04/2007 1      RAM LAL & SONS")));

        QCOMPARE(receiptRegisterText(QStringLiteral("FIRM"), QDate(2007, 5, 1), QDate(2007, 5, 2), {}).size(), 9);
    }

    // Read from the receipts as it writes, through a page sink, the print comes page by page and
    // its pages together are the bytes of the text from the list of rows.
    void pagesThroughTheSinkAreTheWholeText() {
        ProgramFolder folder;
        const RegisterBook b = buildRegisterBook();
        const int cashInHand = addHead(QStringLiteral("CASH IN HAND"), 3);
        for (int i = 1; i <= 17; ++i) addReceipt(b.party, cashInHand, 100 + i, false, QDate(2007, 4, 4), i);
        const QDate from(2007, 4, 1), to(2007, 4, 30);
        PagedText out;
        QList<QByteArray> pages;
        // The sink receives each page as it completes; the flush hands over the last one, so the
        // 16 receipts and then the 17th arrive as two pages.
        out.setPageSink([&](const QByteArray& page) { pages << page; });
        writeReceiptRegisterText(out, dataFile(), QStringLiteral("FIRM"), from, to);
        out.flush();
        QCOMPARE(pages.size(), 2);
        // The joined pages must equal the bytes of the text built from the row list, so the two
        // ways of printing cannot drift apart.
        QCOMPARE(pages.join(),
                 reportBytes(
                     receiptRegisterText(QStringLiteral("FIRM"), from, to, receiptRegisterRows(dataFile(), from, to))));
    }
};

QTEST_GUILESS_MAIN(TestReceiptRegister)
#include "test_receiptregister.moc"
