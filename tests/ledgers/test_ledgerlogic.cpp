#include "common/databasefiles.h"
#include "common/lookups.h"
#include "common/runstate.h"
#include "ledgers/closingbalances.h"
#include "ledgers/drilldown.h"
#include "ledgers/ledgerlines.h"
#include "ledgers/ledgerprint.h"
#include "ledgers/ledgertext.h"
#include "ledgers/monthlybalances.h"
#include "ledgers/periodledger.h"
#include "ledgers/tmptrail.h"
#include "platform/db.h"
#include "print/textreport.h"
#include "streamedpages.h"
#include "support/files.h"
#include "support/fixture.h"
#include "support/golden.h"
#include "support/ledgerbuilders.h"

#include <QTest>

using namespace bahi;
using namespace bahi::test;

namespace {

const QDate kYearStart(2007, 4, 1);
const QDate kYearEnd(2008, 3, 31);

QStringList printedLedger(const SmallBook&, int gp, int head, double opening, const QString& account,
                          const QString& station) {
    refillTmpTrail(dataFile(), tmpTrailLines(buildHeadLedger(dataFile(), gp, head, kYearStart, kYearEnd, opening)));
    return ledgerTextLines(dataFile(), {CompanyName, kYearStart, kYearEnd, account, station}, readTmpTrail(dataFile()));
}

}  // namespace

class TestLedgerLogic : public QObject {
    Q_OBJECT

private slots:
    // The months of a head add up to its closing balance.
    void monthsSumToClosing() {
        ProgramFolder folder;
        const SmallBook b = buildSmallBook();
        // A row under another group code counts in the months (rows are taken by head alone).
        postVoucher(3, 7, QDate(2008, 2, 29), {{b.party, 10.005, QStringLiteral("leap day"), 11}});
        const MonthlyBalances m = monthlyBalances(dataFile(), b.party, 2007);
        QCOMPARE(m.months.size(), 12);
        QCOMPARE(m.months.at(0).name, QStringLiteral("April"));
        QCOMPARE(m.months.at(11).name, QStringLiteral("March"));
        QCOMPARE(m.opening, 1000.0);
        QCOMPARE(m.name, QStringLiteral("RAM LAL & SONS"));
        QCOMPARE(m.station, QStringLiteral("KOTA"));
        QCOMPARE(m.gpCode, qint64(7));
        QCOMPARE(m.months.at(0).debit, 1130.0);  // April
        QCOMPARE(m.months.at(1).debit, 150.0);   // May
        QCOMPARE(m.months.at(1).credit, 400.0);
        QCOMPARE(m.months.at(2).balance, 1850.0);  // June
        QCOMPARE(m.months.at(3).debit, 0.0);       // July, no movement
        QCOMPARE(m.months.at(3).balance, 1850.0);
        QCOMPARE(m.months.at(10).debit, 10.0);  // February: 10.005 to two places, half to even
        QCOMPARE(m.debitTotal, 1290.0);
        QCOMPARE(m.creditTotal, 680.0);
        QCOMPARE(m.months.at(11).balance, m.opening + m.debitTotal - m.creditTotal);
        QCOMPARE(m.months.at(11).balance, GetHeadBalance(*DataDb, b.party));

        const MonthlyBalances none = monthlyBalances(dataFile(), 9999, 2007);
        QCOMPARE(none.opening, 0.0);
        QCOMPARE(none.name, QString());
        QCOMPARE(none.months.at(11).balance, 0.0);
    }

    // The list finds heads by the literal beginning of their name, and shows closing balances.
    void headListAndClosing() {
        ProgramFolder folder;
        const SmallBook b = buildSmallBook();
        const int percent = addHead(QStringLiteral("100% PURE OIL"), 7, -1500);
        addHead(QStringLiteral("1000 BAGS"), 7, 0.01);
        const QList<ClosingHeadRow> all = closingHeads(dataFile());
        QVERIFY(all.size() > 8);
        const QList<ClosingHeadRow> found = closingHeads(dataFile(), QStringLiteral("ram'"));
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.at(0).headCode, QString::number(b.party));
        QCOMPARE(found.at(0).station, QStringLiteral("KOTA"));
        const QList<ClosingHeadRow> literal = closingHeads(dataFile(), QStringLiteral("100%"));
        QCOMPARE(literal.size(), 1);
        QCOMPARE(literal.at(0).headName, QStringLiteral("100% PURE OIL"));
        QCOMPARE(closingHeads(dataFile(), QStringLiteral("_")).size(), 0);
        QCOMPARE(closingBalanceText(dataFile(), QString::number(b.party)), QStringLiteral("1,600.00 Dr."));
        QCOMPARE(closingBalanceText(dataFile(), QString::number(percent)), QStringLiteral("1,500.00 Cr."));
        QCOMPARE(closingBalanceText(dataFile(), QString::number(b.discount + 100)), QStringLiteral("0.00 Cr."));
    }

    // The one-pass balances of the list equal the head-by-head ones, for every head: a row
    // under another group, a half-paisa tie and residues of binary sums (0.1 + 0.2) included.
    void closingBalancesInOnePass() {
        ProgramFolder folder;
        const SmallBook b = buildSmallBook();
        const int tie = addHead(QStringLiteral("TIE TRADERS"), 7, 0.1);
        postVoucher(3, 7, QDate(2008, 2, 29), {{b.party, 10.005, QStringLiteral("other group"), 11}});
        postVoucher(3, 8, QDate(2008, 3, 1),
                    {{tie, 0.2, QStringLiteral("a"), 7}, {tie, 0.005, QStringLiteral("b"), 7}});
        const QHash<qint64, double> balances = closingBalances(dataFile());
        QCOMPARE(drCrText(balances.value(tie)), QStringLiteral("0.30 Dr."));  // 0.305 to even
        for (const ClosingHeadRow& r : closingHeads(dataFile())) {
            QVERIFY2(balances.contains(r.headCode.toLongLong()), qPrintable(r.headCode));
            QCOMPARE(drCrText(balances.value(r.headCode.toLongLong())), closingBalanceText(dataFile(), r.headCode));
        }
    }

    // The list is one row per head and station description, in the order of the name, the code
    // and the description, as grouping them in one query gives: a party with several details
    // rows (stations out of order, one twice, one in other letters' case, one empty, none),
    // names equal but for case, and a head without a name.
    void headListAsGrouped() {
        ProgramFolder folder;
        buildSmallBook();
        const int zeta = addStation(QStringLiteral("ZETA")), alpha = addStation(QStringLiteral("alpha"));
        const int alphaUpper = addStation(QStringLiteral("ALPHA")), blank = addStation(QString());
        const int many = addHead(QStringLiteral("MANY STATIONS"), 7);
        for (const int station : {zeta, alpha, 0, zeta, alphaUpper, blank}) addParty(many, station);
        addParty(addHead(QStringLiteral("many stations"), 7), zeta);
        addHead(QStringLiteral("Many Stations"), 7);
        DataDb->run(QStringLiteral("INSERT INTO AccountHeads (HeadCode, GpCode) VALUES (9000, 7)"));

        const QString grouped = QStringLiteral(
            "SELECT h.HeadCode, COALESCE(h.HeadName, '0'), COALESCE(st.Descr, '') FROM AccountHeads h "
            "LEFT JOIN PartyDetails pd ON h.HeadCode = pd.PartyCode LEFT JOIN MastStation st ON pd.StationId = st.Id "
            "%1 GROUP BY h.HeadCode, h.GpCode, h.HeadName, st.Descr ORDER BY h.HeadName, h.HeadCode, st.Descr");
        const auto expected = [&](const QString& where, const Params& params) {
            QStringList out;
            Statement st = DataDb->query(grouped.arg(where), params);
            while (st.next()) out << st.toText(0) + u'|' + st.toText(1) + u'|' + st.toText(2);
            return out;
        };
        const auto listed = [](const QList<ClosingHeadRow>& rows) {
            QStringList out;
            for (const ClosingHeadRow& r : rows) out << r.headCode + u'|' + r.headName + u'|' + r.station;
            return out;
        };
        const QStringList all = listed(closingHeads(dataFile()));
        QCOMPARE(all, expected(QString(), {}));
        QVERIFY(all.contains(QStringLiteral("9000|0|")));
        const QStringList found = listed(closingHeads(dataFile(), QStringLiteral("many")));
        QCOMPARE(found, expected(QStringLiteral("WHERE h.HeadName LIKE 'many%'"), {}));
        QCOMPARE(found.size(), 6);  // the first with none, an empty one, alpha and zeta; one; none
    }

    void gridCells() {
        QCOMPARE(ledgerOpeningCells(0).mid(5, 3),
                 (QStringList{QString(), QStringLiteral("0.00"), QStringLiteral("0.00 Cr.")}));
        QCOMPARE(ledgerOpeningCells(700).mid(5, 3),
                 (QStringList{QStringLiteral("700.00"), QString(), QStringLiteral("700.00 Dr.")}));
        HeadLedgerRow row;
        row.vrType = 5;
        row.vrNo = 12;
        row.vrDate = QDate(2007, 4, 5);
        row.bookType = 2;
        row.amount = -125000;
        row.balance = 0;
        row.particulars = QStringLiteral("RETAIL");
        const QStringList cells = ledgerRowCells(row);
        QCOMPARE(cells.size(), kLedgerColumns);
        QCOMPARE(cells.mid(0, 8),
                 (QStringList{QStringLiteral("SB"), QStringLiteral("RET"), QStringLiteral("12"),
                              QStringLiteral("05/04/2007"), QStringLiteral("RETAIL"), QString(),
                              QStringLiteral("1,25,000.00"), QString()}));
        QCOMPARE(cells.at(10), QStringLiteral("2"));
        row.bookType.reset();
        QCOMPARE(ledgerRowCells(row).at(13), QStringLiteral("0"));
        QCOMPARE(ledgerRowCells(row).at(1), QString());
    }

    // The printed ledger of a party and of the sales head, byte for byte. The sales head shows
    // the party of each bill, a retail bill its own party.
    void printedLedgers() {
        ProgramFolder folder;
        const SmallBook b = buildSmallBook();
        BAHI_COMPARE_GOLDEN(
            reportBytes(printedLedger(b, 7, b.party, 1000, QStringLiteral("RAM LAL & SONS"), QStringLiteral("KOTA"))),
            QStringLiteral("golden/ledger_party.txt"));
        BAHI_COMPARE_GOLDEN(reportBytes(printedLedger(b, 18, b.sales, 0, QStringLiteral("SALES A/C"), QString())),
                            QStringLiteral("golden/ledger_sales.txt"));
    }

    // Pages break after the 18th entry and then after every 20th; the file closes with as many
    // empty lines as entries past 38 on the last page count.
    void printedPages() {
        ProgramFolder folder;
        const int head = addHead(QStringLiteral("BUSY HEAD"), 7);
        for (int i = 1; i <= 49; ++i)
            postVoucher(1, i, QDate(2007, 4, 1).addDays(i), {{head, 10, QStringLiteral("x")}});
        refillTmpTrail(dataFile(), tmpTrailLines(buildHeadLedger(dataFile(), 7, head, kYearStart, kYearEnd, 0)));
        const QStringList lines =
            ledgerTextLines(dataFile(), {CompanyName, kYearStart, kYearEnd, QStringLiteral("BUSY HEAD"), QString()},
                            readTmpTrail(dataFile()));
        QCOMPARE(lines.filter(QStringLiteral("PAGE NO.: ")).size(), 3);
        QVERIFY(lines.contains(QString(60, u' ') + QStringLiteral("PAGE NO.: 3")));
        int trailingEmpty = 0;
        for (int i = lines.size() - 1; i >= 0 && lines.at(i).isEmpty(); --i) ++trailingEmpty;
        QCOMPARE(trailingEmpty, 10);
        QVERIFY(lines.contains(QStringLiteral("  Total :") + QString(22, u' ') + QStringLiteral("        490.00")
                               + QStringLiteral("           0.00")));
    }

    // Read from TmpTrail and written page by page through the screens' sink, the head's ledger
    // and the period ledger are byte for byte their lines across their page breaks.
    void printsStreamPageByPage() {
        ProgramFolder folder;
        const int head = addHead(QStringLiteral("BUSY HEAD"), 7);
        for (int i = 1; i <= 49; ++i)
            postVoucher(1, i, QDate(2007, 4, 1).addDays(i), {{head, 10.5 * i, QStringLiteral("x")}});
        const HeadLedger ledger = buildHeadLedger(dataFile(), 7, head, kYearStart, kYearEnd, -25);
        const LedgerTextHeader header{CompanyName, kYearStart, kYearEnd, QStringLiteral("BUSY HEAD"), QString()};
        fillHeadTrail(dataFile(), 7, head, kYearStart, kYearEnd, -25);
        QList<QByteArray> pages = streamedPages([&](PagedText& out) { writeLedgerText(out, dataFile(), header); });
        QCOMPARE(pages.size(), 3);
        QCOMPARE(pages.join(), reportBytes(ledgerTextLines(dataFile(), header, tmpTrailLines(ledger))));

        const PeriodTextHeader period{CompanyName, QStringLiteral("01/04/07"), QStringLiteral("31/03/08"),
                                      QStringLiteral("BUSY HEAD , ")};
        fillHeadTrail(dataFile(), 7, head, kYearStart, kYearEnd, -25, TrailParticulars::ParticularsOnly);
        pages = streamedPages([&](PagedText& out) {
            TrailCursor trail(dataFile());
            writePeriodLedgerText(out, period, -25, [&](TmpTrailLine& line) { return trail.next(line); });
        });
        QCOMPARE(pages.size(), 2);
        QCOMPARE(pages.join(), reportBytes(periodLedgerTextLines(period, &ledger)));
    }

    // The printed totals are the exact sums of the lines: 0.03 and 0.005 are 0.035, which
    // prints as 0.04 (a binary sum falls just below the half and printed 0.03).
    void printedTotalsAreExact() {
        ProgramFolder folder;
        TmpTrailLine debit1, debit2, credit1, credit2;
        debit1.debit = 0.03;
        debit2.debit = 0.005;
        credit1.credit = 0.06;
        credit2.credit = 0.025;  // 0.085, whose binary sum is below the half as well
        const QStringList lines =
            ledgerTextLines(dataFile(), {CompanyName, kYearStart, kYearEnd, QStringLiteral("TIES"), QString()},
                            {debit1, debit2, credit1, credit2});
        QVERIFY2(lines.contains(QStringLiteral("  Total :") + QString(22, u' ') + QStringLiteral("          0.04")
                                + QStringLiteral("           0.09")),
                 qPrintable(lines.filter(QStringLiteral("Total")).join(u'|')));
    }

    // The period ledger's own text: the ledger on the screen with its opening, and a block of
    // running totals after every 41st row; amounts are never cut.
    void periodLedgerText() {
        ProgramFolder folder;
        const SmallBook b = buildSmallBook();
        postVoucher(1, 9, QDate(2008, 3, 1), {{b.party, 1234567.5, QStringLiteral("A LARGE AMOUNT")}});
        const HeadLedger ledger = buildHeadLedger(dataFile(), 7, b.party, kYearStart, kYearEnd, 1000);
        BAHI_COMPARE_GOLDEN(
            reportBytes(periodLedgerTextLines({CompanyName, QStringLiteral("01/04/07"), QStringLiteral("31/03/08"),
                                               QStringLiteral("RAM LAL & SONS , ")},
                                              &ledger)),
            QStringLiteral("golden/ledger_period.txt"));

        // No head shown: the header and a closing block of zero totals.
        const QStringList empty = periodLedgerTextLines(
            {CompanyName, QStringLiteral("01/04/07"), QStringLiteral("31/03/08"), QStringLiteral("AccountHead")},
            nullptr);
        QCOMPARE(empty.size(), 17);
        QCOMPARE(empty.at(15),
                 QStringLiteral("     Total") + QString(44, u' ') + QStringLiteral("       .00")
                     + QStringLiteral("     ") + QStringLiteral("       .00"));

        HeadLedger many;
        for (int i = 0; i < 42; ++i) {
            HeadLedgerRow row;
            row.vrType = 1;
            row.vrNo = i + 1;
            row.vrDate = QDate(2007, 4, 2);
            row.amount = 1;
            row.balance = i + 1;
            many.rows.append(row);
        }
        const QStringList lines = periodLedgerTextLines({CompanyName, {}, {}, {}}, &many);
        const int firstBlock = int(lines.indexOf(QString(96, u'-'), 15));
        QCOMPARE(lines.at(firstBlock + 1).trimmed(),
                 QStringLiteral("Total") + QString(44, u' ') + QStringLiteral("     41.00") + QStringLiteral("     ")
                     + QStringLiteral("       .00"));
        QCOMPARE(lines.mid(firstBlock + 3, 3), (QStringList{QString(), QString(), lines.at(firstBlock + 5)}));
        QVERIFY(lines.at(firstBlock + 5).startsWith(QStringLiteral("  CB  42")));
    }

    // The report rows: the opening line first, then the rows with the running balance.
    void reportRows() {
        ProgramFolder folder;
        const SmallBook b = buildSmallBook();
        fillLedgerReportRows(dataFile(), buildHeadLedger(dataFile(), 7, b.party, QDate(2007, 5, 1), kYearEnd, 1000));
        Statement st =
            dataFile().query(QStringLiteral("SELECT LineNo, Book, Particulars, Debit, Credit, Balance, DrCr, HeadName "
                                            "FROM Ledger_Query ORDER BY LineNo"));
        QVERIFY(st.next());
        QCOMPARE(st.toText(2), QStringLiteral("Opening Balance"));
        QCOMPARE(st.toDouble(3), 2130.0);
        QCOMPARE(st.toText(6), QStringLiteral("Dr."));
        QCOMPARE(st.toText(7), QStringLiteral("RAM LAL & SONS"));
        QVERIFY(st.next());
        QCOMPARE(st.toText(1), QStringLiteral("CB"));
        QCOMPARE(st.toText(2), b.longParticulars);
        QCOMPARE(st.toDouble(4), 400.0);
        QCOMPARE(st.toDouble(5), 1730.0);
        int rows = 2;
        while (st.next()) ++rows;
        QCOMPARE(rows, 5);
        const ReportFormulas f = ledgerReportFormulas(kYearStart, kYearEnd, QStringLiteral("O'NEIL 'X'"), CompanyName,
                                                      QStringLiteral("MAIN BAZAR"), QStringLiteral("KOTA"));
        QCOMPARE(f.size(), 7);
        QCOMPARE(f.at(0).name, QStringLiteral("Dtfro"));
        QCOMPARE(f.at(0).value.toString(), QStringLiteral("01/04/2007"));
        QCOMPARE(f.at(2).value.toString(), QStringLiteral("O'NEIL 'X'"));
        QCOMPARE(f.at(6).value.toString(), QString());
    }

    void drillTargets_data() {
        QTest::addColumn<QString>("book");
        QTest::addColumn<bool>("period");
        QTest::addColumn<QString>("screen");
        QTest::newRow("cash") << "CB" << false << "CashTransNew";
        QTest::newRow("journal") << "JB" << false << "frmJournal1";
        QTest::newRow("purchase") << "PB" << false << "frmpurentry";
        QTest::newRow("sale") << "SB" << false << "frmsaleentry";
        QTest::newRow("receipt") << "RC" << false << "frmReceipts";
        QTest::newRow("sale return") << "SR" << false << "frmSaleReturnEntry";
        QTest::newRow("opening") << "" << false << "";
        QTest::newRow("header") << "Book" << false << "";
        QTest::newRow("period: sale") << "SB" << true << "frmsaleentry";
        QTest::newRow("period: purchase") << "PB" << true << "frmpurentry";
        QTest::newRow("period: cash") << "CB" << true << "";
    }
    void drillTargets() {
        QFETCH(QString, book);
        QFETCH(bool, period);
        QFETCH(QString, screen);
        const auto target = drillTarget(book, period ? DrillScope::PeriodLedger : DrillScope::HeadLedger);
        QCOMPARE(target ? target->screen : QString(), screen);
    }

    // The hand-over: the sale type of the line, and looking only without the edit right.
    void drillHandOver() {
        resetRunState();
        EditRight = 0;
        SaleType = 1;
        beginDrillDown(drillTarget(QStringLiteral("SB"), DrillScope::PeriodLedger), QStringLiteral("17"),
                       QStringLiteral("2"), QDate(2007, 4, 5));
        QVERIFY(FromLedger);
        QVERIFY(LedgerViewOnly);
        QCOMPARE(LedgerVrNo.toString(), QStringLiteral("17"));
        QCOMPARE(SaleType, 2);
        QCOMPARE(LedgerVrDate, QDate(2007, 4, 5));
        endDrillDown();
        QVERIFY(!FromLedger && !LedgerViewOnly && !LedgerVrDate.isValid());
        EditRight = -1;
        beginDrillDown(drillTarget(QStringLiteral("JB"), DrillScope::HeadLedger), QStringLiteral("3"),
                       QStringLiteral("0"), QDate());
        QVERIFY(FromLedger && !LedgerViewOnly);
        QCOMPARE(LedgerVrNo.toString(), QStringLiteral("17"));  // a journal takes no number
        endDrillDown();
    }

    // The indexes that every ledger and balance read uses.
    void ledgerIndexes() {
        ProgramFolder folder;
        Statement st = dataFile().query(QStringLiteral(
            "SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'Ledger' ORDER BY name"));
        QStringList names;
        while (st.next()) names << st.toText(0);
        QVERIFY(names.contains(QStringLiteral("ix_Ledger_HeadCode_GpCode_VrDate")));
        QVERIFY(names.contains(QStringLiteral("ix_Ledger_VrType_VrNo_VrDate")));
        QVERIFY(names.contains(QStringLiteral("ix_Ledger_JurSrno_VrDate_VrType")));
    }
};

QTEST_GUILESS_MAIN(TestLedgerLogic)
#include "test_ledgerlogic.moc"
