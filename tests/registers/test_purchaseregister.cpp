/*
 * Tests the purchase register over the fixture book. Date-wise totals are checked against a direct
 * SQL sum over the Purchase table, the page breaks of the Date and Party layouts against a golden
 * print, and the Party, Company and Tax kinds by their bill counts and endings. Each test opens a
 * fresh ProgramFolder, builds the register book, trade and purchases, then calls run, which adds
 * the firm profile and the year's dates.
 */
#include "common/databasefiles.h"
#include "common/runstate.h"
#include "platform/dates.h"
#include "platform/db.h"
#include "registers/purchaseregister.h"
#include "registers/saleregister.h"
#include "support/fixture.h"
#include "support/golden.h"
#include "support/registerbuilders.h"

#include <QTest>

using namespace bahi;
using namespace bahi::test;

namespace {

// The financial year April 2007 to March 2008; every run in this file covers it.
const QDate kYearStart(2007, 4, 1);
const QDate kYearEnd(2008, 3, 31);

// key is the selection (a party, product company or tax class id) and item its printed name; both
// stay empty for the date-wise kind.
PurchaseRegisterRun run(PurchaseRegisterKind kind, qint64 key = 0, const QString& item = {}) {
    return purchaseRegister(dataFile(), firmProfile(registerFile(), Company_id), CompanyName,
                            {kind, kYearStart, kYearEnd, key, item});
}

}  // namespace

class TestPurchaseRegister : public QObject {
    Q_OBJECT

private slots:
    // A bill of two product companies is listed and summed once; "TOTAL AMOUNT :" is the sum of
    // the AMOUNT column, which is the bills' net amounts.
    void dateWiseCountsEachBillOnce() {
        ProgramFolder folder;
        const RegisterBook b = buildRegisterBook();
        const RegisterTrade t = addRegisterTrade(b);
        addRegisterPurchases(b, t);
        const PurchaseRegisterRun r = run(PurchaseRegisterKind::Date);
        // The expected figures come straight from the table: the bill count and the sums of NetAmt
        // and TaxAmt over the year. Since the count is over Purchase rows, a bill with lines of
        // two product companies must count once in the register.
        Statement q = dataFile().query(QStringLiteral("SELECT count(*), %1, %2 FROM Purchase WHERE VrDt BETWEEN ? AND ?")
                                           .arg(moneySumSql(QStringLiteral("NetAmt")), moneySumSql(QStringLiteral("TaxAmt"))),
                                       {isoText(kYearStart), isoText(kYearEnd)});
        QVERIFY(q.next());
        QCOMPARE(r.bills, 2);
        QCOMPARE(r.bills, q.toInt(0));
        // The register's amount is the sum of the bills' NetAmt, not of their lines.
        QCOMPARE(r.amount, q.toInt64(1));
        QCOMPARE(r.tax, q.toInt64(2));
        BAHI_COMPARE_GOLDEN(bookTextBytes(r.text), "golden/purchaseregister_date.txt");
    }

    // Forty more bills of the supplier: Date and Party Wise break after 17 bills, then after
    // every 16, with the continuation heading of their own layout.
    void pageBreaks() {
        ProgramFolder folder;
        const RegisterBook b = buildRegisterBook();
        const RegisterTrade t = addRegisterTrade(b);
        const RegisterPurchases p = addRegisterPurchases(b, t);
        // Forty bills, numbered 100 to 139, all of the fixture's supplier. i / 3 puts three bills
        // on each day from 1 June, tax is 4 + i, net is 104 + i, and each bill has one rice line.
        for (int i = 0; i < 40; ++i) {
            const int vrNo = 100 + i;
            dataFile().run(QStringLiteral("INSERT INTO Purchase (Vrno, BillNo, VrDt, Seller, TaxPer, TaxAmt, NetAmt) "
                                          "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                           {vrNo, QStringLiteral("B%1").arg(i), isoText(QDate(2007, 6, 1).addDays(i / 3)), p.supplier,
                            p.taxClass, 4 + i, 104 + i});
            dataFile().run(QStringLiteral("INSERT INTO PurchasePart (Vrno, ProductId) VALUES (?, ?)"), {vrNo, t.rice});
        }
        QByteArray prints;
        // Each print has 42 bills of the supplier, its two fixture bills plus these forty, so
        // pages hold 17, 16 and 9 bills.
        prints += bookTextBytes(run(PurchaseRegisterKind::Date).text);
        prints += bookTextBytes(run(PurchaseRegisterKind::Party, p.supplier).text);
        // Across the two prints this column heading appears exactly four times; the golden file
        // fixes the rest of both layouts.
        QCOMPARE(prints.count("VRNO    BILL NO    DATE     PARTY NAME"), 4);
        BAHI_COMPARE_GOLDEN(prints, "golden/purchaseregister_pages.txt");
    }

    void otherKinds() {
        ProgramFolder folder;
        const RegisterBook b = buildRegisterBook();
        const RegisterTrade t = addRegisterTrade(b);
        const RegisterPurchases p = addRegisterPurchases(b, t);
        QCOMPARE(run(PurchaseRegisterKind::Party, p.supplier).bills, 2);
        // The shared party has no purchases, so its print is only the six header lines.
        QCOMPARE(run(PurchaseRegisterKind::Party, b.party).text.lines.size(), 6);  // the page header alone
        QCOMPARE(run(PurchaseRegisterKind::Company, t.beta, QStringLiteral("beta oils")).bills, 2);
        const PurchaseRegisterRun alpha = run(PurchaseRegisterKind::Company, t.alpha, QStringLiteral("ALPHA FOODS"));
        QCOMPARE(alpha.bills, 1);
        QVERIFY(alpha.text.endsOpen);
        QVERIFY(alpha.text.lines.constLast().startsWith(QStringLiteral("   TOTAL VALUE   :   ")));
        // The tax run prints its "TAXWISE FOR:" line with the chosen name and ends on a 78-dash
        // rule, not on a total.
        const PurchaseRegisterRun tax = run(PurchaseRegisterKind::Tax, p.taxClass, QStringLiteral("PUR VAT 4%"));
        QCOMPARE(tax.bills, 2);
        QVERIFY(tax.text.lines.contains(QStringLiteral("TAXWISE FOR:PUR VAT 4%")));
        QCOMPARE(tax.text.lines.constLast(), QString(78, u'-'));
        // A party is offered as its name and station joined by a space, and the supplier comes
        // last.
        QCOMPARE(purchaseRegisterParties(dataFile()).constLast().text, QStringLiteral("KRISHNA SUPPLIERS KOTA"));
    }
};

QTEST_GUILESS_MAIN(TestPurchaseRegister)
#include "test_purchaseregister.moc"
