// Entries of every bill family across two copies of the program on one data file, entries
// interrupted as a kill interrupts them, stored bills saved again without a change, edits and
// deletes that meet another copy's saved change, and the entry locks beside the data file.

#include "bills/billfamily.h"
#include "bills/billlines.h"
#include "common/databasefiles.h"
#include "common/posting.h"
#include "common/runstate.h"
#include "platform/db.h"
#include "purchases/purchasebills.h"
#include "salereturns/salereturns.h"
#include "sales/salebills.h"
#include "support/files.h"
#include "support/fixture.h"
#include "support/productbuilders.h"
#include "support/salebuilders.h"
#include "support/voucherbuilders.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QUuid>

#include <memory>
#include <sys/stat.h>

using namespace bahi;
using namespace bahi::test;

namespace {

int count(Database& db, const QString& sql) { return db.scalar(sql).toInt(); }

// A party that buys and sells, one tax class posting sales, purchases and VAT, and a product.
struct Books {
    int party = addHead(QStringLiteral("RAM TRADERS"), 8, 0, 1);
    int salesHead = addHead(QStringLiteral("SALES 4%"), 18);
    int purchaseHead = addHead(QStringLiteral("PURCHASE 4%"), 19);
    int vatHead = addHead(QStringLiteral("VAT 4%"), 5);
    int roundHead = addHead(QStringLiteral("ROUND OFF"), 22);
    int taxClass = 0;
    int comp = addProductCompany(QStringLiteral("GUPTA"));
    int rice = 0;

    Books() {
        DataDb->run(QStringLiteral("INSERT INTO TaxSetUp (TaxDesc, TaxPercent, TaxPosting, SalePosting, PurPosting, "
                                   "Outside) VALUES ('VAT 4%', 4, ?, ?, ?, 0)"),
                    {vatHead, salesHead, purchaseHead});
        taxClass = int(DataDb->lastInsertId());
        rice = addSaleProduct(QStringLiteral("RICE"), taxClass);
        DataDb->run(QStringLiteral("UPDATE MastProduct SET compid = ? WHERE Prodid = ?"), {comp, rice});
        DataDb->run(QStringLiteral("UPDATE ExpenSetup SET Expposting = ? WHERE Expid = 6"), {roundHead});
    }

    LineValues line(BillKind kind, double quantity, double rate) const {
        switch (kind) {
        case BillKind::Sale: return saleLineValues(computeSaleLine(rice, quantity, quantity, rate, 4, 1));
        case BillKind::SaleReturn:
            return saleLineValues(computeSaleReturnLine(dataFile(), rice, quantity, quantity, rate, 4));
        case BillKind::Purchase:
            return purchaseLineValues(computePurchaseLine(rice, quantity, quantity, rate, 1, 0), false);
        default:
            return purchaseReturnLineValues(computePurchaseReturnLine(dataFile(), rice, quantity, quantity, rate),
                                            false);
        }
    }

    // Saves the entry's bill as its screen would.
    bool save(BillKind kind, Database& db, BillEntry& entry, bool roundNet = false) const {
        return saveMessage(kind, db, entry, roundNet).isEmpty();
    }
    // The same, giving the refusal's message (empty when saved).
    QString saveMessage(BillKind kind, Database& db, BillEntry& entry, bool roundNet = false) const {
        if (kind == BillKind::Sale) {
            Sale sale;
            if (entry.isEdit()) sale = *loadSale(db, entry.bill());
            sale.vrDt = QDate(2007, 4, 5);
            sale.paymode = PayCredit;
            sale.accountOf = party;
            return saveSale(db, sale, entry).message;
        }
        if (kind == BillKind::SaleReturn) {
            SaleReturn ret;
            if (entry.isEdit()) ret = *loadSaleReturn(db, entry.bill());
            ret.vrDt = QDate(2007, 4, 5);
            ret.paymode = ReturnCredit;
            ret.accountOf = party;
            return saveSaleReturn(db, ret, entry).message;
        }
        PurchaseBill bill;
        if (entry.isEdit()) bill = *loadPurchase(db, entry.family(), entry.bill().number);
        bill.vrDt = bill.billDt = QDate(2007, 4, 5);
        bill.seller = party;
        bill.comp = comp;
        bill.taxId = taxClass;
        if (!entry.isEdit()) bill.roundNet = roundNet;
        return (kind == BillKind::Purchase ? savePurchase(db, bill, entry) : savePurchaseReturn(db, bill, entry))
            .message;
    }
};

// Every saved bill of the family agrees with its lines: the header's line total and the Ledger
// rows (which balance, the party's row carrying the net).
void checkBillsAgreeWithLines(Database& db, BillKind kind) {
    const BillFamily& f = billFamily(kind);
    const bool sale = kind == BillKind::Sale || kind == BillKind::SaleReturn;
    const QString headerSum = sale ? QStringLiteral("h.Cost + h.Taxamount") : QStringLiteral("h.Total");
    const QString lineSum = sale ? QStringLiteral("SUM(p.Amount + p.TaxAmount)") : QStringLiteral("SUM(p.TotalValue)");
    const QString join =
        sale ? QStringLiteral("p.Vrno = h.Vrno AND p.saletype = h.saletype") : QStringLiteral("p.Vrno = h.Vrno");
    Statement st = db.query(QStringLiteral("SELECT h.Vrno, ROUND(%1, 2), (SELECT ROUND(%2, 2) FROM %3 p WHERE %4), "
                                           "ABS(h.NetAmt) FROM %5 h")
                                .arg(headerSum, lineSum, f.lineTable, join, f.headerTable));
    while (st.next()) {
        QCOMPARE(st.toDouble(1), st.toDouble(2));
        const qint64 trNo = findVoucherTrNo(db, f.vrType, st.toInt64(0));
        QCOMPARE(
            db.scalar(QStringLiteral("SELECT ROUND(SUM(Amount), 2) FROM Ledger WHERE TrNo = ?"), {trNo}).toDouble(),
            0.0);
        QCOMPARE(db.scalar(QStringLiteral("SELECT MAX(ABS(Amount)) FROM Ledger WHERE TrNo = ? AND HeadCode = ?"),
                           {trNo,
                            db.scalar(QStringLiteral("SELECT HeadCode FROM AccountHeads WHERE HeadName = "
                                                     "'RAM TRADERS'"))})
                     .toDouble(),
                 st.toDouble(3));
    }
}

// The token of an entry owner of the process given, as a copy of the program makes it.
QString tokenOf(qint64 process) { return QUuid::createUuid().toString(QUuid::Id128) + u'-' + QString::number(process); }

// A process id that no process can have: above the highest the system gives out (0 when that is
// not known).
qint64 processThatCannotRun() {
    QFile max(QStringLiteral("/proc/sys/kernel/pid_max"));
    return max.open(QIODevice::ReadOnly) ? max.readAll().trimmed().toLongLong() + 1 : 0;
}

void registerEntryOf(const QString& token) {
    DataDb->run(QStringLiteral("INSERT INTO BillEntries (Family, BillType, Number, IsEdit, Owner) "
                               "VALUES ('Sale', 1, 7, 0, ?)"),
                {token});
}

QStringList entryOwners(Database& db) {
    QStringList owners;
    Statement st = db.query(QStringLiteral("SELECT Owner FROM BillEntries ORDER BY EntryId"));
    while (st.next()) owners << st.toText(0);
    return owners;
}

// Another copy of the program on the test's program folder that presses Add on the sale bill at
// once and again at each line written to it (entryowner_copy adds).
std::unique_ptr<QProcess> startAddingCopy(const QString& folder) {
    auto copy = std::make_unique<QProcess>();
    copy->setProgram(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../common/entryowner_copy")));
    copy->setArguments({QStringLiteral("adds"), folder});
    copy->start();
    return copy;
}

// What the copy printed for its Add: its token and the bill's number, or its refusal; empty when
// it printed nothing within a generous while (it waits on something).
QStringList addOf(QProcess& copy) {
    const QDeadlineTimer deadline(30000);
    while (!copy.canReadLine() && !deadline.hasExpired()) copy.waitForReadyRead(int(deadline.remainingTime()));
    return copy.canReadLine() ? QString::fromUtf8(copy.readLine().trimmed()).split(u' ') : QStringList();
}

// Everything a report could count: headers, saved lines and Ledger rows, as text.
QString books(Database& db) {
    QString out;
    for (const char* table : {"Sale", "SalePart", "Purchase", "PurchasePart", "PURCHASERETURN", "PURCHASERETURNPart",
                              "SaleReturn", "SaleReturnPart", "Ledger"}) {
        Statement st = db.query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QLatin1String(table)));
        while (st.next()) {
            out += QLatin1String(table);
            for (int c = 0; c < st.columnCount(); ++c) out += u'|' + st.value(c).toString();
            out += u'\n';
        }
    }
    return out;
}

}  // namespace

class TestBillEntries : public QObject {
    Q_OBJECT
private slots:
    void init() {
        folder_ = std::make_unique<ProgramFolder>();
        grantRights();
    }
    void cleanup() { folder_.reset(); }

    void families_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("sale bill") << int(BillKind::Sale);
        QTest::newRow("purchase bill") << int(BillKind::Purchase);
        QTest::newRow("purchase return") << int(BillKind::PurchaseReturn);
    }

    // Two copies start a bill at once and store lines; one abandons, the other saves, then the
    // first starts again and saves: no line lost or moved, numbers distinct, totals equal lines.
    void twoCopies_data() { families_data(); }
    void twoCopies() {
        QFETCH(int, kind);
        const BillKind k = BillKind(kind);
        Books b;
        const BillFamily& f = billFamily(k);
        DbPtr other = Database::open(DataDb->path());
        EntryOwner otherCopy(EntryOwner::lockFolderOf(*other));
        BillEntry mine(f, DataDb);
        BillEntry theirs(f, other, &otherCopy);
        const qint64 myNumber = mine.beginNew(1, {});
        const qint64 theirNumber = theirs.beginNew(1, {});
        QVERIFY(myNumber != theirNumber);
        mine.storeLine(b.line(k, 1, 10));
        theirs.storeLine(b.line(k, 2, 20));
        mine.storeLine(b.line(k, 3, 30));
        QCOMPARE(mine.count(), 2);
        QCOMPARE(theirs.count(), 1);
        mine.abandon();
        QCOMPARE(theirs.count(), 1);
        QVERIFY(b.save(k, *other, theirs));
        QCOMPARE(BillLineStore(f, *other).count({theirNumber, f.hasType() ? 1 : 0}), 1);

        const qint64 again = mine.beginNew(1, {});
        QVERIFY(again != theirNumber);
        mine.storeLine(b.line(k, 4, 40));
        QVERIFY(b.save(k, dataFile(), mine));
        QCOMPARE(count(dataFile(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(f.lineTable)), 2);
        QCOMPARE(count(dataFile(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(draftTable(f))), 0);
        QCOMPARE(count(dataFile(), QStringLiteral("SELECT COUNT(*) FROM BillEntries")), 0);
        checkBillsAgreeWithLines(dataFile(), k);
    }

    // A copy is killed in a new entry or an edit, at each step: the saved books are as they were,
    // its draft stays while it could still run and is cleared by the next entry once it is gone.
    void interruptedEntry_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("edit");
        QTest::addColumn<int>("steps");  // 0: just started, 1: a line stored, 2: a line changed, 3: one deleted
        for (int kind : {int(BillKind::Sale), int(BillKind::Purchase), int(BillKind::PurchaseReturn)})
            for (bool edit : {false, true})
                for (int steps = 0; steps <= 3; ++steps)
                    QTest::addRow("%s %s step %d", qPrintable(billFamily(BillKind(kind)).headerTable),
                                  edit ? "edit" : "new", steps)
                        << kind << edit << steps;
    }
    void interruptedEntry() {
        QFETCH(int, kind);
        QFETCH(bool, edit);
        QFETCH(int, steps);
        const BillKind k = BillKind(kind);
        Books b;
        const BillFamily& f = billFamily(k);
        {
            BillEntry first(f, DataDb);
            first.beginNew(1, {});
            first.storeLine(b.line(k, 1, 10));
            first.storeLine(b.line(k, 2, 20));
            QVERIFY(b.save(k, dataFile(), first));
        }
        const QString before = books(dataFile());
        {
            DbPtr killed = Database::open(DataDb->path());
            auto copy = std::make_unique<EntryOwner>(EntryOwner::lockFolderOf(*killed));
            {
                BillEntry entry(f, killed, copy.get());
                if (edit)
                    QVERIFY(entry.beginEdit({1, f.hasType() ? 1 : 0}).ok());
                else
                    entry.beginNew(1, {});
                if (steps >= 1) entry.storeLine(b.line(k, 5, 50));
                if (steps >= 2) {
                    entry.loadLine(entry.lines().first().key);
                    entry.storeLine(b.line(k, 9, 90));
                }
                if (steps >= 3) entry.deleteLine(entry.lines().last().key);
            }  // killed: nothing left the entry
            killed.reset();
            QCOMPARE(books(dataFile()), before);

            // While the copy runs its draft stays, even when another entry starts.
            BillEntry next(f, DataDb);
            next.beginNew(1, {});
            QCOMPARE(count(dataFile(), QStringLiteral("SELECT COUNT(*) FROM BillEntries")), 2);
            next.abandon();
            copy.reset();  // the copy is gone
        }
        DataDb = Database::open(DataDb->path());  // the file reopened
        QCOMPARE(books(dataFile()), before);
        BillEntry next(f, DataDb);
        next.beginNew(1, {});
        QCOMPARE(count(dataFile(), QStringLiteral("SELECT COUNT(*) FROM BillEntries")), 1);
        QCOMPARE(count(dataFile(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(draftTable(f))), 0);
        next.abandon();
        checkBillsAgreeWithLines(dataFile(), k);
    }

    // A stored bill, saved rounded or not, opened for an edit and saved without a change keeps
    // every stored figure and Ledger row.
    void resaveWithoutChange_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("rounded");
        for (int kind : {int(BillKind::Sale), int(BillKind::Purchase), int(BillKind::PurchaseReturn)})
            for (bool rounded : {false, true})
                QTest::addRow("%s %s", qPrintable(billFamily(BillKind(kind)).headerTable),
                              rounded ? "rounded" : "unrounded")
                    << kind << rounded;
    }
    void resaveWithoutChange() {
        QFETCH(int, kind);
        QFETCH(bool, rounded);
        const BillKind k = BillKind(kind);
        Books b;
        const BillFamily& f = billFamily(k);
        BillEntry entry(f, DataDb);
        entry.beginNew(1, {});
        entry.storeLine(b.line(k, 1, 1000.4));
        QVERIFY(b.save(k, dataFile(), entry, rounded));
        const QString before = books(dataFile()).remove(QRegularExpression(QStringLiteral("Ledger\\|\\d+\\|")));
        QVERIFY(entry.beginEdit({1, f.hasType() ? 1 : 0}).ok());
        QVERIFY(b.save(k, dataFile(), entry));
        QCOMPARE(books(dataFile()).remove(QRegularExpression(QStringLiteral("Ledger\\|\\d+\\|"))), before);
    }

    // Two copies work on one stored bill of each family. The first write wins; the other copy's
    // edit or delete, begun from the bill as it was, is refused with a message that says so and
    // writes nothing, and the same copy goes on once it has opened the bill again.
    void editsAcrossCopies_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("race");
        for (int kind :
             {int(BillKind::Sale), int(BillKind::Purchase), int(BillKind::PurchaseReturn), int(BillKind::SaleReturn)})
            for (const char* race : {"edit meets edit", "edit meets delete and a new bill of its number",
                                     "delete meets edit", "edit begun after another's save"})
                QTest::addRow("%s: %s", qPrintable(billFamily(BillKind(kind)).headerTable), race)
                    << kind << QString::fromLatin1(race);
    }
    void editsAcrossCopies() {
        QFETCH(int, kind);
        QFETCH(QString, race);
        const BillKind k = BillKind(kind);
        Books b;
        const BillFamily& f = billFamily(k);
        const BillRef bill{1, f.hasType() ? 1 : 0};
        {
            BillEntry first(f, DataDb);
            QCOMPARE(first.beginNew(1, {}), qint64(1));
            first.storeLine(b.line(k, 1, 10));
            first.storeLine(b.line(k, 2, 20));
            QVERIFY(b.save(k, dataFile(), first));
        }
        DbPtr other = Database::open(DataDb->path());
        EntryOwner otherCopy(EntryOwner::lockFolderOf(*other));
        BillEntry mine(f, DataDb);
        BillEntry theirs(f, other, &otherCopy);
        auto changeFirstLine = [&](BillEntry& entry, double quantity) {
            QVERIFY(entry.beginEdit(bill).ok());
            QVERIFY(entry.loadLine(entry.lines().first().key));
            QVERIFY(entry.storeLine(b.line(k, quantity, 10)) != 0);
        };
        const QString changed = QStringLiteral("Bill No. 1 was changed by another copy of the program");

        if (race == u"edit meets edit") {
            changeFirstLine(mine, 7);
            QVERIFY(theirs.beginEdit(bill).ok());
            QVERIFY(theirs.loadLine(theirs.lines().last().key));
            theirs.storeLine(b.line(k, 9, 20));
            QVERIFY(b.save(k, dataFile(), mine));
            const QString kept = books(dataFile());
            const QString refused = b.saveMessage(k, *other, theirs);
            QVERIFY2(refused.startsWith(changed) && refused.contains(u"Nothing was saved"), qPrintable(refused));
            QCOMPARE(books(dataFile()), kept);
            theirs.abandon();
            changeFirstLine(theirs, 9);  // opened again: the edit goes through
            QVERIFY(b.save(k, *other, theirs));
        } else if (race == u"edit meets delete and a new bill of its number") {
            changeFirstLine(mine, 7);
            QVERIFY(deleteBillChecked(*other, f, bill).ok());
            QCOMPARE(theirs.beginNew(1, {}), qint64(1));  // the number is free again
            theirs.storeLine(b.line(k, 5, 50));
            QVERIFY(b.save(k, *other, theirs));
            const QString kept = books(dataFile());
            const QString refused = b.saveMessage(k, dataFile(), mine);
            QVERIFY2(refused.startsWith(changed), qPrintable(refused));
            QCOMPARE(books(dataFile()), kept);
        } else if (race == u"delete meets edit") {
            mine.noteShown(bill);
            changeFirstLine(theirs, 9);
            QVERIFY(b.save(k, *other, theirs));
            const QString kept = books(dataFile());
            const SaveResult<> refused = deleteBillChecked(dataFile(), f, bill, mine.shownRevision(bill));
            QVERIFY2(refused.message.startsWith(changed) && refused.message.contains(u"Nothing was deleted"),
                     qPrintable(refused.message));
            QCOMPARE(books(dataFile()), kept);
            // Shown again, edited and saved here: this copy's own save is no other copy's change.
            mine.noteShown(bill);
            changeFirstLine(mine, 3);
            QVERIFY(b.save(k, dataFile(), mine));
            QVERIFY(deleteBillChecked(dataFile(), f, bill, mine.shownRevision(bill)).ok());
            QVERIFY(!billStored(dataFile(), f, bill));
        } else {
            mine.noteShown(bill);
            changeFirstLine(theirs, 9);
            QVERIFY(b.save(k, *other, theirs));
            const SaveResult<> refused = mine.beginEdit(bill);
            QVERIFY2(refused.message.startsWith(changed), qPrintable(refused.message));
            QVERIFY(!mine.active());
            QCOMPARE(count(dataFile(), QStringLiteral("SELECT COUNT(*) FROM BillEntries")), 0);
            mine.noteShown(bill);
            changeFirstLine(mine, 3);
            QVERIFY(b.save(k, dataFile(), mine));
        }
        checkBillsAgreeWithLines(dataFile(), k);
    }

    // Another copy runs an entry with lines when its lock file is gone, the folder of the locks
    // is gone, or a file stands where that folder should be, and this copy starts: the running
    // entry's lines survive and save. A copy that cannot hold its lock says so and starts nothing.
    void entryLocks_data() {
        QTest::addColumn<QString>("mishap");
        for (const char* mishap : {"lock file removed", "folder removed", "folder a file"})
            QTest::newRow(mishap) << QString::fromLatin1(mishap);
    }
    void entryLocks() {
        QFETCH(QString, mishap);
        Books b;
        const BillFamily& f = saleBillFamily();
        const QString folder = EntryOwner::lockFolderOf(dataFile());
        DbPtr other = Database::open(DataDb->path());
        EntryOwner running(folder);
        BillEntry theirs(f, other, &running);
        const qint64 number = theirs.beginNew(1, {});
        theirs.storeLine(b.line(BillKind::Sale, 1, 10));
        theirs.storeLine(b.line(BillKind::Sale, 2, 20));

        if (mishap == u"lock file removed")
            QVERIFY(QFile::remove(QDir(folder).filePath(running.token() + QStringLiteral(".lock"))));
        else
            QVERIFY(QDir(folder).removeRecursively());
        if (mishap == u"folder a file") QVERIFY(writeFile(folder, "not a folder"));

        EntryOwner starting(folder);
        BillEntry mine(f, DataDb, &starting);
        if (mishap == u"folder a file") {
            QVERIFY(!entryLockProblem(dataFile()).isEmpty());
            QString shown;
            try {
                mine.beginNew(1, {});
            } catch (const DbError& e) {
                shown = e.message();
            }
            QVERIFY2(shown.contains(u"cannot hold its lock"), qPrintable(shown));
            QVERIFY(!mine.active());
            QVERIFY(mine.beginEdit({1, 1}).message.contains(u"cannot hold its lock"));
            QCOMPARE(count(dataFile(), QStringLiteral("SELECT COUNT(*) FROM BillEntries")), 1);
        } else {
            QVERIFY(mine.beginNew(1, {}) != theirs.bill().number);
            mine.abandon();
            // The running copy takes its lock again at its next entry.
            QVERIFY(running.holdLock());
            QVERIFY(QFile::exists(QDir(folder).filePath(running.token() + QStringLiteral(".lock"))));
        }
        QCOMPARE(theirs.count(), 2);
        QVERIFY(b.save(BillKind::Sale, *other, theirs));
        QCOMPARE(BillLineStore(f, dataFile()).count({number, 1}), 2);
    }

    // A copy of another process whose lock is not held (its file gone, or another file of that
    // name put in its place) counts as running while its process runs, and the next entry keeps
    // what it left; a copy whose process has ended (no process can have its id) counts as ended,
    // and the next entry clears what it left.
    void ownerOfAnotherProcess_data() {
        QTest::addColumn<bool>("filePutBack");
        QTest::newRow("lock file gone") << false;
        QTest::newRow("lock file put back") << true;
    }
    void ownerOfAnotherProcess() {
        QFETCH(bool, filePutBack);
        QProcess sleeper;
        sleeper.start(QStringLiteral("sleep"), {QStringLiteral("30")});
        QVERIFY(sleeper.waitForStarted());
        QVERIFY(processThatCannotRun() > 0);
        const QString running = tokenOf(sleeper.processId()), ended = tokenOf(processThatCannotRun());
        registerEntryOf(running);
        registerEntryOf(ended);
        const QString folder = EntryOwner::lockFolderOf(dataFile());
        if (filePutBack) {
            QVERIFY(QDir().mkpath(folder));
            for (const QString& token : {running, ended})
                QVERIFY(writeFile(QDir(folder).filePath(token + QStringLiteral(".lock")), {}));
        }
        QVERIFY(EntryOwner::running(folder, running));
        QVERIFY(!EntryOwner::running(folder, ended));
        clearOrphanedEntries(dataFile());
        QCOMPARE(entryOwners(dataFile()), QStringList{running});
        sleeper.kill();
        QVERIFY(sleeper.waitForFinished());
    }

    // A killed copy, killed at any moment, even as it made its lock file, leaves a file that counts
    // for nothing however it reads (empty, dated ahead, naming another process), and the next
    // entry clears what it left. A copy in another process counts while it holds its lock, and no
    // longer once it is killed.
    void lockFilesOfEndedCopies_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("daysAhead");
        QTest::addColumn<bool>("heldByACopy");
        QTest::newRow("left empty") << QByteArray() << 0 << false;
        QTest::newRow("left empty, dated ahead") << QByteArray() << 200 << false;
        QTest::newRow("naming a process that runs") << QByteArray("1\nhost\nbahi\n") << 0 << false;
        QTest::newRow("held by a copy, then killed") << QByteArray() << 0 << true;
    }
    void lockFilesOfEndedCopies() {
        QFETCH(QByteArray, content);
        QFETCH(int, daysAhead);
        QFETCH(bool, heldByACopy);
        // The token names a process that cannot run: only the lock may tell that its copy runs.
        QVERIFY(processThatCannotRun() > 0);
        const QString token = tokenOf(processThatCannotRun());
        registerEntryOf(token);
        const QString folder = EntryOwner::lockFolderOf(dataFile());
        const QString lockFile = QDir(folder).filePath(token + QStringLiteral(".lock"));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(writeFile(lockFile, content));
        QFile file(lockFile);
        QVERIFY(file.open(QIODevice::Append));
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addDays(daysAhead), QFileDevice::FileModificationTime));
        file.close();
        if (heldByACopy) {
            QProcess copy;
            copy.start(
                QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../platform/filelock_copy")),
                {QStringLiteral("hold"), lockFile});
            QVERIFY(copy.waitForReadyRead(30000));
            QCOMPARE(copy.readLine().trimmed(), QByteArray("held"));
            QVERIFY(EntryOwner::running(folder, token));
            clearOrphanedEntries(dataFile());
            QCOMPARE(count(dataFile(), QStringLiteral("SELECT COUNT(*) FROM BillEntries")), 1);
            copy.kill();
            QVERIFY(copy.waitForFinished(30000));
        }
        QVERIFY(!EntryOwner::running(folder, token));
        clearOrphanedEntries(dataFile());
        QCOMPARE(count(dataFile(), QStringLiteral("SELECT COUNT(*) FROM BillEntries")), 0);
    }

    // A named pipe at a running copy's entry lock name (put there by mistake) never makes another
    // copy wait on it: that copy opens the data file and its Add, which clears the entries of
    // ended copies, goes on, keeping the entry whose lock cannot be read; meanwhile a third saves
    // a cash voucher. The copy at whose lock name it stands goes on to its next entry; killed,
    // its entry is kept all the same. The Adds run in other copies, so that a wait fails the test
    // rather than hanging it.
    void namedPipeAtAnEntryLock_data() {
        QTest::addColumn<bool>("killed");
        QTest::newRow("its copy runs") << false;
        QTest::newRow("its copy killed") << true;
    }
    void namedPipeAtAnEntryLock() {
        QFETCH(bool, killed);
        Books b;
        const int cash = addHead(QStringLiteral("CASH"), 1);
        const auto first = startAddingCopy(folder_->path());
        const QStringList firstAdd = addOf(*first);
        QCOMPARE(firstAdd.size(), 2);
        const QString token = firstAdd.first();
        const QString lockFile = QDir(EntryOwner::lockFolderOf(dataFile())).filePath(token + QStringLiteral(".lock"));
        QVERIFY(QFile::remove(lockFile));
        QVERIFY(::mkfifo(QFile::encodeName(lockFile).constData(), 0600) == 0);
        if (killed) {
            first->kill();
            QVERIFY(first->waitForFinished(30000));
        }

        const auto second = startAddingCopy(folder_->path());
        {
            // The copy opens the books and saves its Add meanwhile: this save waits for its lock
            // as long as a copy may hold it on a busy machine, not the tests' short wait.
            const BusyTimeout wait(*DataDb, 30000);
            QVERIFY(addCashVoucher(b.party, cash, 100) > 0);
        }
        const QStringList secondAdd = addOf(*second);
        QVERIFY2(secondAdd.size() == 2 && secondAdd.last() != firstAdd.last(), qPrintable(secondAdd.join(u' ')));
        if (!killed) {
            first->write("\n");
            const QStringList next = addOf(*first);
            QVERIFY2(next.size() == 2 && next.first() == token && next.last().toLongLong() > 0,
                     qPrintable(next.join(u' ')));
        }
        QCOMPARE(entryOwners(dataFile()).count(token), 1);
    }

    // A copy that ends removes its lock file, and then counts as ended.
    void endedOwnerRemovesItsLockFile() {
        const QString folder = EntryOwner::lockFolderOf(dataFile());
        auto owner = std::make_unique<EntryOwner>(folder);
        const QString token = owner->token();
        const QString lockFile = QDir(folder).filePath(token + QStringLiteral(".lock"));
        QVERIFY(QFile::exists(lockFile));
        QVERIFY(EntryOwner::running(folder, token));
        owner.reset();
        QVERIFY(!QFile::exists(lockFile));
        QVERIFY(!EntryOwner::running(folder, token));
    }

    // An entry whose registration is gone says that its lines are gone at its next line and at
    // its save, never that the bill has no lines.
    void entryWhoseLinesAreGone() {
        Books b;
        BillEntry entry(saleBillFamily(), DataDb);
        entry.beginNew(1, {});
        entry.storeLine(b.line(BillKind::Sale, 1, 10));
        DataDb->run(QStringLiteral("DELETE FROM BillEntries"));
        for (int step = 0; step < 2; ++step) {
            QString shown;
            try {
                if (step == 0)
                    entry.storeLine(b.line(BillKind::Sale, 2, 20));
                else
                    b.save(BillKind::Sale, dataFile(), entry);
            } catch (const DbError& e) {
                shown = e.message();
            }
            QVERIFY2(shown.startsWith(u"The lines of bill No. 1 entered here are gone"), qPrintable(shown));
        }
        QCOMPARE(count(dataFile(), QStringLiteral("SELECT COUNT(*) FROM Sale")), 0);
    }

private:
    std::unique_ptr<ProgramFolder> folder_;
};

QTEST_GUILESS_MAIN(TestBillEntries)
#include "test_billentries.moc"
