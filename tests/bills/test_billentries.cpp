// Entries of every bill family across two copies of the program on one data file, entries
// interrupted as a kill interrupts them, and stored bills saved again without a change.

#include "bills/billfamily.h"
#include "bills/billlines.h"
#include "common/databasefiles.h"
#include "common/posting.h"
#include "common/runstate.h"
#include "platform/db.h"
#include "purchases/purchasebills.h"
#include "sales/salebills.h"
#include "support/fixture.h"
#include "support/productbuilders.h"
#include "support/salebuilders.h"

#include <QRegularExpression>
#include <QTest>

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
        case BillKind::Purchase:
            return purchaseLineValues(computePurchaseLine(rice, quantity, quantity, rate, 1, 0), false);
        default: return purchaseReturnLineValues(computePurchaseReturnLine(rice, quantity, quantity, rate), false);
        }
    }

    // Saves the entry's bill as its screen would.
    bool save(BillKind kind, Database& db, BillEntry& entry, bool roundNet = false) const {
        if (kind == BillKind::Sale) {
            Sale sale;
            if (entry.isEdit()) sale = *loadSale(db, entry.bill());
            sale.vrDt = QDate(2007, 4, 5);
            sale.paymode = PayCredit;
            sale.accountOf = party;
            return saveSale(db, sale, entry).ok();
        }
        PurchaseBill bill;
        if (entry.isEdit()) bill = *loadPurchase(db, entry.family(), entry.bill().number);
        bill.vrDt = bill.billDt = QDate(2007, 4, 5);
        bill.seller = party;
        bill.comp = comp;
        bill.taxId = taxClass;
        if (!entry.isEdit()) bill.roundNet = roundNet;
        return (kind == BillKind::Purchase ? savePurchase(db, bill, entry) : savePurchaseReturn(db, bill, entry)).ok();
    }
};

// Every saved bill of the family agrees with its lines: the header's line total and the Ledger
// rows (which balance, the party's row carrying the net).
void checkBillsAgreeWithLines(Database& db, BillKind kind) {
    const BillFamily& f = billFamily(kind);
    const bool sale = kind == BillKind::Sale;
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

// Everything a report could count: headers, saved lines and Ledger rows, as text.
QString books(Database& db) {
    QString out;
    for (const char* table :
         {"Sale", "SalePart", "Purchase", "PurchasePart", "PURCHASERETURN", "PURCHASERETURNPart", "Ledger"}) {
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

private:
    std::unique_ptr<ProgramFolder> folder_;
};

QTEST_GUILESS_MAIN(TestBillEntries)
#include "test_billentries.moc"
