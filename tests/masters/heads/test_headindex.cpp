// The head index: its as-on date and the stored query it prepares for the chosen group.
#include "common/databasefiles.h"
#include "common/runstate.h"
#include "headindexbook.h"
#include "masters/heads/headindex.h"
#include "platform/db.h"
#include "support/fixture.h"

#include <QTest>

using namespace bahi;
using namespace bahi::test;

class TestHeadIndex : public QObject {
    Q_OBJECT

private slots:
    // 31 March of the year after FinID, FinID read again from the register's row of the run's
    // year; without that row the run's FinID serves.
    void asOnDate_data() { asOnDateRows(); }
    void asOnDate() {
        QFETCH(QString, registerFinId);
        QFETCH(QString, finId);
        QFETCH(QString, ason);
        ProgramFolder folder;
        putRunYearInRegister(registerFinId);
        const QDate date = headIndexAsOn();
        QCOMPARE(FinID, finId);
        const ReportFormulas formulas = headIndexFormulas(QStringLiteral("C"), date, QStringLiteral("G"));
        QCOMPARE(formulas.size(), 4);
        QCOMPARE(formulas.at(1).name, QStringLiteral("ason"));
        QCOMPARE(formulas.at(1).value.toString(), ason);
        QCOMPARE(formulas.at(3).name, QStringLiteral("diff"));
        QCOMPARE(formulas.at(3).value.toString(), QString());
    }

    // The stored query holds one row per head of the chosen group with its address and its
    // balance on the debit or the credit side; Annexture is left empty. A second preparation
    // for another group replaces the rows.
    void preparedRows() {
        ProgramFolder folder;
        const IndexData d;
        addAnnexRow();
        DataDb->run(QStringLiteral("DROP VIEW IF EXISTS HeadIndex_Query"));

        prepareHeadIndex(dataFile(), 7);
        QCOMPARE(annexRows(), 0);
        Statement st = DataDb->query(
            QStringLiteral("SELECT HeadCode, HeadName, Address, Debit, Credit FROM HeadIndex_Query ORDER BY HeadName"));
        QStringList rows;
        while (st.next())
            rows << QStringLiteral("%1|%2|%3|%4|%5")
                        .arg(st.toInt(0))
                        .arg(st.toText(1), st.toText(2))
                        .arg(st.toDouble(3), 0, 'f', 2)
                        .arg(st.toDouble(4), 0, 'f', 2);
        QCOMPARE(rows,
                 (QStringList{
                     QStringLiteral("%1|alpha stores|STATION ROAD|0.00|250.00").arg(d.alpha),
                     QStringLiteral("%1|NEW PARTY||0.00|0.00").arg(d.bare),
                     QStringLiteral("%1|O'BRIEN & SONS|MAIN ROAD WARDHA|235467.75|0.00").arg(d.obrien),
                     QStringLiteral("%1|ZETA AGENCIES|MARKET KATOL|10.00|0.00").arg(d.twice),
                 }));

        prepareHeadIndex(dataFile(), d.otherGroup);
        QCOMPARE(DataDb->scalar(QStringLiteral("SELECT group_concat(HeadName) FROM HeadIndex_Query")).toString(),
                 QStringLiteral("SALARY"));
    }
};

QTEST_MAIN(TestHeadIndex)
#include "test_headindex.moc"
