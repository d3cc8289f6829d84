// The text invoice of a sale bill, compared byte for byte with golden files kept beside this
// test (BAHI_UPDATE_GOLDEN=1 writes them anew).

#include "common/databasefiles.h"
#include "common/runstate.h"
#include "platform/db.h"
#include "platform/reportfill.h"
#include "print/textreport.h"
#include "sales/invoicequery.h"
#include "sales/olderbill.h"
#include "sales/salebills.h"
#include "sales/saleinvoice.h"
#include "support/files.h"
#include "support/fixture.h"
#include "support/golden.h"
#include "support/salebuilders.h"

#include <QFile>
#include <QTest>

using namespace bahi;
using namespace bahi::test;

namespace {

// Compares the written file with its golden file beside this test.
#define COMPARE_GOLDEN(written, name) BAHI_COMPARE_GOLDEN(readFile(written), QStringLiteral("golden/") + (name))

}  // namespace

// A QTest suite; init runs before each test slot and cleanup after it, so every slot starts from a
// new program folder with the same company, party, tax classes and four products seeded.
class TestSaleInvoice : public QObject {
    Q_OBJECT
private slots:
    void init() {
        // cleanup drops this folder, so no bill or setting stored by one slot is seen by the next.
        folder_ = std::make_unique<ProgramFolder>();
        grantRights();
        // These header texts appear in the printed invoices, so the golden files depend on them
        // exactly.
        CompInfoDb->run(
            QStringLiteral("UPDATE CompanyProfile SET CompanyName = 'FIRST FIRM', Phone = '0172-11111', "
                           "Address = 'MAIN ROAD', City = 'AMBALA', mobile = '98140', vrntrn = 'V-111'"));
        // The returned head code is kept in party_; the PartyDetails row below is keyed on it and
        // gives the party its TIN text.
        party_ = addHead(QStringLiteral("RAM TRADERS"), 7, 0, 1);
        DataDb->run(QStringLiteral("INSERT INTO PartyDetails (PartyCode, EccCode) VALUES (?, 'TIN-778')"), {party_});
        // Every tax class below posts to these same two heads.
        const int sales = addHead(QStringLiteral("SALES"), 18);
        const int vat = addHead(QStringLiteral("VAT OUTPUT"), 5);
        // Each product gets its own rate (4, 12.5, 0 and 5 per cent), so an invoice can show
        // several tax classes at once.
        const int class4 = addTaxClass(QStringLiteral("VAT 4%"), 4, sales, vat);
        rice_ = addSaleProduct(QStringLiteral("BASMATI RICE SUPER FINE"), class4);
        oil_ = addSaleProduct(QStringLiteral("OIL"), addTaxClass(QStringLiteral("VAT 12.5%"), 12.5, sales, vat));
        salt_ = addSaleProduct(QStringLiteral("SALT"), addTaxClass(QStringLiteral("EXEMPT"), 0, sales, vat));
        soap_ = addSaleProduct(QStringLiteral("SOAP"), addTaxClass(QStringLiteral("VAT 5%"), 5, sales, vat));
    }
    void cleanup() { folder_.reset(); }

    // kind picks which bill invoices() builds; golden names the expected file beside this test.
    void invoices_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("golden");
        QTest::newRow("small VAT bill") << 0 << "invoice_vat.txt";
        QTest::newRow("retail bill") << 1 << "invoice_retail.txt";
        QTest::newRow("more lines than the form") << 2 << "invoice_long.txt";
    }
    void invoices() {
        QFETCH(int, kind);
        QFETCH(QString, golden);
        // type stays 1 except for the retail case, which sets it to 2 to match the bill's
        // saleType.
        qint64 no = 0;
        int type = 1;
        if (kind == 0) {
            // The run's company prints, not the register's first row.
            CompInfoDb->run(
                QStringLiteral("INSERT INTO CompanyProfile (Company_id, CompanyName, Phone, Address, "
                               "City, mobile, vrntrn) VALUES (2, 'SECOND FIRM', '0171-22', "
                               "'MALL ROAD', 'KARNAL', '98120', 'V-222')"));
            // Company_id is set only after the second profile row exists, so the row it names is
            // there when the invoice reads it.
            Company_id = 2;
            // Line fields run product, quantity, weight, rate (lineSumsAreExact below relies on
            // the third being the weight); rates include tax, so 2.24 over 500 gives 1120.
            no = addSaleBill({.party = party_,
                              .billNo = "45",
                              .discAmt = 10.25,
                              .freight = 5,
                              .lines = {{rice_, 10, 500, 2.24}, {oil_, 2, 2, 56.25}}});
        } else if (kind == 1) {
            type = 2;
            no = addSaleBill(
                {.saleType = 2, .party = party_, .payMode = 1, .lines = {{salt_, 3, 3, 0}, {oil_, 1, 1, 112.5}}});
        } else {
            QList<SaleItemInput> lines;
            // Seven RICE lines and a final SOAP line, quantity and weight both i, more rows than
            // one form holds.
            for (int i = 1; i <= 8; ++i) lines << SaleItemInput{i == 8 ? soap_ : rice_, double(i), double(i), 10.4};
            no = addSaleBill({.party = party_, .otherExp = 3, .lines = lines});
        }
        // The file must be closed, flushing its contents, before the golden comparison reads it
        // back.
        TextReportFile file(kSaleInvoiceFile);
        const SaveResult<> r = writeSaleInvoice(*DataDb, {no, type}, file);
        QVERIFY2(r.ok(), qPrintable(r.message));
        QVERIFY(file.close());
        COMPARE_GOLDEN(file.path(), golden);
    }

    // A separate Sale row numbered 20000 is stored first; the tested bill takes its number, 12345,
    // from .number.
    void fiveDigitInvoiceNumberPrintsWhole() {
        DataDb->run(QStringLiteral("INSERT INTO Sale (Vrno, saletype) VALUES (20000, 1)"));
        const qint64 no = addSaleBill({.party = party_, .lines = {{rice_, 1, 1, 104}}, .number = 12345});
        QStringList lines;
        QVERIFY(saleInvoiceLines(*DataDb, {no, 1}, lines).ok());
        // Index 5 is the header row with the invoice number; value() gives an empty string if
        // there are fewer rows, so the check fails and prints that row.
        const QString p1 = lines.value(5);
        QVERIFY2(p1.contains(QStringLiteral("|Inv. No: 12345 Term: CREDIT")), qPrintable(p1));
        // The sum is 62, the column Term: takes with a three-digit number, so the five digits
        // print whole without moving it.
        QCOMPARE(p1.indexOf(QStringLiteral("Term:")), 6 + 40 + 1 + 9 + 3 + 3);  // where a three-digit number puts it
    }

    // The lines' sums are exact: weights of 0.105 and 0.3 are 0.405, which shows as 0.41 (their
    // binary sum, 0.40499999999999997, would show 0.40).
    void lineSumsAreExact() {
        const qint64 no = addSaleBill({.party = party_, .lines = {{rice_, 1, 0.105, 104}, {rice_, 1, 0.3, 104}}});
        QStringList lines;
        QVERIFY(saleInvoiceLines(*DataDb, {no, 1}, lines).ok());
        // The totals row: the quantities 1 + 1 give 2 in the first five columns, and the weight
        // 0.405 shows as 0.41 after 39 spaces.
        QVERIFY(lines.contains(QStringLiteral("    2") + QString(39, u' ') + QStringLiteral("0.41")));
    }

    void missingTaxClassIsNamed() {
        const qint64 no = addSaleBill({.party = party_, .lines = {{rice_, 1, 1, 104}, {oil_, 1, 1, 112.5}}});
        // The class is broken only after the bill is stored, so building the bill succeeds and
        // only the invoice lookup fails; line numbers in the message start at 1.
        DataDb->run(QStringLiteral("UPDATE MastProduct SET Taxtype = 99 WHERE Prodid = ?"), {oil_});
        QStringList lines;
        const SaveResult<> r = saleInvoiceLines(*DataDb, {no, 1}, lines);
        QCOMPARE(r.message,
                 QStringLiteral("The tax class of line 2 (OIL) cannot be found. The invoice is not printed."));
    }

    void rangeOfTwoBills() {
        // The bazaar and CST code give the range print more party details to show; range_two.txt
        // expects them.
        DataDb->run(QStringLiteral("INSERT INTO MastBazaar (BazaarId, BazaarName) VALUES (4, 'GRAIN MARKET')"));
        DataDb->run(QStringLiteral("UPDATE PartyDetails SET Bazaar = 4, CstCode = 'CST-9' WHERE PartyCode = ?"),
                    {party_});
        // Three bills: VAT bills 1 and 2, then retail bill 1, since numbering is kept per sale
        // type.
        addSaleBill(
            {.party = party_, .billNo = "45", .discAmt = 10.25, .lines = {{rice_, 10, 500, 2.24}, {soap_, 1, 1, 105}}});
        addSaleBill({.party = party_, .payMode = 1, .lines = {{salt_, 3, 3, 0}, {oil_, 1, 1, 112.5}}});
        addSaleBill({.saleType = 2, .party = party_, .lines = {{oil_, 1, 1, 112.5}}});
        // Only two VAT bills exist, so an end of 3 is refused and named in the message.
        QCOMPARE(checkSaleRange(*DataDb, 1, 1, 3).message, QStringLiteral("Invalid Vrno.:3"));
        QVERIFY(checkSaleRange(*DataDb, 2, 1, 1).ok());
        // Passes although no VAT bill 3 exists, so a start past the end is not refused by this
        // check.
        QVERIFY(checkSaleRange(*DataDb, 1, 3, 2).ok());
        TextReportFile file(kRangePrintFile);
        QStringList skipped;
        writeSaleRange(*DataDb, 1, 1, 2, file, skipped);
        QVERIFY(file.close());
        QVERIFY(skipped.isEmpty());
        COMPARE_GOLDEN(file.path(), QStringLiteral("range_two.txt"));
        // Writing a range does not mark its bills printed.
        QVERIFY(!salePrinted(dataFile(), {1, 1}));
        // All three bills count as pending on that date; the first entry is number, book, party
        // and a trailing space.
        QCOMPARE(pendingSaleBills(*DataDb, QDate(2007, 4, 5)).size(), 3);
        QCOMPARE(pendingSaleBills(*DataDb, QDate(2007, 4, 5)).first(), QStringLiteral("1 VAT RAM TRADERS "));
    }

    void rangeSkipsABillThatCannotBeRead() {
        addSaleBill({.party = party_, .lines = {{rice_, 1, 1, 104}}});
        addSaleBill({.party = party_, .lines = {{oil_, 1, 1, 112.5}}});
        // Deleting the product makes bill 2 unreadable; the range still writes bill 1 and reports
        // bill 2 in skipped instead of failing.
        DataDb->run(QStringLiteral("DELETE FROM MastProduct WHERE Prodid = ?"), {oil_});
        TextReportFile file(kRangePrintFile);
        QStringList skipped;
        writeSaleRange(*DataDb, 1, 1, 2, file, skipped);
        QVERIFY(file.close());
        QCOMPARE(skipped,
                 QStringList{QStringLiteral("Bill 2: the product, unit or tax class of line 1 cannot be found.")});
    }

    // The range invoice through the report template: both sale types of the range, up to the
    // as-on date; an empty range selects nothing.
    void reportEngineInvoice() {
        addSaleBill({.party = party_, .discAmt = 4, .lines = {{rice_, 1, 1, 104}, {oil_, 2, 2, 56.25}}});
        addSaleBill({.saleType = 2, .party = party_, .lines = {{salt_, 3, 3, 10}}});
        // Dated 1 May, past the 30 April as-on date used below, so it never enters the report.
        addSaleBill({.party = party_, .date = QDate(2007, 5, 1), .lines = {{rice_, 1, 1, 52}}});
        // 3 fits the two lines of VAT bill 1 plus the one line of retail bill 1; VAT bill 2 drops
        // out by date.
        QCOMPARE(prepareInvoiceQuery(*DataDb, 1, 2, QDate(2007, 4, 30)), 3);
        // No bill is numbered 5 to 9, so nothing is selected.
        QCOMPARE(prepareInvoiceQuery(*DataDb, 5, 9, QDate(2007, 4, 30)), 0);
        QCOMPARE(prepareInvoiceQuery(*DataDb, 1, 9, QDate(2007, 4, 30)), 3);
        QCOMPARE(saleNumbers(*DataDb).size(), 3);
        const ReportTemplate t = loadReportTemplate(QString::fromLatin1(kInvoiceTemplate));
        const QList<ReportPage> pages =
            fillReport(t, readReportRows(*DataDb, t), {{QStringLiteral("compname"), QStringLiteral("FIRST FIRM")}});
        const QString text = pages.value(0).join(u'\n');
        if (qEnvironmentVariableIsSet("BAHI_SHOW_REPORT")) qInfo().noquote() << text;
        QVERIFY2(text.contains(QStringLiteral("VAT    Inv. No: 1        Date: 05/04/2007")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("RETAIL Inv. No: 1")));
        QVERIFY(text.contains(QStringLiteral("M/s. RAM TRADERS")));
        // The lines give 104 + 112.50 = 216.50, less the discount of 4 is 212.50, printed as
        // 212.00.
        QVERIFY(text.contains(QStringLiteral("Net Amount    :          212.00")));
        // Rates include tax: 104 at 4% holds 4.00 and 112.50 at 12.5% holds 12.50, 16.50 together.
        QVERIFY(text.contains(QStringLiteral("V.A.T.        :           16.50")));
        QVERIFY(!text.contains(QStringLiteral("Inv. No: 2")));
    }

    // The older layout for pre-printed stationery: 22 item rows, the totals on the last one.
    void olderLayout() {
        // Packing 2 on every product, so the older layout prints a packing other than 1.
        DataDb->run(QStringLiteral("UPDATE MastProduct SET Packing = 2"));
        const qint64 no =
            addSaleBill({.party = party_, .otherExp = 3, .lines = {{rice_, 10, 10, 10.4}, {oil_, 4, 4, 56.25}}});
        // Cash discount fields set straight on every Sale row, past the bill builder.
        DataDb->run(QStringLiteral("UPDATE Sale SET Cashper = 2.5, Cashdis = 5"));
        QFile out(folder_->file(QStringLiteral("ledger.txt")));
        QVERIFY(out.open(QIODevice::WriteOnly));
        // The text is encoded to Windows-1252 before writing, as the golden file holds it.
        out.write(toCp1252(olderBillText(loadOlderBill(*DataDb, {no, 1}), Company_id)));
        out.close();
        COMPARE_GOLDEN(out.fileName(), QStringLiteral("older_bill.txt"));
        // With no bill the text is 24 empty lines: 48 spaces replaced pair by pair with CRLF.
        QCOMPARE(olderBillText(std::nullopt, 1),
                 QString(24 * 2, u' ').replace(QStringLiteral("  "), QStringLiteral("\r\n")));
    }

private:
    std::unique_ptr<ProgramFolder> folder_;
    int party_ = 0, rice_ = 0, oil_ = 0, salt_ = 0, soap_ = 0;
};

QTEST_GUILESS_MAIN(TestSaleInvoice)
#include "test_saleinvoice.moc"
