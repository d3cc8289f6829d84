// The trading account, the profit and loss account and the balance sheet of a small book:
// every row, the gross and net figures, and the agreement of the balance sheet's sides with
// the trial balance.
#include "common/runstate.h"
#include "finals/statements.h"
#include "finals/trialdata.h"
#include "platform/db.h"
#include "platform/numbers.h"
#include "support/finalsbuilders.h"
#include "support/fixture.h"

#include <QTest>

using namespace bahi;
using namespace bahi::test;

namespace {

const QDate kYearEnd(2008, 3, 31);

double cents(double v) { return roundHalfEven(v, 2) + 0.0; }

QStringList texts(const QList<StatementRow>& rows) {
    QStringList out;
    for (const StatementRow& r : rows)
        out << QStringLiteral("%1|%2|%3").arg(r.particular).arg(r.amount, 0, 'f', 2).arg(r.type);
    return out;
}

QStringList ofType(const QList<StatementRow>& rows, int type) {
    QList<StatementRow> some;
    for (const StatementRow& r : rows)
        if (r.type == type) some << r;
    return texts(some);
}

double sumOf(const QList<StatementRow>& rows, int type = 0) {
    double s = 0;
    for (const StatementRow& r : rows)
        if (type == 0 || r.type == type) s += r.amount;
    return cents(s);
}

}  // namespace

class TestStatements : public QObject {
    Q_OBJECT

private slots:
    void tradingAccount() {
        ProgramFolder folder;
        FinalsBook book;
        buildTradingAccount(*DataDb, kYearEnd);
        const QList<StatementRow> rows = tradeActRows(*DataDb);
        QCOMPARE(texts(rows),
                 (QStringList{
                     "Opening Stock ( GRAIN STOCK )|4000000.00|1",
                     "Net Purchase ( PURCHASES )|300000.00|1",
                     "Net Sale ( SALES )|-570000.00|1",
                     "Closing Stock ( GRAIN )|-3500000.00|1",
                     "Closing Stock ( PULSES )|-410000.00|1",
                     "        Gross Profit|180000.00|1",
                 }));
        QCOMPARE(sumOf(rows), 0.0);
    }

    // The gross step: a profit on the debit side, a loss on the credit side, written also
    // when it is 0.
    void grossStep_data() {
        QTest::addColumn<double>("purchases");
        QTest::addColumn<double>("sales");
        QTest::addColumn<QString>("gross");
        QTest::newRow("profit") << 1500.0 << -1750.0 << QStringLiteral("        Gross Profit|250.00|1");
        QTest::newRow("loss") << 1750.0 << -1500.0 << QStringLiteral("        Gross Loss|-250.00|1");
        QTest::newRow("nothing") << 0.0 << 0.0 << QStringLiteral("        Gross Profit|0.00|1");
    }
    void grossStep() {
        QFETCH(double, purchases);
        QFETCH(double, sales);
        QFETCH(QString, gross);
        ProgramFolder folder;
        const int stock = addHead(QStringLiteral("GOODS"), 18);
        const int party = addHead(QStringLiteral("PARTY"), 7);
        if (purchases != 0) postLines(QDate(2007, 5, 1), 4, {{stock, purchases}, {party, -purchases}});
        if (sales != 0) postLines(QDate(2007, 6, 1), 5, {{party, -sales}, {stock, sales}});
        // Rows after the date and rows of the stock head under another group do not count.
        postLines(QDate(2008, 4, 2), 4, {{stock, 99}, {party, -99}});
        addLedgerRowInGroup(stock, 7, 55, QDate(2007, 7, 1));
        buildTradingAccount(*DataDb, kYearEnd);
        const QStringList rows = texts(tradeActRows(*DataDb));
        QCOMPARE(rows.last(), gross);
        QCOMPARE(sumOf(tradeActRows(*DataDb)), 0.0);
    }

    void profitAndLoss() {
        ProgramFolder folder;
        FinalsBook book;
        buildProfitLoss(*DataDb, kYearEnd);
        const QList<StatementRow> rows = tradeActRows(*DataDb);
        QCOMPARE(ofType(rows, 1),
                 (QStringList{
                     "Opening Stock|4000000.00|1",
                     "Net Sale ( SALES )|-570000.00|1",
                     "Net Purchase ( PURCHASES )|300000.00|1",
                     "Closing Stock|-3910000.00|1",
                     "        Gross Profit|180000.00|1",
                 }));
        const QStringList profitLoss{
            "        Gross Profit|-180000.00|2", "FREIGHT|15000.00|2", "GENERAL EXPENSES|5000.00|2",
            "INTEREST RECEIVED|-45000.50|2",     "RENT|8000.00|2",     "        Net Profit|197000.50|2",
        };
        QCOMPARE(ofType(rows, 2), profitLoss);
        QCOMPARE(sumOf(rows, 1), 0.0);
        QCOMPARE(sumOf(rows, 2), 0.0);
        QCOMPARE(texts(profitActRows(*DataDb)), profitLoss);
    }

    // A profit and loss head's opening balance counts with its sign, and a head with an
    // opening balance but no rows up to the date is listed; a head without either is not,
    // and one whose rows net to zero is listed with 0.
    void profitLossHeads_data() {
        QTest::addColumn<double>("opening");
        QTest::addColumn<double>("posted");  // 0: no rows; 1e9: two rows netting to zero
        QTest::addColumn<QString>("row");    // empty: no row
        QTest::newRow("debit opening") << 100.0 << 40.0 << QStringLiteral("COMMISSION|140.00|2");
        QTest::newRow("credit opening") << -100.0 << 40.0 << QStringLiteral("COMMISSION|-60.00|2");
        QTest::newRow("opening, no rows") << -100.0 << 0.0 << QStringLiteral("COMMISSION|-100.00|2");
        QTest::newRow("nothing") << 0.0 << 0.0 << QString();
        QTest::newRow("rows netting to zero") << 0.0 << 1e9 << QStringLiteral("COMMISSION|0.00|2");
    }
    void profitLossHeads() {
        QFETCH(double, opening);
        QFETCH(double, posted);
        QFETCH(QString, row);
        ProgramFolder folder;
        const int head = addHead(QStringLiteral("COMMISSION"), 17, opening);
        const int cash = 1;
        if (posted == 1e9) {
            postLines(QDate(2007, 5, 1), 1, {{head, 30}, {cash, -30}});
            postLines(QDate(2007, 5, 2), 1, {{head, -30}, {cash, 30}});
        } else if (posted != 0) {
            postLines(QDate(2007, 5, 1), 1, {{head, posted}, {cash, -posted}});
        }
        buildProfitLoss(*DataDb, kYearEnd);
        const QStringList rows = ofType(tradeActRows(*DataDb), 2);
        QCOMPARE(rows.size(), row.isEmpty() ? 2 : 3);
        if (!row.isEmpty()) QCOMPARE(rows.at(1), row);
    }

    // The balance sheet: the net profit carried over, one row per group other than 17 and 18,
    // and the closing stock on the assets side; its two sides agree, and so do the trial
    // balance's.
    void balanceSheet() {
        ProgramFolder folder;
        FinalsBook book;
        buildBalanceSheet(*DataDb, kYearEnd);
        const QList<StatementRow> trade = tradeActRows(*DataDb);
        QCOMPARE(ofType(trade, 3),
                 (QStringList{
                     "        Net Profit|-197000.50|3",
                     "BANK ACCOUNTS|7500000.00|3",
                     "CASH IN HAND|550000.00|3",
                     "SUNDRY CREDITORS|-800000.00|3",
                     "CAPITAL ACCOUNT|-12738000.00|3",
                     "SUNDRY DEBTORS|1775000.50|3",
                 }));
        QCOMPARE(ofType(trade, 2).last(), QStringLiteral("        Net Profit|197000.50|2"));
        const QList<StatementRow> sheet = profitActRows(*DataDb);
        QCOMPARE(texts(sheet).mid(6),
                 (QStringList{"Closing Stock ( GRAIN )|3500000.00|1", "Closing Stock ( PULSES )|410000.00|1"}));
        QCOMPARE(sheet.size(), 8);
        double assets = 0, liabilities = 0;
        for (const StatementRow& r : sheet) (r.amount > 0 ? assets : liabilities) += r.amount;
        QCOMPARE(cents(assets), 13735000.50);
        QCOMPARE(cents(-liabilities), 13735000.50);

        buildGroupTrial(*DataDb, kYearEnd);
        const TrialSums sums = trialSums(*DataDb);
        QCOMPARE(sums.debit, sums.credit);
    }

    // A net loss is carried to the assets side.
    void netLoss() {
        ProgramFolder folder;
        const int rent = addHead(QStringLiteral("RENT PAID"), 17);
        const int capital = addHead(QStringLiteral("OWNER"), 6, -1000);
        setOpening(1, 1000);
        postLines(QDate(2007, 5, 1), 1, {{rent, 300}, {1, -300}});
        buildBalanceSheet(*DataDb, kYearEnd);
        QCOMPARE(ofType(tradeActRows(*DataDb), 2).last(), QStringLiteral("        Net Loss|-300.00|2"));
        QCOMPARE(texts(profitActRows(*DataDb)),
                 (QStringList{"        Net Loss|300.00|3", "CASH IN HAND|700.00|3", "CAPITAL ACCOUNT|-1000.00|3"}));
        Q_UNUSED(capital);
    }

    void formulas() {
        const ReportFormulas f = statementFormulas(QDate(2008, 3, 31), QStringLiteral("O'BRIEN {CO}"));
        QCOMPARE(f.size(), 2);
        QCOMPARE(f.at(0).name, QStringLiteral("todate"));
        QCOMPARE(f.at(0).value.toString(), QStringLiteral("31/03/2008"));
        QCOMPARE(f.at(1).name, QStringLiteral("compname"));
        QCOMPARE(f.at(1).value.toString(), QStringLiteral("O'BRIEN {CO}"));
    }
};

QTEST_MAIN(TestStatements)
#include "test_statements.moc"
