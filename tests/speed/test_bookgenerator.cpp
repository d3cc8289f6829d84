// The generated book of the benchmarks: the same seed gives the same book, and the book
// balances (every voucher's Ledger rows sum to zero; the trial balance agrees).

#include "bookgenerator.h"
#include "common/runstate.h"
#include "finals/trialdata.h"
#include "platform/db.h"

#include <QTemporaryDir>
#include <QTest>

using namespace bahi;
using namespace bahi::bench;

namespace {

struct Totals {
    int ledgerRows = 0;
    double debits = 0;
    QString balances;  // every head's balance, as text
    bool operator==(const Totals&) const = default;
};

Totals totalsOf() {
    Totals t;
    Statement st = DataDb->query(
        QStringLiteral("SELECT count(*), COALESCE(sum(CASE WHEN Amount > 0 THEN Amount END), 0) FROM Ledger"));
    st.next();
    t.ledgerRows = st.toInt(0);
    t.debits = st.toDouble(1);
    Statement h = DataDb->query(
        QStringLiteral("SELECT HeadCode, round(sum(Amount), 2) FROM Ledger GROUP BY HeadCode ORDER BY HeadCode"));
    while (h.next()) t.balances += QStringLiteral("%1:%2;").arg(h.toInt(0)).arg(h.toDouble(1), 0, 'f', 2);
    return t;
}

Totals generate(std::uint32_t seed, BookFacts* facts = nullptr) {
    QTemporaryDir dir;
    openNewProgramFolder(dir.path());
    const BookFacts f = generateBook({.vouchers = 300, .seed = seed, .parties = 60, .areas = 20, .products = 30});
    if (facts) *facts = f;
    Totals t = totalsOf();
    resetRunState();
    return t;
}

}  // namespace

class TestBookGenerator : public QObject {
    Q_OBJECT
private slots:
    void sameSeedSameBook() {
        const Totals a = generate(7), b = generate(7), c = generate(8);
        QVERIFY(a.ledgerRows > 300);
        QVERIFY(a == b);
        QVERIFY(!(a == c));
    }

    void bookBalances() {
        QTemporaryDir dir;
        openNewProgramFolder(dir.path());
        const BookFacts f = generateBook({.vouchers = 400, .seed = 3, .parties = 80, .areas = 20, .products = 40});
        QCOMPARE(f.saleBills + f.cashVouchers + f.receipts, 400);
        QVERIFY(f.saleBills > 0 && f.cashVouchers > 0 && f.receipts > 0);
        QVERIFY(f.busiestParty >= f.partiesFrom && f.busiestParty <= f.partiesTo);
        QCOMPARE(DataDb->scalar(QStringLiteral("SELECT count(*) FROM MastBazaar")).toInt(), 20);
        // Every voucher's rows sum to zero.
        QCOMPARE(DataDb
                     ->scalar(QStringLiteral("SELECT count(*) FROM (SELECT TrNo FROM Ledger GROUP BY TrNo "
                                             "HAVING abs(sum(Amount)) > 0.005)"))
                     .toInt(),
                 0);
        // The trial balance agrees: both sides equal, no difference row.
        buildGroupTrial(QDate(2008, 3, 31));
        const TrialSums sums = trialSums();
        QVERIFY(sums.debit > 0);
        QCOMPARE(qRound64(sums.debit * 100), qRound64(sums.credit * 100));
        for (const TrialRow& r : trialRowsAsWritten()) QVERIFY(r.gName != kDifferenceText);
        resetRunState();
    }
};

QTEST_GUILESS_MAIN(TestBookGenerator)
#include "test_bookgenerator.moc"
