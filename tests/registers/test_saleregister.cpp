/*
 * Runs the sale register in each of its four kinds (by date, party, tax class and product company)
 * over one accounting year of bills made by the register builders, and checks what it counts, sums
 * and prints. Every case builds its own ProgramFolder and register book, and most add the trade
 * bills. run() turns a kind, a chosen key and its printed name into a request for saleRegister,
 * adding the firm profile and company name. Totals are checked against sums queried straight from
 * the Sale table, and printed pages against golden files. Pages handed to a page sink must match
 * the whole text byte for byte, and wide figures must print without being cut.
 */
#include "common/databasefiles.h"
#include "common/runstate.h"
#include "platform/dates.h"
#include "platform/db.h"
#include "print/pagedtext.h"
#include "registers/saleregister.h"
#include "support/fixture.h"
#include "support/golden.h"
#include "support/registerbuilders.h"

#include <QTest>

using namespace bahi;
using namespace bahi::test;

namespace {

// The year every register here covers, from 1 April 2007 to 31 March 2008; 2008 is a leap year, so
// 29 February 2008 falls inside it.
const QDate kYearStart(2007, 4, 1);
const QDate kYearEnd(2008, 3, 31);

// key and item are the chosen party, tax class or company id and the name printed for it; the date
// kind leaves them 0 and empty.
SaleRegisterRun run(SaleRegisterKind kind, qint64 key = 0, const QString& item = {}) {
    return saleRegister(dataFile(), firmProfile(registerFile(), Company_id), CompanyName,
                        {kind, kYearStart, kYearEnd, key, item});
}

}  // namespace

class TestSaleRegister : public QObject {
    Q_OBJECT

private slots:
    // The register's totals are the sale headers' own, exactly; the leap day's bills are in it.
    void dateWiseAgreesWithTheBills() {
        ProgramFolder folder;
        const RegisterBook b = buildRegisterBook();
        addRegisterTrade(b);
        const SaleRegisterRun r = run(SaleRegisterKind::Date);
        // The expected figures are summed from the same Sale headers and the same dates through
        // moneySumSql, so the register must reproduce the header columns exactly, not a sum of its
        // own rounded lines.
        Statement q = dataFile().query(QStringLiteral("SELECT count(*), %1, %2, %3 FROM Sale WHERE VrDt BETWEEN ? AND ?")
                                           .arg(moneySumSql(QStringLiteral("NetAmt")), moneySumSql(QStringLiteral("Taxamount")),
                                                moneySumSql(QStringLiteral("Cost"))),
                                       {isoText(kYearStart), isoText(kYearEnd)});
        QVERIFY(q.next());
        QCOMPARE(r.bills, q.toInt(0));
        QCOMPARE(r.amount, q.toInt64(1));
        QCOMPARE(r.tax, q.toInt64(2));
        QCOMPARE(r.cost, q.toInt64(3));
        // The date register ends on a closed page, unlike the party register below, which ends
        // open on its rule.
        QVERIFY(!r.text.endsOpen);
        BAHI_COMPARE_GOLDEN(bookTextBytes(r.text), "golden/saleregister_date.txt");
    }

    void otherKinds() {
        ProgramFolder folder;
        const RegisterBook b = buildRegisterBook();
        const RegisterTrade t = addRegisterTrade(b);

        // Party 4 and 5 count; bills with no SalePart lines drop out of this kind though the date
        // kind counts them.
        SaleRegisterRun party = run(SaleRegisterKind::Party, b.party, QStringLiteral("RAM LAL & SONS - KOTA"));
        QCOMPARE(party.bills, 2);  // bills 4 and 5: bills 1 and 3 have no lines
        QVERIFY(party.text.endsOpen);
        // The open party register's last line is a rule of 79 dashes.
        QCOMPARE(party.text.lines.constLast(), QString(79, u'-'));

        // Only one bill carries a VAT 12.5% line. The party's TIN line is indented by 17 spaces
        // and padded with two trailing blanks.
        SaleRegisterRun tax = run(SaleRegisterKind::Tax, t.vat125, QStringLiteral("VAT 12.5%"));
        QCOMPARE(tax.bills, 1);
        QVERIFY(tax.text.lines.contains(QString(17, u' ') + QStringLiteral("TIN 0812  ")));

        // The two identical rice lines of bill 5 make one row with their sums.
        SaleRegisterRun alpha = run(SaleRegisterKind::Company, t.alpha, QStringLiteral("ALPHA FOODS"));
        QCOMPARE(alpha.bills, 2);
        // The cost is the sum of both bills' costs taken as money: 1040 + 208 = 1248.
        QCOMPARE(alpha.cost, toMoney(1040 + 208));
        QVERIFY(alpha.text.lines.contains(QStringLiteral(" Company  :   ALPHA FOODS                   ")));

        // Company id 99 has no products, so no bill is counted and no Company heading line is
        // printed at all.
        SaleRegisterRun none = run(SaleRegisterKind::Company, 99, QStringLiteral("NOBODY"));
        QCOMPARE(none.bills, 0);
        QVERIFY(!none.text.lines.join(u'\n').contains(QStringLiteral("Company  :")));

        // The choice lists read the same data file: the first party offered, the second product
        // company and the count of tax classes.
        QCOMPARE(saleRegisterParties(dataFile()).at(0).text, QStringLiteral("RAM LAL & SONS - KOTA"));
        QCOMPARE(productCompanyChoices(dataFile()).at(1).text, QStringLiteral("BETA OILS"));
        QCOMPARE(taxClassChoices(dataFile()).size(), 2);
    }

    // Sixty more bills of rice break the pages of every kind: Date Wise after 25 bills, Party
    // and Company Wise after 51, Tax Wise after 46, each foot carrying the next page's number.
    void pageBreaks() {
        ProgramFolder folder;
        const RegisterBook b = buildRegisterBook();
        const RegisterTrade t = addRegisterTrade(b);
        // Bills 100 to 159 alternate sale type 1 and 2 (1 + i % 2), three to a day from 1 June
        // 2007 (i / 3), so the last falls on 20 June. Each has one rice line of 90 + i plus 4 tax,
        // and a header amount of 100 + i.
        for (int i = 0; i < 60; ++i) {
            const int vrNo = 100 + i;
            addSaleHeader(vrNo, 1 + i % 2, QDate(2007, 6, 1).addDays(i / 3), b.party, 100 + i);
            dataFile().run(QStringLiteral("INSERT INTO SalePart (Vrno, ProductId, Amount, TaxAmount, Total, saletype) "
                                          "VALUES (?, ?, ?, ?, ?, ?)"),
                           {vrNo, t.rice, 90 + i, 4, 94 + i, 1 + i % 2});
        }
        QByteArray prints;
        prints += bookTextBytes(run(SaleRegisterKind::Date).text);
        prints += bookTextBytes(run(SaleRegisterKind::Party, b.party, QStringLiteral("RAM LAL & SONS - KOTA")).text);
        prints += bookTextBytes(run(SaleRegisterKind::Tax, t.vat4, QStringLiteral("VAT 4%")).text);
        prints += bookTextBytes(run(SaleRegisterKind::Company, t.alpha, QStringLiteral("ALPHA FOODS")).text);
        // Both counts are taken over the four prints joined together.
        QCOMPARE(prints.count("Page No :2"), 4);
        QCOMPARE(prints.count("Page No :3"), 1);
        BAHI_COMPARE_GOLDEN(prints, "golden/saleregister_pages.txt");

        // Written through a page sink, each kind hands over its pages one by one, and they are
        // the register's bytes.
        const QList<SaleRegisterRequest> requests{
            {SaleRegisterKind::Date, kYearStart, kYearEnd, 0, {}},
            {SaleRegisterKind::Party, kYearStart, kYearEnd, b.party, QStringLiteral("RAM LAL & SONS - KOTA")},
            {SaleRegisterKind::Tax, kYearStart, kYearEnd, t.vat4, QStringLiteral("VAT 4%")},
            {SaleRegisterKind::Company, kYearStart, kYearEnd, t.alpha, QStringLiteral("ALPHA FOODS")}};
        // Each request is written twice: once streamed through writeSaleRegister into a PagedText
        // whose sink collects the pages, and once built whole by saleRegister.
        for (const SaleRegisterRequest& request : requests) {
            const std::optional<FirmProfile> firm = firmProfile(registerFile(), Company_id);
            QList<QByteArray> pages;
            PagedText out;
            out.setPageSink([&](const QByteArray& page) { pages.append(page); });
            const SaleRegisterTotals totals = writeSaleRegister(dataFile(), out, firm, CompanyName, request);
            // The comparisons come after flush, so whatever out still holds has reached the sink.
            out.flush();
            const SaleRegisterRun whole = saleRegister(dataFile(), firm, CompanyName, request);
            // At least two pages show that the sink is called page by page, not once for the whole
            // text.
            QVERIFY(pages.size() >= 2);
            QCOMPARE(pages.join(), bookTextBytes(whole.text));
            QCOMPARE(totals.amount, whole.amount);
        }
    }

    // A bill number of four digits and an amount wider than its column are printed whole.
    void nothingIsCut() {
        ProgramFolder folder;
        const int party = addHead(QStringLiteral("A PARTY WITH A LONG NAME"), 7);
        // The bill number 1234 and the amount 12,345,678.50 are both wider than a short bill
        // number and a usual amount.
        addSaleHeader(1234, 1, QDate(2007, 5, 1), party, 12345678.5);
        const SaleRegisterRun r = run(SaleRegisterKind::Date);
        // value(0) gives an empty line if no line has 1234, and startsWith then fails, printing
        // that line.
        const QString line = r.text.lines.filter(QStringLiteral("1234")).value(0);
        QVERIFY2(line.startsWith(QStringLiteral(" 1234   V   CR 01/05/2007 A PARTY WITH A ")), qPrintable(line));
        QVERIFY2(line.endsWith(QStringLiteral("1,23,45,678.50")), qPrintable(line));
        // Only one line matches: the bill row keeps its .50, so only the total shows .00.
        QVERIFY(r.text.lines.filter(QStringLiteral("1,23,45,678.00")).size() == 1);  // the total, in whole rupees
    }
};

// No case here shows a widget, so the tests run without a GUI application.
QTEST_GUILESS_MAIN(TestSaleRegister)
#include "test_saleregister.moc"
