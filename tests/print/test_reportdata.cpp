// The work tables and views a report reads: filled in the connection's private copy, all or
// nothing, and apart for two copies of the program.
#include "common/runstate.h"
#include "data/schema.h"
#include "masters/heads/headindex.h"
#include "platform/db.h"
#include "print/reportdata.h"
#include "support/fixture.h"

#include <QTest>

#include <atomic>
#include <thread>

using namespace bahi;
using namespace bahi::test;

class TestReportData : public QObject {
    Q_OBJECT

private slots:
    // A work table is filled in the connection's private copy, all or nothing: a fill that fails
    // leaves the previous fill's rows; the data file's own table is never written.
    void refillWorkTableIsAllOrNothing() {
        ProgramFolder folder;
        DataDb->run(QStringLiteral(
            "INSERT INTO Annexture (partyname, debit, credit) VALUES ('SHARED', 1, 0)"));  // the data file's table
        refillWorkTable(
            *DataDb, QStringLiteral("Annexture"),
            QStringLiteral("INSERT INTO Annexture (partyname) SELECT HeadName FROM AccountHeads WHERE HeadCode = ?"),
            {1});
        const QString mine = DataDb->scalar(QStringLiteral("SELECT group_concat(partyname) FROM Annexture")).toString();
        QVERIFY(!mine.isEmpty() && mine != u"SHARED");
        QVERIFY_THROWS_EXCEPTION(DbError, refillWorkTable(*DataDb, QStringLiteral("Annexture"), [](Database& db) {
                                     db.run(QStringLiteral("INSERT INTO Annexture (partyname) VALUES ('NEW')"));
                                     db.run(QStringLiteral("INSERT INTO NoSuchTable VALUES (1)"));
                                 }));
        QCOMPARE(DataDb->scalar(QStringLiteral("SELECT group_concat(partyname) FROM Annexture")).toString(), mine);
        emptyWorkTable(*DataDb, QStringLiteral("Annexture"));
        QCOMPARE(DataDb->scalar(QStringLiteral("SELECT count(*) FROM Annexture")).toInt(), 0);
        QCOMPARE(DataDb->scalar(QStringLiteral("SELECT group_concat(partyname) FROM main.Annexture")).toString(),
                 QStringLiteral("SHARED"));
        QVERIFY_THROWS_EXCEPTION(DbError, emptyWorkTable(*DataDb, QStringLiteral("Annexture; DROP TABLE Ledger")));
        QVERIFY_THROWS_EXCEPTION(DbError, emptyWorkTable(*DataDb, QStringLiteral("Ledger2")));

        // A work table a report defines itself takes the columns it is given.
        usePrivateWorkTable(*DataDb,
                            TableDef{QStringLiteral("TmpReportRows"),
                                     {{QStringLiteral("hName"), QStringLiteral("TEXT COLLATE NOCASE")},
                                      {QStringLiteral("Amount"), QStringLiteral("REAL")}},
                                     {}});
        DataDb->run(QStringLiteral("INSERT INTO TmpReportRows VALUES ('a', 1), ('A', 2)"));
        QCOMPARE(DataDb->scalar(QStringLiteral("SELECT count(*) FROM TmpReportRows WHERE hName = 'a'")).toInt(), 2);
        QVERIFY(
            !DataDb->scalar(QStringLiteral("SELECT 1 FROM main.sqlite_master WHERE name = 'TmpReportRows'")).isValid());
    }

    // Two copies prepare the head index of different groups at once, from two threads, each with
    // its own connection, many times over: each reads its own rows.
    void twoCopiesRacingPrintTheirOwnRows() {
        ProgramFolder folder;
        const QString path = DataDb->path();
        std::atomic<int> wrong{0};
        std::atomic<int> failed{0};
        auto copy = [&](int group) {
            try {
                DbPtr db = Database::open(path);
                for (int i = 0; i < 200; ++i) {
                    recreateView(*db, QString::fromLatin1(kHeadIndexQuery),
                                 QStringLiteral("SELECT HeadCode, GpCode FROM AccountHeads WHERE GpCode = ?"), {group});
                    Statement st = db->query(QStringLiteral("SELECT GpCode FROM HeadIndex_Query"));
                    while (st.next())
                        if (st.toInt(0) != group) ++wrong;
                }
            } catch (const DbError&) {
                ++failed;
            }
        };
        std::thread a(copy, 3);
        std::thread b(copy, 1);
        a.join();
        b.join();
        QCOMPARE(failed.load(), 0);
        QCOMPARE(wrong.load(), 0);
    }
};

QTEST_MAIN(TestReportData)
#include "test_reportdata.moc"
