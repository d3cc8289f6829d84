// The check of a large file's pages beside the run: a report reads the file at once, and a
// write waits for the verdict, which comes once the run is quiet.

#include "common/databasefiles.h"
#include "common/runstate.h"
#include "platform/db.h"
#include "platform/programfolder.h"
#include "support/fixture.h"

#include <QTest>

using namespace bahi;
using bahi::test::ProgramFolder;

namespace {

// How long a write here waits for the verdict: spent only when the verdict does not come.
constexpr int kVerdictDeadlineMs = 120000;

}  // namespace

class TestCheckBeside : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { setCheckBesideSize(-1); }

    void aReportReadsAtOnceAndAWriteWaitsForTheVerdict() {
        ProgramFolder folder;
        forgetCheckedFiles();
        setCheckBesideSize(0);  // every file is large here
        OpenDataFile();
        Database& db = *DataDb;
        const QString path = folder.file(DataFileName);
        {
            // A report's read under a deferred transaction does not wait for the check.
            BusyTimeout noWait(db, 0);
            Transaction read(db, Transaction::Begin::Deferred);
            QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM AccountGps WHERE GpCode BETWEEN 1 AND 26")).toInt(),
                     26);
            // A write does, and is refused when it may not wait.
            QVERIFY_THROWS_EXCEPTION(DbError, db.run(QStringLiteral("INSERT INTO category (Descr) VALUES ('X')")));
        }
        // Waiting leaves the run quiet: the check begins, finds the file sound, and the write is saved.
        // The check runs at the lowest priority: on a busy machine the write waits long for it.
        BusyTimeout wait(db, kVerdictDeadlineMs);
        Transaction tx(db);
        db.run(QStringLiteral("INSERT INTO category (Descr) VALUES ('SAVED')"));
        tx.commit();
        QVERIFY(Database::verdictProblem(path).isEmpty());
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM category WHERE Descr = 'SAVED'")).toInt(), 1);
    }
};

QTEST_APPLESS_MAIN(TestCheckBeside)
#include "test_checkbeside.moc"
