/*
 * Tests the report template chain: parseReportTemplate turns template text into a ReportTemplate
 * or throws a ReportError naming the file and the reason; formatReportValue renders one value
 * under a field's format; fillReport lays rows out into pages of text lines with page, group and
 * report bands; readReportRows queries the data file for the template's source; loadReportTemplate
 * finds a template file by name. Failures are checked by their ReportFailure kind and by message
 * text. Tests that touch the data file or template files run inside a ProgramFolder and use
 * DataDb.
 */
#include "common/runstate.h"
#include "platform/db.h"
#include "platform/reportfill.h"
#include "platform/reporttemplate.h"
#include "support/fixture.h"

#include <QFile>
#include <QTest>

using namespace bahi;
using namespace bahi::test;

namespace {

// Wraps column names and row values into the ReportRows that fillReport takes, so tests need no
// data file.
ReportRows rowsOf(const QStringList& columns, const QList<QVariantList>& rows) { return ReportRows{columns, rows}; }

// Each page is preceded by a "=== page N" line, with N counting from 1, and all lines are joined
// with newlines, so a whole fill compares as one string and a failure shows which page differs.
QString joinPages(const QList<ReportPage>& pages) {
    QStringList out;
    for (int i = 0; i < pages.size(); ++i) {
        out << QStringLiteral("=== page %1").arg(i + 1);
        out << pages.at(i);
    }
    return out.join(u'\n');
}

}  // namespace

class TestReportTemplate : public QObject {
    Q_OBJECT

private slots:
    void badTemplatesAreRefusedWithTheirLine_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no source") << QStringLiteral("[detail]\n|{a}\n") << QStringLiteral("names no source");
        QTest::newRow("printed line without bar")
            << QStringLiteral("[report]\nsource = t\n[detail]\nplain text\n") << QStringLiteral("line 4");
        QTest::newRow("unknown section") << QStringLiteral("[report]\nsource = t\n[details]\n")
                                         << QStringLiteral("unknown section [details]");
        QTest::newRow("unknown setting") << QStringLiteral("[report]\nsource = t\npagelength = 3\n")
                                         << QStringLiteral("unknown setting");
        QTest::newRow("source is no name")
            << QStringLiteral("[report]\nsource = t; DROP TABLE x\n") << QStringLiteral("no table or view name");
        QTest::newRow("order by an expression")
            << QStringLiteral("[report]\nsource = t\norder = a, b || c\n") << QStringLiteral("no column to order by");
        QTest::newRow("unclosed field") << QStringLiteral("[report]\nsource = t\n[detail]\n|{a:10\n")
                                        << QStringLiteral("closing");
        QTest::newRow("bad format") << QStringLiteral("[report]\nsource = t\n[detail]\n|{a:10x}\n")
                                    << QStringLiteral("no field format");
        QTest::newRow("page length") << QStringLiteral("[report]\nsource = t\npage length = many\n")
                                     << QStringLiteral("page length");
    }
    void badTemplatesAreRefusedWithTheirLine() {
        QFETCH(QString, text);
        QFETCH(QString, reason);
        // The parse must throw; if it returns, QFAIL ends the test.
        try {
            parseReportTemplate(text, QStringLiteral("bad.rpt"));
            QFAIL("accepted");
        } catch (const ReportError& e) {
            QCOMPARE(e.failure(), ReportFailure::TemplateInvalid);
            // The message names the file given as the second argument to parseReportTemplate.
            QVERIFY2(e.message().contains(QStringLiteral("bad.rpt")), qPrintable(e.message()));
            QVERIFY2(e.message().contains(reason), qPrintable(e.message()));
        }
    }

    void formatValues_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        // As the rows show, {name:width} pads text left-aligned and cuts it to the width, ">"
        // aligns right, "^" centres with the extra blank on the right, ".N" sets decimals, "g"
        // groups digits, "z" blanks a zero and "d" prints a date.
        QTest::newRow("text padded") << QVariant(QStringLiteral("ABC")) << QStringLiteral("{x:6}")
                                     << QStringLiteral("ABC   ");
        QTest::newRow("text cut") << QVariant(QStringLiteral("ABCDEFG")) << QStringLiteral("{x:4}")
                                  << QStringLiteral("ABCD");
        QTest::newRow("text right") << QVariant(QStringLiteral("AB")) << QStringLiteral("{x:>4}")
                                    << QStringLiteral("  AB");
        QTest::newRow("text centred") << QVariant(QStringLiteral("AB")) << QStringLiteral("{x:^7}")
                                      << QStringLiteral("  AB   ");
        QTest::newRow("number right by default")
            << QVariant(1500.5) << QStringLiteral("{x:10.2}") << QStringLiteral("   1500.50");
        // 123456.789 rounds to 123456.79 and is grouped as lakhs, last three digits then pairs:
        // "1,23,456.79" is 11 characters, padded to 12 on the left.
        QTest::newRow("grouped lakhs") << QVariant(123456.789) << QStringLiteral("{x:>12.2g}")
                                       << QStringLiteral(" 1,23,456.79");
        // Numbers are never cut: 12,34,567.00 takes 12 characters in a 6-wide field.
        QTest::newRow("number never cut")
            << QVariant(1234567.0) << QStringLiteral("{x:6.2g}") << QStringLiteral("12,34,567.00");
        // Text holding an amount is read as a number: "1,500.00" becomes 1500.0 at one decimal,
        // right-aligned in 9.
        QTest::newRow("amount text read as number")
            << QVariant(QStringLiteral("1,500.00")) << QStringLiteral("{x:>9.1}") << QStringLiteral("   1500.0");
        // 0.001 shows as 0.00 at two decimals, so "z" prints six blanks instead; the next row
        // shows a zero kept without "z".
        QTest::newRow("blank zero") << QVariant(0.001) << QStringLiteral("{x:>6.2z}") << QStringLiteral("      ");
        QTest::newRow("zero kept") << QVariant(0.0) << QStringLiteral("{x:>6.2}") << QStringLiteral("  0.00");
        // An ISO date prints day first: 2007-04-05 becomes 05/04/2007.
        QTest::newRow("iso date") << QVariant(QStringLiteral("2007-04-05")) << QStringLiteral("{x:d}")
                                  << QStringLiteral("05/04/2007");
        QTest::newRow("whole number plain")
            << QVariant(qint64(42)) << QStringLiteral("{x:>4}") << QStringLiteral("  42");
        // A null value gives blanks the width of the field.
        QTest::newRow("null") << QVariant() << QStringLiteral("{x:3}") << QStringLiteral("   ");
        // Text that is not a number under a number format is printed right-aligned, not blanked:
        // "Nil" in 5 gives "  Nil".
        QTest::newRow("text under a number format")
            << QVariant(QStringLiteral("Nil")) << QStringLiteral("{x:5.2}") << QStringLiteral("  Nil");
        // A cell kept with a blank after it still ends at the field's end, under its heading.
        QTest::newRow("right-aligned text without its trailing blank")
            << QVariant(QStringLiteral("1,500.00 Dr ")) << QStringLiteral("{x:>13}") << QStringLiteral("  1,500.00 Dr");
        QTest::newRow("left-aligned text keeps its blanks")
            << QVariant(QStringLiteral("AB ")) << QStringLiteral("{x:5}") << QStringLiteral("AB   ");
        // Amount text wider than the field is not cut: its trailing blank is dropped and 14
        // characters fill a 12-wide field.
        QTest::newRow("amount text never cut") << QVariant(QStringLiteral("1,00,00,000.00 "))
                                               << QStringLiteral("{x:>12}") << QStringLiteral("1,00,00,000.00");
    }
    void formatValues() {
        QFETCH(QVariant, value);
        QFETCH(QString, field);
        QFETCH(QString, text);
        // The template has a single detail line made of the field alone, so its first segment
        // carries the field format being tested.
        const ReportTemplate t =
            parseReportTemplate(QStringLiteral("[report]\nsource = t\n[detail]\n|") + field, QStringLiteral("f.rpt"));
        QCOMPARE(formatReportValue(value, t.detail.first().segments.first().field), text);
    }

    // Groups with subtotals, report totals, page headers with formulas and page numbers, and a
    // page footer with the page's totals; blocks are not split across pages.
    void fillLaysOutGroupsTotalsAndPages() {
        // Band and column names match whatever their case: [group header Area], [group footer
        // AREA] and sum(Amt) all refer to the column Amt or Area, and {Title} takes the parameter
        // "title".
        const ReportTemplate t =
            parseReportTemplate(QStringLiteral("[report]\nsource = w\npage length = 7\n"
                                               "[page header]\n|{Title} p{page}\n"
                                               "[group header Area]\n|<{area}>\n"
                                               "[detail]\n|  {name:6}{amt:>8.2}\n"
                                               "[group footer AREA]\n|  sub {count} {sum(amt):>8.2}\n"
                                               "[report footer]\n|total {sum(Amt):>8.2g}\n"
                                               "[page footer]\n|page sum {sum(amt):.2}\n"),
                                QStringLiteral("g.rpt"));
        const ReportRows rows = rowsOf({QStringLiteral("Area"), QStringLiteral("Name"), QStringLiteral("Amt")},
                                       {{QStringLiteral("EAST"), QStringLiteral("A"), 10.0},
                                        {QStringLiteral("EAST"), QStringLiteral("B"), 5.5},
                                        {QStringLiteral("WEST"), QStringLiteral("C"), 100000.0},
                                        {QStringLiteral("WEST"), QStringLiteral("D"), -0.5}});
        // The parameter's own "{page}" is printed as it stands, not replaced by the page number.
        const QList<ReportPage> pages =
            fillReport(t, rows, {{QStringLiteral("title"), QStringLiteral("R'S {page} & CO")}});
        // The header of WEST does not stay alone at the foot of page 1: it moves with its first row.
        const QString expected = QStringLiteral(
            "=== page 1\n"
            "R'S {page} & CO p1\n"
            "<EAST>\n"
            "  A        10.00\n"
            "  B         5.50\n"
            "  sub 2    15.50\n"
            "\n"
            "page sum 15.50\n"
            "=== page 2\n"
            "R'S {page} & CO p2\n"
            "<WEST>\n"
            "  C     100000.00\n"
            "  D        -0.50\n"
            "  sub 2 99999.50\n"
            "total 1,00,015.00\n"
            "page sum 99999.50");
        QCOMPARE(joinPages(pages), expected);
    }

    void fieldsMustExist_data() {
        QTest::addColumn<QString>("band");
        QTest::addColumn<QString>("reason");
        // Names are checked against the rows' columns and the declared formulas when filling, not
        // when parsing: the rows have only column "a", {count} belongs only in footers, and three
        // page-header lines in a page of 3 leave no room for rows.
        QTest::newRow("unknown name") << QStringLiteral("[detail]\n|{nosuch}")
                                      << QStringLiteral("{nosuch} names no column");
        QTest::newRow("sum of unknown column")
            << QStringLiteral("[report footer]\n|{sum(nosuch)}") << QStringLiteral("sum(nosuch)");
        QTest::newRow("total outside a footer") << QStringLiteral("[detail]\n|{count}") << QStringLiteral("footer");
        QTest::newRow("group by unknown column")
            << QStringLiteral("[group header nosuch]\n|x") << QStringLiteral("groups by \"nosuch\"");
        QTest::newRow("no room for rows") << QStringLiteral("[page header]\n|a\n|b\n|c") << QStringLiteral("no room");
    }
    void fieldsMustExist() {
        QFETCH(QString, band);
        QFETCH(QString, reason);
        // The template parses without error; only fillReport throws.
        const ReportTemplate t =
            parseReportTemplate(QStringLiteral("[report]\nsource = w\npage length = 3\n[formulas]\nknown = x\n") + band,
                                QStringLiteral("f.rpt"));
        try {
            fillReport(t, rowsOf({QStringLiteral("a")}, {{1}}), {});
            QFAIL("filled");
        } catch (const ReportError& e) {
            QCOMPARE(e.failure(), ReportFailure::TemplateInvalid);
            QVERIFY2(e.message().contains(reason), qPrintable(e.message()));
        }
    }

    void declaredFormulaDefaultsAndEmptyData() {
        // %1 is filled with nothing or with "allow empty = yes". {ASON} finds the formula ason
        // whatever its case and, with no parameter given, prints its declared value.
        const QString text = QStringLiteral(
            "[report]\nsource = w\n%1\n[formulas]\nason = (no date)\n"
            "[page header]\n|as on {ASON}\n[report footer]\n|rows {count}\n");
        const ReportRows none = rowsOf({QStringLiteral("a")}, {});
        try {
            // Without "allow empty", zero rows are a NoRows failure rather than a blank page.
            fillReport(parseReportTemplate(text.arg(QString()), QStringLiteral("e.rpt")), none, {});
            QFAIL("an empty report was filled");
        } catch (const ReportError& e) {
            QCOMPARE(e.failure(), ReportFailure::NoRows);
        }
        const QList<ReportPage> pages = fillReport(
            parseReportTemplate(text.arg(QStringLiteral("allow empty = yes")), QStringLiteral("e.rpt")), none, {});
        // With it, one page holds the page header and the report footer with a count of 0, and no
        // page length pads it.
        QCOMPARE(pages, (QList<ReportPage>{{QStringLiteral("as on (no date)"), QStringLiteral("rows 0")}}));
    }

    // The rows come from the data file, filtered and ordered as the template says, with the
    // filter value bound.
    void readRowsFromTheDataFile() {
        ProgramFolder folder;
        // The fourth row's dist holds the literal text X' OR '1'='1, since doubled quotes stand
        // for one quote in SQL.
        DataDb->run(
            QStringLiteral("INSERT INTO Annexture (partyname, dist, debit) VALUES "
                           "('B', 'X', 1), ('A', 'X', 2), ('C', 'Y', 3), ('D', 'X'' OR ''1''=''1', 4)"));
        // The filter keeps B and A (dist X) and drops C; descending order by partyname puts B
        // first.
        const ReportTemplate t = parseReportTemplate(
            QStringLiteral("[report]\nsource = annexture\norder = partyname desc\nwhere = dist = X\n"),
            QStringLiteral("r.rpt"));
        const ReportRows rows = readReportRows(*DataDb, t);
        // Column lookup ignores case: PARTYNAME finds partyname.
        const int name = rows.columnIndex(QStringLiteral("PARTYNAME"));
        QVERIFY(name >= 0);
        QCOMPARE(rows.rows.size(), 2);
        QCOMPARE(rows.rows.at(0).at(name).toString(), QStringLiteral("B"));
        QCOMPARE(rows.rows.at(1).at(name).toString(), QStringLiteral("A"));

        // The filter value is bound as a value, so it matches only row D's literal text and
        // returns 1 row, not every row.
        const ReportTemplate injected = parseReportTemplate(
            QStringLiteral("[report]\nsource = annexture\nwhere = dist = X' OR '1'='1\n"), QStringLiteral("r.rpt"));
        QCOMPARE(readReportRows(*DataDb, injected).rows.size(), 1);
    }

    void readFailures_data() {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<bool>("lockFile");
        QTest::addColumn<int>("failure");
        // Missing tables and order columns pass the parse and are found only when the query runs,
        // still as TemplateInvalid.
        QTest::newRow("missing source") << QStringLiteral("source = NoSuchTable") << false
                                        << int(ReportFailure::TemplateInvalid);
        QTest::newRow("missing order column")
            << QStringLiteral("source = Annexture\norder = nosuch") << false << int(ReportFailure::TemplateInvalid);
        QTest::newRow("file locked by another writer")
            << QStringLiteral("source = Annexture") << true << int(ReportFailure::DataBusy);
    }
    void readFailures() {
        QFETCH(QString, settings);
        QFETCH(bool, lockFile);
        QFETCH(int, failure);
        ProgramFolder folder;
        // In write-ahead logging a writer never keeps readers out; in the rollback journal it does.
        if (lockFile) DataDb->execScript(QStringLiteral("PRAGMA journal_mode=DELETE"));
        // A second connection on the same file does the reading, so the lock taken through DataDb
        // applies to it.
        const DbPtr reader = Database::open(DataDb->path(), Database::Mode::ReadWrite, 20);
        // The exclusive transaction keeps the reader out of the file, and readReportRows must
        // report DataBusy.
        if (lockFile) DataDb->run(QStringLiteral("BEGIN EXCLUSIVE"));
        const ReportTemplate t = parseReportTemplate(QStringLiteral("[report]\n") + settings, QStringLiteral("r.rpt"));
        try {
            readReportRows(*reader, t);
            QFAIL("read");
        } catch (const ReportError& e) {
            QCOMPARE(int(e.failure()), failure);
        }
        // The rollback ends the exclusive transaction so the lock does not outlast the row.
        if (lockFile) DataDb->run(QStringLiteral("ROLLBACK"));
    }

    void templatesAreFoundIgnoringCase() {
        ProgramFolder folder;
        // The file is written as Mixedcase.rpt; a bare lower-case name, an upper-case name after a
        // backslash, a full path and a name with a leading backslash must all find it.
        QFile file(folder.file(QStringLiteral("Mixedcase.rpt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[report]\nsource = Journal_Query\n");
        file.close();
        for (const QString& given : {QStringLiteral("mixedcase.rpt"), folder.path() + QStringLiteral("\\MIXEDCASE.RPT"),
                                     folder.file(QStringLiteral("mixedcase.rpt")), QStringLiteral("\\mixedcase.rpt")})
            QCOMPARE(loadReportTemplate(given).source, QStringLiteral("Journal_Query"));
        // An unknown name is a TemplateMissing failure whose message quotes the name without its
        // leading backslash.
        try {
            loadReportTemplate(QStringLiteral("\\nosuch.rpt"));
            QFAIL("found");
        } catch (const ReportError& e) {
            QCOMPARE(e.failure(), ReportFailure::TemplateMissing);
            QVERIFY(e.message().contains(QStringLiteral("\"nosuch.rpt\"")));
        }
    }
};

QTEST_GUILESS_MAIN(TestReportTemplate)
#include "test_reporttemplate.moc"
