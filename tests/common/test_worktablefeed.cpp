#include "common/databasefiles.h"
#include "common/screens/worktablefeed.h"
#include "platform/db.h"
#include "support/fixture.h"
#include "support/screentest.h"

#include <QTableWidget>
#include <QTest>

using namespace bahi;
using namespace bahi::test;

namespace {

// A work table of `rows` rows keyed 1, 2, ...: the text "row k" and, on even keys, a number.
void fillWork(int rows) {
    Database& db = dataFile();
    db.run(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS Work (k INTEGER PRIMARY KEY, t TEXT, n INTEGER)"));
    db.run(QStringLiteral("DELETE FROM temp.Work"));
    db.run(QStringLiteral("WITH RECURSIVE c(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM c WHERE k < ?) "
                          "INSERT INTO temp.Work SELECT k, 'row ' || k, CASE WHEN k % 2 = 0 THEN k END FROM c"),
           {rows});
}

struct FeedGrid {
    QTableWidget grid{0, 2};
    WorkTableFeed* feed = new WorkTableFeed(
        &grid, []() -> Database& { return dataFile(); },
        QStringLiteral("SELECT k, t, n FROM temp.Work WHERE k > ? ORDER BY k LIMIT ?"),
        [](const Statement& row) {
            return QStringList{row.toText(1), row.isNull(2) ? QString() : row.toText(2)};
        });
    FeedGrid() {
        grid.resize(300, 200);
        grid.show();
    }
};

}  // namespace

class TestWorkTableFeed : public QObject {
    Q_OBJECT

private slots:
    // The grid holds the first window only; scrolling to the end, paging down to the last row
    // read and asking for all bring the rest, in key order, each row once.
    void rowsComeAsTheUserReachesThem() {
        ProgramFolder folder;
        fillWork(450);
        FeedGrid g;
        g.grid.setRowCount(1);
        g.grid.setItem(0, 0, new QTableWidgetItem(QStringLiteral("opening")));
        g.feed->restart(1, 0);
        QCOMPARE(g.grid.rowCount(), 1 + WorkTableFeed::kWindowRows);
        QCOMPARE(cell(&g.grid, 0, 0), QStringLiteral("opening"));
        QCOMPARE(cell(&g.grid, 1, 0), QStringLiteral("row 1"));
        QCOMPARE(cell(&g.grid, 1, 1), QString());
        QCOMPARE(cell(&g.grid, 2, 1), QStringLiteral("2"));

        g.grid.scrollToBottom();
        QCOMPARE(g.grid.rowCount(), 1 + 2 * WorkTableFeed::kWindowRows);
        g.grid.setCurrentCell(g.grid.rowCount() - 1, 0);
        QCOMPARE(g.grid.rowCount(), 451);
        QVERIFY(!g.feed->canFetchMore());
        QCOMPARE(cell(&g.grid, 450, 0), QStringLiteral("row 450"));

        // Started again on a refilled table (from a key), the grid holds the new rows alone.
        fillWork(5);
        g.feed->restart(0, 2);
        QCOMPARE(g.grid.rowCount(), 3);
        QCOMPARE(cell(&g.grid, 0, 0), QStringLiteral("row 3"));
        QVERIFY(!g.feed->canFetchMore());

        fillWork(WorkTableFeed::kWindowRows);  // exactly one window: the next read finds none
        g.feed->restart(0, 0);
        g.feed->fetchAll();
        QCOMPARE(g.grid.rowCount(), WorkTableFeed::kWindowRows);
    }

    // A read that fails is shown once and ends the feed; the rows read stay.
    void failureIsShownAndEndsTheFeed() {
        ProgramFolder folder;
        ScriptedDialogs dialogs;
        fillWork(300);
        FeedGrid g;
        g.feed->restart(0, 0);
        dataFile().run(QStringLiteral("DROP TABLE temp.Work"));
        g.feed->fetchAll();
        QCOMPARE(shownTexts().size(), 1);
        QVERIFY(!g.feed->canFetchMore());
        QCOMPARE(g.grid.rowCount(), WorkTableFeed::kWindowRows);
    }
};

QTEST_MAIN(TestWorkTableFeed)
#include "test_worktablefeed.moc"
