/*
 * Tests the payment-due ageing table and the interest statement against figures worked out by
 * hand. Each test opens a fresh ProgramFolder before adding heads, since the helpers write to the
 * shared DataDb. For dues, the Dues fixture posts rows, rebuildPaymentDue fills PaymentDue as of a
 * date, and dueTable, dueTotals, dueRows and writePaymentDue read that table back. For interest,
 * checkInterest vets a request, calculateInterest fills the Interest table and returns the net and
 * closing figures, and interestFormulas turns these into the report's header values.
 */
#include "common/lookups.h"
#include "common/runstate.h"
#include "platform/db.h"
#include "platform/numbers.h"
#include "platform/reportfill.h"
#include "print/textreport.h"
#include "stock/interest.h"
#include "stock/paymentdue.h"
#include "stock/stockgrid.h"
#include "support/files.h"
#include "support/fixture.h"
#include "support/golden.h"

#include <QTest>

using namespace bahi;
using namespace bahi::test;

namespace {

void putInBazaar(int head, int bazaar) {
    // The party row must exist first: the UPDATE only changes a PartyDetails row already there, so
    // swapping the two lines would leave the bazaar unset.
    addParty(head);
    DataDb->run(QStringLiteral("UPDATE PartyDetails SET Bazaar = ? WHERE PartyCode = ?"), {bazaar, head});
}

// Customers with aged bills, one with only an opening balance, one in credit, one with a quote
// in its name and no bazaar, and a head of another group.
struct Dues {
    // Head codes from addHead, kept for tests that need to reach a party directly.
    int ram = 0, shyam = 0, gopal = 0, dsouza = 0;
    Dues() {
        ram = addHead(QStringLiteral("RAM"), 7);
        putInBazaar(ram, 1);
        addLedgerRow(ram, 1000, QDate(2007, 4, 1), 5, 1);
        addLedgerRow(ram, 500.5, QDate(2007, 4, 20), 5, 2);
        // SHYAM has only its opening balance of 300 and no Ledger rows; the test ages it from 1
        // April.
        shyam = addHead(QStringLiteral("SHYAM"), 7, 300);
        putInBazaar(shyam, 2);
        gopal = addHead(QStringLiteral("GOPAL"), 7);
        addLedgerRow(gopal, -200, QDate(2007, 4, 2), 13, 3);
        dsouza = addHead(QStringLiteral("D'SOUZA"), 7);
        addLedgerRow(dsouza, 75, QDate(2007, 4, 8), 5, 4);
        addLedgerRow(addHead(QStringLiteral("CASH SALES"), 20), 900, QDate(2007, 4, 1), 5, 5);
    }
};

QList<QStringList> dueTable() {
    return readGridTable(*DataDb, QStringLiteral("SELECT partyname, f1, f2, f3, f4 FROM PaymentDue ORDER BY id")).rows;
}

}  // namespace

class TestDuesInterest : public QObject {
    Q_OBJECT

private slots:
    void agesOnTwoDates() {
        ProgramFolder folder;
        Dues dues;
        // Three rows: of the four group-7 heads, GOPAL is in credit and gets none, and CASH SALES
        // of group 20 is left out too.
        QCOMPARE(rebuildPaymentDue(*DataDb, QDate(2007, 4, 10)), 3);
        // Only the rows up to the day: RAM's bill of 1 April is 9 days old; SHYAM ages from 1 April.
        QCOMPARE(dueTable(),
                 (QList<QStringList>{{"D'SOUZA - ", "75", "0", "0", "0"},
                                     {"RAM - MAIN BAZAAR", "0", "1000", "0", "0"},
                                     {"SHYAM - NEW MARKET", "0", "300", "0", "0"}}));
        // On 24 April all of RAM's 1500.5 sits in the first column, aged by its bill of 20 April
        // (4 days). D'SOUZA's bill of 8 April (16 days) falls in the third column, and SHYAM (23
        // days) in the fourth.
        QCOMPARE(rebuildPaymentDue(*DataDb, QDate(2007, 4, 24)), 3);
        QCOMPARE(dueTable(),
                 (QList<QStringList>{{"D'SOUZA - ", "0", "0", "75", "0"},
                                     {"RAM - MAIN BAZAAR", "1500", "0", "0", "0"},  // 1500.5 to even
                                     {"SHYAM - NEW MARKET", "0", "0", "0", "300"}}));
        // The totals are the column sums over all rows, in column order f1 to f4.
        QCOMPARE(dueTotals(*DataDb), (QStringList{"1500", "0", "75", "300"}));
    }

    void ageColumns_data() {
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("column");
        // Each age boundary is checked from both sides (4/5, 13/14, 20/21), so moving any boundary
        // by one day fails a row.
        for (const auto& [d, c] : {std::pair{4, 0}, {5, 1}, {13, 1}, {14, 2}, {20, 2}, {21, 3}})
            QTest::newRow(qPrintable(QString::number(d))) << d << c;
    }
    void ageColumns() {
        QFETCH(int, days);
        QFETCH(int, column);
        QCOMPARE(ageColumn(days), column);
    }

    void balancesAgreeWithGetHeadBalance() {
        ProgramFolder folder;
        Dues dues;
        rebuildPaymentDue(*DataDb, QDate(2008, 3, 31));
        Statement st = DataDb->query(QStringLiteral("SELECT partycode, f1 + f2 + f3 + f4 FROM PaymentDue"));
        int rows = 0;
        while (st.next()) {
            // A party's four columns must add up to its head balance rounded half to even to whole
            // rupees, e.g. RAM's 1500.5 to 1500.
            QCOMPARE(st.toDouble(1), roundHalfEven(GetHeadBalance(*DataDb, st.toInt(0)), 0));
            ++rows;
        }
        // The count makes sure the loop compared every party and did not pass with no rows.
        QCOMPARE(rows, 3);
    }

    void filtersMatchTypedTextLiterally() {
        ProgramFolder folder;
        Dues dues;
        rebuildPaymentDue(*DataDb, QDate(2007, 4, 24));
        const auto names = [](const QList<DueRow>& rows) {
            QStringList out;
            for (const DueRow& r : rows) out << r.party;
            return out;
        };
        // The quote in the typed name is matched as a character, so D'SOUZA is found.
        QCOMPARE(names(dueRows(*DataDb, QStringLiteral("D'"), {}, false)), QStringList{"D'SOUZA - "});
        // A typed % is not a wildcard, so it matches no name.
        QCOMPARE(names(dueRows(*DataDb, QStringLiteral("%"), {}, false)), QStringList{});
        QCOMPARE(names(dueRows(*DataDb, {}, QStringLiteral("NEW"), true)), QStringList{"SHYAM - NEW MARKET"});
        // With the flag set, D'SOUZA, which has no bazaar, is left out.
        QCOMPARE(names(dueRows(*DataDb, {}, {}, true)), (QStringList{"RAM - MAIN BAZAAR", "SHYAM - NEW MARKET"}));
        QCOMPARE(dueRows(*DataDb, {}, {}, false).at(2).overdue(), true);
    }

    void duesPrintIsGolden() {
        ProgramFolder folder;
        Dues dues;
        for (int i = 0; i < 12; ++i) {
            // The zero-padded names PARTY 00 to PARTY 11 sort in number order. Their voucher
            // numbers from 100 up stay clear of the fixture's 1 to 5.
            const int head = addHead(QStringLiteral("PARTY %1").arg(i, 2, 10, QLatin1Char('0')), 7);
            putInBazaar(head, 1);
            addLedgerRow(head, 100 + i, QDate(2007, 4, 3), 5, 100 + i);
        }
        rebuildPaymentDue(*DataDb, QDate(2007, 4, 24));
        TextReportFile out(kPaymentDueFile);
        writePaymentDue(*DataDb, out, QStringLiteral("SHREE TRADERS"), QDate(2007, 4, 24), {}, {});
        // The golden comparison reads the file from disk, so it must first be closed successfully.
        QVERIFY(out.close());
        BAHI_COMPARE_GOLDEN(readFile(folder.file(kPaymentDueFile)), "golden/payment_due.txt");
    }

    void interestWorkedOutByHand() {
        ProgramFolder folder;
        const int head = addHead(QStringLiteral("LOAN A/C"), 10, 5000);  // the opening balance is not taken
        addLedgerRow(head, 1000, QDate(2007, 4, 1), 3, 1);
        addLedgerRow(head, -400, QDate(2007, 4, 11), 3, 2);
        // A zero-amount row changes no balance but starts a new period.
        addLedgerRow(head, 0, QDate(2007, 4, 15), 3, 3);
        const InterestRequest request{head, QStringLiteral("12"), QStringLiteral("365"), QDate(2007, 4, 1),
                                      QDate(2007, 4, 30)};
        QVERIFY(checkInterest(request).ok());
        const InterestResult result = calculateInterest(*DataDb, request);
        // 1000 x 12 / 100 x 10 / 365 = 3.2876 -> 3.29; the zero row writes nothing and ends the
        // second period: 600 x 12 / 100 x 4 / 365 = 0.789 -> 0.79.
        QCOMPARE(
            readGridTable(*DataDb, QStringLiteral("SELECT vrdt, dbamt, cramt, dbbal, frto, days, intdb FROM Interest"))
                .rows,
            (QList<QStringList>{{"2007-04-01", "1000", "", "1000", "01/04/07 - 10/04/07", "10", "3.29"},
                                {"2007-04-11", "", "400", "600", "11/04/07 - 14/04/07", "4", "0.79"}}));
        // The net interest is 3.29 + 0.79 = 4.08, marked Dr. because the balance is a debit.
        QCOMPARE(result.netInterest, QStringLiteral("4.08 Dr."));
        // The closing balance is 1000 - 400 = 600, a debit; the opening 5000 is not counted.
        QCOMPARE(result.closingBalance, QStringLiteral("600 Dr."));
        const ReportFormulas formulas = interestFormulas(*DataDb, request, result, QStringLiteral("SHREE TRADERS"));
        // Formula 3 carries the rate and the net interest; formula 0 carries the period's start
        // date as dd/MM/yyyy.
        QCOMPARE(formulas.at(3).value.toString(), QStringLiteral("Interest Calculated @ 12 % 4.08 Dr."));
        QCOMPARE(formulas.at(0).value.toString(), QStringLiteral("01/04/2007"));
    }

    // Interest is worked out exactly and rounded half to even at the paisa: a binary product
    // lands beside the tie and rounds the wrong way.
    void interestAtTies_data() {
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("basis");
        QTest::addColumn<QString>("interest");
        // 195 x 12 / 100 x 3 / 360 = 0.195 exactly, a tie that rounds to the even 0.20, printed as
        // "0.2".
        QTest::newRow("0.195 up to the even 0.20") << "195"
                                                   << "12" << 3 << "360"
                                                   << "0.2";
        // 639 x 12 / 100 x 5 / 360 = 1.065, a tie that rounds down to the even 1.06.
        QTest::newRow("1.065 down to the even 1.06") << "639"
                                                     << "12" << 5 << "360"
                                                     << "1.06";
        // 861 x 12 / 100 x 5 / 360 = 1.435, a tie that rounds up to the even 1.44.
        QTest::newRow("1.435 up to the even 1.44") << "861"
                                                   << "12" << 5 << "360"
                                                   << "1.44";
        QTest::newRow("3.2876 by a 365-day basis") << "1000"
                                                   << "12" << 10 << "365"
                                                   << "3.29";
        // Interest is worked out on the size of the balance, so a credit of 195 gives the same 0.2
        // as a debit.
        QTest::newRow("a credit balance is positive") << "-195"
                                                      << "12" << 3 << "360"
                                                      << "0.2";
        // Zero days give zero interest, printed as plain "0".
        QTest::newRow("0 days") << "1000"
                                << "12" << 0 << "365"
                                << "0";
    }
    void interestAtTies() {
        QFETCH(QString, balance);
        QFETCH(QString, rate);
        QFETCH(int, days);
        QFETCH(QString, basis);
        QFETCH(QString, interest);
        // Every string in the data rows is a valid number, so the parsed values are dereferenced
        // without a check.
        QCOMPARE(interestFor(*Decimal::parse(balance), *Decimal::parse(rate), days, *Decimal::parse(basis)).toText(),
                 interest);
    }

    // The statement carries the exact figure through, and its print totals each interest column
    // under its own column.
    void interestStatementPrint() {
        ProgramFolder folder;
        const int head = addHead(QStringLiteral("LOAN A/C"), 10);
        addLedgerRow(head, 195, QDate(2007, 4, 1), 3, 1);
        // Debit 195 from 1 to 3 April (3 days) gives 0.195, rounded to 0.2. Credit 639 from 4 to 8
        // April (5 days) at 360 gives 1.065, rounded to 1.06.
        addLedgerRow(head, -834, QDate(2007, 4, 4), 3, 2);  // 639 Cr. to the end of the period
        const InterestRequest request{head, QStringLiteral("12"), QStringLiteral("360"), QDate(2007, 4, 1),
                                      QDate(2007, 4, 8)};
        const InterestResult result = calculateInterest(*DataDb, request);
        QCOMPARE(readGridTable(*DataDb, QStringLiteral("SELECT intdb, intcr FROM Interest")).rows,
                 (QList<QStringList>{{"0.2", ""}, {"", "1.06"}}));
        // The net is 1.06 credit less 0.2 debit = 0.86 Cr.
        QCOMPARE(result.netInterest, QStringLiteral("0.86 Cr."));
        const ReportTemplate t = loadReportTemplate(QString::fromLatin1(kInterestTemplate));
        const QList<ReportPage> pages = fillReport(
            t, readReportRows(*DataDb, t), interestFormulas(*DataDb, request, result, QStringLiteral("SHREE TRADERS")));
        QStringList text;
        for (const ReportPage& page : pages) text << page.join(u'\n');
        // Pages are joined with a form feed between them and compared as Latin-1 bytes.
        BAHI_COMPARE_GOLDEN(text.join(QStringLiteral("\n\f\n")).toLatin1(), "golden/interest.txt");
    }

    void interestChecks_data() {
        QTest::addColumn<int>("head");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>("message");
        QTest::newRow("no head") << 0 << "12"
                                 << "365"
                                 << "Account Head Not Selected";
        QTest::newRow("no rate") << 1 << ""
                                 << "365"
                                 << "Rate Field Not Filled";
        QTest::newRow("no days") << 1 << "12"
                                 << ""
                                 << "Days Field Not Filled";
        // A rate with a quote and letters is refused as not a number.
        QTest::newRow("rate not a number") << 1 << "12'; x"
                                           << "365"
                                           << "Invalid Interest Rate.";
        // A days field that is filled but zero still fails, with its own message.
        QTest::newRow("zero days") << 1 << "12"
                                   << "0"
                                   << "Invalid Days.";
    }
    void interestChecks() {
        QFETCH(int, head);
        QFETCH(QString, rate);
        QFETCH(QString, days);
        QFETCH(QString, message);
        // The later rows use head 1, so only their blank or bad field trips the check.
        const auto checked = checkInterest({head, rate, days, QDate(2007, 4, 1), QDate(2008, 3, 31)});
        QCOMPARE(checked.message, message);
        QCOMPARE(checked.title, QStringLiteral("Warning.."));
    }

    void emptyPeriodSaysNil() {
        ProgramFolder folder;
        const int head = addHead(QStringLiteral("LOAN A/C"), 10);
        const InterestResult result = calculateInterest(
            *DataDb, {head, QStringLiteral("12"), QStringLiteral("365"), QDate(2007, 4, 1), QDate(2007, 4, 30)});
        QCOMPARE(result.netInterest, QStringLiteral("0 Nil"));
        QCOMPARE(result.closingBalance, QStringLiteral("0 Nil"));
        // A head with no rows in the period gives no periods, and both figures read "0 Nil".
        QCOMPARE(result.periods, 0);
    }
};

QTEST_GUILESS_MAIN(TestDuesInterest)
#include "test_duesinterest.moc"
