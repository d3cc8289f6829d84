/*
 * Qt tests of the cash book register, run against fixture ledger data. The main book and the
 * branch cash book are each built over a period. The checks cover that the build's totals agree
 * with the head balance, the grid and print texts, the cashreport work table filled from a build
 * and read or streamed back, text paging, and the daily cash summary. Slots that read the data
 * file first create a ProgramFolder and post data through buildRegisterBook or addHead and
 * postVoucher. Text and print totals are read from cashreport only after fillCashReport has
 * written a build into it.
 */
#include "common/databasefiles.h"
#include "common/lookups.h"
#include "common/runstate.h"
#include "platform/db.h"
#include "print/pagedtext.h"
#include "registers/cashbook.h"
#include "registers/cashsummary.h"
#include "support/files.h"
#include "support/fixture.h"
#include "support/golden.h"
#include "support/registerbuilders.h"

#include <QTest>

using namespace bahi;
using namespace bahi::test;

namespace {

// The full period used by most builds runs from 1 April to the following 31 March.
const QDate kYearStart(2007, 4, 1);
const QDate kYearEnd(2008, 3, 31);

// Lets expected values be written in rupees and compared against Money after the same toMoney
// conversion.
Money rupees(double amount) { return toMoney(amount); }

}  // namespace

class TestCashBook : public QObject {
    Q_OBJECT

private slots:
    // The closing of the year is the head's balance; every row counts, the two identical cartage
    // rows included; the contra party of a saved cash voucher is found in its own cash book.
    void buildAgreesWithTheHeadBalance() {
        ProgramFolder folder;
        const RegisterBook b = buildRegisterBook();
        // The first of the two heads returned must be MAIN CASH.
        const QList<BookHead> heads = bookHeads(dataFile(), 1);
        QCOMPARE(heads.size(), 2);
        QCOMPARE(heads.at(0).name, QStringLiteral("MAIN CASH"));

        const CashBookBuild main = buildCashBook(dataFile(), 1, b.cashBook, kYearStart, kYearEnd);
        QCOMPARE(main.opening, rupees(5000));
        QCOMPARE(main.lines.size(), 5);
        // The closing of a build over the whole year must equal the stored head balance, converted
        // with toMoney so both sides are Money.
        QCOMPARE(main.closing(), toMoney(GetHeadBalance(*DataDb, b.cashBook)));
        // Worked: opening 5000 plus debits 900 minus credits 350 gives 5550.
        QCOMPARE(main.closing(), rupees(5550));
        QCOMPARE(main.debits, rupees(900));
        QCOMPARE(main.credits, rupees(350));
        QCOMPARE(main.lines.at(2).party, QStringLiteral("RAM LAL & SONS KOTA"));
        QCOMPARE(main.lines.at(3).party, QString());  // a journal row has no contra party
        // The last row is a payment, so its line amount is signed negative, while credits above is
        // summed as a positive 350.
        QCOMPARE(main.lines.at(4).amount, rupees(-100));

        const CashBookBuild branch = buildCashBook(dataFile(), 1, b.branchCash, kYearStart, kYearEnd);
        QCOMPARE(branch.lines.size(), 1);
        QCOMPARE(branch.lines.at(0).party, QStringLiteral("SHYAM TRADERS BUNDI"));
        QCOMPARE(branch.closing(), toMoney(GetHeadBalance(*DataDb, b.branchCash)));

        // A later start: the rows before it are in the opening, both ends of the period count.
        const CashBookBuild may = buildCashBook(dataFile(), 1, b.cashBook, QDate(2007, 5, 6), QDate(2007, 7, 2));
        // Starting on 6 May, the rows dated before it move into the opening, so 5000 becomes 5250,
        // and three of the year's five lines remain.
        QCOMPARE(may.opening, rupees(5250));
        QCOMPARE(may.lines.size(), 3);
        QCOMPARE(may.closing(), rupees(5550));
    }

    void gridTexts() {
        // Cell 6 is the balance with its side: a positive balance is Dr, while zero and negative
        // balances are Cr, printed as the absolute value.
        QCOMPARE(cashOpeningCells(rupees(1500)).at(6), QStringLiteral("1500.00 Dr"));
        QCOMPARE(cashOpeningCells(0).at(6), QStringLiteral("0.00 Cr"));
        QCOMPARE(cashOpeningCells(rupees(-25.5)).at(6), QStringLiteral("25.50 Cr"));
        // A zero balance is the word Nil padded to ten characters; other balances use lakh
        // grouping.
        QCOMPARE(cashBalanceText(0), QStringLiteral("       Nil"));
        QCOMPARE(cashBalanceText(rupees(-123456.5)), QStringLiteral("1,23,456.50 Cr"));
        CashBookLine line;
        line.vrNo = 7;
        line.date = QDate(2007, 5, 6);
        // With a zero amount the debit cell (4) stays empty and the credit cell (5) shows 0.00.
        line.amount = 0;
        line.balance = rupees(10);
        const QStringList cells = cashLineCells(line);
        QCOMPARE(cells.at(4), QString());
        QCOMPARE(cells.at(5), QStringLiteral("0.00"));  // a zero amount is a credit
        QCOMPARE(cells.at(6), QStringLiteral("10.00 Dr"));
    }

    // The text cash book of the year and the report's totals, both from cashreport.
    void printsOfTheYear() {
        ProgramFolder folder;
        const RegisterBook b = buildRegisterBook();
        fillCashReport(dataFile(), buildCashBook(dataFile(), 1, b.cashBook, kYearStart, kYearEnd));
        const QList<CashReportRow> rows = readCashReport(dataFile());
        // Six rows: an Opening row ahead of the five lines of the year.
        QCOMPARE(rows.size(), 6);
        QCOMPARE(rows.at(0).accHead, QStringLiteral("Opening"));
        BAHI_COMPARE_GOLDEN(reportBytes(cashBookTextLines(CompanyName, kYearStart, kYearEnd, rows)),
                            "golden/cashbook.txt");

        const std::optional<CashPrintTotals> totals = cashPrintTotals(rows);
        QVERIFY(totals);
        // Worked: receipts of 5900 are the opening 5000 plus the 900 of debits.
        QCOMPARE(totals->receipts, rupees(5900));  // the opening is on the receipts side
        QCOMPARE(totals->payments, rupees(350));
        const ReportFormulas f = cashBookFormulas(kYearStart, kYearEnd, QStringLiteral("5000.00 Dr"),
                                                  QStringLiteral("MAIN 'CASH'"), *totals, CompanyName);
        QCOMPARE(f.size(), 7);
        // Formula 3 keeps the head name with its apostrophes; formula 4 holds payments unformatted
        // and formula 5 holds receipts with grouping.
        QCOMPARE(f.at(3).value.toString(), QStringLiteral("MAIN 'CASH'"));
        QCOMPARE(f.at(4).value.toString(), QStringLiteral("350.00"));
        QCOMPARE(f.at(5).value.toString(), QStringLiteral("5,900.00"));
        // An empty list of rows gives no totals at all.
        QVERIFY(!cashPrintTotals({}));
    }

    // Filled row by row, cashreport holds what the built book writes into it; its prints and
    // totals read row by row are the same as from its list of rows; the grid's cells read back
    // from it are the built lines' cells.
    void streamedBookIsTheSame() {
        ProgramFolder folder;
        const RegisterBook b = buildRegisterBook();
        // The checks are run both for the whole year and for a two-day window inside it.
        for (const auto& [from, to] :
             {std::pair{kYearStart, kYearEnd}, std::pair{QDate(2007, 5, 6), QDate(2007, 5, 7)}}) {
            const CashBookBuild build = buildCashBook(dataFile(), 1, b.cashBook, from, to);
            fillCashReport(dataFile(), build);
            const QList<CashReportRow> rows = readCashReport(dataFile());
            // fillCashBook writes cashreport itself and returns totals, which must match the
            // values the build carries.
            const CashBookTotals totals = fillCashBook(dataFile(), 1, b.cashBook, from, to);
            QCOMPARE(totals.opening, build.opening);
            QCOMPARE(totals.closing, build.closing());
            QCOMPARE(totals.debits, build.debits);
            QCOMPARE(totals.credits, build.credits);
            QCOMPARE(totals.lines, build.lines.size());
            // With no lines, the last book type must be empty.
            QCOMPARE(totals.lastBookType, build.lines.isEmpty() ? std::nullopt : build.lines.constLast().bookType);
            const QList<CashReportRow> filled = readCashReport(dataFile());
            QCOMPARE(filled.size(), rows.size());
            // Each of the seven text columns must agree row by row between the two fills.
            for (int i = 0; i < rows.size(); ++i)
                QCOMPARE(
                    QStringList({filled.at(i).date.toString(), filled.at(i).vrNo, filled.at(i).accHead,
                                 filled.at(i).particulars, filled.at(i).dr, filled.at(i).cr, filled.at(i).balance}),
                    QStringList({rows.at(i).date.toString(), rows.at(i).vrNo, rows.at(i).accHead,
                                 rows.at(i).particulars, rows.at(i).dr, rows.at(i).cr, rows.at(i).balance}));
            QStringList streamed;
            // The callback receives the text one line at a time, and the collected lines must
            // equal the text made from the row list.
            writeCashBookText(dataFile(), CompanyName, from, to, [&](const QString& l) { streamed << l; });
            QCOMPARE(streamed, cashBookTextLines(CompanyName, from, to, rows));
            const std::optional<CashPrintTotals> printed = cashPrintTotals(dataFile());
            QCOMPARE(printed->receipts, cashPrintTotals(rows)->receipts);
            QCOMPARE(printed->payments, cashPrintTotals(rows)->payments);

            // The query is bound with totals.openingRow and 1000. Each row it returns must give
            // the same grid cells as the matching built line, and no row may follow the last line.
            Statement window = dataFile().query(cashReportWindowSql(), {totals.openingRow, 1000});
            for (const CashBookLine& line : build.lines) {
                QVERIFY(window.next());
                QCOMPARE(cashReportCells(window, 1, b.cashBook), cashLineCells(line));
            }
            QVERIFY(!window.next());
        }
    }

    // After 30 counted lines a new page; a voucher number of four digits is printed whole.
    void textPagesAndLongNumbers() {
        ProgramFolder folder;
        const int book = addHead(QStringLiteral("CASH BOOK"), 1);
        const int party = addHead(QStringLiteral("PARTY"), 7);
        for (int day = 1; day <= 8; ++day)
            postVoucher(1, 1000 + day, QDate(2007, 4, day), {{book, 10, QStringLiteral("P")}, {party, -10, QStringLiteral("P")}});
        fillCashReport(dataFile(), buildCashBook(dataFile(), 1, book, kYearStart, kYearEnd));
        const QStringList lines = cashBookTextLines(QStringLiteral("FIRM"), kYearStart, kYearEnd, readCashReport(dataFile()));
        // Two page headers are expected, so the text breaks onto a second page.
        QCOMPARE(lines.filter(QStringLiteral("Page No :")).size(), 2);
        // Voucher 1001 is printed in full, followed by forty blank columns, a debit of 10.00 and a
        // credit of 0.00.
        QVERIFY(lines.contains(QStringLiteral("  1001 ") + QString(40, u' ') + QStringLiteral("         10.00          0.00")));
        const int second = int(lines.indexOf(lines.filter(QStringLiteral("Page No :2")).first()));
        // The eight lines from twelve to five before the second header are blank, and the line
        // just above them begins with seventeen spaces.
        for (int i = second - 12; i < second - 4; ++i) QCOMPARE(lines.at(i), QString());
        QVERIFY(lines.at(second - 13).startsWith(QString(17, u' ')));
    }

    // Through a page sink the pages come one at a time and together are the bytes of the whole
    // text.
    void pagesThroughTheSinkAreTheWholeText() {
        ProgramFolder folder;
        const int book = addHead(QStringLiteral("CASH BOOK"), 1);
        const int party = addHead(QStringLiteral("PARTY"), 7);
        for (int day = 1; day <= 8; ++day)
            postVoucher(1, day, QDate(2007, 4, day),
                        {{book, 10, QStringLiteral("P")}, {party, -10, QStringLiteral("P")}});
        fillCashReport(dataFile(), buildCashBook(dataFile(), 1, book, kYearStart, kYearEnd));
        PagedText out;
        QList<QByteArray> pages;
        // Each finished page goes to the sink; flush is needed to pass on the last, partly filled
        // page.
        out.setPageSink([&](const QByteArray& page) { pages << page; });
        writeCashBookText(out, dataFile(), QStringLiteral("FIRM"), kYearStart, kYearEnd);
        out.flush();
        QCOMPARE(pages.size(), 2);
        QVERIFY(pages.at(1).contains("Page No :2"));
        // Joined, the pages must equal the bytes of the whole text made from the row list.
        QCOMPARE(
            pages.join(),
            reportBytes(cashBookTextLines(QStringLiteral("FIRM"), kYearStart, kYearEnd, readCashReport(dataFile()))));
    }

    void summaryDays() {
        ProgramFolder folder;
        const RegisterBook b = buildRegisterBook();
        const QList<CashSummaryDay> days = buildCashSummary(dataFile(), 1, b.cashBook, kYearStart, kYearEnd);
        // The main book's five lines fall on three days.
        QCOMPARE(days.size(), 3);
        QCOMPARE(days.at(0).date, QDate(2007, 5, 5));
        QCOMPARE(days.at(0).opening, rupees(5000));
        // The day's debit is the net of 400 received and 150 paid.
        QCOMPARE(days.at(0).debit, rupees(250));  // 400 received, 150 paid
        QCOMPARE(days.at(1).opening, rupees(5250));
        QCOMPARE(days.at(2).credit, rupees(200));
        QCOMPARE(days.at(2).balance, rupees(5550));
        // The summary grid has ten cells: a blank, the date, the opening, debit, credit and
        // closing (sides written Dr. or Cr.), then four blanks.
        QCOMPARE(cashSummaryCells(days.at(0)),
                 (QStringList{QString(), QStringLiteral("05/05/2007"), QStringLiteral("5,000.00 Dr."),
                              QStringLiteral("250.00"), QStringLiteral("0.00"), QStringLiteral("5,250.00 Dr."),
                              QString(), QString(), QString(), QString()}));

        // Three days written to the summary table must read back as three rows.
        fillCashBookSummary(dataFile(), days);
        QCOMPARE(readCashBookSummary(dataFile()).size(), 3);

        // A month with no branch entries still gives one day, dated at the start of the period,
        // whose opening and balance are both the carried 1800.
        const QList<CashSummaryDay> none = buildCashSummary(dataFile(), 1, b.branchCash, QDate(2007, 6, 1), QDate(2007, 6, 30));
        QCOMPARE(none.size(), 1);
        QCOMPARE(none.at(0).date, QDate(2007, 6, 1));
        QCOMPARE(none.at(0).opening, rupees(1800));
        QCOMPARE(none.at(0).balance, rupees(1800));
        // As in the cash book grid, a zero summary balance is shown as Cr.
        QCOMPARE(cashSummaryCells({QDate(2007, 6, 1), 0, 0, 0, 0}).at(5), QStringLiteral("0.00 Cr."));
    }
};

QTEST_GUILESS_MAIN(TestCashBook)
#include "test_cashbook.moc"
