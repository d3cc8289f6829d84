// Reposting a book rebuilds exactly the rows its vouchers' own saves wrote, one book in one unit
// of work; a voucher that cannot be posted changes nothing and is named.
#include "common/runstate.h"
#include "support/fixture.h"
#include "support/yearendbuilders.h"
#include "yearend/ledgerdifferences.h"
#include "yearend/reposting.h"

#include <QTest>

using namespace bahi;
using namespace bahi::test;

namespace {

const QDate kYearStart(2007, 4, 1), kYearEnd(2008, 3, 31);

int transactions(int vrType) {
    return DataDb->scalar(QStringLiteral("SELECT COUNT(DISTINCT TrNo) FROM Ledger WHERE VrType = ?"), {vrType}).toInt();
}

QStringList ledgerWithTrNo() {
    QStringList rows;
    Statement q = DataDb->query(QStringLiteral("SELECT TrNo, VrType, HeadCode, Amount FROM Ledger ORDER BY rowid"));
    while (q.next())
        rows << QStringLiteral("%1|%2|%3|%4").arg(q.toInt64(0)).arg(q.toInt(1)).arg(q.toInt64(2)).arg(q.toDouble(3));
    return rows;
}

}  // namespace

class TestReposting : public QObject {
    Q_OBJECT

private slots:
    void everyBookReproducesItsSavedRows_data() {
        QTest::addColumn<int>("vrType");
        QTest::addColumn<int>("postings");  // a journal voucher posts line by line
        QTest::addColumn<int>("vouchers");
        QTest::newRow("cash") << 1 << 2 << 2;
        QTest::newRow("journal") << 3 << 2 << 1;
        QTest::newRow("purchase") << 4 << 2 << 2;
        QTest::newRow("sale") << 5 << 2 << 2;
    }
    void everyBookReproducesItsSavedRows() {
        QFETCH(int, vrType);
        QFETCH(int, postings);
        QFETCH(int, vouchers);
        ProgramFolder folder;
        grantRights();
        buildRepostingBook();
        const QStringList saved = ledgerRowsWithoutTrNo(*DataDb);
        const int savedTransactions = transactions(vrType);
        QVERIFY(savedTransactions > 0);
        QVERIFY(ledgerDifferences(*DataDb).isEmpty());

        QList<int> values;
        int maximum = 0;
        const SaveResult<> r = repostBook(*DataDb, vrType, kYearStart, kYearEnd,
                                          {[&](int m) { maximum = m; }, [&](int v) { values << v; }});
        QVERIFY2(r.ok(), qPrintable(r.message));
        QCOMPARE(r.key, qint64(vouchers));
        QCOMPARE(maximum, postings);
        QCOMPARE(values, (QList<int>{1, 2}));
        QCOMPARE(ledgerRowsWithoutTrNo(*DataDb), saved);
        QCOMPARE(transactions(vrType), savedTransactions);
        QVERIFY(ledgerDifferences(*DataDb).isEmpty());
        // Twice gives the same rows again, none doubled.
        QVERIFY(repostBook(*DataDb, vrType, kYearStart, kYearEnd).ok());
        QCOMPARE(ledgerRowsWithoutTrNo(*DataDb), saved);
    }

    // Rows of the book outside the range stay; rows of the range whose voucher is gone go.
    void rangeLimitsTheBook() {
        ProgramFolder folder;
        grantRights();
        const VoucherBook b = buildRepostingBook();
        addLedgerRow(b.party, 5, QDate(2007, 4, 2), 1);  // an orphan cash row in the range
        addLedgerRow(b.party, 7, QDate(2007, 6, 1), 1);  // and one after it
        QVERIFY(repostBook(*DataDb, 1, kYearStart, QDate(2007, 4, 30)).ok());
        QCOMPARE(
            DataDb->scalar(QStringLiteral("SELECT COUNT(*) FROM Ledger WHERE VrType = 1 AND Amount IN (5, 7)")).toInt(),
            1);
        // A range with From after To finds nothing and deletes nothing.
        const QStringList before = ledgerWithTrNo();
        QVERIFY(repostBook(*DataDb, 5, kYearEnd, kYearStart).ok());
        QCOMPARE(ledgerWithTrNo(), before);
    }

    // A voucher whose head is gone: the book is refused, naming it, and its rows are as they were.
    void unpostableVoucherChangesNothing() {
        ProgramFolder folder;
        grantRights();
        buildRepostingBook();
        DataDb->run(QStringLiteral("UPDATE Cash_Vouchers SET HeadCode = 999 WHERE VoucherDate = '2007-04-06'"));
        const QStringList before = ledgerWithTrNo();
        const SaveResult<> r = repostBook(*DataDb, 1, kYearStart, kYearEnd);
        QVERIFY(!r.ok());
        QVERIFY2(r.message.contains(QStringLiteral("cash voucher 1 of 06/04/2007")), qPrintable(r.message));
        QCOMPARE(ledgerWithTrNo(), before);
    }

    // A reposting works with a larger page cache and sets the connection's own back, whether
    // it ends done or refused.
    void pageCacheIsSetBack() {
        ProgramFolder folder;
        grantRights();
        buildRepostingBook();
        auto cacheSize = [] { return DataDb->scalar(QStringLiteral("PRAGMA cache_size")).toLongLong(); };
        const qint64 own = cacheSize();
        qint64 during = 0;
        QVERIFY(repostBook(*DataDb, 5, kYearStart, kYearEnd, {{}, [&](int) { during = cacheSize(); }}).ok());
        QVERIFY2(-during > std::abs(own), qPrintable(QString::number(during)));
        QCOMPARE(cacheSize(), own);
        DataDb->run(QStringLiteral("UPDATE Cash_Vouchers SET HeadCode = 999 WHERE VoucherDate = '2007-04-06'"));
        QVERIFY(!repostBook(*DataDb, 1, kYearStart, kYearEnd).ok());
        QCOMPARE(cacheSize(), own);
    }

    // Another copy's save holds the file past the wait: the book is refused, saying so, with nothing
    // changed and the page cache set back; once that save ends, the book reposts.
    void busyFileRefusesTheBook() {
        ProgramFolder folder;
        grantRights();
        buildRepostingBook();
        const QStringList before = ledgerWithTrNo();
        const qint64 cache = DataDb->scalar(QStringLiteral("PRAGMA cache_size")).toLongLong();
        {
            const DbPtr otherCopy = Database::open(DataDb->path());
            const Transaction saving(*otherCopy);
            const SaveResult<> r = repostBook(*DataDb, 1, kYearStart, kYearEnd);
            QVERIFY(!r.ok());
            QCOMPARE(r.message,
                     QStringLiteral("The Cash book could not be reposted: %1\nNothing was reposted.")
                         .arg(lockedWriteMessage()));
            QCOMPARE(r.title, kRepostingTitle);
            QVERIFY(r.critical);
        }
        QCOMPARE(ledgerWithTrNo(), before);
        QCOMPARE(DataDb->scalar(QStringLiteral("PRAGMA cache_size")).toLongLong(), cache);
        QVERIFY(repostBook(*DataDb, 1, kYearStart, kYearEnd).ok());
    }

    void rightsAndBooks() {
        ProgramFolder folder;
        grantRights();
        buildRepostingBook();
        const QStringList before = ledgerWithTrNo();
        DeleteRight = false;
        QCOMPARE(repostBook(*DataDb, 1, kYearStart, kYearEnd).message, kNoRepostingRight);
        DeleteRight = true;
        EditRight = 0;
        QCOMPARE(repostBook(*DataDb, 5, kYearStart, kYearEnd).message, kNoRepostingRight);
        EditRight = 1;
        QCOMPARE(repostBook(*DataDb, 13, kYearStart, kYearEnd).key, qint64(0));  // no reposting
        QCOMPARE(ledgerWithTrNo(), before);

        auto names = [](int user) {
            QStringList out;
            for (const auto& book : repostingBooks(user)) out << book.name;
            return out;
        };
        QCOMPARE(names(1), (QStringList{"Cash", "Journal", "Purchase", "Sale", "Receipt"}));
        QCOMPARE(names(2),
                 (QStringList{"Cash", "Journal", "Purchase", "Sale", "DebitNote", "CreditNote", "", "Receipt"}));
    }
};

QTEST_MAIN(TestReposting)
#include "test_reposting.moc"
