// The annexure: the stations offered, the rows of a group's heads or of a station's parties
// with their details, the difference text, and the rounding of each row.
#include "common/runstate.h"
#include "finals/annexure.h"
#include "platform/db.h"
#include "support/finalsbuilders.h"
#include "support/fixture.h"

#include <QTest>

using namespace bahi;
using namespace bahi::test;

namespace {

const QDate kYearEnd(2008, 3, 31);

QStringList annexRows() {
    QStringList rows;
    Statement st = DataDb->query(
        QStringLiteral("SELECT partyname, village, cstno, dist, debit, credit FROM Annexture ORDER BY rowid"));
    auto amount = [&st](int c) { return st.isNull(c) ? QStringLiteral("-") : QString::number(st.toDouble(c), 'f', 2); };
    while (st.next())
        rows << QStringLiteral("%1|%2|%3|%4|%5|%6")
                    .arg(st.toText(0), st.toText(1), st.toText(2), st.toText(3), amount(4), amount(5));
    return rows;
}

}  // namespace

class TestAnnexure : public QObject {
    Q_OBJECT

private slots:
    // The stations are the parties' destinations, each once whatever its case.
    void stations() {
        ProgramFolder folder;
        FinalsBook book;
        addPartyAt(addHead(QStringLiteral("NOT A PARTY"), 4), QStringLiteral("AKOLA"));
        addPartyAt(addHead(QStringLiteral("NO STATION"), 7), QStringLiteral("  "));
        QCOMPARE(annexStations(*DataDb), (QStringList{"NAGPUR", "Wardha"}));
        QCOMPARE(annexGroups(*DataDb).first().text, QStringLiteral("CASH BOOKS"));
    }

    // Group-wise: the heads by name with their party details, a head at zero left out; the
    // difference is the net of the balances.
    void byGroup() {
        ProgramFolder folder;
        FinalsBook book;
        postLines(QDate(2008, 4, 1), 5, {{book.shyam, 77}, {book.sales, -77}});  // after the date
        QCOMPARE(buildAnnexByGroup(*DataDb, 7, kYearEnd), QStringLiteral("1775000.5 Dr"));
        QCOMPARE(annexRows(),
                 (QStringList{"RAM TRADERS|ITWARI|CST-11|NAGPUR|1450000.00|-", "SHYAM & CO|||Wardha|325000.50|-"}));
        QCOMPARE(buildAnnexByGroup(*DataDb, 4, kYearEnd), QStringLiteral("800000 Cr"));
        QCOMPARE(annexRows(), QStringList{"O'NEIL MILLS||||-|800000.00"});
        QCOMPARE(buildAnnexByGroup(*DataDb, 99, kYearEnd), QString());
        QVERIFY(annexRows().isEmpty());
    }

    // Station-wise: the parties of group 7 whose destination is the station, compared without
    // regard to case; a party at zero is listed as a credit of 0. A station is a value, quotes
    // and all.
    void byStation() {
        ProgramFolder folder;
        FinalsBook book;
        QCOMPARE(buildAnnexByStation(*DataDb, QStringLiteral("Nagpur"), kYearEnd), QStringLiteral("1450000 Dr"));
        QCOMPARE(annexRows(),
                 (QStringList{"RAM TRADERS|ITWARI|CST-11|NAGPUR|1450000.00|-", "LAXMI STORES|||nagpur|-|0.00"}));
        QCOMPARE(buildAnnexByStation(*DataDb, QStringLiteral("O'Hara' OR 1=1 --"), kYearEnd), QString());
        QVERIFY(annexRows().isEmpty());
    }

    // Each row is rounded on its own, half to even; the difference comes from the balances.
    void rounding() {
        ProgramFolder folder;
        const int group = addGroup(QStringLiteral("SMALL"));
        addHead(QStringLiteral("A"), group, 0.125);
        addHead(QStringLiteral("B"), group, 0.375);
        addHead(QStringLiteral("C"), group, -1);
        QCOMPARE(buildAnnexByGroup(*DataDb, group, kYearEnd), QStringLiteral("0.5 Cr"));
        QCOMPARE(annexRows(), (QStringList{"A||||0.12|-", "B||||0.38|-", "C||||-|1.00"}));
    }

    void formulas() {
        const ReportFormulas f =
            annexFormulas(QStringLiteral("C'O"), kYearEnd, QStringLiteral("{G}"), QStringLiteral("2500 Dr"));
        QStringList texts;
        for (const ReportFormula& x : f) texts << x.name + QLatin1Char('=') + x.value.toString();
        QCOMPARE(texts, (QStringList{"compname=C'O", "ason=31/03/2008", "grpname={G}", "diff=2500 Dr"}));
    }
};

QTEST_MAIN(TestAnnexure)
#include "test_annexure.moc"
