// Expense posting slots: the eight slots with their heads, and setting one slot's head.
#include "common/databasefiles.h"
#include "common/runstate.h"
#include "expenseslotbook.h"
#include "masters/heads/expenseslots.h"
#include "platform/db.h"
#include "support/fixture.h"

#include <QTest>

using namespace bahi;
using namespace bahi::test;

namespace {

struct Fixture {
    ProgramFolder folder;
};

}  // namespace

class TestExpenseSlots : public QObject {
    Q_OBJECT

private slots:
    // The slots in order with their captions and heads; a code that names no head, or Null,
    // leaves the name empty; every head is offered as stored, in the table's order.
    void slotsAndHeads() {
        Fixture f;
        DataDb->run(QStringLiteral("UPDATE ExpenSetup SET Expposting = 0 WHERE Expid = 4"));
        DataDb->run(QStringLiteral("UPDATE ExpenSetup SET Expposting = NULL WHERE Expid = 5"));
        const QList<ExpenseSlotRow> rows = expenseSlotRows(dataFile());
        QCOMPARE(rows.size(), 8);
        for (int i = 0; i < 8; ++i) {
            QCOMPARE(rows.at(i).expid, i + 1);
            QCOMPARE(rows.at(i).caption, kCaptions.at(i));
            QVERIFY(rows.at(i).stored);
        }
        QCOMPARE(rows.at(0).headName, QStringLiteral("FREIGHT"));
        QCOMPARE(rows.at(3).headName, QString());
        QCOMPARE(rows.at(3).posting.toInt(), 0);
        QCOMPARE(rows.at(4).headName, QString());
        QVERIFY(rows.at(4).posting.isNull() || !rows.at(4).posting.isValid());

        const int a = addHead(QStringLiteral("Freight inward"), 17);
        const int b = addHead(QStringLiteral("Freight inward"), 20);
        const ListEntries heads = expenseHeadEntries(dataFile());
        QCOMPARE(heads.size(), DataDb->scalar(QStringLiteral("SELECT COUNT(*) FROM AccountHeads")).toInt());
        QCOMPARE(heads.at(heads.size() - 2).text, QStringLiteral("Freight inward"));
        QCOMPARE(heads.at(heads.size() - 2).key, a);
        QCOMPARE(heads.last().key, b);
        QCOMPARE(heads.first().key, 1);
    }

    // Only the slot's head changes, in that slot only; a slot outside 1 to 8 or a missing
    // row is refused and nothing is written.
    void setPostingWritesOneSlot() {
        Fixture f;
        const QList<int> before = postings();
        const QString desc =
            DataDb->scalar(QStringLiteral("SELECT Expdesp FROM ExpenSetup WHERE Expid = 3")).toString();
        QVERIFY(setExpensePosting(dataFile(), 3, QStringLiteral("Other Expenses"), 1));
        QList<int> expected = before;
        expected[2] = 1;
        QCOMPARE(postings(), expected);
        QCOMPARE(DataDb->scalar(QStringLiteral("SELECT Expdesp FROM ExpenSetup WHERE Expid = 3")).toString(), desc);

        QVERIFY(!setExpensePosting(dataFile(), 9, QStringLiteral("X"), 1));
        QCOMPARE(setExpensePosting(dataFile(), 0, QStringLiteral("X"), 1).message,
                 QStringLiteral("Enter posting desc."));
        QCOMPARE(setExpensePosting(dataFile(), 3, QString(), 1).message, QStringLiteral("Enter posting desc."));
        QCOMPARE(setExpensePosting(dataFile(), 3, QStringLiteral("X"), std::nullopt).focus, ExpenseField::Head);
        DataDb->run(QStringLiteral("DELETE FROM ExpenSetup WHERE Expid = 8"));
        QVERIFY(!setExpensePosting(dataFile(), 8, QStringLiteral("Labour A/c"), 1));
        QCOMPARE(DataDb->scalar(QStringLiteral("SELECT COUNT(*) FROM ExpenSetup")).toInt(), 7);
        QCOMPARE(postings().mid(0, 7), expected.mid(0, 7));
    }
};

QTEST_MAIN(TestExpenseSlots)
#include "test_expenseslots.moc"
