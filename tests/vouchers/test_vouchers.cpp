// The logic of cash vouchers, journal lines and receipts: their Ledger rows, their deletes,
// the guards of a cash voucher's date and number, the rights on every edit and delete, and the
// receipt slip's bytes.

#include "common/rights.h"
#include "common/runstate.h"
#include "support/fixture.h"
#include "support/golden.h"
#include "support/voucherbuilders.h"
#include "vouchers/cashvouchers.h"
#include "vouchers/journal.h"
#include "vouchers/receipts.h"
#include "vouchers/receiptslip.h"

#include <QTest>

using namespace bahi;
using namespace bahi::test;

namespace {

// Head codes made by makeHeads. The group numbers in the field comments are the second argument
// each head is given to addHead.
struct Heads {
    int party = 0;     // a debtor, group 7
    int other = 0;     // a second head for journals, group 18
    int cashBook = 0;  // group 1
    int cash = 0;      // group 3: cash account of a cash receipt
    int bank = 0;      // group 2
};

Heads makeHeads() {
    Heads h;
    h.party = addHead(QStringLiteral("SHAH STORES"), 7);
    h.other = addHead(QStringLiteral("SALES 4%"), 18);
    // The third argument is MAIN CASH's opening balance of 1000. cashBalanceOnDate starts from
    // this figure in cashVoucherNumbersAndParticulars.
    h.cashBook = addHead(QStringLiteral("MAIN CASH"), 1, 1000);
    h.cash = addHead(QStringLiteral("CASH COUNTER"), 3);
    h.bank = addHead(QStringLiteral("THE FIRST TRADERS BANK A/C"), 2);
    return h;
}

// Counts every Ledger row, whatever its voucher type.
int ledgerRows() { return count(QStringLiteral("SELECT count(*) FROM Ledger")); }

// The Ledger rows of a voucher type as "HEAD|group|amount|RevEntry|VrType", in TrNo and row order.
QStringList ledgerTable(int vrType) {
    QStringList rows;
    // The LEFT JOIN keeps a row whose head no longer exists, giving it an empty name. Ordering by
    // TrNo and then rowid keeps the rows of one voucher in the order they were written.
    Statement q = DataDb->query(QStringLiteral("SELECT h.HeadName, l.GpCode, l.Amount, l.RevEntry, l.VrType "
                                               "FROM Ledger l LEFT JOIN AccountHeads h ON h.HeadCode = l.HeadCode "
                                               "WHERE l.VrType = ? ORDER BY l.TrNo, l.rowid"),
                                {vrType});
    while (q.next())
        rows << QStringLiteral("%1|%2|%3|%4|%5")
                    .arg(q.toText(0))
                    .arg(q.toInt(1))
                    .arg(q.toDouble(2))
                    .arg(q.toInt(3))
                    .arg(q.toInt(4));
    return rows;
}

// Every voucher's rows sum to zero: per TrNo, or for journals per date.
bool sumsToZero(int vrType) {
    // Journals are grouped by date rather than TrNo because each journal line posts under its own
    // TrNo: postsTheLedgerRows finds three TrNos for three lines. Only the lines of a whole date
    // balance together.
    const QString group = vrType == kJournalVrType ? QStringLiteral("VrDate") : QStringLiteral("TrNo");
    // Each sum is rounded to 2 places before it is tested against zero. Otherwise floating-point
    // noise, such as 0.1 + 0.2 - 0.3, would count as an unbalanced voucher.
    return count(QStringLiteral("SELECT count(*) FROM (SELECT round(sum(Amount), 2) s FROM Ledger WHERE VrType = %1 "
                                "GROUP BY %2) WHERE s <> 0")
                     .arg(vrType)
                     .arg(group))
        == 0;
}

}  // namespace

// Each test makes its own ProgramFolder and heads instead of sharing a fixture. Rights are granted
// inside each test because edits and deletes check them.
class TestVouchers : public QObject {
    Q_OBJECT

private slots:
    // ---- posting ----------------------------------------------------------------
    void postsTheLedgerRows_data() {
        QTest::addColumn<QString>("voucher");
        QTest::addColumn<int>("vrType");
        QTest::addColumn<QStringList>("rows");
        // A cash payment debits the party and credits the cash book. The cash book's row is the
        // one marked RevEntry -1.
        QTest::newRow("cash payment") << "cash payment" << 1
                                      << QStringList{"SHAH STORES|7|250.5|0|1", "MAIN CASH|1|-250.5|-1|1"};
        // A cash receipt only flips the signs. The party's row still has RevEntry 0 and the cash
        // book's row -1.
        QTest::newRow("cash receipt") << "cash receipt" << 1
                                      << QStringList{"SHAH STORES|7|-250.5|0|1", "MAIN CASH|1|250.5|-1|1"};
        // The journal has one debit of 500 against credits of 300 and 200. Each credit row is
        // negative with RevEntry -1, and together they sum to zero on the date.
        QTest::newRow("journal date") << "journal" << 3
                                      << QStringList{"SHAH STORES|7|500|0|3", "SALES 4%|18|-300|-1|3",
                                                     "MAIN CASH|1|-200|-1|3"};
        // A receipt posts the typed 12.347 as 12.35. It marks the party's row RevEntry -1 and the
        // cash or bank account's row 0, the reverse of a cash voucher.
        QTest::newRow("cash receipt voucher")
            << "receipt" << 13 << QStringList{"SHAH STORES|7|-12.35|-1|13", "CASH COUNTER|3|12.35|0|13"};
        QTest::newRow("cheque receipt") << "cheque" << 13
                                        << QStringList{"SHAH STORES|7|-12.35|-1|13",
                                                       "THE FIRST TRADERS BANK A/C|2|12.35|0|13"};
    }
    void postsTheLedgerRows() {
        QFETCH(QString, voucher);
        QFETCH(int, vrType);
        QFETCH(QStringList, rows);
        ProgramFolder folder;
        grantRights(true, true);
        const Heads h = makeHeads();
        // The row's name picks which builder posts. The heads and amounts passed are the ones the
        // expected rows name.
        if (voucher == u"cash payment") {
            addCashVoucher(h.party, h.cashBook, 250.5, false);
        } else if (voucher == u"cash receipt") {
            addCashVoucher(h.party, h.cashBook, 250.5, true);
        } else if (voucher == u"journal") {
            addJournalLine(h.party, 500, false);
            addJournalLine(h.other, 300, true);
            addJournalLine(h.cashBook, 200, true);
        } else {
            // Cash and cheque receipts differ only in the debited account and the last flag.
            addReceipt(h.party, voucher == u"cheque" ? h.bank : h.cash, 12.347, voucher == u"cheque");
        }
        QCOMPARE(ledgerTable(vrType), rows);
        // Every voucher posted here balances, grouped the way sumsToZero groups it.
        QVERIFY(sumsToZero(vrType));
        // Cash rows carry BookType 0; journal rows their line's serial; receipts no book type.
        if (vrType == 1) QCOMPARE(count("SELECT count(*) FROM Ledger WHERE BookType = 0 AND JurSrno IS NULL"), 2);
        // Three JurSrno values fall on three distinct TrNos, so each journal line posts alone.
        if (vrType == 3) QCOMPARE(count("SELECT count(DISTINCT TrNo) FROM Ledger WHERE JurSrno IN (1, 2, 3)"), 3);
        if (vrType == 13) QCOMPARE(count("SELECT count(*) FROM Ledger WHERE BookType IS NULL"), 2);
    }

    void cashVoucherNumbersAndParticulars() {
        ProgramFolder folder;
        grantRights(true, true);
        const Heads h = makeHeads();
        const int secondBook = addHead(QStringLiteral("PETTY CASH"), 1);
        const QDate day(2007, 4, 2);
        QCOMPARE(nextCashVoucherNo(*DataDb, day), 1);
        // addCashVoucher returns the voucher number it was given. The quote marks in these
        // particulars are read back unchanged below.
        QCOMPARE(addCashVoucher(h.party, h.cashBook, 10, false, day, QStringLiteral("Paid 'Shah' rent")), 1);
        // The numbering runs over all cash books of the date.
        QCOMPARE(addCashVoucher(h.party, secondBook, 20, false, day), 2);
        // Numbering starts again at 1 on another date.
        QCOMPARE(nextCashVoucherNo(*DataDb, day.addDays(1)), 1);
        QCOMPARE(DataDb->scalar("SELECT Particulars FROM Ledger WHERE VrNo = 1 AND VrType = 1 LIMIT 1").toString(),
                 QStringLiteral("Paid 'Shah' rent"));
        // Day totals cover every cash book; the grid only the chosen one.
        QCOMPARE(cashDayTotals(*DataDb, day).payments, 30.0);
        QCOMPARE(cashGridRows(*DataDb, day, h.cashBook).size(), 1);
        // Balance on the date: the opening 1000 less the payment of that date.
        QCOMPARE(cashBalanceOnDate(*DataDb, h.cashBook, day), 990.0);
        // On the day before, the payment has not happened yet, so the opening balance stands.
        QCOMPARE(cashBalanceOnDate(*DataDb, h.cashBook, day.addDays(-1)), 1000.0);
    }

    // An edit removes and reposts the rows of only the voucher it names, which is identified by
    // its number together with its date.
    void cashEditReplacesItsRowsOnly() {
        ProgramFolder folder;
        grantRights(true, true);
        const Heads h = makeHeads();
        const QDate day(2007, 4, 2);
        addCashVoucher(h.party, h.cashBook, 100, false, day);
        addCashVoucher(h.party, h.cashBook, 70, false, day.addDays(1));  // voucher 1 of the next day
        // This turns voucher 1 of the first date into a receipt of 45.675 against SALES 4%, saved
        // as an edit (last argument false).
        CashVoucherEntry e{1, day, h.cashBook, h.other, QStringLiteral("45.675"), kCashReceipt, QStringLiteral("X")};
        auto r = saveCashVoucher(*DataDb, e, false);
        QVERIFY2(r.ok(), qPrintable(r.message));
        // There are 4 rows: the edited voucher's two and the next day's two. The first posting's
        // rows are gone rather than kept beside the new ones.
        QCOMPARE(ledgerRows(), 4);
        // The typed 45.675 is stored as 45.68.
        QCOMPARE(
            DataDb->scalar("SELECT Amount FROM Cash_Vouchers WHERE VrNo = 1 AND VoucherDate = '2007-04-02'").toDouble(),
            45.68);
        QCOMPARE(count("SELECT count(*) FROM Ledger WHERE VrDate = '2007-04-03' AND Amount IN (70, -70)"), 2);
        // A highest TrNo of 3 on the first date is above the TrNos of the two earlier postings, so
        // the reposted rows took a new TrNo instead of reusing the old one.
        QCOMPARE(count("SELECT max(TrNo) FROM Ledger WHERE VrDate = '2007-04-02'"), 3);  // a new TrNo
    }

    // The number and date of an open voucher are its name: a new voucher cannot take a pair that
    // is stored, and an edit cannot land on a date where its voucher is not.
    void cashVoucherPairIsGuarded() {
        ProgramFolder folder;
        grantRights(true, true);
        const Heads h = makeHeads();
        const QDate day(2007, 4, 2);
        addCashVoucher(h.party, h.cashBook, 100, false, day);
        addCashVoucher(h.party, h.cashBook, 60, false, day.addDays(1));
        CashVoucherEntry taken{1, day, h.cashBook, h.party, QStringLiteral("5"), kCashPayment, {}};
        // A new voucher (last argument true) numbered 1 on a date that already stores voucher 1 is
        // refused.
        QVERIFY(!saveCashVoucher(*DataDb, taken, true).ok());
        // Voucher 2 of the first date was loaded, then the date moved to the next day: refused.
        CashVoucherEntry moved{2, day.addDays(1), h.cashBook, h.party, QStringLiteral("5"), kCashPayment, {}};
        auto r = saveCashVoucher(*DataDb, moved, false);
        // The refusal carries kInvalidTransaction, the same message cashChecks expects for a
        // voucher number of 0.
        QCOMPARE(r.message, kInvalidTransaction);
        // Both vouchers remain, and the absolute Ledger amounts total 2 × (100 + 60) = 320, so
        // neither refused save wrote a row.
        QCOMPARE(count("SELECT count(*) FROM Cash_Vouchers"), 2);
        QCOMPARE(count("SELECT sum(abs(Amount)) FROM Ledger"), 320);
        // The data file itself refuses a second row with the pair.
        QVERIFY_THROWS_EXCEPTION(DbError,
                                 DataDb->run("INSERT INTO Cash_Vouchers (VrNo, VoucherDate) VALUES (1, ?)", {day}));
    }

    // A voucher opened here, then changed, removed or joined by another copy, is neither saved
    // over nor deleted from here: refused with a message that says so, the other copy's work kept.
    void changedByAnotherCopy_data() {
        // Each row names a race. The first half is what this copy does from its stale view; the
        // second half is what the other copy did first.
        QTest::addColumn<QString>("race");
        for (const char* race : {"cash edit meets edit", "cash edit meets delete", "cash delete meets edit",
                                 "cash date delete meets a new voucher", "journal date delete meets a new line",
                                 "receipt edit meets edit", "receipt delete meets edit"})
            QTest::newRow(race) << QString::fromLatin1(race);
    }
    void changedByAnotherCopy() {
        QFETCH(QString, race);
        ProgramFolder folder;
        grantRights(true, true);
        const Heads h = makeHeads();
        const QDate day(2007, 4, 2);
        // Every refusal must contain this phrase and "Nothing was", as checked at the end.
        const QString changed = QStringLiteral("was changed by another copy of the program since it was opened");
        auto cashEdit = [&](const QString& amount) {
            return CashVoucherEntry{1, day, h.cashBook, h.party, amount, kCashPayment, QStringLiteral("CASH")};
        };
        QString refused;
        QString kept;
        // books() lists every column of every row of the four tables in rowid order, so any write
        // by a refused call changes its text.
        auto books = [] {
            QString out;
            for (const char* table : {"Cash_Vouchers", "Journal", "Receipts", "Ledger"}) {
                Statement q =
                    DataDb->query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QLatin1String(table)));
                while (q.next())
                    for (int c = 0; c < q.columnCount(); ++c) out += q.value(c).toString() + u'|';
                out += u'\n';
            }
            return out;
        };
        if (race.startsWith(u"cash")) {
            addCashVoucher(h.party, h.cashBook, 100, false, day);
            // The revisions are taken right after the voucher is added, before the other copy
            // acts. They stand for what this copy opened.
            const QByteArray opened = cashVoucherRevision(*DataDb, 1, day);
            const QByteArray dateShown = cashDateRevision(*DataDb, day);
            // The other copy acts first: it deletes the voucher, adds a second voucher on the same
            // date, or edits the amount to 80.
            if (race == u"cash edit meets delete")
                QVERIFY(deleteCashVoucher(*DataDb, 1, day).ok());
            else if (race == u"cash date delete meets a new voucher")
                addCashVoucher(h.party, h.cashBook, 40, false, day);
            else
                QVERIFY(saveCashVoucher(*DataDb, cashEdit(QStringLiteral("80")), false).ok());
            // This is the state after the other copy's change, which the refused call must leave
            // untouched.
            kept = books();
            if (race == u"cash delete meets edit") {
                refused = deleteCashVoucher(*DataDb, 1, day, opened).message;
            } else if (race == u"cash date delete meets a new voucher") {
                refused = deleteCashDate(*DataDb, day, dateShown).message;
            } else {
                CashVoucherEntry mine = cashEdit(QStringLiteral("55"));
                // The save carries the opened revision and tries to write 55, either over the
                // other copy's 80 or over a voucher that was deleted.
                mine.revision = opened;
                refused = saveCashVoucher(*DataDb, mine, false).message;
            }
        } else if (race.startsWith(u"journal")) {
            addJournalLine(h.party, 100, false, 1, day);
            addJournalLine(h.other, 100, true, 1, day);
            // The date's revision is read while voucher 1's two lines are the only ones. The line
            // of voucher 2 added next makes that revision stale.
            const QByteArray shown = journalDateRevision(*DataDb, day);
            addJournalLine(h.party, 5, false, 2, day);
            kept = books();
            refused = deleteJournalDate(*DataDb, day, shown).message;
        } else {
            addReceipt(h.party, h.cash, 100, false, day);
            // The revision of receipt 1 is taken before the other copy saves it with 80.
            const QByteArray shown = receiptRevision(*DataDb, 1);
            ReceiptEntry e;
            e.rcptVrNo = 1;
            e.date = day;
            e.rcptNoText = QStringLiteral("1");
            e.type = kReceiptCash;
            e.party = h.party;
            e.account = h.cash;
            e.amountText = QStringLiteral("80");
            QVERIFY(saveReceipt(*DataDb, e, false, 2007).ok());
            kept = books();
            if (race == u"receipt delete meets edit") {
                refused = deleteReceipt(*DataDb, 1, shown).message;
            } else {
                e.amountText = QStringLiteral("55");
                e.revision = shown;
                refused = saveReceipt(*DataDb, e, false, 2007).message;
            }
        }
        QVERIFY2(refused.contains(changed) && refused.contains(u"Nothing was"), qPrintable(refused));
        // The refused call leaves all four tables exactly as the other copy left them.
        QCOMPARE(books(), kept);
    }

    void cashChecks_data() {
        QTest::addColumn<int>("broken");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("focus");
        // Each row breaks one field, and the expected focus is the field the result points the
        // screen to.
        QTest::newRow("no cash book") << 0 << kInvalidCashBook << int(CashField::CashBook);
        QTest::newRow("no head") << 1 << kInvalidAccountHead << int(CashField::AccountHead);
        QTest::newRow("amount 0") << 2 << kInvalidAmount << int(CashField::Amount);
        QTest::newRow("amount text") << 3 << kInvalidAmount << int(CashField::Amount);
        QTest::newRow("no type") << 4 << kInvalidAmountType << int(CashField::AmountType);
        QTest::newRow("number 0") << 5 << kInvalidTransaction << int(CashField::AddButton);
        QTest::newRow("head gone") << 6 << kInvalidAccountHead << int(CashField::AccountHead);
        QTest::newRow("cash book gone") << 7 << kInvalidCashBook << int(CashField::CashBook);
        // A head of another group would get its row posted under group 1, out of its own ledger.
        QTest::newRow("cash book not in group 1")
            << 8 << kCashBookNotInGroup.arg(QStringLiteral("CASH COUNTER")) << int(CashField::CashBook);
    }
    void cashChecks() {
        QFETCH(int, broken);
        QFETCH(QString, message);
        QFETCH(int, focus);
        ProgramFolder folder;
        grantRights(true, true);
        const Heads h = makeHeads();
        // The base amount 0.00 is zero, like row 2's "0". So each row other than 2 and 3 gets its
        // own message only because its check runs ahead of the amount check.
        CashVoucherEntry e{1, QDate(2007, 4, 2), h.cashBook, h.party, QStringLiteral("0.00"), kCashPayment, {}};
        switch (broken) {
        case 0: e.cashBook.reset(); break;
        case 1: e.headCode.reset(); break;
        case 2: e.amountText = QStringLiteral("0"); break;
        case 3: e.amountText = QStringLiteral("12x"); break;
        case 4: e.amountType.reset(); break;
        case 5: e.vrNo = 0; break;
        // No head was made with code 999, so a head code must name an existing head, not merely be
        // set.
        case 6: e.headCode = 999; break;
        case 7: e.cashBook = 999; break;
        // CASH COUNTER exists but is a group 3 head, not a cash book.
        case 8: e.cashBook = h.cash; break;
        }
        auto r = saveCashVoucher(*DataDb, e, true);
        QCOMPARE(r.message, message);
        QCOMPARE(int(r.focus), focus);
        // Every refusal here uses the same title.
        QCOMPARE(r.title, QStringLiteral("Warning ..."));
        // A refused voucher stores nothing in either table.
        QCOMPARE(count("SELECT count(*) FROM Cash_Vouchers"), 0);
        QCOMPARE(ledgerRows(), 0);
    }

    // ---- deletes ----------------------------------------------------------------
    void deletesLeaveNoLedgerRows_data() {
        QTest::addColumn<QString>("what");
        QTest::newRow("cash voucher") << "cash voucher";
        QTest::newRow("cash date") << "cash date";
        QTest::newRow("journal line") << "journal line";
        QTest::newRow("journal date") << "journal date";
        QTest::newRow("receipt") << "receipt";
    }
    void deletesLeaveNoLedgerRows() {
        QFETCH(QString, what);
        ProgramFolder folder;
        grantRights(true, true);
        const Heads h = makeHeads();
        const QDate day(2007, 4, 2);
        // A voucher of another date, which no delete may touch.
        addCashVoucher(h.party, h.cashBook, 5, false, day.addDays(1));
        // These are the other-date voucher's two rows, which every delete must leave in place.
        const int kept = ledgerRows();
        if (what == u"cash voucher") {
            addCashVoucher(h.party, h.cashBook, 10, false, day);
            QVERIFY(deleteCashVoucher(*DataDb, 1, day).ok());
            // Deleting the same voucher a second time finds nothing and reports kCashNoRecord.
            QCOMPARE(deleteCashVoucher(*DataDb, 1, day).message, kCashNoRecord);
        } else if (what == u"cash date") {
            addCashVoucher(h.party, h.cashBook, 10, false, day);
            addCashVoucher(h.other, h.cashBook, 20, true, day);
            // The date's two vouchers are deleted together, and the result's key is 2, matching
            // them.
            QCOMPARE(deleteCashDate(*DataDb, day).key, 2);
        } else if (what == u"journal line") {
            // addJournalLine returns the line's id, which is what deleteJournalLine takes.
            const qint64 line = addJournalLine(h.party, 10, false, 1, day);
            QVERIFY(deleteJournalLine(*DataDb, line).ok());
            QCOMPARE(count("SELECT count(*) FROM Journal"), 0);
        } else if (what == u"journal date") {
            addJournalLine(h.party, 10, false, 1, day);
            addJournalLine(h.other, 10, true, 1, day);
            addJournalLine(h.other, 7, false, 2, day.addDays(1));  // another date stays
            // The key is 2 for the two lines of the date. The next day's line stays.
            QCOMPARE(deleteJournalDate(*DataDb, day).key, 2);
            QCOMPARE(count("SELECT count(*) FROM Journal"), 1);
            QCOMPARE(ledgerRows(), kept + 1);
            // The next day's journal line keeps its one Ledger row, so the count is kept + 1. The
            // shared check below, which expects kept, would not hold here.
            return;
        } else {
            const qint64 no = addReceipt(h.party, h.cash, 10);
            QVERIFY(deleteReceipt(*DataDb, no).ok());
            QCOMPARE(count("SELECT count(*) FROM Receipts"), 0);
        }
        QCOMPARE(ledgerRows(), kept);
        // The other-date cash voucher survived every kind of delete.
        QCOMPARE(count("SELECT count(*) FROM Cash_Vouchers WHERE VoucherDate = '2007-04-03'"), 1);
    }

    // ---- rights -------------------------------------------------------------------
    void rightsRefuseEveryEditAndDelete_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("cash edit") << "cash edit";
        QTest::newRow("cash open for edit") << "cash open";
        QTest::newRow("cash delete") << "cash delete";
        QTest::newRow("cash date delete") << "cash date";
        QTest::newRow("journal line delete") << "journal line";
        QTest::newRow("journal date delete") << "journal date";
        QTest::newRow("receipt edit") << "receipt edit";
        QTest::newRow("receipt open for edit") << "receipt open";
        QTest::newRow("receipt delete") << "receipt delete";
    }
    void rightsRefuseEveryEditAndDelete() {
        QFETCH(QString, path);
        ProgramFolder folder;
        grantRights(true, true);
        const Heads h = makeHeads();
        const QDate day(2007, 4, 2);
        addCashVoucher(h.party, h.cashBook, 10, false, day);
        const qint64 line = addJournalLine(h.party, 10, false, 1, day);
        const qint64 rcpt = addReceipt(h.party, h.cash, 10);
        // Rows of all three voucher types are captured while rights are granted, to compare after
        // the refused call.
        const QStringList before = ledgerTable(1) + ledgerTable(3) + ledgerTable(13);
        // Both rights are withdrawn before any call, so a refusal can come only from the rights
        // check.
        grantRights(false, false);
        SaveResult<> r;
        // Converts the different result types of the calls into one SaveResult<>, so a single
        // message comparison covers every path.
        auto keep = [&r](const auto& result) { r = SaveResult<>::from(result); };
        CashVoucherEntry cash{1, day, h.cashBook, h.party, QStringLiteral("99"), kCashPayment, {}};
        ReceiptEntry receipt;
        receipt.rcptVrNo = rcpt;
        receipt.date = QDate(2007, 4, 4);
        receipt.rcptNoText = QStringLiteral("1");
        receipt.type = kReceiptCash;
        receipt.party = h.party;
        receipt.account = h.cash;
        receipt.amountText = QStringLiteral("99");
        // Edits and the two open checks expect kNoEditRight. Every delete path switches to
        // kNoDeleteRight below.
        QString expected = kNoEditRight;
        if (path == u"cash edit")
            keep(saveCashVoucher(*DataDb, cash, false));
        else if (path == u"cash open")
            keep(mayEditCashVoucher());
        else if (path == u"receipt edit")
            keep(saveReceipt(*DataDb, receipt, false, 2007));
        else if (path == u"receipt open")
            keep(mayEditReceipt());
        else {
            expected = kNoDeleteRight;
            if (path == u"cash delete")
                keep(deleteCashVoucher(*DataDb, 1, day));
            else if (path == u"cash date")
                keep(deleteCashDate(*DataDb, day));
            else if (path == u"journal line")
                keep(deleteJournalLine(*DataDb, line));
            else if (path == u"journal date")
                keep(deleteJournalDate(*DataDb, day));
            else
                keep(deleteReceipt(*DataDb, rcpt));
        }
        QCOMPARE(r.message, expected);
        QCOMPARE(ledgerTable(1) + ledgerTable(3) + ledgerTable(13), before);
        // One cash voucher, one journal line and one receipt remain.
        QCOMPARE(count("SELECT count(*) FROM Cash_Vouchers") + count("SELECT count(*) FROM Journal")
                     + count("SELECT count(*) FROM Receipts"),
                 3);
        // With the right, the same path goes through.
        grantRights(true, true);
        // The edit and the delete that were refused now succeed, so the entries were valid and
        // only the rights stopped them.
        if (path == u"cash edit") QVERIFY(saveCashVoucher(*DataDb, cash, false).ok());
        if (path == u"receipt delete") QVERIFY(deleteReceipt(*DataDb, rcpt).ok());
    }

    // ---- journal -----------------------------------------------------------------
    void journalRefusesWhatCannotBeStored_data() {
        QTest::addColumn<QString>("vrNo");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("message");
        QTest::newRow("negative") << "1"
                                  << "-50"
                                  << "Invalid Amount.";
        QTest::newRow("zero") << "1"
                              << "0.00"
                              << "Invalid Amount.";
        QTest::newRow("not a number") << "1"
                                      << "5'0"
                                      << "Invalid Amount.";
        // A thousands separator in the amount is refused.
        QTest::newRow("grouped") << "1"
                                 << "1,000"
                                 << "Invalid Amount.";
        // A voucher number containing a quote and other text is refused as not a number, and
        // nothing is stored.
        QTest::newRow("voucher text") << "1'; DROP"
                                      << "50"
                                      << "Invalid Voucher Number.";
        QTest::newRow("voucher 0") << "0"
                                   << "50"
                                   << "Invalid Voucher Number.";
    }
    // No rights are granted here, so these refusals come from the entry checks.
    void journalRefusesWhatCannotBeStored() {
        QFETCH(QString, vrNo);
        QFETCH(QString, amount);
        QFETCH(QString, message);
        ProgramFolder folder;
        const Heads h = makeHeads();
        JournalLineEntry e{QDate(2007, 4, 3), vrNo, h.party, amount, kJournalDebit, QStringLiteral("x")};
        QCOMPARE(saveJournalLine(*DataDb, e).message, message);
        QCOMPARE(count("SELECT count(*) FROM Journal"), 0);
        QCOMPARE(ledgerRows(), 0);
    }

    void journalLineAndTotals() {
        ProgramFolder folder;
        const Heads h = makeHeads();
        const QDate day(2007, 4, 3);
        QCOMPARE(nextJournalVrNo(*DataDb, day), 1);
        // The particulars end in two blanks, which are checked below.
        addJournalLine(h.party, 0.1, false, 1, day, QStringLiteral("first  "));
        addJournalLine(h.party, 0.2, false, 1, day);
        JournalTotals t = journalTotals(journalLines(*DataDb, day));
        // Debits total 0.3 with no credit yet, so the totals propose a credit of 0.3 to close the
        // voucher.
        QVERIFY(!t.agree());
        QCOMPARE(t.proposedSide(), kJournalCredit);
        QCOMPARE(t.proposedAmount(), 0.3);
        // As doubles, 0.1 + 0.2 is slightly more than 0.3. The totals still agree because they add
        // Money values, as the toMoney comparisons in the next test show.
        const qint64 last = addJournalLine(h.other, 0.3, true, 1, day);
        t = journalTotals(journalLines(*DataDb, day));
        QVERIFY(t.agree());  // 0.1 + 0.2 agrees with 0.3
        // Once the totals agree, the proposed side for a next line goes back to debit.
        QCOMPARE(t.proposedSide(), kJournalDebit);
        // Once voucher 1 balances, the next voucher number on the date is 2.
        QCOMPARE(nextJournalVrNo(*DataDb, day), 2);
        // The credit line: negative in Journal and Ledger, RevEntry -1, JurSrno its serial.
        const QList<JournalLine> lines = journalLines(*DataDb, day);
        QCOMPARE(lines.last().lineId, last);
        QCOMPARE(lines.last().amount, -0.3);
        QCOMPARE(lines.last().side, kJournalCredit);
        QCOMPARE(lines.first().particulars, QStringLiteral("first"));  // trailing blanks removed
        // Ledger keeps the particulars as they were typed, blanks included.
        QCOMPARE(DataDb->scalar("SELECT Particulars FROM Ledger WHERE JurSrno = 1").toString(),
                 QStringLiteral("first  "));
        QCOMPARE(DataDb->scalar("SELECT RevEntry FROM Ledger WHERE JurSrno = 3").toInt(), -1);
        // Deleting the line with the highest serial frees it for the next line, whose row replaces nothing else.
        grantRights(false, true);
        QVERIFY(deleteJournalLine(*DataDb, last).ok());
        // With serial 3 deleted, the highest serial left is 2, so 3 is handed out again.
        QCOMPARE(nextJournalSerial(*DataDb), 3);
        addJournalLine(h.other, 0.3, true, 1, day);
        QCOMPARE(ledgerRows(), 3);
    }

    // The totals count each line as its Ledger row holds it (to the paisa, half to even), added
    // exactly: lines of 0.125 twice against 0.25 do not agree, because their rows (0.12 twice)
    // do not balance; amounts at the limit of what the books keep add up to the paisa.
    void journalTotalsAreThePostedRows() {
        ProgramFolder folder;
        const Heads h = makeHeads();
        const QDate day(2007, 4, 3);
        addJournalLine(h.party, 0.125, false, 1, day);
        addJournalLine(h.party, 0.125, false, 1, day);
        addJournalLine(h.other, 0.25, true, 1, day);
        JournalTotals t = journalTotals(journalLines(*DataDb, day));
        // Each 0.125 posts as 0.12 (half to even at the paisa), so the two debits make 0.24
        // against the credit's 0.25.
        QCOMPARE(t.debit, toMoney(0.24));
        QCOMPARE(t.credit, toMoney(0.25));
        QVERIFY(!t.agree());
        // The Ledger rows of the date are out by 0.01 as well, just as the totals say.
        QVERIFY(!sumsToZero(kJournalVrType));
        QCOMPARE(t.proposedSide(), kJournalDebit);
        // The shortfall is 0.25 - 0.24 = 0.01, on the debit side.
        QCOMPARE(t.proposedAmount(), 0.01);
        addJournalLine(h.party, 0.01, false, 1, day);
        QVERIFY(journalTotals(journalLines(*DataDb, day)).agree());
        // After a debit of 0.01 both sides total 0.25, in the totals and in Ledger.
        QVERIFY(sumsToZero(kJournalVrType));

        const QDate next(2007, 4, 4);
        // Three debits of 33,333,333,333.33 sum to 99,999,999,999.99, the credit's amount.
        for (int i = 0; i < 3; ++i) addJournalLine(h.party, 33333333333.33, false, 1, next);
        addJournalLine(h.other, 99999999999.99, true, 1, next);
        t = journalTotals(journalLines(*DataDb, next));
        // 999,999,999,999,900 is 99,999,999,999.99 × 10,000, so no paisa is lost at this size.
        QCOMPARE(t.debit, Money(999999999999900));
        QVERIFY(t.agree());
    }

    // ---- receipts ------------------------------------------------------------------
    void receiptStoresAsTypedAndPostsRounded() {
        ProgramFolder folder;
        grantRights(true, true);
        const Heads h = makeHeads();
        // On an empty book the next receipt number is 1.
        QCOMPARE(makeNewRcptNo(*DataDb), 1);
        ReceiptEntry e;
        e.rcptVrNo = 1;
        e.date = QDate(2007, 6, 5);
        e.rcptNoText = QStringLiteral("15");
        e.type = kReceiptCash;
        e.party = h.party;
        e.account = h.cash;
        e.amountText = QStringLiteral("12.347");
        e.narration = QStringLiteral("SHAH'S PAYMENT");
        // Saved as a new receipt (true) for the year 2007.
        auto r = saveReceipt(*DataDb, e, true, 2007);
        QVERIFY2(r.ok(), qPrintable(r.message));
        auto stored = loadReceipt(*DataDb, 1);
        QVERIFY(stored);
        // The Receipts row keeps the amount as typed, 12.347, while its net amount is the posted
        // 12.35.
        QCOMPARE(*stored->amount, 12.347);
        QCOMPARE(*stored->netAmount, 12.35);
        // A cash receipt stores no cheque number.
        QVERIFY(!stored->chqDDNo);
        QCOMPARE(stored->narration, QStringLiteral("SHAH'S PAYMENT"));
        // Both Ledger rows carry particulars built from receipt number 15 and the date as
        // dd/MM/yy, and both are on TrNo 1 with Weight 0.
        QCOMPARE(count("SELECT count(*) FROM Ledger WHERE Particulars = 'Receipts :15 / 05/06/07' AND TrNo = 1 "
                       "AND Weight = 0"),
                 2);
        // A bank receipt saved again as cash keeps its cheque columns; the rows get a new TrNo.
        // A narration pasted over several lines is stored on one.
        e.narration = QStringLiteral("CHQ 12\r\nRECD\nIN FULL");
        e.type = kReceiptBank;
        e.account = h.bank;
        e.chqDDNo = QStringLiteral("778899");
        e.chqDDDate = QStringLiteral("01/06/2007");
        e.bank = QStringLiteral("FIRST TRADERS BANK");
        e.payableAt = QStringLiteral("LOCAL");
        // The receipt is saved first as a bank receipt with cheque details, then below as cash
        // with an amount of 0.
        QVERIFY(saveReceipt(*DataDb, e, false, 2007).ok());
        e.type = kReceiptCash;
        e.account = h.cash;
        e.amountText = QStringLiteral("0");
        // The cash save with amount "0" is accepted, not refused.
        QVERIFY(saveReceipt(*DataDb, e, false, 2007).ok());
        stored = loadReceipt(*DataDb, 1);
        QCOMPARE(*stored->chqDDNo, QStringLiteral("778899"));
        QCOMPARE(stored->bank, QStringLiteral("FIRST TRADERS BANK"));
        QCOMPARE(stored->narration, QStringLiteral("CHQ 12 RECD IN FULL"));
        QCOMPARE(ledgerRows(), 0);  // an amount of 0 posts no row
        // receiptParticulars builds the same text directly from the number and the date.
        QCOMPARE(receiptParticulars(15, QDate(2007, 6, 5)), QStringLiteral("Receipts :15 / 05/06/07"));
    }

    void receiptChecks_data() {
        QTest::addColumn<int>("broken");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("focus");
        QTest::addColumn<bool>("critical");
        // Only the date past the year is not critical, and it points the focus at no field.
        QTest::newRow("after the year") << 0 << "Invalid Receipt Date" << int(ReceiptField::None) << false;
        QTest::newRow("no serial") << 1 << "Invalid Receipt Number." << int(ReceiptField::RcptNumber) << true;
        QTest::newRow("serial text") << 2 << "Invalid Receipt Number." << int(ReceiptField::RcptNumber) << true;
        QTest::newRow("no date") << 3 << "Invalid Receipt Date." << int(ReceiptField::Date) << true;
        QTest::newRow("no type") << 4 << "Invalid Type." << int(ReceiptField::Type) << true;
        QTest::newRow("party 0") << 5 << "Invalid Receipt From." << int(ReceiptField::From) << true;
        QTest::newRow("party gone") << 6 << "Invalid Receipt From." << int(ReceiptField::From) << true;
        QTest::newRow("no account") << 7 << "Invalid Account Debit." << int(ReceiptField::Debit) << true;
        QTest::newRow("amount text") << 8 << "Invalid Receipt Amount." << int(ReceiptField::Amount) << true;
        QTest::newRow("bank, no bank name") << 9 << "Invalid Bank." << int(ReceiptField::Bank) << true;
        // An edit (isNew false) of receipt 1 when no receipt is stored names the number and saves
        // nothing.
        QTest::newRow("edit of a number not stored")
            << 10 << "Receipt 1 is not stored. Nothing was saved." << int(ReceiptField::None) << true;
    }
    void receiptChecks() {
        QFETCH(int, broken);
        QFETCH(QString, message);
        QFETCH(int, focus);
        QFETCH(bool, critical);
        ProgramFolder folder;
        grantRights(true, true);
        const Heads h = makeHeads();
        ReceiptEntry e;
        e.rcptVrNo = 1;
        e.date = QDate(2008, 3, 31);  // the last day of the year is accepted
        e.rcptNoText = QStringLiteral("4");
        e.type = kReceiptCash;
        e.party = h.party;
        e.account = h.cash;
        e.amountText = QStringLiteral("10");
        bool isNew = true;
        switch (broken) {
        // One day later, 1 April 2008, is refused for the year 2007.
        case 0: e.date = QDate(2008, 4, 1); break;
        case 1: e.rcptNoText.clear(); break;
        case 2: e.rcptNoText = QStringLiteral("4 OR 1=1"); break;
        case 3: e.date = QDate(); break;
        case 4: e.type.reset(); break;
        case 5: e.party = 0; break;
        case 6: e.party = 999; break;
        case 7: e.account.reset(); break;
        case 8: e.amountText = QStringLiteral("ten"); break;
        // A bank receipt that has a cheque number but no bank name.
        case 9:
            e.type = kReceiptBank;
            e.account = h.bank;
            e.chqDDNo = QStringLiteral("1");
            break;
        case 10: isNew = false; break;
        }
        auto r = saveReceipt(*DataDb, e, isNew, 2007);
        QCOMPARE(r.message, message);
        QCOMPARE(int(r.focus), focus);
        QCOMPARE(r.critical, critical);
        // No refused receipt leaves a Receipts row or a Ledger row.
        QCOMPARE(count("SELECT count(*) FROM Receipts"), 0);
        QCOMPARE(ledgerRows(), 0);
    }

    // ---- the receipt slip: compared byte for byte with the golden files beside this test ----
    void receiptSlipGolden_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("companyFound");
        QTest::addColumn<QString>("golden");
        QTest::newRow("cash, stored") << 1 << true << true << "receipt_cash.txt";
        QTest::newRow("bank, long bank name") << 2 << true << true << "receipt_bank.txt";
        // This row prints an unstored receipt for a company row that was not found, so only the
        // company name is set.
        QTest::newRow("not stored, no company row") << 1 << false << false << "receipt_nocompany.txt";
    }
    void receiptSlipGolden() {
        QFETCH(int, type);
        QFETCH(bool, stored);
        QFETCH(bool, companyFound);
        QFETCH(QString, golden);
        ReceiptSlipCompany c;
        c.name = QStringLiteral("DEMO TRADING");  // 12 characters: 28 blanks before it
        c.found = companyFound;
        if (companyFound) {
            c.address = QStringLiteral("12, STATION ROAD, ANY");  // 21 characters: 30 blanks (29.5 to even)
            c.city = QStringLiteral("RAMPUR");
            c.taxNo = QStringLiteral("CST/1234");
            c.phone = QStringLiteral("2345678");
        }
        ReceiptSlipValues v;
        v.voucherNo = QStringLiteral("15");
        v.date = QDate(2007, 6, 5);
        v.party = QStringLiteral("SHAH STORES");
        v.amountText = QStringLiteral("12.35");
        v.netAmount = QStringLiteral("12.35");
        v.typeData = type;
        // typeData 2 prints as Bank, and the other value used here prints as Cash.
        v.typeText = type == 2 ? QStringLiteral("Bank") : QStringLiteral("Cash");
        v.narration = QStringLiteral("CASH PAYMENT RECIEVED.");
        v.chqDDNo = QStringLiteral("445566");
        v.chqDDDate = QStringLiteral("01/06/2007");
        v.bank = QStringLiteral("GRAIN MERCHANTS BANK MAIN BRANCH");  // cut to 20 characters
        v.payableAt = QStringLiteral("RAMPUR");
        // The slip's bytes are compared with the named file under golden/.
        BAHI_COMPARE_GOLDEN(receiptSlipBytes(v, c, stored), QStringLiteral("golden/") + golden);
    }
};

// No widget is built, so a GUI-less application object is enough.
QTEST_GUILESS_MAIN(TestVouchers)
#include "test_vouchers.moc"
