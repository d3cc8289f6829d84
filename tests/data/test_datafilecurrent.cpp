// The data file stays current while bills are saved in close succession: the write-ahead log is
// copied back into it soon after each save (the log's size is measured by the book benchmark,
// as it depends on the machine's speed), the file alone (without its log, as a user copies it
// to a pen drive) holds the last bill, and the last connection's exit folds the log in.
#include "common/runstate.h"
#include "platform/db.h"
#include "support/fixture.h"
#include "support/salebuilders.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace bahi;
using namespace bahi::test;

namespace {

// Whether the data file alone, copied without its log, holds the sale bill of that number.
bool fileAloneHoldsBill(const QString& dataFile, qint64 billNo) {
    QTemporaryDir copyDir;
    const QString copy = copyDir.filePath(QStringLiteral("copy.mdb"));
    if (!QFile::copy(dataFile, copy)) return false;
    try {
        const DbPtr db = Database::open(copy);
        return db->scalar(QStringLiteral("SELECT count(*) FROM Sale WHERE Vrno = ? AND saletype = 1"), {billNo}).toInt()
            == 1;
    } catch (const DbError&) {
        return false;  // copied in the middle of a checkpoint: the next look sees it whole
    }
}

}  // namespace

class TestDataFileCurrent : public QObject {
    Q_OBJECT

private slots:
    void thousandBills() {
        ProgramFolder folder;
        const QString dataFile = DataDb->path();
        const QString log = dataFile + QStringLiteral("-wal");
        const int party = addHead(QStringLiteral("RAM TRADERS"), 7);
        const int vat4 = addTaxClass(QStringLiteral("VAT 4%"), 4, addHead(QStringLiteral("SALES"), 18),
                                     addHead(QStringLiteral("VAT"), 10));
        const int rice = addSaleProduct(QStringLiteral("RICE"), vat4);
        // A save waits while the worker starts the long log over (it syncs the file holding the
        // saves off): as long as a disk busy with others' syncs takes, not the tests' short wait.
        DataDb->setBusyTimeout(60000);
        qint64 last = 0;
        for (int i = 0; i < 1000; ++i)
            last = addSaleBill({.party = party, .lines = {{rice, 10, 500, 2.24}, {rice, 1, 25, 18.37}}});
        QTRY_VERIFY_WITH_TIMEOUT(DataDb->backgroundCheckpoints() > 0, 60000);
        QTRY_VERIFY_WITH_TIMEOUT(fileAloneHoldsBill(dataFile, last), 60000);
        // The bills wrote many times the log's bound; once the worker has caught up, the log
        // starts over at a save and its file is cut back.
        auto saveAndLookAtLog = [&] {
            last = addSaleBill({.party = party, .lines = {{rice, 1, 25, 18.37}}});
            return QFileInfo(log).size() <= Database::kLogSizeLimit;
        };
        QTRY_VERIFY_WITH_TIMEOUT(saveAndLookAtLog(), 60000);

        // The last connection's exit folds the log into the file and removes it.
        DataDb.reset();
        CompInfoDb.reset();
        QVERIFY(!QFileInfo::exists(log));
        QVERIFY(fileAloneHoldsBill(dataFile, last));
    }
};

QTEST_APPLESS_MAIN(TestDataFileCurrent)
#include "test_datafilecurrent.moc"
