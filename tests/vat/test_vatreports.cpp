// The statements of the VAT report screen against a small book: golden texts, and totals that
// agree with sums taken straight from the bill lines.

#include "common/money.h"
#include "common/runstate.h"
#include "platform/db.h"
#include "print/textreport.h"
#include "support/files.h"
#include "support/fixture.h"
#include "support/golden.h"
#include "support/vatbuilders.h"
#include "vat/olderlists.h"
#include "vat/purchasesummary.h"
#include "vat/salesummary.h"
#include "vat/vatreports.h"
#include "vat/vatsummary.h"
#include "vatbook.h"

#include <QRegularExpression>
#include <QTest>

#include <memory>

using namespace bahi;
using namespace bahi::test;

namespace {

// A sum of the database as exact money.
Money sumOf(const QString& sql, Params params = {}) { return DataDb->scalar(sql, params).toLongLong(); }

QByteArray bytesOf(const QString& text) { return toCp1252(text); }

}  // namespace

class TestVatReports : public QObject {
    Q_OBJECT
private slots:
    void init() {
        folder_ = std::make_unique<ProgramFolder>();
        book_ = std::make_unique<VatBook>();
    }
    void cleanup() {
        book_.reset();
        folder_.reset();
    }

    void goldenTexts_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("golden");
        QTest::newRow("VAT-23 customer-wise summary") << 4 << "vat23-summary.txt";
        QTest::newRow("VAT-24 total summary") << 11 << "vat24-total.txt";
        QTest::newRow("VAT-24 purchase summary") << 1 << "vat24-summary.txt";
        QTest::newRow("retail summary") << 9 << "retail-summary.txt";
        QTest::newRow("VAT-23 bill-wise details") << 7 << "vat23-details.txt";
        QTest::newRow("retail details") << 10 << "retail-details.txt";
        QTest::newRow("VAT-24 purchase details") << 6 << "vat24-details.txt";
        QTest::newRow("VAT-19 outside the state") << 2 << "vat19.txt";
        QTest::newRow("combined summary") << 8 << "vat-summary.txt";
    }

    // The older statements that no list item runs.
    void olderGoldenTexts_data() {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("golden");
        QTest::newRow("sale bill list") << 0 << "older-salebills.txt";
        QTest::newRow("FORM 23 VAT sale list") << 1 << "older-form23.txt";
        QTest::newRow("VAT-24 purchase list") << 2 << "older-form24.txt";
        QTest::newRow("tax summary") << 3 << "older-taxsummary.txt";
    }
    void olderGoldenTexts() {
        QFETCH(int, which);
        QFETCH(QString, golden);
        const VatRun run = aprilRun();
        const QString text = which == 0   ? SaleBillList(*DataDb, run)
                             : which == 1 ? VatSaleListForm23(*DataDb, run)
                             : which == 2 ? PurchaseListForm24(*DataDb, run)
                                          : TaxPeriodSummary(*DataDb, run, GetPrintType(*CompInfoDb));
        BAHI_COMPARE_GOLDEN(bytesOf(text), QStringLiteral("golden/") + golden);
    }
    void goldenTexts() {
        QFETCH(int, type);
        QFETCH(QString, golden);
        const std::optional<QString> text = vatReportText(type, *DataDb, aprilRun());
        QVERIFY(text);
        BAHI_COMPARE_GOLDEN(bytesOf(*text), QStringLiteral("golden/") + golden);
    }

    // The VAT sale statement's value and tax equal the period's VAT sale lines: equal line
    // amounts each count, and every rate counts in the totals.
    void saleSummaryAgreesWithLines() {
        const QDate from(2007, 4, 1), to(2007, 4, 30);
        Money value = 0, tax = 0;
        for (const CustomerSaleRow& r : vatSaleSummaryRows(*DataDb, from, to)) {
            value += r.value;
            tax += r.tax;
        }
        const QString lines = QStringLiteral(
            " FROM SalePart AS sp JOIN Sale AS s ON s.Vrno = sp.Vrno AND s.saletype = sp.saletype"
            " WHERE s.saletype = 1 AND s.VrDt BETWEEN ? AND ?");
        QCOMPARE(value, sumOf(QStringLiteral("SELECT SUM(CAST(ROUND(sp.Amount * 10000) AS INTEGER))") + lines,
                              {from, to}));
        QCOMPARE(tax, sumOf(QStringLiteral("SELECT SUM(CAST(ROUND(sp.TaxAmount * 10000) AS INTEGER))") + lines,
                            {from, to}));
        QCOMPARE(value, toMoney(500 + 500 + 1000 + 200.5 + 1234567.5 + 300));
    }

    // A row's value and tax are their lines' exact sums: three equal lines of 99,999,999,999.01
    // come to 299,999,999,997.03 to the ten-thousandth, which a sum taken through binary misses.
    void saleSummaryRowSumsExactly() {
        DataDb->run(QStringLiteral("DELETE FROM SalePart"));
        DataDb->run(QStringLiteral("DELETE FROM Sale"));
        const double amount = 99999999999.01, tax = 99999999.99;
        addVatSale({.party = book_->ram,
                    .lines = {{book_->rice, amount, tax}, {book_->rice, amount, tax}, {book_->rice, amount, tax}}});
        const QList<CustomerSaleRow> rows = vatSaleSummaryRows(*DataDb, QDate(2007, 4, 1), QDate(2007, 4, 30));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().lines, qint64(3));
        QCOMPARE(rows.first().value, Money(2999999999970300));
        QCOMPARE(rows.first().tax, Money(2999999999700));
    }

    // The VAT sale rows are the period's lines grouped by customer name, station and TIN (names
    // and stations ignoring case), tax class and line amount, in that order, as one grouped
    // query gives them: two heads named alike but for case at one station and TIN make one
    // customer, a party with two details rows counts its lines under each station, a Null
    // amount is a group of its own, and equal amounts of one class make one row.
    void saleSummaryRowsAsGrouped() {
        const int alike = addVatParty(QStringLiteral("ram traders"), QStringLiteral("TIN-1"), QStringLiteral("ambala"));
        const int twoStations =
            addVatParty(QStringLiteral("ZED & CO"), QStringLiteral("TIN-9"), QStringLiteral("KOTA"));
        addParty(twoStations, addStation(QStringLiteral("AJMER")));
        addVatSale({.party = alike, .lines = {{book_->rice, 500, 20}, {book_->oil, 99.99, 12.5}}});
        const qint64 bill =
            addVatSale({.party = twoStations, .lines = {{book_->rice, 70, 2.8}, {book_->rice, 70, 2.8}}});
        DataDb->run(QStringLiteral("UPDATE SalePart SET Amount = NULL WHERE Vrno = ? AND saletype = 1 AND rowid = "
                                   "(SELECT max(rowid) FROM SalePart WHERE Vrno = ? AND saletype = 1)"),
                    {bill, bill});
        addVatSale({.party = twoStations, .lines = {{book_->oil, 0.1, 0.01}, {book_->oil, 0.2, 0.03}}});

        const QDate from(2007, 4, 1), to(2007, 4, 30);
        QStringList rows;
        for (const CustomerSaleRow& r : vatSaleSummaryRows(*DataDb, from, to))
            rows << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
                        .arg(r.headName.toUpper(), r.station.toUpper(), r.cstCode)
                        .arg(r.taxPercent.toString())
                        .arg(r.taxId)
                        .arg(r.value)
                        .arg(r.tax)
                        .arg(r.lines);
        QStringList grouped;
        Statement q = DataDb->query(
            QStringLiteral(
                "SELECT upper(h.HeadName), upper(st.Descr), pd.CstCode, t.TaxPercent, t.TaxId, %1, %2, COUNT(*)")
                    .arg(moneySumSql(QStringLiteral("sp.Amount")), moneySumSql(QStringLiteral("sp.TaxAmount")))
                + kSaleLinesFrom
                + QStringLiteral(" GROUP BY h.HeadName, st.Descr, pd.CstCode, t.TaxId, sp.Amount"
                                 " ORDER BY h.HeadName, st.Descr, pd.CstCode, t.TaxId, sp.Amount"),
            {from, to, 1});
        while (q.next())
            grouped << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
                           .arg(q.toText(0), q.toText(1), q.toText(2), q.value(3).toString())
                           .arg(q.toInt(4))
                           .arg(q.toInt64(5))
                           .arg(q.toInt64(6))
                           .arg(q.toInt64(7));
        QCOMPARE(rows, grouped);
        QVERIFY(rows.size() > 8);
    }

    // The purchase statements count the period's bills within the state, and nothing else.
    void purchaseSummariesAgreeWithBills() {
        const VatRun run = aprilRun();
        fillPurchaseWorkTable(*DataDb, run);
        const Money cost = toMoney(10000 + 2000.5 + 1500000), tax = toMoney(396 + 250.06 + 60000);
        for (bool byRate : {false, true}) {
            Money c = 0, t = 0;
            for (const SupplierPurchaseRow& r : supplierPurchaseRows(*DataDb, byRate)) {
                c += r.cost;
                t += r.tax;
            }
            QCOMPARE(c, cost);
            QCOMPARE(t, tax);
        }
    }

    // The combined summary equals the forms it combines: the VAT-23 sales, the retail sales, the
    // VAT-24 purchases within the state, and the returns by the class they carry.
    void combinedSummaryAgreesWithForms() {
        const VatRun run = aprilRun();
        const VatSummaryFigures f = vatSummaryFigures(*DataDb, run);
        Money value = 0, tax = 0;
        for (const CustomerSaleRow& r : vatSaleSummaryRows(*DataDb, run.from, run.to)) {
            value += r.value;
            tax += r.tax;
        }
        QCOMPARE(f.vatSaleValue, value);
        QCOMPARE(f.vatSaleTax, tax);
        value = tax = 0;
        for (const CustomerSaleRow& r : retailSaleSummaryRows(*DataDb, run.from, run.to)) {
            value += r.value;
            tax += r.tax;
        }
        QCOMPARE(f.retailValue, value);
        QCOMPARE(f.retailTax, tax);
        fillPurchaseWorkTable(*DataDb, run);
        value = tax = 0;
        for (const SupplierPurchaseRow& r : supplierPurchaseRows(*DataDb, false)) {
            value += r.cost;
            tax += r.tax;
        }
        QCOMPARE(f.purchaseInValue, value);
        QCOMPARE(f.inputTaxCredit(), tax);
        QCOMPARE(f.purchaseOutValue, toMoney(5000));
        QCOMPARE(f.returns.size(), 1);
        QCOMPARE(f.returns.first().taxDesc, QStringLiteral("VAT 4%"));
        QCOMPARE(f.returnTax, toMoney(4));
        QCOMPARE(f.outputTax(), f.vatSaleTax + f.retailTax - toMoney(4));
        QCOMPARE(f.netTaxPayable(), f.outputTax() - tax);
    }

    // Names with quotes are stored as they are: no bill drops out of the work table.
    void quotedNamesStay() {
        const int seller = addVatParty(QStringLiteral("O'BRIEN \"& CO\""), QStringLiteral("T'1"), QStringLiteral("L'X"));
        addVatPurchase({.seller = seller, .taxId = book_->vat4, .total = 10, .taxAmt = 0.4});
        const QString text = PurchaseTotalSummaryForm24(*DataDb, aprilRun());
        QVERIFY(text.contains(QStringLiteral("O'BRIEN \"& CO\"")));
        QVERIFY(text.contains(QStringLiteral("15,12,010.50")));
    }

    // A hundred amounts of 0.10 add up to 10 exactly, never to a binary 9.99999...: the other
    // expenses of the tax summary (plain number text), and the VAT of the VAT-24 purchase list's
    // summary, in its work table and in print.
    void smallAmountsSumExactly() {
        const int onePercent = addVatTaxClass(QStringLiteral("VAT 1%"), 1, 2);
        for (int i = 0; i < 100; ++i) {
            addVatPurchase({.seller = book_->gupta, .taxId = book_->vat5, .total = 2, .taxAmt = 0.1});
            addVatOtherPurchase(book_->big, onePercent, QDate(2007, 4, 12), 1, 0.1, QStringLiteral("FREIGHT"));
        }
        DataDb->run(QStringLiteral("UPDATE Purchase SET OtherExp = 0.1 WHERE TaxPer = ?"), {book_->vat5});
        const QStringList summary = TaxPeriodSummary(*DataDb, aprilRun(), 0).split(QStringLiteral("\r\n"));
        const QStringList vat5 = summary.filter(QStringLiteral("| VAT 5%"));
        QCOMPARE(vat5.size(), 1);
        QVERIFY2(vat5.first().endsWith(QString(9, u' ') + QStringLiteral("10")), qPrintable(vat5.first()));

        const QStringList list = PurchaseListForm24(*DataDb, aprilRun()).split(QStringLiteral("\r\n"));
        for (const QString& descr : {QStringLiteral("VAT 5%"), QStringLiteral("VAT 1%")}) {
            const double stored =
                DataDb->scalar(QStringLiteral("SELECT TAXAMT FROM TMPFORM24SUMMARY WHERE TaxDesc = ?"), {descr})
                    .toDouble();
            QVERIFY2(stored == 10.0, qPrintable(QString::number(stored, 'g', 17)));  // not a fuzzy compare
            const QStringList line =
                list.filter(QStringLiteral("| ") + descr.leftJustified(25) + QStringLiteral(" : "));
            QCOMPARE(line.size(), 1);
            QVERIFY2(line.first().contains(QStringLiteral(" :        10.00")), qPrintable(line.first()));
        }
    }

    // The switches: whole rupees (half to even) per bill, and the discount taken off.
    void purchaseSwitches_data() {
        QTest::addColumn<bool>("round");
        QTest::addColumn<bool>("deduct");
        QTest::addColumn<double>("disAmt");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("tax");
        QTest::newRow("off") << false << false << 50.0 << "1,000.50" << "40.50";
        QTest::newRow("discount taken off") << false << true << 50.0 << "950.50" << "40.50";
        QTest::newRow("negative discount") << false << true << -20.0 << "1,020.50" << "40.50";
        QTest::newRow("rounded to even") << true << false << 0.0 << "1,000.00" << "40.00";
        QTest::newRow("rounded, then discount") << true << true << 10.5 << "990.00" << "40.00";
    }
    void purchaseSwitches() {
        QFETCH(bool, round);
        QFETCH(bool, deduct);
        QFETCH(double, disAmt);
        QFETCH(QString, value);
        QFETCH(QString, tax);
        DataDb->run(QStringLiteral("DELETE FROM Purchase"));
        addVatPurchase({.seller = book_->gupta, .taxId = book_->vat4, .total = 1000.5, .disAmt = disAmt, .taxAmt = 40.5});
        setVatSwitch(5, round);
        setVatSwitch(7, deduct);
        VatRun run = aprilRun();
        run.switches = readVatSwitches(*DataDb);
        QCOMPARE(run.switches.roundAmounts, round);
        const QString text = PurchaseTotalSummaryForm24(*DataDb, run);
        const QString totals = text.section(QStringLiteral("Total :  "), 1, 1).section(QStringLiteral("\r\n"), 0, 0);
        QCOMPARE(totals.simplified(), value + QStringLiteral(" ") + tax);
    }

    // With the rounding switch each row's value and tax are whole rupees, a half to the even
    // neighbour, and the totals add the rounded figures.
    void saleRounding() {
        DataDb->run(QStringLiteral("DELETE FROM SalePart"));
        DataDb->run(QStringLiteral("DELETE FROM Sale"));
        addVatSale({.party = book_->ram, .lines = {{book_->rice, 1234.5, 0.49}}});
        addVatSale({.party = book_->shyam, .lines = {{book_->rice, 1235.5, 13.5}}});
        VatRun run = aprilRun();
        run.switches.roundAmounts = true;
        const QStringList lines = SaleSummaryForm23(*DataDb, run).split(QStringLiteral("\r\n"));
        const auto lineOf = [&](const QString& words) {
            for (const QString& l : lines)
                if (l.contains(words)) return l;
            return QString();
        };
        QVERIFY(lineOf(QStringLiteral("RAM TRADERS")).endsWith(QStringLiteral("|  1,234.00|            |      0.00")));
        QVERIFY(lineOf(QStringLiteral("SHYAM")).endsWith(QStringLiteral("|  1,236.00|            |     14.00")));
        QVERIFY(lineOf(QStringLiteral("TOTAL    :")).endsWith(QStringLiteral("2,470.00         0.00      14.00")));
    }

    // With the rounding switch the lines of one class are grouped by their own amount and each
    // is rounded: 100.50 and 200.50 give rows of 100.00 and 200.00, never one of 301.00.
    void saleLinesRoundedOneByOne_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("saleType");
        QTest::newRow("VAT-23 summary") << 4 << 1;
        QTest::newRow("VAT-23 details") << 7 << 1;
        QTest::newRow("retail summary") << 9 << 2;
        QTest::newRow("retail details") << 10 << 2;
    }
    void saleLinesRoundedOneByOne() {
        QFETCH(int, type);
        QFETCH(int, saleType);
        DataDb->run(QStringLiteral("DELETE FROM SalePart"));
        DataDb->run(QStringLiteral("DELETE FROM Sale"));
        addVatSale({.saleType = saleType,
                    .party = book_->ram,
                    .lines = {{book_->rice, 100.5, 4.02}, {book_->rice, 200.5, 8.02}}});
        VatRun run = aprilRun();
        run.switches.roundAmounts = true;
        const QStringList lines = vatReportText(type, *DataDb, run)->split(QStringLiteral("\r\n"));
        const auto linesWith = [&](const QString& figure) {
            const QString cell = QStringLiteral("(^|[\\s|])%1([\\s|]|$)").arg(QRegularExpression::escape(figure));
            return lines.filter(QRegularExpression(cell));
        };
        QCOMPARE(linesWith(QStringLiteral("100.00")).size(), 1);
        QCOMPARE(linesWith(QStringLiteral("200.00")).size(), 1);
        QVERIFY(linesWith(QStringLiteral("301.00")).isEmpty());
        QVERIFY(!linesWith(QStringLiteral("300.00")).isEmpty());
        QVERIFY(linesWith(QStringLiteral("300.00")).last().contains(QStringLiteral("TOTAL")));
    }

    // The 50th customer starts the second page of the VAT-23 summary, under its own heading.
    void saleSummaryPages() {
        for (int i = 1; i <= 60; ++i) {
            const int party = addVatParty(QStringLiteral("PARTY %1").arg(i, 3, 10, QLatin1Char('0')), QString(), QString());
            addVatSale({.party = party, .lines = {{book_->rice, 100, 4}}});
        }
        const QString text = SaleSummaryForm23(*DataDb, aprilRun());
        QCOMPARE(text.count(QStringLiteral("VAT SALE ")), 1);
        const QStringList lines = text.split(QStringLiteral("\r\n"));
        const int breakAt = int(lines.indexOf(QRegularExpression(QStringLiteral(".*VAT SALE .*"))));
        // The first page holds 50 rows, closed by a rule and five empty lines.
        const int firstRow = int(lines.indexOf(QRegularExpression(QStringLiteral("^ SNO \\|.*")))) + 3;
        QCOMPARE(lines.at(breakAt - 11), QString(120, u'-'));
        QCOMPARE(breakAt - 12 - firstRow + 1, 50);
        QVERIFY(lines.at(breakAt + 4).startsWith(QStringLiteral("| ")));

        // Written through a page sink the pages come one by one, and they are the summary's bytes.
        QList<QByteArray> pages;
        PagedText out;
        out.setPageSink([&](const QByteArray& page) { pages.append(page); });
        const CustomerSaleTotals totals = writeSaleSummaryForm23(*DataDb, aprilRun(), out);
        out.flush();
        QCOMPARE(pages.size(), 2);
        QCOMPARE(pages.join(), toCp1252(text));
        QVERIFY(totals.rows >= 60);
    }

    void emptyPeriod() {
        VatRun run = aprilRun();
        run.from = QDate(2009, 4, 1);
        run.to = QDate(2009, 4, 30);
        const QString text = SaleSummaryForm23(*DataDb, run);
        QVERIFY(text.contains(QStringLiteral("-\r\n") + QString(120, u'-') + QStringLiteral("\r\n")));
        QVERIFY(text.contains(QStringLiteral("0.00        0.00         0.00       0.00")));
        QCOMPARE(vatReportText(3, *DataDb, run), std::nullopt);
        QCOMPARE(vatReportText(5, *DataDb, run), std::nullopt);
    }

private:
    std::unique_ptr<ProgramFolder> folder_;
    std::unique_ptr<VatBook> book_;
};

QTEST_GUILESS_MAIN(TestVatReports)
#include "test_vatreports.moc"
