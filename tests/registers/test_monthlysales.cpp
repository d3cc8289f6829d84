#include "common/databasefiles.h"
#include "platform/db.h"
#include "registers/monthlysales.h"
#include "support/fixture.h"
#include "support/productbuilders.h"
#include "support/registerbuilders.h"

#include <QTest>

using namespace bahi;
using namespace bahi::test;

class TestMonthlySales : public QObject {
    Q_OBJECT

private slots:
    // Each line's amount goes to its own product's company in the month of its bill; the bills
    // of 29 February 2008 count in February; a company without sales has twelve zeros.
    void linesGoToTheirCompany() {
        ProgramFolder folder;
        const RegisterBook b = buildRegisterBook();
        const RegisterTrade t = addRegisterTrade(b);
        addProductCompany(QStringLiteral("GAMMA"));
        const QList<CompanyMonths> months = monthlyCompanySales(dataFile(), 2007);
        QCOMPARE(months.size(), 3);
        QCOMPARE(months.at(0).compNo, qint64(t.alpha));
        QCOMPARE(months.at(0).months[0], toMoney(1000));  // April: the rice of bill 4
        QCOMPARE(months.at(0).months[10], toMoney(200));  // February: bill 5's two rice lines
        QCOMPARE(months.at(1).months[0], toMoney(1000));  // April: the oil of bill 4
        QCOMPARE(months.at(1).months[10], toMoney(800));  // February: the retail sugar
        for (const Money m : months.at(2).months) QCOMPARE(m, 0);

        fillTmpMonthCompany(dataFile(), months);
        QCOMPARE(dataFile().scalar(QStringLiteral("SELECT Feb FROM TmpMonthCompany WHERE Compid = ?"), {t.beta}).toDouble(),
                 800.0);
    }
};

QTEST_GUILESS_MAIN(TestMonthlySales)
#include "test_monthlysales.moc"
