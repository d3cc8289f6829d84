// The generated book of the benchmarks: the same seed gives the same book (in one go or in
// stages), and the book balances (every voucher's Ledger rows sum to zero; the trial balance
// agrees); the reports the benchmark times equal the plain query on it.

#include "bookchecks.h"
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

// The totals of a small book of the seed, written in one go or in two stages.
Totals generate(std::uint32_t seed, bool inStages = false) {
    QTemporaryDir dir;
    openNewProgramFolder(dir.path());
    const BookInput input{.vouchers = 300, .seed = seed, .parties = 60, .areas = 20, .products = 30};
    if (inStages) {
        BookGenerator gen(input);
        gen.writeVouchers(120);
        gen.writeVouchers(input.vouchers);
    } else {
        generateBook(input);
    }
    Totals t = totalsOf();
    resetRunState();
    return t;
}

}  // namespace

class TestBookGenerator : public QObject {
    Q_OBJECT
private slots:
    void sameSeedSameBook() {
        const Totals a = generate(7), b = generate(7), staged = generate(7, true), c = generate(8);
        QVERIFY(a.ledgerRows > 300);
        QVERIFY(a == b);
        QVERIFY(a == staged);
        QVERIFY(!(a == c));
    }

    void bookBalances() {
        QTemporaryDir dir;
        openNewProgramFolder(dir.path());
        const BookFacts f = generateBook({.vouchers = 400, .seed = 3, .parties = 80, .areas = 20, .products = 40});
        Database& db = *DataDb;
        auto count = [&db](const char* sql) { return db.scalar(QString::fromLatin1(sql)).toInt(); };
        QCOMPARE(f.vouchers(), 400);
        QVERIFY(f.saleBills > 0 && f.purchaseBills > 0 && f.cashVouchers > 0 && f.receipts > 0);
        QVERIFY(f.journalVouchers > 0);
        QVERIFY(f.busiestParty >= f.partiesFrom && f.busiestParty <= f.partiesTo);
        QCOMPARE(count("SELECT count(*) FROM MastBazaar"), 20);
        // The purchase bills as the purchase screen writes them: each with its lines and its
        // VrType 4 rows, a seller among the parties, both rate bases used.
        QCOMPARE(count("SELECT count(*) FROM Purchase"), f.purchaseBills);
        QCOMPARE(count("SELECT count(DISTINCT VrNo) FROM Ledger WHERE VrType = 4"), f.purchaseBills);
        QCOMPARE(count("SELECT count(*) FROM Purchase p WHERE NOT EXISTS "
                       "(SELECT 1 FROM PurchasePart l WHERE l.Vrno = p.Vrno)"),
                 0);
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM Purchase WHERE Seller NOT BETWEEN ? AND ?"),
                           {f.partiesFrom, f.partiesTo})
                     .toInt(),
                 0);
        QCOMPARE(count("SELECT count(DISTINCT OnId) FROM PurchasePart"), 2);
        // The journal vouchers: one Ledger row per line.
        QCOMPARE(count("SELECT count(*) FROM Journal"), f.journalLines);
        QCOMPARE(count("SELECT count(*) FROM Ledger WHERE VrType = 3"), f.journalLines);
        QCOMPARE(count("SELECT count(*) FROM (SELECT 1 FROM Journal GROUP BY VrDate, VrNo)"), f.journalVouchers);
        // Every voucher's rows sum to zero: a journal line posts alone under its own TrNo, so a
        // journal voucher is the lines of its date and number.
        QCOMPARE(count("SELECT count(*) FROM (SELECT TrNo FROM Ledger WHERE VrType <> 3 GROUP BY TrNo "
                       "HAVING abs(sum(Amount)) > 0.005)"),
                 0);
        QCOMPARE(count("SELECT count(*) FROM (SELECT 1 FROM Ledger WHERE VrType = 3 GROUP BY VrDate, VrNo "
                       "HAVING abs(sum(Amount)) > 0.005)"),
                 0);
        // Every row is posted under its head's own group, as the screens' heads are offered.
        QCOMPARE(count("SELECT count(*) FROM Ledger l JOIN AccountHeads h ON h.HeadCode = l.HeadCode "
                       "WHERE l.GpCode <> h.GpCode"),
                 0);
        // The trial balance agrees: both sides equal, no difference row.
        buildGroupTrial(*DataDb, QDate(2008, 3, 31));
        const TrialSums sums = trialSums(*DataDb);
        QVERIFY(sums.debit > 0);
        QCOMPARE(qRound64(sums.debit * 100), qRound64(sums.credit * 100));
        for (const TrialRow& r : trialRowsAsWritten(*DataDb)) QVERIFY(r.gName != kDifferenceText);
        // The reports the benchmark times yield the plain query's figures on this book.
        for (BookMeasure& m : bookMeasures(db, f, QDate(2008, 3, 31))) {
            const QString wrong = m.check();
            QVERIFY2(wrong.isEmpty(), qPrintable(m.name + QStringLiteral(": ") + wrong));
        }
        resetRunState();
    }
};

QTEST_GUILESS_MAIN(TestBookGenerator)
#include "test_bookgenerator.moc"
