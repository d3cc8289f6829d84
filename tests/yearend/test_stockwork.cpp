// The closing-stock processing and the batch corrections.
#include "common/runstate.h"
#include "support/fixture.h"
#include "support/yearendbuilders.h"
#include "yearend/batchrepairs.h"
#include "yearend/closingstock.h"

#include <QTest>

using namespace bahi;
using namespace bahi::test;

namespace {

// Adds a Ledger row in group 18 with voucher type 4 and amount 0 that carries only a weight, so
// the closing-stock step has a per-head weight to sum as on a date.
void addWeight(int head, double weight, const QDate& date) {
    DataDb->run(QStringLiteral("INSERT INTO Ledger (TrNo, VrDate, Amount, GpCode, HeadCode, VrType, Weight) "
                               "VALUES (1, ?, 0, 18, ?, 4, ?)"),
                {date, head, weight});
}

// Joins each row's cells with '|' so that whole results compare as plain strings; an empty result
// gives an empty list.
QStringList rows(const QString& sql) {
    QStringList out;
    Statement q = DataDb->query(sql);
    while (q.next()) {
        QStringList cells;
        for (int c = 0; c < q.columnCount(); ++c) cells << q.value(c).toString();
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// Ordered by Slno so that comparisons do not depend on the order in which rows were stored.
const QString kLines = QStringLiteral("SELECT Slno, particulars, weight, rate, amount FROM ClosingStock ORDER BY Slno");

}  // namespace

class TestStockWork : public QObject {
    Q_OBJECT

private slots:
    // Weights up to and on the date count, later ones not; a head whose weights total 0 gets no
    // line; a remembered rate comes back; a new name is remembered at 0; a quoted name is kept.
    void closingStockLines() {
        ProgramFolder folder;
        grantRights();
        const int rice = addHead(QStringLiteral("RICE"), 18, 100);
        const int dal = addHead(QStringLiteral("DAL'S BEST"), 18, 50);
        const int idle = addHead(QStringLiteral("IDLE"), 18, 70);
        // RICE counts 12.5 and -2.5 up to 31 May, which makes 10; the 99 on 1 June is past the
        // date. The expected 110 and 54 match 100 + 10 and 50 + 4. IDLE's 3 and -3 total 0, so it
        // gets no line.
        addWeight(rice, 12.5, QDate(2007, 5, 1));
        addWeight(rice, -2.5, QDate(2007, 5, 31));
        addWeight(rice, 99, QDate(2007, 6, 1));
        addWeight(dal, 4, QDate(2007, 4, 1));
        addWeight(idle, 3, QDate(2007, 4, 1));
        addWeight(idle, -3, QDate(2007, 4, 2));
        // RICE's remembered rate 25.5 and amount 2805 come back on its line. DAL'S BEST has no
        // RateType row, so one is appended at 0|0 after RICE.
        DataDb->run(QStringLiteral("INSERT INTO RateType (particulars, rate, amount) VALUES ('RICE', 25.5, 2805)"));

        processClosingStock(*DataDb, QDate(2007, 5, 31));
        QCOMPARE(rows(QStringLiteral("SELECT particulars, balance FROM tmpProcess")),
                 (QStringList{"RICE|110", "DAL'S BEST|54"}));
        const QStringList lines{"1|RICE|110|25.5|2805", "2|DAL'S BEST|54|0|0"};
        QCOMPARE(rows(kLines), lines);
        QCOMPARE(rows(QStringLiteral("SELECT particulars, rate, amount FROM RateType ORDER BY rowid")),
                 (QStringList{"RICE|25.5|2805", "DAL'S BEST|0|0"}));
        processClosingStock(*DataDb, QDate(2007, 5, 31));  // a second run gives the same lines
        QCOMPARE(rows(kLines), lines);
        // No head with weights: the work table empties, the lines stay.
        processClosingStock(*DataDb, QDate(2007, 3, 31));
        QCOMPARE(rows(QStringLiteral("SELECT * FROM tmpProcess")), QStringList{});
        QCOMPARE(rows(kLines), lines);
    }

    void openingQuantityRepair() {
        ProgramFolder folder;
        grantRights();
        // Expected opnqty is Cases × Packing + Pieces. ID 1 gives 3×12+5 = 41. ID 2, with a NULL
        // packing, keeps only its 7 pieces. ID 3 gives 2×10+0 = 20. ID 9 has no MastProductDetails
        // row, so its opnqty stays NULL.
        DataDb->run(QStringLiteral("INSERT INTO MastProductDetails (ID, Packing) VALUES (1, 12), (2, NULL), (3, 10)"));
        DataDb->run(
            QStringLiteral("INSERT INTO MastProductPart (ID, Cases, Pieces) VALUES "
                           "(1, 3, 5), (2, 4, 7), (3, 1, 1), (3, 2, 0), (9, 5, 5)"));
        QVERIFY(repairOpeningQuantities(*DataDb).ok());
        // Parts sharing ID 3 both take the last one's quantity; ID 9 has no batch.
        QCOMPARE(rows(QStringLiteral("SELECT ID, COALESCE(opnqty, 'none') FROM MastProductPart ORDER BY rowid")),
                 (QStringList{"1|41", "2|7", "3|20", "3|20", "9|none"}));
        // Without the delete right, the repair refuses instead of writing.
        DeleteRight = false;
        QVERIFY(!repairOpeningQuantities(*DataDb).ok());
    }

    void packingRepair() {
        ProgramFolder folder;
        grantRights();
        DataDb->run(QStringLiteral("INSERT INTO MastProductDetails (ID, Packing) VALUES (5, 1), (6, 2), (7, 3)"));
        // Product 5 takes the Pack of its purchase with the highest Purchase_Id (30, giving 12),
        // not the last row stored (20, giving 6). Product 6's only Pack is NULL, which becomes 0.
        // Product 7 has no purchase and keeps its 3.
        DataDb->run(
            QStringLiteral("INSERT INTO PurchasePart (Purchase_Id, ProductId, Pack) VALUES "
                           "(10, 5, 24), (30, 5, 12), (20, 5, 6), (40, 6, NULL)"));
        QVERIFY(repairPackings(*DataDb).ok());
        QCOMPARE(rows(QStringLiteral("SELECT ID, Packing FROM MastProductDetails ORDER BY ID")),
                 (QStringList{"5|12", "6|0", "7|3"}));
    }
};

QTEST_MAIN(TestStockWork)
#include "test_stockwork.moc"
