// The trial balances on a small book: the group rows, the head rows, the printed orders, the
// grids, the difference and the text prints compared with golden files.
#include "common/databasefiles.h"
#include "common/runstate.h"
#include "finals/trialdata.h"
#include "finals/trialprints.h"
#include "platform/db.h"
#include "platform/numbers.h"
#include "print/textreport.h"
#include "support/files.h"
#include "support/finalsbuilders.h"
#include "support/fixture.h"
#include "support/golden.h"

#include <QRandomGenerator>
#include <QTest>

using namespace bahi;
using namespace bahi::test;

namespace {

const QDate kYearEnd(2008, 3, 31);

QString amountText(const QVariant& v) {
    return v.isNull() ? QStringLiteral("-") : QString::number(v.toDouble(), 'f', 2);
}
QString codeText(const QVariant& v) { return v.isNull() ? QStringLiteral("-") : QString::number(v.toLongLong()); }

QStringList rowTexts(const QList<TrialRow>& rows) {
    QStringList out;
    for (const TrialRow& r : rows)
        out << QStringLiteral("%1|%2|%3|%4|%5|%6")
                   .arg(codeText(r.gCode), r.gName, r.hName, amountText(r.debit), amountText(r.credit),
                        codeText(r.hdCode));
    return out;
}

QStringList lineTexts(const QList<TrialGridLine>& lines) {
    QStringList out;
    for (const TrialGridLine& l : lines) out << l.cells.join(QLatin1Char('|'));
    return out;
}

}  // namespace

class TestTrialBalance : public QObject {
    Q_OBJECT

private slots:
    // One row per group with a balance, by code; the sides agree, so no difference row; the
    // built-in groups without balances are left out.
    void groupRows() {
        ProgramFolder folder;
        FinalsBook book;
        buildGroupTrial(*DataDb, kYearEnd);
        QCOMPARE(rowTexts(trialRowsAsWritten(*DataDb)),
                 (QStringList{
                     "2|BANK ACCOUNTS||7500000.00|0.00|-",
                     "3|CASH IN HAND||550000.00|0.00|-",
                     "4|SUNDRY CREDITORS||0.00|800000.00|-",
                     "6|CAPITAL ACCOUNT||0.00|12738000.00|-",
                     "7|SUNDRY DEBTORS||1775000.50|0.00|-",
                     "17|PROFIT AND LOSS ACCOUNTS||0.00|17000.50|-",
                     "18|TRADING ACCOUNTS||3730000.00|0.00|-",
                 }));
        const TrialSums sums = trialSums(*DataDb);
        QCOMPARE(sums.debit, 13555000.50);
        QCOMPARE(sums.credit, sums.debit);
        const QStringList grid = lineTexts(groupTrialGrid(*DataDb));
        QCOMPARE(grid.first(), QStringLiteral("2|BANK ACCOUNTS|75,00,000.00|0.00"));
        QCOMPARE(grid.last(), QStringLiteral("|TOTAL|13555000.50|13555000.50"));
        QCOMPARE(grid.size(), 8);
    }

    // The as-on date: opening balances always count, a row dated on the date counts, one
    // dated the day after does not.
    void groupRowsAsOn_data() {
        QTest::addColumn<QDate>("asOn");
        QTest::addColumn<QString>("cashRow");
        QTest::newRow("first day") << QDate(2007, 4, 1) << QStringLiteral("3|CASH IN HAND||250000.00|0.00|-");
        QTest::newRow("day before") << QDate(2008, 3, 30) << QStringLiteral("3|CASH IN HAND||555000.00|0.00|-");
        QTest::newRow("on the date") << QDate(2008, 3, 31) << QStringLiteral("3|CASH IN HAND||550000.00|0.00|-");
    }
    void groupRowsAsOn() {
        QFETCH(QDate, asOn);
        QFETCH(QString, cashRow);
        ProgramFolder folder;
        FinalsBook book;
        buildGroupTrial(*DataDb, asOn);
        const QStringList rows = rowTexts(trialRowsAsWritten(*DataDb));
        QVERIFY2(rows.contains(cashRow), qPrintable(rows.join(QLatin1Char('\n'))));
        const TrialSums sums = trialSums(*DataDb);
        QCOMPARE(sums.debit, sums.credit);
    }

    // Unequal sides: the difference row goes last, on the shorter side; a group whose heads
    // net to zero is left out and one with both sides is listed once with the net.
    void differenceRow_data() {
        QTest::addColumn<double>("creditorOpening");
        QTest::addColumn<QString>("last");
        QTest::newRow("debits exceed") << -150.0 << QStringLiteral("-|         Difference||0.00|150.00|-");
        QTest::newRow("credits exceed") << -450.0 << QStringLiteral("-|         Difference||150.00|0.00|-");
        QTest::newRow("agree") << -300.0 << QStringLiteral("7|SUNDRY DEBTORS||300.00|0.00|-");
    }
    void differenceRow() {
        QFETCH(double, creditorOpening);
        QFETCH(QString, last);
        ProgramFolder folder;
        addHead(QStringLiteral("A"), 7, 500);
        addHead(QStringLiteral("B"), 7, -200);
        addHead(QStringLiteral("C"), 7, 0.1);
        addHead(QStringLiteral("D"), 7, 0.2);
        addHead(QStringLiteral("E"), 7, -0.3);
        addHead(QStringLiteral("ZERO 1"), 9, 75);
        addHead(QStringLiteral("ZERO 2"), 9, -75);
        addHead(QStringLiteral("CREDITOR"), 4, creditorOpening);
        buildGroupTrial(*DataDb, kYearEnd);
        const QStringList rows = rowTexts(trialRowsAsWritten(*DataDb));
        QCOMPARE(rows.first(), QStringLiteral("4|SUNDRY CREDITORS||0.00|%1|-").arg(-creditorOpening, 0, 'f', 2));
        QCOMPARE(rows.at(1), QStringLiteral("7|SUNDRY DEBTORS||300.00|0.00|-"));
        QCOMPARE(rows.last(), last);
        QCOMPARE(rows.size(), last.startsWith(QLatin1Char('-')) ? 3 : 2);
        const QStringList grid = lineTexts(groupTrialGrid(*DataDb));
        QCOMPARE(grid.last().section(QLatin1Char('|'), 2, 2), grid.last().section(QLatin1Char('|'), 3, 3));
    }

    // The heads of one group by name, named with a trailing blank, with their destination in
    // the grid; a head at zero, rows after the date and rows kept under the head's old group
    // are left out. A code that names no group gives no rows.
    void headRows() {
        ProgramFolder folder;
        FinalsBook book;
        addLedgerRowInGroup(book.ram, 4, 999, QDate(2007, 6, 1));
        emptyTrialTable(*DataDb);
        addHeadRows(*DataDb, 7, kYearEnd);
        QCOMPARE(rowTexts(trialRowsAsWritten(*DataDb)),
                 (QStringList{QStringLiteral("7|SUNDRY DEBTORS |RAM TRADERS |1450000.00|0.00|%1").arg(book.ram),
                              QStringLiteral("7|SUNDRY DEBTORS |SHYAM & CO |325000.50|0.00|%1").arg(book.shyam)}));
        QCOMPARE(lineTexts(headTrialGrid(*DataDb)),
                 (QStringList{QStringLiteral("|SUNDRY DEBTORS |||||"),
                              QStringLiteral("||RAM TRADERS  , NAGPUR|14,50,000.00|0.00|%1|7").arg(book.ram),
                              QStringLiteral("||SHYAM & CO  , Wardha|3,25,000.50|0.00|%1|7").arg(book.shyam),
                              QStringLiteral("||||||"), QStringLiteral("||Total|1775000.5|0||")}));

        emptyTrialTable(*DataDb);
        addHeadRows(*DataDb, 7, QDate(2007, 5, 9));
        QCOMPARE(rowTexts(trialRowsAsWritten(*DataDb)).first(),
                 QStringLiteral("7|SUNDRY DEBTORS |RAM TRADERS |1200000.00|0.00|%1").arg(book.ram));

        emptyTrialTable(*DataDb);
        addHeadRows(*DataDb, 999, kYearEnd);
        QVERIFY(trialRowsAsWritten(*DataDb).isEmpty());
        QCOMPARE(lineTexts(headTrialGrid(*DataDb)), (QStringList{QStringLiteral("||||||"), QStringLiteral("||||||")}));
    }

    // Group order numbers the written rows; alphabetical order names each head with its
    // destination, and the rows of a head kept under another group show in the difference.
    void printedOrders() {
        ProgramFolder folder;
        FinalsBook book;
        buildPrintedTrial(*DataDb, true, kYearEnd);
        QStringList rows = rowTexts(trialRowsAsWritten(*DataDb));
        QCOMPARE(rows.size(), 7);
        QCOMPARE(rows.first(), QStringLiteral("1|BANK ACCOUNTS||7500000.00|0.00|-"));
        QCOMPARE(rows.last(), QStringLiteral("7|TRADING ACCOUNTS||3730000.00|0.00|-"));

        // A receipt whose party row was kept under the creditors' group.
        addLedgerRowInGroup(book.ram, 4, 999, QDate(2007, 6, 1));
        addLedgerRow(book.cash, -999, QDate(2007, 6, 1));
        buildPrintedTrial(*DataDb, false, kYearEnd);
        rows = rowTexts(trialRowsAsWritten(*DataDb));
        QCOMPARE(rows.first(), QStringLiteral("-||CAPITAL , |0.00|12738000.00|-"));
        QVERIFY(rows.contains(QStringLiteral("-||RAM TRADERS , NAGPUR|1450000.00|0.00|-")));
        QVERIFY(rows.contains(QStringLiteral("-||SHYAM & CO , Wardha|325000.50|0.00|-")));
        QVERIFY(!rows.join(QString()).contains(QStringLiteral("LAXMI")));
        QCOMPARE(rows.last(), QStringLiteral("-||         Difference|999.00|0.00|-"));
        const TrialSums sums = trialSums(*DataDb);
        QCOMPARE(sums.debit, sums.credit);
    }

    // The detailed grid: per group its line, its heads in plain numbers and its total, then
    // the total and the difference on the shorter side, and the label naming that side.
    void detailedGrid_data() {
        QTest::addColumn<double>("extra");
        QTest::addColumn<QString>("diffLine");
        QTest::addColumn<QString>("label");
        QTest::newRow("balanced") << 0.0 << QStringLiteral("||Difference||||") << QStringLiteral("Difference = 0");
        QTest::newRow("debits exceed") << 12.5 << QStringLiteral("||Difference||12.5||")
                                       << QStringLiteral("Difference = 12.5 Cr.");
        QTest::newRow("credits exceed") << -12.5 << QStringLiteral("||Difference|12.5|||")
                                        << QStringLiteral("Difference = 12.5 Dr.");
    }
    void detailedGrid() {
        QFETCH(double, extra);
        QFETCH(QString, diffLine);
        QFETCH(QString, label);
        ProgramFolder folder;
        FinalsBook book;
        if (extra != 0) addLedgerRow(book.shyam, extra, QDate(2007, 10, 1));
        emptyTrialTable(*DataDb);
        addAllHeadRows(*DataDb, kYearEnd);
        const DetailedTrialGrid grid = detailedTrialGrid(*DataDb);
        const QStringList lines = lineTexts(grid.lines);
        const int heads = trialRowsAsWritten(*DataDb).size();
        QCOMPARE(heads, 13);
        QCOMPARE(lines.size(), heads + 2 * 7 + 2);
        QCOMPARE(lines.at(0), QStringLiteral("|BANK ACCOUNTS |||||"));
        QCOMPARE(lines.at(1), QStringLiteral("||THE FIRST TRADERS BANK  , |7500000|0|%1|2").arg(book.bank));
        QCOMPARE(lines.at(2), QStringLiteral("| Total||7500000|0||"));
        QCOMPARE(lines.last(), diffLine);
        QCOMPARE(differenceLabel(grid.difference), label);
    }

    // Three thousand vouchers of amounts with paise up to ten crore, each balanced: added as
    // binary doubles their group sums leave a residue; added exactly the book balances, so
    // neither trial balance shows a difference.
    void balancedBookOfManyAmounts() {
        ProgramFolder folder;
        const int debtor = addHead(QStringLiteral("RAM TRADERS"), 7);
        const int sales = addHead(QStringLiteral("SALES"), 18);
        const int bank = addHead(QStringLiteral("THE FIRST TRADERS BANK"), 2);
        QRandomGenerator random(7);
        {
            Transaction tx(*DataDb);
            for (int i = 0; i < 3000; ++i) {
                const qint64 paise = 1 + random.bounded(Q_INT64_C(10000000000));
                const qint64 part = 1 + random.bounded(paise);
                postLines(QDate(2007, 4, 1).addDays(i % 365), 3,
                          {{debtor, paise / 100.0}, {sales, -part / 100.0}, {bank, -(paise - part) / 100.0}});
            }
            tx.commit();
        }
        double binary = 0;
        for (const char* group : {"2", "7", "18"})
            binary += roundHalfEven(
                DataDb->scalar(QStringLiteral("SELECT SUM(Amount) FROM Ledger WHERE GpCode = ") + group).toDouble(), 4);
        QVERIFY(roundHalfEven(binary, 4) != 0);  // the fixture shows the fault

        buildGroupTrial(*DataDb, kYearEnd);
        QCOMPARE(trialRowsAsWritten(*DataDb).size(), 3);
        QCOMPARE(trialSums(*DataDb).debit, trialSums(*DataDb).credit);
        buildPrintedTrial(*DataDb, false, kYearEnd);
        QCOMPARE(trialRowsAsWritten(*DataDb).size(), 3);

        emptyTrialTable(*DataDb);
        addAllHeadRows(*DataDb, kYearEnd);
        const DetailedTrialGrid grid = detailedTrialGrid(*DataDb);
        QCOMPARE(grid.difference, 0.0);
        QCOMPARE(lineTexts(grid.lines).last(), QStringLiteral("||Difference||||"));
    }

    // The detailed grid names each head with its party's destination as the head-wise grid
    // does: the first party row of the code when there are two, nothing for a head without one.
    void detailedGridDestinations() {
        ProgramFolder folder;
        FinalsBook book;
        addPartyAt(book.ram, QStringLiteral("AKOLA"));  // a second row: NAGPUR stays
        addPartyAt(book.capital + 1000, QStringLiteral("NOWHERE"));
        emptyTrialTable(*DataDb);
        addAllHeadRows(*DataDb, kYearEnd);
        const auto heads = [](const QList<TrialGridLine>& lines) {
            QStringList out;
            for (const TrialGridLine& line : lines)
                if (line.kind == TrialGridLine::Head)
                    out << QStringList(line.cells.mid(5)).join(u'|') + u'|' + line.cells[2];
            return out;
        };
        const QStringList detailed = heads(detailedTrialGrid(*DataDb).lines);
        QCOMPARE(detailed, heads(headTrialGrid(*DataDb)));
        QVERIFY(detailed.contains(QStringLiteral("%1|7|RAM TRADERS  , NAGPUR").arg(book.ram)));
    }

    void emptyDetailedGrid() {
        ProgramFolder folder;
        emptyTrialTable(*DataDb);
        const DetailedTrialGrid grid = detailedTrialGrid(*DataDb);
        QCOMPARE(grid.lines.size(), 2);
        QCOMPARE(differenceLabel(grid.difference), QStringLiteral("Difference = 0"));
    }

    // The text prints of the small book, byte for byte; each total is above a crore and
    // prints whole.
    void textPrints_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("golden");
        QTest::newRow("group-wise") << QStringLiteral("group") << QStringLiteral("DosPt.txt");
        QTest::newRow("printed in group order")
            << QStringLiteral("printed group") << QStringLiteral("gpdetail-group.txt");
        QTest::newRow("printed alphabetically")
            << QStringLiteral("printed alpha") << QStringLiteral("gpdetail-alpha.txt");
        QTest::newRow("detailed") << QStringLiteral("detailed") << QStringLiteral("ledger.log");
    }
    void textPrints() {
        QFETCH(QString, kind);
        QFETCH(QString, golden);
        ProgramFolder folder;
        FinalsBook book;
        addLedgerRow(book.shyam, 12.5, QDate(2007, 10, 1));  // a difference of 12.50
        QString path;
        {
            const QString file = kind == QLatin1String("group") ? QString::fromLatin1(kDosPtFile)
                : kind.startsWith(QLatin1String("printed"))     ? QString::fromLatin1(kGpDetailFile)
                                                                : QString::fromLatin1(kLedgerLogFile);
            TextReportFile out(file);
            path = out.path();
            if (kind == QLatin1String("group")) {
                buildGroupTrial(*DataDb, kYearEnd);
                writeGroupTrialText(dataFile(), out, CompanyName, kYearEnd);
            } else if (kind.startsWith(QLatin1String("printed"))) {
                const bool groupOrder = kind == QLatin1String("printed group");
                buildPrintedTrial(*DataDb, groupOrder, kYearEnd);
                writePrintedTrialText(dataFile(), out, groupOrder, CompanyName, kYearEnd);
            } else {
                emptyTrialTable(*DataDb);
                addAllHeadRows(*DataDb, kYearEnd);
                writeDetailedTrialText(dataFile(), out, CompanyName, kYearEnd);
            }
            QVERIFY(out.close());
        }
        QCOMPARE(DosPrintFile, path);
        BAHI_COMPARE_GOLDEN(readFile(path), QStringLiteral("golden/") + golden);
    }

    // With no rows: the company lines only, the headings only, the first page header only.
    void emptyTextPrints() {
        ProgramFolder folder;
        emptyTrialTable(*DataDb);
        {
            TextReportFile out(QString::fromLatin1(kDosPtFile));
            writeGroupTrialText(dataFile(), out, CompanyName, kYearEnd);
            QVERIFY(out.close());
            QCOMPARE(readFile(out.path()),
                     QByteArray("\x0e\x0f") + QByteArray(35, ' ') + "DEMO TRADING COMPANY\r\n\x12\r\n");
        }
        {
            TextReportFile out(QString::fromLatin1(kGpDetailFile));
            writePrintedTrialText(dataFile(), out, true, CompanyName, kYearEnd);
            QVERIFY(out.close());
            const QList<QByteArray> lines = readFile(out.path()).split('\n');
            QCOMPARE(lines.size(), 14);
            QVERIFY(lines.at(12).startsWith(QByteArray(96, '-')));
        }
        {
            TextReportFile out(QString::fromLatin1(kLedgerLogFile));
            writeDetailedTrialText(dataFile(), out, CompanyName, kYearEnd);
            QVERIFY(out.close());
            const QByteArray text = readFile(out.path());
            QCOMPARE(text.count('\n'), 8);
            QVERIFY(text.endsWith(QByteArray(79, '-')));
        }
    }

    // Many heads: the print breaks its page after 55 counted lines with a rule, five empty
    // lines and the next page's header; the closing block stays on the last page whole.
    void detailedPages() {
        ProgramFolder folder;
        for (int i = 0; i < 60; ++i) addHead(QStringLiteral("PARTY %1").arg(i, 2, 10, QLatin1Char('0')), 7, 100 + i);
        addHead(QStringLiteral("CAPITAL"), 6, -(100 * 60 + 59 * 30));
        emptyTrialTable(*DataDb);
        addAllHeadRows(*DataDb, kYearEnd);
        TextReportFile out(QString::fromLatin1(kLedgerLogFile));
        writeDetailedTrialText(dataFile(), out, CompanyName, kYearEnd);
        QVERIFY(out.close());
        const QStringList lines = QString::fromLatin1(readFile(out.path())).split(QStringLiteral("\r\n"));
        const int second = lines.indexOf(QString(60, QLatin1Char(' ')) + QStringLiteral("Page No :2"));
        QVERIFY(second > 0);
        QVERIFY(lines.indexOf(QString(60, QLatin1Char(' ')) + QStringLiteral("Page No :3")) < 0);
        // The rule, five empty lines and the header's empty first line, company, title, date.
        QCOMPARE(lines.at(second - 10), QString(79, QLatin1Char('-')));
        for (int i = second - 9; i <= second - 4; ++i) QVERIFY(lines.at(i).isEmpty());
        QCOMPARE(lines.at(second + 4), QString(79, QLatin1Char('-')));
        QCOMPARE(lines.at(second + 5), QString());  // the empty line below the header
        QVERIFY(lines.at(second + 6).startsWith(QStringLiteral("                    PARTY ")));
        QVERIFY(lines.last().endsWith(QString(40, QLatin1Char('-'))));
    }

    // The detailed print's group total is the exact sum of its heads: 0.03 and 0.005 come to
    // 0.035, which prints as 0.04 (their binary sum is just below the half and printed 0.03).
    void detailedGroupTotalIsExact() {
        ProgramFolder folder;
        addHead(QStringLiteral("FIRST"), 7, 0.03);
        addHead(QStringLiteral("SECOND"), 7, 0.005);
        addHead(QStringLiteral("CAPITAL"), 6, -0.035);
        emptyTrialTable(*DataDb);
        addAllHeadRows(*DataDb, kYearEnd);
        TextReportFile out(QString::fromLatin1(kLedgerLogFile));
        writeDetailedTrialText(dataFile(), out, CompanyName, kYearEnd);
        QVERIFY(out.close());
        const QStringList totals = QString::fromLatin1(readFile(out.path()))
                                       .split(QStringLiteral("\r\n"))
                                       .filter(QStringLiteral("GROUP Total"));
        QCOMPARE(totals.size(), 2);  // capital's group, then the parties'
        for (const QString& total : totals)
            QVERIFY2(total.contains(QStringLiteral("0.04")) && !total.contains(QStringLiteral("0.03")),
                     qPrintable(total));
    }

    void patternAmounts_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("crore") << 13555000.5 << QStringLiteral("1,35,55,000.50");
        QTest::newRow("thousand") << 1000.0 << QStringLiteral("1,000.00");
        QTest::newRow("below one") << 0.5 << QStringLiteral(".50");
        QTest::newRow("zero") << 0.0 << QStringLiteral(".00");
    }
    void patternAmounts() {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(patternAmount(value), text);
    }
};

QTEST_MAIN(TestTrialBalance)
#include "test_trialbalance.moc"
