/*
 * Tests the stock reports by building each one from bills made through the test builders and
 * reading its table back as text rows, compared with traced figures or, for the print, a golden
 * file. Every case first opens its own ProgramFolder, then builds data into DataDb through the
 * builders, runs one report builder, and queries the table that builder fills. Book and
 * ReturnsYear are fixtures whose constructors write a whole set of companies, products and bills,
 * so several cases can share the same traced figures. Data-driven cases pair a _data slot, which
 * declares columns and rows, with a slot of the same name that fetches them.
 */
#include "bills/billfamily.h"
#include "common/lookups.h"
#include "common/runstate.h"
#include "masters/products/productrecords.h"
#include "platform/db.h"
#include "print/textreport.h"
#include "stock/itemregister.h"
#include "stock/productstocks.h"
#include "stock/stockgrid.h"
#include "stock/stockstatement.h"
#include "stock/stocksummary.h"
#include "stock/valuation.h"
#include "support/files.h"
#include "support/fixture.h"
#include "support/golden.h"
#include "support/productbuilders.h"
#include "support/stockbuilders.h"

#include <QTest>

#include <functional>
#include <optional>
#include <vector>

using namespace bahi;
using namespace bahi::test;

namespace {

// As-on date of the year-end runs; ReturnsYear also dates its sale return on it, so that return
// falls on the very day a report is asked for.
const QDate kYearEnd(2008, 3, 31);

// One product company with three products (one by weight with a quote in its name), a product
// whose company is missing, and a month of bills: two equal lines on one sale bill, a retail
// sale with the VAT sale's number, returns both ways and a sale after the as-on days.
struct Book {
    // Ids returned by the builders, zero until the constructor has run; cases refer to products
    // only through these.
    int alpha = 0, kg = 0, rice = 0, dal = 0, oil = 0, salt = 0, party = 0;
    Book() {
        alpha = addProductCompany(QStringLiteral("ALPHA FOODS"));
        kg = addUnit(QStringLiteral("KG"));
        rice = addStockProduct({.name = QStringLiteral("RICE"),
                                .company = alpha,
                                .unit = kg,
                                .quantity = 10,
                                .weight = 100,
                                .packing = 5});
        dal = addStockProduct({.name = QStringLiteral("DAL"), .company = alpha, .unit = kg, .weight = 50});
        oil = addStockProduct({.name = QStringLiteral("O'NEIL OIL"), .company = alpha, .unit = kg, .packing = 12});
        // No company 99 is added, so SALT stands for a product whose company is missing and must
        // stay out of ALPHA FOODS reports.
        salt = addStockProduct({.name = QStringLiteral("SALT"), .company = 99, .unit = kg, .weight = 7});
        party = addHead(QStringLiteral("RAM TRADERS"), 7);
        addParty(party, addStation(QStringLiteral("AGRA")));
        // Each line is {product, quantity, weight}: RICE's statement figures only add up read that
        // way, e.g. its weight purchases 20 + 10 = 30.
        addStockBill(StockBill::Purchase, QDate(2007, 4, 5), {{rice, 2, 20}}, party);
        addStockBill(StockBill::Purchase, QDate(2007, 4, 10), {{rice, 1, 10}, {dal, 3, 30}}, party);
        // Two equal RICE lines on one bill; both must count, giving the sale of 10 in weight and 2
        // in quantity.
        addStockBill(StockBill::Sale, QDate(2007, 4, 12), {{rice, 1, 5}, {rice, 1, 5}}, party, 1);
        addStockBill(StockBill::Sale, QDate(2007, 4, 12), {{dal, 1, 2.5}}, party, 2);
        // The returns carry weight only, so quantity figures ignore them while weight figures take
        // out 1 and put back 2.
        addStockBill(StockBill::PurchaseReturn, QDate(2007, 4, 15), {{rice, 0, 1}}, party);
        addStockBill(StockBill::SaleReturn, QDate(2007, 4, 16), {{rice, 0, 2}}, party, 1);
        // Dated after the 16 April as-on day, so it must be left out of the statement but shows in
        // the item register that runs to the 20th.
        addStockBill(StockBill::Sale, QDate(2007, 4, 20), {{rice, 1, 3}}, party, 1);
    }
};

// A year with both returns in both measures. RICE opens at 100 pieces (5,000 kg), is bought 50
// (2,500), sold 30 (1,500) and returns 1 (50) to its seller in February; OIL opens at 20 (300),
// is bought 20 (300), sold 15 (225) and 8 (120) come back from a customer on the last day.
// Closing: RICE 119 (5,950), OIL 33 (495).
struct ReturnsYear {
    int company = 0, rice = 0, oil = 0;
    ReturnsYear() {
        company = addProductCompany(QStringLiteral("GUPTA"));
        const int kg = addUnit(QStringLiteral("KG"));
        rice = addStockProduct(
            {.name = QStringLiteral("RICE"), .company = company, .unit = kg, .quantity = 100, .weight = 5000});
        oil = addStockProduct(
            {.name = QStringLiteral("OIL"), .company = company, .unit = kg, .quantity = 20, .weight = 300});
        addStockBill(StockBill::Purchase, QDate(2007, 5, 2), {{rice, 50, 2500}, {oil, 20, 300}});
        addStockBill(StockBill::Sale, QDate(2007, 9, 1), {{rice, 30, 1500}, {oil, 15, 225}});
        // February's purchase return lies before the last day, so the last day's summary takes it
        // into RICE's opening: 5000 + 2500 - 1500 - 50 = 5950.
        addStockBill(StockBill::PurchaseReturn, QDate(2008, 2, 10), {{rice, 1, 50}});
        // Falls on kYearEnd, so the summary of that day shows it as OIL's receipt of 120 instead
        // of folding it into the opening.
        addStockBill(StockBill::SaleReturn, kYearEnd, {{oil, 8, 120}});
    }
};

// Every value comes back as text, so expected rows are written as the report stores them, e.g.
// "77.5" or "0".
QList<QStringList> rowsOf(const QString& sql) { return readGridTable(*DataDb, sql).rows; }

}  // namespace

class TestStockReports : public QObject {
    Q_OBJECT

private slots:
    // The statement counts movements up to and including the as-on day; the return value is its
    // number of rows.
    void statementCountsEveryMovementUpToTheDay() {
        ProgramFolder folder;
        Book book;
        // Product 0 asks for every product of the company: three rows, in name order, with SALT
        // missing because its company is another.
        QCOMPARE(buildStockStatement(*DataDb, book.alpha, 0, StockMeasure::Weight, QDate(2007, 4, 16)), 3);
        // Opening + purchases + sale returns - purchase returns - sales; cases by the packing, the
        // loose pieces rounded half to even (77.5 gives 78); the equal lines count twice.
        const QList<QStringList> expected{
            {"1", "DAL", "KG", "50", "30", "2.5", "0", "0", "77.5", "0", "78"},
            {"2", "O'NEIL OIL", "KG", "0", "0", "0", "0", "0", "0", "0", "0"},
            {"3", "RICE", "KG", "100", "30", "10", "1", "2", "121", "24", "1"},
        };
        // Columns run number, name, unit, opening, purchase, sale, purchase return, sale return,
        // closing, cases, pieces; RICE: 100 + 30 + 2 - 1 - 10 = 121, and 121 by packing 5 is 24
        // cases and 1 piece.
        QCOMPARE(rowsOf(QStringLiteral("SELECT * FROM TmpStkDetails ORDER BY rowid")), expected);

        // The quantity statement is of the chosen product only, from its opening quantity.
        QCOMPARE(buildStockStatement(*DataDb, book.alpha, book.rice, StockMeasure::Quantity, QDate(2007, 4, 16)), 1);
        // In quantity the weight-only returns and the sale of the 20th drop out: 10 + 3 - 2 = 11.
        QCOMPARE(rowsOf(QStringLiteral("SELECT Opening, Purchase, Sale, Closing FROM TmpStkDetails")),
                 (QList<QStringList>{{"10", "3", "2", "11"}}));
    }

    // The product's opening weight is its whole closing since it has no bills; the rows fix how
    // that closing splits into cases and pieces.
    void casesAndPiecesOfTheClosing_data() {
        QTest::addColumn<double>("closing");
        QTest::addColumn<double>("packing");
        QTest::addColumn<QStringList>("casePcs");
        // 12.5 by 5 is 2 whole cases and 2.5 pieces, and 2.5 rounds half to even, down to 2.
        QTest::newRow("2.5 pieces to 2") << 12.5 << 5.0 << QStringList{"2", "2"};
        QTest::newRow("3.5 pieces to 4") << 13.5 << 5.0 << QStringList{"2", "4"};
        // 17.5 is 3 cases and 2.5 pieces, rounded to 2 as the first row is.
        QTest::newRow("17.5") << 17.5 << 5.0 << QStringList{"3", "2"};
        // The split keeps the sign on both parts: -2 cases, and -2.5 pieces rounds to -2.
        QTest::newRow("negative") << -12.5 << 5.0 << QStringList{"-2", "-2"};
        // With packing 0 there are no cases and the whole 12.5 goes to pieces, rounded to 12.
        QTest::newRow("no packing") << 12.5 << 0.0 << QStringList{"0", "12"};
        // 0.3 / 0.1 in binary falls just under 3, yet the split must still give 3 whole cases and
        // no pieces.
        QTest::newRow("0.3 by 0.1, exactly 3 cases") << 0.3 << 0.1 << QStringList{"3", "0"};
        // 12.5 by -5 gives -2 cases, and 12.5 - (-2 × -5) = 2.5 pieces, rounded to 2.
        QTest::newRow("negative packing") << 12.5 << -5.0 << QStringList{"-2", "2"};
    }
    void casesAndPiecesOfTheClosing() {
        QFETCH(double, closing);
        QFETCH(double, packing);
        QFETCH(QStringList, casePcs);
        ProgramFolder folder;
        const int co = addProductCompany(QStringLiteral("BETA"));
        addStockProduct({.name = QStringLiteral("X"),
                         .company = co,
                         .unit = addUnit(QStringLiteral("PC")),
                         .weight = closing,
                         .packing = packing});
        buildStockStatement(*DataDb, co, 0, StockMeasure::Weight, kYearEnd);
        // Case is quoted because CASE is an SQL keyword; value(0) yields an empty list when no row
        // exists, so a missing row fails the compare instead of crashing.
        QCOMPARE(rowsOf(QStringLiteral("SELECT \"Case\", Pcs FROM TmpStkDetails")).value(0), casePcs);
    }

    // Mode 1 the statement by company, 2 the product-wise register (its opening row has no
    // number and prints 0), 3 the closing summary.
    void statementPrintIsGolden_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("golden");
        QTest::newRow("statement") << 1 << "golden/stock_statement.txt";
        QTest::newRow("register") << 2 << "golden/stock_register.txt";
        QTest::newRow("summary") << 3 << "golden/stock_summary.txt";
    }
    // Modes 1 and 3 print from the statement build, and mode 2 from the product-wise register,
    // which first gets a batch opening of 4.
    void statementPrintIsGolden() {
        QFETCH(int, mode);
        QFETCH(QString, golden);
        ProgramFolder folder;
        Book book;
        if (mode == 2) {
            addOpeningPart(book.rice, 4);
            buildProductWise(*DataDb, book.rice, QDate(2007, 4, 1), QDate(2007, 4, 16));
        } else {
            buildStockStatement(*DataDb, book.alpha, 0, StockMeasure::Weight, QDate(2007, 4, 16));
        }
        TextReportFile out(kStockStatementFile);
        // The three strings are the print's headings; the last two are passed empty in the
        // page-break case below.
        writeStockStatement(*DataDb, out, mode,
                            {QStringLiteral("SHREE TRADERS"), QStringLiteral("ALPHA FOODS"), QStringLiteral("RICE")});
        QVERIFY(out.close());
        BAHI_COMPARE_GOLDEN(readFile(folder.file(kStockStatementFile)), golden);
    }

    // Zero-padded names keep ITEM 00, with its long figure, as the first row of the print.
    void statementPrintBreaksPagesAndKeepsLongFigures() {
        ProgramFolder folder;
        const int co = addProductCompany(QStringLiteral("BIG"));
        const int kg = addUnit(QStringLiteral("KG"));
        for (int i = 0; i < 57; ++i)
            addStockProduct({.name = QStringLiteral("ITEM %1").arg(i, 2, 10, QLatin1Char('0')),
                             .company = co,
                             .unit = kg,
                             .weight = i == 0 ? 123456789.5 : 1});
        buildStockStatement(*DataDb, co, 0, StockMeasure::Weight, kYearEnd);
        TextReportFile out(kStockStatementFile);
        writeStockStatement(*DataDb, out, 1, {QStringLiteral("SHREE TRADERS"), {}, {}});
        QVERIFY(out.close());
        // The print's lines end in CR LF; splitting on that makes the indexes below whole lines.
        const QStringList lines =
            QString::fromLatin1(readFile(folder.file(kStockStatementFile))).split(QStringLiteral("\r\n"));
        QVERIFY(lines.at(10).contains(QStringLiteral("123456789.5")));  // never cut
        // 10 head lines, 56 rows, a rule, 4 empty lines, the next head, then row 57.
        QCOMPARE(lines.at(66), QString(78, u'-'));
        QCOMPARE(lines.at(71 + 10).left(6), QStringLiteral("    57"));
        // The file must end on the closing rule with no line break after it, or the split would
        // leave an empty last element.
        QCOMPARE(lines.last(), QString(78, u'-'));
    }

    // Every stock on hand a stock report states is the one closing stock, each return counted
    // once: the bill screens' look-up, the valuation (in quantity), the stock summary (in weight),
    // the stock statement and the item-wise register's last balance (in both).
    void everyReportStatesTheOneClosingStock() {
        ProgramFolder folder;
        const ReturnsYear year;
        QStringList closings;
        // Traced by hand: RICE 100 + 50 - 30 - 1 = 119 and 5000 + 2500 - 1500 - 50 = 5950; OIL 20
        // + 20 - 15 + 8 = 33 and 300 + 300 - 225 + 120 = 495.
        for (const ProductClosing& p : closingStockAsOn(*DataDb, kYearEnd))
            closings << QStringLiteral("%1 %2 %3").arg(p.name).arg(p.quantity).arg(p.weight);
        QCOMPARE(closings, (QStringList{"RICE 119 5950", "OIL 33 495"}));

        // Each report's figure of a product in a measure; none where the report has no such figure.
        struct Report {
            QString name;
            std::function<std::optional<double>(const ProductClosing&, StockMeasure)> figure;
        };
        // Looks a product up by its name in the report's table, binding the name as the query's
        // only parameter.
        auto byName = [](const QString& sql, const ProductClosing& p) {
            return std::optional<double>(DataDb->scalar(sql, {p.name}).toDouble());
        };
        const std::vector<Report> reports{
            {"stock look-up",
             [](const ProductClosing& p, StockMeasure measure) {
                 // Reads the bill screens' stock-on-hand figure straight from the product's id,
                 // with no report table in between.
                 const StockOnHand stock = GetProductStock(*DataDb, p.prodid, 1);
                 return std::optional<double>(measure == StockMeasure::Weight ? stock.weight : stock.quantity);
             }},
            {"valuation",
             [&](const ProductClosing& p, StockMeasure measure) -> std::optional<double> {
                 if (measure == StockMeasure::Weight) return {};
                 // Each figure rebuilds its report first, so it cannot read a table left behind by
                 // another product or measure.
                 runValuation(*DataDb);
                 return byName(QStringLiteral("SELECT weight FROM StockValuation WHERE particulars = ?"), p);
             }},
            {"stock summary",
             [&](const ProductClosing& p, StockMeasure measure) -> std::optional<double> {
                 if (measure == StockMeasure::Quantity) return {};
                 buildStockSummary(*DataDb, kYearEnd);
                 return byName(QStringLiteral("SELECT balance FROM stocksummary WHERE particulars = ?"), p);
             }},
            {"stock statement",
             [&](const ProductClosing& p, StockMeasure measure) {
                 buildStockStatement(*DataDb, year.company, p.prodid, measure, kYearEnd);
                 return byName(QStringLiteral("SELECT Closing FROM TmpStkDetails WHERE ProudctName = ?"), p);
             }},
            {"item-wise register",
             [](const ProductClosing& p, StockMeasure measure) {
                 // The register's last balance is taken from the row of the latest date, which is
                 // its closing for the whole range.
                 buildItemRegister(*DataDb, p.prodid, QDate(2007, 4, 1), kYearEnd, measure);
                 return std::optional<double>(
                     DataDb->scalar(QStringLiteral("SELECT clstk FROM stkitemdetail_result ORDER BY vrdt DESC LIMIT 1"))
                         .toDouble());
             }},
        };
        for (const ProductClosing& p : closingStockAsOn(*DataDb, kYearEnd)) {
            for (const Report& report : reports) {
                for (const StockMeasure measure : {StockMeasure::Quantity, StockMeasure::Weight}) {
                    const std::optional<double> stated = report.figure(p, measure);
                    // A report with no figure in this measure is skipped rather than counted as a
                    // mismatch.
                    if (!stated) continue;
                    const double closing = measure == StockMeasure::Weight ? p.weight : p.quantity;
                    // Compared exactly, not with fuzz: every figure here is a whole number and
                    // must match to the last bit.
                    QVERIFY2(
                        *stated == closing,
                        qPrintable(
                            QStringLiteral("%1 of %2: %3, not %4").arg(report.name, p.name).arg(*stated).arg(closing)));
                }
            }
        }

        // On the last day the summary opens with February's purchase return taken out and takes
        // the day's sale return in as a receipt.
        buildStockSummary(*DataDb, kYearEnd);
        // OIL's opening 375 is 300 + 300 - 225; the return of 120 on the day is its receipt,
        // giving 495.
        QCOMPARE(rowsOf(QStringLiteral("SELECT particulars, opening, receipt, issue, balance FROM stocksummary"
                                       " ORDER BY rowid")),
                 (QList<QStringList>{{"RICE", "5950", "0", "0", "5950"}, {"OIL", "375", "120", "0", "495"}}));
    }

    void linesOfNoProductCountForNone() {
        ProgramFolder folder;
        Book book;
        // Collects every product's sale weight and quantity, which ProductStock holds as integers.
        auto weights = [] {
            QList<qint64> out;
            for (const ProductStock& p : productStocks(*DataDb, {QDate(), kYearEnd, 0, 0}))
                out << p.sale.weight << p.sale.quantity;
            return out;
        };
        const QList<qint64> before = weights();
        // Lines on a saved sale bill whose product is missing, not a whole number, or none at all.
        const QVariant bill = DataDb->scalar(QStringLiteral("SELECT Vrno FROM Sale LIMIT 1"));
        const QVariant type = DataDb->scalar(QStringLiteral("SELECT saletype FROM Sale LIMIT 1"));
        // A null product, a fractional id, an id with no product and a text value: none may add
        // its 7 pieces or 70 weight to any product.
        for (const QVariant& product :
             {QVariant(), QVariant(book.rice + 0.5), QVariant(9999), QVariant(QStringLiteral("x"))})
            DataDb->run(QStringLiteral("INSERT INTO SalePart (Vrno, saletype, ProductId, Quantity, Weight) "
                                       "VALUES (?, ?, ?, 7, 70)"),
                        {bill, type, product});
        QCOMPARE(weights(), before);
    }

    void summaryTakesTheDayTotals() {
        ProgramFolder folder;
        Book book;
        // As on 12 April the opening takes in every earlier bill and the day's bills show as
        // receipt and issue; four products give four rows.
        QCOMPARE(buildStockSummary(*DataDb, QDate(2007, 4, 12)), 4);
        // RICE opens at 100 + 20 + 10 = 130 and issues the day's 5 + 5; DAL opens at 50 + 30 = 80
        // and issues 2.5.
        const QList<QStringList> expected{
            {"ALPHA FOODS", "RICE", "130", "0", "10", "120"},
            {"ALPHA FOODS", "DAL", "80", "0", "2.5", "77.5"},
            {"ALPHA FOODS", "O'NEIL OIL", "0", "0", "0", "0"},
            {"", "SALT", "7", "0", "0", "7"},  // no company: no category, never the one before
        };
        QCOMPARE(rowsOf(QStringLiteral("SELECT * FROM stocksummary ORDER BY rowid")), expected);
    }

    void productRegisterRunsPerBillFromTheBatchOpening() {
        ProgramFolder folder;
        Book book;
        addOpeningPart(book.rice, 4);
        // A batch row whose ID is RICE's but whose ProdId is DAL; its 99 must not reach RICE's
        // opening, which stays the 4 added above.
        DataDb->run(QStringLiteral("INSERT INTO MastProductPart (ID, ProdId, opnqty) VALUES (?, ?, 99)"),
                    {book.rice, book.dal});  // a batch of another product under the same number
        // Three bill rows under the opening row; the balance runs in row order, not in date order:
        // 4 + 2 = 6, 6 - 2 = 4, 4 + 1 = 5.
        QCOMPARE(buildProductWise(*DataDb, book.rice, QDate(2007, 4, 1), QDate(2007, 4, 16)), 3);
        const QList<QStringList> expected{
            {"", "", "", "", "OPENING", "", "", "4"},
            {"", "1", "05/04/2007", "", "RAM TRADERS AGRA", "2", "0", "6"},
            {"V", "1", "12/04/2007", "CREDIT", "RAM TRADERS AGRA", "0", "2", "4"},
            {"", "2", "10/04/2007", "", "RAM TRADERS AGRA", "1", "0", "5"},
        };
        QCOMPARE(rowsOf(QStringLiteral("SELECT SALETYPE, VRNO, VRDATE, VrType, PARTYNAME, Pur, Sale, Bal"
                                       " FROM tmpProductWiseF ORDER BY rowid")),
                 expected);
        // OIL has no bills, so the table must be empty, with no rows kept from RICE's run.
        QCOMPARE(buildProductWise(*DataDb, book.oil, QDate(2007, 4, 1), QDate(2007, 4, 16)), 0);
        QCOMPARE(rowsOf(QStringLiteral("SELECT * FROM tmpProductWiseF")).size(), 0);
    }

    void itemRegisterGoesDayByDay() {
        ProgramFolder folder;
        Book book;
        // Opening on 10 April is 100 + 20 from the 5th; each later day opens at the previous day's
        // closing.
        buildItemRegister(*DataDb, book.rice, QDate(2007, 4, 10), QDate(2007, 4, 20), StockMeasure::Weight);
        // A purchase return takes from the day's purchases, a sale return from its sales.
        const QList<QStringList> expected{
            {"2007-04-10", "120", "10", "0", "130"}, {"2007-04-12", "130", "0", "10", "120"},
            {"2007-04-15", "120", "-1", "0", "119"}, {"2007-04-16", "119", "0", "-2", "121"},
            {"2007-04-20", "121", "0", "3", "118"},
        };
        QCOMPARE(rowsOf(QStringLiteral("SELECT * FROM stkitemdetail_result ORDER BY vrdt")), expected);
        // A start after the end still yields one row on the start date, holding the quantity
        // opening of 10 with no movement.
        buildItemRegister(*DataDb, book.rice, QDate(2007, 5, 1), QDate(2007, 4, 1), StockMeasure::Quantity);
        QCOMPARE(rowsOf(QStringLiteral("SELECT * FROM stkitemdetail_result")),
                 (QList<QStringList>{{"2007-05-01", "10", "0", "0", "10"}}));
    }

    // Without a rate basis of the run the register counts by the product's own basis.
    void itemRegisterMeasure_data() {
        QTest::addColumn<int>("runBasis");
        QTest::addColumn<QVariant>("calcOn");
        QTest::addColumn<bool>("quantity");
        // A run basis of 1 gives weight and 2 gives quantity whatever the product says.
        QTest::newRow("run by weight") << 1 << QVariant(1) << false;
        QTest::newRow("run by quantity") << 2 << QVariant(2) << true;
        // With run basis 0 the product's CalcOn decides, the other way round: 1 gives quantity and
        // 2 gives weight.
        QTest::newRow("none, priced per quantity") << 0 << QVariant(1) << true;
        QTest::newRow("none, priced per weight") << 0 << QVariant(2) << false;
        // A null CalcOn falls back to weight.
        QTest::newRow("none, no basis of its own") << 0 << QVariant() << false;
    }
    void itemRegisterMeasure() {
        QFETCH(int, runBasis);
        QFETCH(QVariant, calcOn);
        QFETCH(bool, quantity);
        ProgramFolder folder;
        Book book;
        DataDb->run(QStringLiteral("UPDATE MastProduct SET CalcOn = ? WHERE Prodid = ?"), {calcOn, book.rice});
        const StockMeasure measure = bahi::itemRegisterMeasure(*DataDb, book.rice, runBasis);
        QCOMPARE(measure == StockMeasure::Quantity, quantity);
        // The register is built in that measure: 10 opening pieces or 100 opening kilos.
        buildItemRegister(*DataDb, book.rice, QDate(2007, 4, 1), QDate(2007, 4, 5), measure);
        QCOMPARE(
            rowsOf(QStringLiteral("SELECT opstk, purchase FROM stkitemdetail_result ORDER BY vrdt")),
            (QList<QStringList>{{quantity ? "10" : "100", "0"}, {quantity ? "10" : "100", quantity ? "2" : "20"}}));
    }

    // A line of each family moves every stock by the family's sign, in the item register's
    // column of its side, and keeps its product from being deleted; the family's tables are in
    // the data file.
    void everyFamilyMovesTheStockBySign_data() {
        QTest::addColumn<int>("bill");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("sign");
        QTest::addColumn<QStringList>("registerDay");  // purchase, sale
        QTest::newRow("purchase") << int(StockBill::Purchase) << int(BillKind::Purchase) << 1 << QStringList{"20", "0"};
        QTest::newRow("sale") << int(StockBill::Sale) << int(BillKind::Sale) << -1 << QStringList{"0", "20"};
        QTest::newRow("purchase return") << int(StockBill::PurchaseReturn) << int(BillKind::PurchaseReturn) << -1
                                         << QStringList{"-20", "0"};
        QTest::newRow("sale return") << int(StockBill::SaleReturn) << int(BillKind::SaleReturn) << 1
                                     << QStringList{"0", "-20"};
    }
    void everyFamilyMovesTheStockBySign() {
        QFETCH(int, bill);
        QFETCH(int, kind);
        QFETCH(int, sign);
        QFETCH(QStringList, registerDay);
        ProgramFolder folder;
        // A product with no company or unit is enough, since only its stock and its use by a bill
        // are checked.
        const int rice = addStockProduct({.name = QStringLiteral("RICE"), .quantity = 10, .weight = 100});
        // Unused before the bill and in use after it, so the bill's line alone is what blocks
        // deletion.
        QVERIFY(!productInUse(*DataDb, rice));
        addStockBill(StockBill(bill), QDate(2007, 4, 10), {{rice, 2, 20}});
        const BillFamily& family = billFamily(BillKind(kind));
        QCOMPARE(family.stockSign, sign);
        QVERIFY(productInUse(*DataDb, rice));

        const StockOnHand onHand = GetProductStock(*DataDb, rice, 1);
        // A sale or purchase return takes 2 pieces and 20 kilos off; a purchase or sale return
        // adds them.
        QCOMPARE(onHand.quantity, 10.0 + sign * 2);
        QCOMPARE(onHand.weight, 100.0 + sign * 20);
        const QList<ProductStock> period = productStocks(*DataDb, {QDate(2007, 4, 1), kYearEnd, 0, rice});
        QCOMPARE(period.size(), 1);
        // Period movements are stored as integers of ten-thousandths, so 20 kilos is 200000.
        QCOMPARE(period.first().movedBy(family.kind).weight, qint64(20 * 10000));
        QCOMPARE(closingStock(period.first()).value(StockMeasure::Weight), onHand.weight);
        buildItemRegister(*DataDb, rice, QDate(2007, 4, 1), kYearEnd, StockMeasure::Weight);
        // Returns appear negative in the column of their side: a purchase return as -20 purchase,
        // a sale return as -20 sale.
        QCOMPARE(rowsOf(QStringLiteral("SELECT vrdt, opstk, purchase, sale, clstk FROM stkitemdetail_result"
                                       " ORDER BY vrdt")),
                 (QList<QStringList>{
                     {"2007-04-01", "100", "0", "0", "100"},
                     QStringList{"2007-04-10", "100"} + registerDay + QStringList{QString::number(onHand.weight)}}));

        const QStringList tables = billFamilyTables();
        for (const QString& table : {family.headerTable, family.lineTable, draftTable(family)}) {
            QVERIFY2(tables.contains(table), qPrintable(table));
            DataDb->scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table));  // throws when missing
        }
    }

    // Opening the valuation keeps the closing stock of the last run; the first valued line makes
    // the valuation's lines the closing stock, and opening it again loses none of them.
    void valuationRemembersRatesAndBecomesTheClosingStock() {
        ProgramFolder folder;
        Book book;
        // A leftover closing stock of X, and a tmpProcess row of X, are both in place before the
        // valuation is run.
        DataDb->run(QStringLiteral(
            "INSERT INTO ClosingStock (Slno, particulars, weight, rate, amount) VALUES (1, 'X', 1, 2, 2)"));
        DataDb->run(QStringLiteral("INSERT INTO tmpProcess (particulars, balance) VALUES ('X', 1)"));
        const QString closingStock = QStringLiteral("SELECT particulars, amount FROM ClosingStock ORDER BY Slno");
        QList<ValuationRow> rows = runValuation(*DataDb);
        // One row for each of the four products, SALT among them, starting at rate 0.
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows.first().particulars, QStringLiteral("RICE"));
        QCOMPARE(rows.first().weight, 10.0);  // 10 opening + 3 bought - 3 sold; its returns move weight only
        QCOMPARE(rows.first().rate, 0.0);
        QCOMPARE(DataDb->scalar(QStringLiteral("SELECT count(*) FROM RateType")).toInt(), 4);
        // Running the valuation by itself leaves the old closing stock as it was.
        QCOMPARE(rowsOf(closingStock), (QList<QStringList>{{"X", "2"}}));

        // With EditRight at 0 the save is refused and the closing stock stays untouched; at 1 it
        // goes through.
        EditRight = 0;
        QVERIFY(!saveValuationRate(*DataDb, QStringLiteral("RICE"), 1, 1).ok());
        QCOMPARE(rowsOf(closingStock), (QList<QStringList>{{"X", "2"}}));
        EditRight = 1;
        const double rate = valuationFigure(QStringLiteral("0.125"));
        QCOMPARE(valuationAmount(rate, 15), 1.8);  // exactly, not its binary neighbour
        // The first saved rate turns the whole valuation into the closing stock: X goes and all
        // four lines come in, the unvalued ones at 0.
        QVERIFY(saveValuationRate(*DataDb, QStringLiteral("RICE"), rate, 12.5).ok());
        QCOMPARE(valuationTotal(*DataDb), 12.5);
        const QList<QStringList> valued{{"RICE", "12.5"}, {"DAL", "0"}, {"O'NEIL OIL", "0"}, {"SALT", "0"}};
        QCOMPARE(rowsOf(closingStock), valued);

        // A later purchase of 5 raises RICE to 15, yet the saved amount stays 12.5 and the closing
        // stock keeps the same lines.
        addStockBill(StockBill::Purchase, QDate(2007, 5, 1), {{book.rice, 5, 0}});
        rows = runValuation(*DataDb);
        QCOMPARE(rows.first().weight, 15.0);
        QCOMPARE(rows.first().rate, 0.12);    // 0.125 to the even digit
        QCOMPARE(rows.first().amount, 12.5);  // remembered, not worked out again
        QCOMPARE(rowsOf(closingStock), valued);
        // After both runs tmpProcess holds one row.
        QCOMPARE(DataDb->scalar(QStringLiteral("SELECT count(*) FROM tmpProcess")).toInt(), 1);
    }
};

// Runs the tests without any GUI, since every case reads report tables or files only.
QTEST_GUILESS_MAIN(TestStockReports)
#include "test_stockreports.moc"
