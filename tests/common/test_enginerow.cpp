// A row read straight from the engine gives what the statement's own reads give, for every
// kind of value a column can hold.
#include "common/enginerow.h"
#include "platform/db.h"
#include "platform/repeateddate.h"

#include <QTemporaryDir>
#include <QTest>

using namespace bahi;

// Holds EngineRow and RepeatedDate to the values that the Statement's own reads give.
class TestEngineRow : public QObject {
    Q_OBJECT

private slots:
    void readsAreTheStatements() {
        QTemporaryDir dir;
        const DbPtr db = Database::open(dir.filePath(QStringLiteral("t.db")), Database::Mode::Create);
        // The nine rows cover null, an integer, a negative real, an exponent real, text starting
        // with digits, empty text, non-ASCII text, a one-byte blob, and 2^53+1, which a double
        // cannot hold exactly.
        Statement q = db->query(QStringLiteral(
            "SELECT NULL UNION ALL SELECT 42 UNION ALL SELECT -7.9 UNION ALL SELECT 2.5e3 UNION ALL SELECT '12abc' "
            "UNION ALL SELECT '' UNION ALL SELECT 'RÉSUMÉ' UNION ALL SELECT x'C3' UNION ALL SELECT 9007199254740993"));
        // The row is built once, before the first step, and is read again after each next(), so it
        // must follow the statement's current row.
        const EngineRow row(q);
        int rows = 0;
        while (q.next()) {
            ++rows;
            // The row's text names the row in any failure message.
            const QString what = q.toText(0);
            QVERIFY2(row.toInt64(0) == q.toInt64(0), qPrintable(what));
            QVERIFY2(row.toInt(0) == q.toInt(0), qPrintable(what));
            QVERIFY2(row.toDouble(0) == q.toDouble(0), qPrintable(what));
            const QByteArrayView text = row.utf8(0);
            // Empty text must give a non-null empty view, and only NULL gives a null view.
            QVERIFY2(text.isNull() == q.isNull(0), qPrintable(what));
            QVERIFY2(QString::fromUtf8(text) == what, qPrintable(what));
        }
        // Counting rows fails the test if the loop stops before the ninth row.
        QCOMPARE(rows, 9);
    }

    // A repeated date is told from the bytes: the first row, another day, and Null.
    void repeatedDates() {
        QTemporaryDir dir;
        const DbPtr db = Database::open(dir.filePath(QStringLiteral("t.db")), Database::Mode::Create);
        Statement q =
            db->query(QStringLiteral("SELECT '2007-04-01' UNION ALL SELECT '2007-04-01' UNION ALL "
                                     "SELECT '2007-04-02' UNION ALL SELECT NULL UNION ALL SELECT ''"));
        RepeatedDate day;
        QList<bool> changes;
        QList<QDate> dates;
        while (q.next()) {
            dates << day.read(q, 0);
            changes << day.changed();
        }
        // NULL and the empty string that follows it both read as an invalid date, yet each is
        // reported as a change.
        QCOMPARE(changes, (QList<bool>{true, false, true, true, true}));
        QCOMPARE(dates, (QList<QDate>{QDate(2007, 4, 1), QDate(2007, 4, 1), QDate(2007, 4, 2), QDate(), QDate()}));
    }
};

QTEST_APPLESS_MAIN(TestEngineRow)
#include "test_enginerow.moc"
