#include "common/databasefiles.h"
#include "common/lookups.h"
#include "common/runstate.h"
#include "ledgers/tmptrail.h"
#include "platform/db.h"
#include "platform/numbers.h"
#include "support/fixture.h"
#include "support/ledgerbuilders.h"

#include <QTest>

#include <cmath>

using namespace bahi;
using namespace bahi::test;

namespace {

const QDate kYearStart(2007, 4, 1);
const QDate kYearEnd(2008, 3, 31);

struct Line {
    QString book;
    qint64 vrNo;
    QDate date;
    double amount;
    double balance;
};

QList<Line> linesOf(const HeadLedger& ledger) {
    QList<Line> lines;
    for (const HeadLedgerRow& r : ledger.rows)
        lines.append({GetBookPrefix(r.vrType), r.vrNo, r.vrDate, r.amount, r.balance});
    return lines;
}

bool operator==(const Line& a, const Line& b) {
    return a.book == b.book && a.vrNo == b.vrNo && a.date == b.date && qFuzzyCompare(1 + a.amount, 1 + b.amount)
        && qFuzzyCompare(1 + a.balance, 1 + b.balance);
}

}  // namespace

namespace QTest {
template <>
char* toString(const Line& l) {
    return qstrdup(QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(l.book)
                       .arg(l.vrNo)
                       .arg(l.date.toString(Qt::ISODate))
                       .arg(l.amount)
                       .arg(l.balance)
                       .toUtf8());
}
}  // namespace QTest

class TestTmpTrail : public QObject {
    Q_OBJECT

private slots:
    // Currency to four places is the number module's half-to-even rounding of the decimal text,
    // whether the value already has four places or not; never -0.
    void currencyValues_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("expected");
        QTest::newRow("0.1 + 0.2") << 0.1 + 0.2 << 0.3;
        QTest::newRow("four places") << 1234.5678 << 1234.5678;
        QTest::newRow("tie to even, down") << 1.00005 << 1.0;
        QTest::newRow("tie to even, up") << 1.00015 << 1.0002;
        QTest::newRow("tie negative") << -2.00025 << -2.0002;
        QTest::newRow("more places") << 3.14159265 << 3.1416;
        QTest::newRow("minus zero") << -0.0 << 0.0;
        QTest::newRow("small to zero") << -0.00004 << 0.0;
        QTest::newRow("large") << 123456789012.34567 << 123456789012.3457;
    }
    void currencyValues() {
        QFETCH(double, value);
        QFETCH(double, expected);
        const double got = currencyValue(value);
        QCOMPARE(got, expected);
        QVERIFY(!std::signbit(got) || got != 0);
    }

    // The whole-year ledger of a party and of two cash heads: every row, the running balance,
    // and a closing balance equal to the head's balance.
    void ledgerOfPartyAndCash() {
        ProgramFolder folder;
        const SmallBook b = buildSmallBook();

        const HeadLedger party = buildHeadLedger(dataFile(), 7, b.party, kYearStart, kYearEnd, 1000);
        QCOMPARE(party.opening(), 1000.0);
        const QList<Line> expected{
            {QStringLiteral("SB"), 1, QDate(2007, 4, 10), 1130, 2130},
            {QStringLiteral("CB"), 1, QDate(2007, 5, 5), -400, 1730},
            {QStringLiteral("CB"), 2, QDate(2007, 5, 5), 150, 1880},
            {QStringLiteral("JB"), 1, QDate(2007, 6, 15), -30, 1850},
            {QStringLiteral("RC"), 1, QDate(2008, 1, 20), -250, 1600},
        };
        QCOMPARE(linesOf(party), expected);
        QCOMPARE(party.rows.at(0).bookType, std::optional<int>(1));
        QCOMPARE(party.rows.at(1).particulars, b.longParticulars);
        QCOMPARE(party.closing(), GetHeadBalance(*DataDb, b.party));

        const HeadLedger cashBook = buildHeadLedger(dataFile(), 1, b.cashBook, kYearStart, kYearEnd, 5000);
        QCOMPARE(linesOf(cashBook),
                 (QList<Line>{{QStringLiteral("CB"), 1, QDate(2007, 5, 5), 400, 5400},
                              {QStringLiteral("CB"), 2, QDate(2007, 5, 5), -150, 5250}}));
        QCOMPARE(cashBook.closing(), GetHeadBalance(*DataDb, b.cashBook));

        const HeadLedger cash =
            buildHeadLedger(dataFile(), 3, 1, kYearStart, kYearEnd, headOpeningBalance(dataFile(), 3, 1));
        QCOMPARE(linesOf(cash), (QList<Line>{{QStringLiteral("RC"), 1, QDate(2008, 1, 20), 250, 250}}));
        QCOMPARE(cash.closing(), GetHeadBalance(*DataDb, 1));
    }

    // The opening takes the rows before the first day; both days of the period are lines.
    void periodCutsAtItsDays() {
        ProgramFolder folder;
        const SmallBook b = buildSmallBook();
        const HeadLedger ledger = buildHeadLedger(dataFile(), 7, b.party, QDate(2007, 5, 5), QDate(2007, 6, 15), 1000);
        QCOMPARE(ledger.openingSum, 1130.0);
        QCOMPARE(ledger.opening(), 2130.0);
        QCOMPARE(ledger.rows.size(), 3);
        QCOMPARE(ledger.rows.constFirst().vrDate, QDate(2007, 5, 5));
        QCOMPARE(ledger.rows.constLast().vrDate, QDate(2007, 6, 15));
        QCOMPARE(ledger.closing(), 1850.0);
    }

    // A row of the head under another group code is neither a line nor part of the opening;
    // within one voucher the debit comes first; an amount of 0 leaves the balance as it was.
    void groupOrderAndZero() {
        ProgramFolder folder;
        const int head = addHead(QStringLiteral("MIXED"), 7);
        postVoucher(3, 9, QDate(2007, 4, 2), {{head, 70, QStringLiteral("other group"), 11}});
        postVoucher(1, 4, QDate(2007, 4, 5),
                    {{head, -500, QStringLiteral("credit")}, {head, 500, QStringLiteral("debit")}});
        postVoucher(1, 3, QDate(2007, 4, 5), {{head, 0, QStringLiteral("nothing")}});
        const HeadLedger ledger = buildHeadLedger(dataFile(), 7, head, QDate(2007, 4, 3), kYearEnd, 0);
        QCOMPARE(ledger.openingSum, 0.0);
        QCOMPARE(linesOf(ledger),
                 (QList<Line>{{QStringLiteral("CB"), 3, QDate(2007, 4, 5), 0, 0},
                              {QStringLiteral("CB"), 4, QDate(2007, 4, 5), 500, 500},
                              {QStringLiteral("CB"), 4, QDate(2007, 4, 5), -500, 0}}));
    }

    // The running balance is the exact sum of the rows at any size: an opening of 0.01 and ten
    // rows of the largest amount the books keep run to 999999999999.91 without a stray
    // ten-thousandth (a sum of doubles rounded at each row shows 599999999999.9501 on the way),
    // in both roads.
    void runningBalanceStaysExact() {
        ProgramFolder folder;
        const int head = addHead(QStringLiteral("BIG"), 7);
        for (int no = 1; no <= 10; ++no)
            postVoucher(3, no, QDate(2007, 4, 2), {{head, 99999999999.99, QStringLiteral("row")}});
        const HeadLedger ledger = buildHeadLedger(dataFile(), 7, head, kYearStart, kYearEnd, 0.01);
        QCOMPARE(ledger.rows.size(), 10);
        for (int i = 0; i < 10; ++i) {
            const Money exact = Money(i + 1) * 999999999999900 + 100;
            QCOMPARE(ledger.rows.at(i).balance, fromMoney(exact));
            QCOMPARE(plainNumber(ledger.rows.at(i).balance), plainNumber(fromMoney(exact)));
        }
        QCOMPARE(plainNumber(ledger.closing()), QStringLiteral("999999999999.91"));
        refillTmpTrail(dataFile(), tmpTrailLines(ledger));
        const QList<TmpTrailLine> rowByRow = readTmpTrail(dataFile());
        fillHeadTrail(dataFile(), 7, head, kYearStart, kYearEnd, 0.01);
        QCOMPARE(readTmpTrail(dataFile()), rowByRow);
    }

    void openingLine_data() {
        QTest::addColumn<double>("opnBalance");
        QTest::addColumn<double>("before");
        QTest::addColumn<double>("debit");
        QTest::addColumn<double>("credit");
        QTest::addColumn<double>("balance");
        QTest::newRow("debit") << 1000.0 << -300.0 << 700.0 << 0.0 << 700.0;
        QTest::newRow("zero is a credit") << 0.0 << 0.0 << 0.0 << 0.0 << 0.0;
        QTest::newRow("credit") << -250.0 << 0.0 << 0.0 << 250.0 << -250.0;
    }
    void openingLine() {
        QFETCH(double, opnBalance);
        QFETCH(double, before);
        QFETCH(double, debit);
        QFETCH(double, credit);
        QFETCH(double, balance);
        ProgramFolder folder;
        const int head = addHead(QStringLiteral("HEAD"), 7, opnBalance);
        if (before != 0) postVoucher(1, 1, QDate(2007, 4, 30), {{head, before, QStringLiteral("before")}});
        const QList<TmpTrailLine> lines =
            tmpTrailLines(buildHeadLedger(dataFile(), 7, head, QDate(2007, 5, 1), kYearEnd, opnBalance));
        QCOMPARE(lines.size(), 1);
        const TmpTrailLine& o = lines.constFirst();
        QCOMPARE(o.particulars, QStringLiteral("Opening Balance"));
        QCOMPARE(o.debit, debit);
        QCOMPARE(o.credit, credit);
        QCOMPARE(o.balance, balance);
        QVERIFY(o.vrtype.isNull());
        QVERIFY(!o.vrno && !o.vrdate.isValid() && !o.hcode && o.hname.isNull());
    }

    // The work table holds the ledger's lines in the order written, particulars whole
    // (an apostrophe, 80 characters), the sale type of a bill line, and nothing for other
    // connections to the same file.
    void workTableRoundTrip() {
        ProgramFolder folder;
        const SmallBook b = buildSmallBook();
        const HeadLedger ledger = buildHeadLedger(dataFile(), 7, b.party, kYearStart, kYearEnd, 1000);
        const QList<TmpTrailLine> lines = tmpTrailLines(ledger);
        refillTmpTrail(dataFile(), lines);
        refillTmpTrail(dataFile(), lines);  // a second build replaces the first

        const QList<TmpTrailLine> stored = readTmpTrail(dataFile());
        QCOMPARE(stored.size(), 6);
        for (int i = 0; i < stored.size(); ++i) {
            TmpTrailLine expected = lines.at(i);
            expected.seq = stored.at(i).seq;
            QCOMPARE(stored.at(i), expected);
            if (i > 0) QVERIFY(stored.at(i).seq > stored.at(i - 1).seq);
        }
        QCOMPARE(stored.at(1).vrtype, QStringLiteral("SB"));
        QCOMPARE(stored.at(1).booktype, std::optional<int>(1));
        QCOMPARE(stored.at(1).hcode, std::optional<qint64>(0));
        QCOMPARE(stored.at(1).hname, QStringLiteral(""));
        QCOMPARE(stored.at(2).particulars, b.longParticulars);
        QCOMPARE(stored.at(2).particulars.size(), 80);
        QCOMPARE(stored.at(2).credit, 400.0);
        QCOMPARE(stored.at(5).balance, 1600.0);

        // Private to the connection: another connection sees the file's own table, empty.
        const DbPtr other = Database::open(dataFile().path());
        QCOMPARE(other->scalar(QStringLiteral("SELECT count(*) FROM TmpTrail")).toInt(), 0);
        QCOMPARE(readTmpTrail(*other).size(), 0);

        // Lines added one by one keep counting; recreating empties the table.
        TmpTrailLine extra;
        extra.particulars = QStringLiteral("O'BRIEN");
        extra.comp = QStringLiteral("VAT");
        QVERIFY(insertTmpTrailLine(dataFile(), extra) > stored.constLast().seq);
        QCOMPARE(readTmpTrail(dataFile()).constLast().comp, QStringLiteral("VAT"));
        recreateTmpTrail(dataFile());
        QCOMPARE(readTmpTrail(dataFile()).size(), 0);
        emptyTmpTrail(*other);  // creating it on a connection that has none is no error
    }

    // The ledger built in the engine writes the very lines the ledger built row by row writes:
    // every particulars form, openings above, at and below 0, rows before the period, a row
    // under another group, a voucher's debit before its credit, amounts of odd ten-thousandths,
    // book types without a code or outside the table, and Null texts.
    void engineFillWritesTheSameLines() {
        ProgramFolder folder;
        const SmallBook b = buildSmallBook();
        const int head = addHead(QStringLiteral("MIXED"), 7, -12.3456);
        postVoucher(3, 9, QDate(2007, 4, 2), {{head, 70, QStringLiteral("other group"), 11}});
        postVoucher(1, 4, QDate(2007, 4, 5), {{head, -500.1, QStringLiteral(" credit ")}, {head, 500.1, QString()}});
        postVoucher(12, 3, QDate(2007, 4, 5), {{head, 0.0001, QStringLiteral("no book code")}});
        postVoucher(15, 3, QDate(2007, 4, 6), {{head, 0.2, QStringLiteral("outside the table")}}, 2);
        postVoucher(0, 3, QDate(2007, 4, 7), {{head, 0.1, QStringLiteral("type 0")}});
        dataFile().run(QStringLiteral("UPDATE Ledger SET Particular3 = ' TO KOTA ', partyname = 'RAM', Weight = 2.5 "
                                      "WHERE HeadCode = ? AND VrType = 12"),
                       {head});
        struct Case {
            int gp, head;
            QDate from;
            double opening;
        };
        const QList<Case> cases{{7, b.party, kYearStart, 1000},    {7, b.party, QDate(2007, 5, 5), -5000},
                                {1, b.cashBook, kYearStart, 5000}, {7, head, kYearStart, -12.3456},
                                {7, head, QDate(2007, 4, 6), 0},   {7, head, QDate(2008, 4, 1), 3}};
        for (const Case& c : cases)
            for (const TrailParticulars form :
                 {TrailParticulars::Joined, TrailParticulars::ParticularsOnly, TrailParticulars::WithParticular3}) {
                refillTmpTrail(
                    dataFile(),
                    tmpTrailLines(buildHeadLedger(dataFile(), c.gp, c.head, c.from, kYearEnd, c.opening), form));
                const QList<TmpTrailLine> rowByRow = readTmpTrail(dataFile());
                const QByteArray written = rowsDigest(dataFile(), tmpTrailLinesSql());
                const HeadTrailFill fill = fillHeadTrail(dataFile(), c.gp, c.head, c.from, kYearEnd, c.opening, form);
                QCOMPARE(fill.rows, rowByRow.size() - 1);
                QCOMPARE(readTmpTrail(dataFile()), rowByRow);
                QCOMPARE(rowsDigest(dataFile(), tmpTrailLinesSql()), written);  // each value of the same type too
            }
        fillHeadTrail(dataFile(), 7, head, QDate(2007, 4, 5), QDate(2007, 4, 5), 0);
        QCOMPARE(dataFile().scalar(QStringLiteral("SELECT weight FROM TmpTrail WHERE vrtype = ''")).toDouble(), 2.5);
    }

    void particularsForms() {
        HeadLedgerRow row;
        row.particulars = QStringLiteral("  SALE ");
        row.particular3 = QStringLiteral(" TO KOTA ");
        QCOMPARE(row.joinedParticulars(), QStringLiteral("SALE     TO KOTA"));
        HeadLedger ledger;
        ledger.rows = {row};
        QCOMPARE(tmpTrailLines(ledger, TrailParticulars::ParticularsOnly).at(1).particulars, QStringLiteral("  SALE "));
        QCOMPARE(tmpTrailLines(ledger, TrailParticulars::WithParticular3).at(1).particulars,
                 QStringLiteral("SALETO KOTA"));
        row.particulars = QString();
        ledger.rows = {row};
        QCOMPARE(tmpTrailLines(ledger, TrailParticulars::ParticularsOnly).at(1).particulars, QStringLiteral(""));
    }
};

QTEST_GUILESS_MAIN(TestTmpTrail)
#include "test_tmptrail.moc"
