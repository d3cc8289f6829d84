// The report templates of the program folder, filled with a few rows each: every amount column
// ends where its heading ends, every total ends where its column does, and nothing is printed
// past the rule that frames the columns.

#include "platform/numbers.h"
#include "platform/reportfill.h"
#include "platform/reporttemplate.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTest>

using namespace bahi;

namespace {

// One column to find on the filled page. The heading is searched from the top, then each value on
// a later line than the one before, then each total after that. Every one of them must end at the
// same character position as the heading, so the column is right-aligned under it.
struct AmountColumn {
    QString heading;
    QStringList values;  // the column's texts in the detail lines, each on a line below the last
    QStringList totals;  // texts printed under the column after its last value (totals, closing)
};

// The rows and formulas are handed to fillReport, and the columns are what the page is checked
// for.
struct LayoutCase {
    ReportRows rows;
    ReportFormulas formulas;
    QList<AmountColumn> columns;
};

// Gives every named formula the text "X". It is used where no formula's text is among the checked
// columns and only needs to be present.
ReportFormulas named(const QStringList& names) {
    ReportFormulas formulas;
    for (const QString& name : names) formulas.append({name, QStringLiteral("X")});
    return formulas;
}

// The twelve months of a company's sales row, and what the template prints for each.
QVariantList monthValues(double base) {
    QVariantList values;
    // Month m gets base × (m+1) + 0.25, so base 50 gives 50.25 for the first month and 600.25 for
    // the twelfth. The .25 makes every amount print with nonzero decimals.
    for (int m = 0; m < 12; ++m) values << base * (m + 1) + 0.25;
    return values;
}

// Keyed by template name. The keys become the test's data rows in QMap's sorted order, and each
// call builds the whole map anew.
QMap<QString, LayoutCase> layoutCases() {
    // An ISO date text used as the date cell of most detail rows.
    const QString kDate = QStringLiteral("2007-04-02");
    QMap<QString, LayoutCase> cases;
    // Code is checked as a right-aligned column too. The totals are the sums of the rows: 1500 +
    // 12000.75 = 13,500.75 and 250.25 + 1000 = 1,250.25.
    cases[QStringLiteral("acindex")] = {
        {{"HeadCode", "HeadName", "Address", "Debit", "Credit"},
         {{12, "CASH IN HAND", "MAIN ROAD", 1500.0, 250.25}, {7, "RAM TRADERS", "NAGPUR", 12000.75, 1000.0}}},
        {{"compname", "DEMO"}, {"ason", "31/03/2008"}, {"grpname", "DEBTORS"}, {"diff", ""}},
        {{"Code", {"12", "7"}, {}},
         {"Debit", {"1,500.00", "12,000.75"}, {"13,500.75"}},
         {"Credit", {"250.25", "1,000.00"}, {"1,250.25"}}}};
    // Each column lists only its nonzero cell as a value, and its total is that same amount. The
    // expected texts group 1234567.5 as 12,34,567.50.
    cases[QStringLiteral("annex")] = {
        {{"partyname", "village", "cstno", "dist", "debit", "credit"},
         {{"RAM TRADERS", "SITABULDI", "27123456789", "NAGPUR", 1234567.5, 0.0},
          {"SHYAM & CO", "ITWARI", "", "NAGPUR", 0.0, 98765.25}}},
        named({"compname", "ason", "grpname", "diff"}),
        {{"Debit", {"12,34,567.50"}, {"12,34,567.50"}}, {"Credit", {"98,765.25"}, {"98,765.25"}}}};
    // The Debit field is expected under the Assets heading and Credit under Liabilities, so the
    // heading is not the field name.
    cases[QStringLiteral("balsheet")] = {
        {{"Seq", "Particular", "Debit", "Credit"}, {{1, "Capital", 0.0, 500000.0}, {2, "Cash", 125000.5, 0.0}}},
        named({"todate", "compname"}),
        {{"Assets", {"1,25,000.50"}, {"1,25,000.50"}}, {"Liabilities", {"5,00,000.00"}, {"5,00,000.00"}}}};
    // The cash book's cells are texts as the book keeps them, each with a blank after it; its
    // totals come as formulas.
    cases[QStringLiteral("cashbook")] = {
        {{"vrdate", "vrno", "acchead", "particulars", "dr", "cr", "balance"},
         {{QVariant(), QVariant(), "Opening", "", "1500", QVariant(), ""},
          {kDate, 101, "RAM TRADERS NAGPUR ", "CASH SALE ", "300.25 ", " ", "1,800.25 Dr "},
          {kDate, 102, "SHYAM & CO ", "RENT ", " ", "2100.00 ", "299.75 Cr "}}},
        {{"compname", "DEMO"},
         {"bname", "CASH IN HAND"},
         {"frdt", "01/04/2007"},
         {"todt", "31/03/2008"},
         {"opbal", "1500.00 Dr"},
         {"totdb", "1,800.25"},
         {"totcr", "2,100.00"}},
        {{"Vr.No.", {"101", "102"}, {}},
         {"Receipts", {"1500", "300.25"}, {"1,800.25"}},
         {"Payments", {"2100.00"}, {"2,100.00"}},
         {"Balance", {"1,800.25 Dr", "299.75 Cr"}, {}}}};
    // No totals are checked here. The second row's negative balance is expected to print with a
    // leading minus and still end under its heading.
    cases[QStringLiteral("cashsummary")] = {
        {{"mdate", "opn", "debit", "credit", "balance"},
         {{kDate, 1500.0, 300.25, 0.0, 1800.25}, {"2007-04-03", 1800.25, 0.0, 2100.0, -299.75}}},
        named({"compname", "frdt", "todt"}),
        {{"Opening", {"1,500.00", "1,800.25"}, {}},
         {"Debit", {"300.25"}, {}},
         {"Credit", {"2,100.00"}, {}},
         {"Balance", {"1,800.25", "-299.75"}, {}}}};
    // Seven columns are checked. Days holds whole numbers that print without decimals.
    cases[QStringLiteral("interest")] = {
        {{"vrdt", "dbamt", "cramt", "dbbal", "crbal", "frto", "days", "intdb", "intcr"},
         {{"2007-04-01", 195000.0, 0.0, 245000.0, 0.0, "01/04/07 - 03/04/07", 3, 192.33, 0.0},
          {"2007-04-04", 0.0, 834000.0, 0.0, 639000.0, "04/04/07 - 08/04/07", 25, 0.0, 1060.5}}},
        named({"frdt", "todt", "gracedays", "interest", "balance", "mheadname", "compname"}),
        {{"Debit", {"1,95,000.00"}, {}},
         {"Credit", {"8,34,000.00"}, {}},
         {"Dr Balance", {"2,45,000.00"}, {}},
         {"Cr Balance", {"6,39,000.00"}, {}},
         {"Days", {"3", "25"}, {}},
         {"Interest Dr", {"192.33"}, {"192.33"}},
         {"Interest Cr", {"1,060.50"}, {"1,060.50"}}}};
    // The bill's summing-up figures stand under its amount column.
    cases[QStringLiteral("invoice")] = {
        {{"saletype", "Vrno",     "Sale_Id", "booktype", "VrDt",     "mheadname", "mcst", "ProductName",
          "unitname", "Quantity", "Weight",  "Rate",     "TaxPer",   "Total",     "Cost", "Discamt",
          "Otherexp", "Freight",  "Labour",  "BillTax",  "roundoff", "NetAmt"},
         {{1,      7,   1,       "VAT",   kDate, "RAM TRADERS", "27123", "RICE", "BAG", 10,  500.0,
           1040.0, 4.0, 10816.0, 10400.0, 40.0,  0.0,           0.0,     0.0,    416.0, 0.4, 10776.4},
          {1,     7,    2,      "VAT",   kDate, "RAM TRADERS", "27123", "OIL", "TIN", 2,   30.5,
           56.25, 12.5, 126.56, 10400.0, 40.0,  0.0,           0.0,     0.0,   416.0, 0.4, 10776.4}}},
        {{"compname", "DEMO"}},
        {{"Qty", {"10", "2"}, {}},
         {"Weight", {"500.00", "30.50"}, {}},
         {"Rate", {"1040.00", "56.25"}, {}},
         {"Vat %", {"4.00", "12.50"}, {}},
         {"Amount", {"10,816.00", "126.56"}, {"10,400.00", "40.00", "416.00", "0.40", "10,776.40"}}}};
    // Only the voucher numbers and amounts are checked; neither column has a total.
    cases[QStringLiteral("journal")] = {{{"VrDate", "VrNo", "HeadName", "mstation", "Amount", "Particulars"},
                                         {{kDate, 101, "RAM TRADERS", "NAGPUR", 125000.5, "GOODS RETURNED"},
                                          {kDate, 102, "SHYAM & CO", "AKOLA", 250.0, "DISCOUNT"}}},
                                        named({"CompName"}),
                                        {{"Vr.No.", {"101", "102"}, {}}, {"Amount", {"1,25,000.50", "250.00"}, {}}}};
    // The opening line's balance is the first Balance value. The closing balance 12,00,000.00 is
    // 12,35,567.50 − 35,567.50, and it must appear below the last detail line.
    cases[QStringLiteral("ledger")] = {
        {{"LineNo", "Book", "VrNo", "VrDate", "Particulars", "Debit", "Credit", "Balance", "DrCr"},
         {{1, "", 0, QVariant(), "Opening Balance", 0.0, 0.0, 1000.0, "Dr."},
          {2, "SALE", 101, kDate, "BILL 101", 1234567.5, 0.0, 1235567.5, "Dr."},
          {3, "CASH", 102, kDate, "CASH RECD. FROM RAM LAL'S SHOP", 0.0, 35567.5, 1200000.0, "Dr."}}},
        named({"Dtfro", "dtto", "pname", "CompName", "vill", "station", "cst"}),
        {{"Vr.No.", {"101", "102"}, {}},
         {"Debit", {"12,34,567.50"}, {"12,34,567.50"}},
         {"Credit", {"35,567.50"}, {"35,567.50"}},
         {"Balance", {"1,000.00", "12,35,567.50", "12,00,000.00"}, {"12,00,000.00"}}}};
    {
        // Built in code rather than as one literal because each row holds twelve computed month
        // values.
        LayoutCase& months = cases[QStringLiteral("monthcomp")];
        months.rows = {
            {"Compid", "comname", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec", "Jan", "Feb", "Mar"},
            {QVariantList{1, "ALPHA FOODS"} + monthValues(1234567.0),
             QVariantList{2, "BETA OILS"} + monthValues(50.0)}};
        // The headings are full month names, while the row fields are three-letter ones.
        const QStringList names{"April",   "May",      "June",     "July",    "August",   "September",
                                "October", "November", "December", "January", "February", "March"};
        // The expected texts come from groupedNumber on the same values the rows hold, so this
        // case follows that function's format. April of the first row is
        // groupedNumber(1234567.25).
        for (int m = 0; m < 12; ++m)
            months.columns.append({names.at(m),
                                   {groupedNumber(monthValues(1234567.0).at(m).toDouble()),
                                    groupedNumber(monthValues(50.0).at(m).toDouble())},
                                   {}});
    }
    cases[QStringLiteral("profitact")] = {
        {{"Seq", "Particular", "Debit", "Credit"}, {{1, "Salary", 64000.0, 0.0}, {2, "Gross Profit", 0.0, 289000.5}}},
        named({"todate", "compname"}),
        {{"Dr.", {"64,000.00"}, {"64,000.00"}}, {"Cr.", {"2,89,000.50"}, {"2,89,000.50"}}}};
    // Each column expects its total twice, the second on a later line than the first. The debit
    // total is 1500 + 2500.5 = 4,000.50.
    cases[QStringLiteral("sample")] = {
        {{"dist", "partyname", "village", "debit", "credit"},
         {{"AKOLA", "RAM TRADERS", "ITWARI", 1500.0, 0.0}, {"AKOLA", "SHYAM & CO", "ITWARI", 2500.5, 75.25}}},
        named({"compname", "ason"}),
        {{"Debit", {"1,500.00", "2,500.50"}, {"4,000.50", "4,000.50"}}, {"Credit", {"75.25"}, {"75.25", "75.25"}}}};
    // Unlike the other cases, a zero purchase is expected to print, as 0.00.
    cases[QStringLiteral("stkdtl")] = {
        {{"vrdt", "opstk", "purchase", "sale", "clstk"},
         {{kDate, 1200.0, 350.5, 100.0, 1450.5}, {"2007-04-03", 1450.5, 0.0, 1500.0, -49.5}}},
        named({"frdate", "todate", "mitem", "CompName"}),
        {{"Opening", {"1,200.00", "1,450.50"}, {}},
         {"Purchase", {"350.50", "0.00"}, {}},
         {"Sale", {"100.00", "1,500.00"}, {}},
         {"Balance", {"1,450.50", "-49.50"}, {}}}};
    // Stock quantities are expected with three decimals, 0 as 0.000.
    cases[QStringLiteral("stksum")] = {
        {{"category", "particulars", "opening", "receipt", "issue", "balance"},
         {{"ALPHA FOODS", "RICE", 123456.789, 50.5, 20.25, 123487.039}, {"BETA OILS", "OIL", 0.0, 7.0, 2.0, 5.0}}},
        named({"todate", "CompName"}),
        {{"Opening", {"123456.789", "0.000"}, {}},
         {"Receipt", {"50.500", "7.000"}, {}},
         {"Issue", {"20.250", "2.000"}, {}},
         {"Balance", {"123487.039", "5.000"}, {}}}};
    cases[QStringLiteral("tradeact")] = {
        {{"Seq", "Particular", "Debit", "Credit"}, {{1, "Purchase", 4480000.0, 0.0}, {2, "Sale", 0.0, 4769000.5}}},
        named({"todate", "compname"}),
        {{"Dr.", {"44,80,000.00"}, {"44,80,000.00"}}, {"Cr.", {"47,69,000.50"}, {"47,69,000.50"}}}};
    cases[QStringLiteral("trial")] = {
        {{"gCode", "gName", "hName", "Debit", "Credit"},
         {{1, "CASH", "CASH IN HAND", 15000.0, 0.0}, {7, "DEBTORS", "RAM TRADERS", 0.0, 1234567.5}}},
        named({"CompName", "tdt"}),
        {{"Debit", {"15,000.00"}, {"15,000.00"}}, {"Credit", {"12,34,567.50"}, {"12,34,567.50"}}}};
    cases[QStringLiteral("trialalpha")] = {
        {{"Name", "Debit", "Credit"}, {{"CASH IN HAND", 15000.0, 0.0}, {"RAM TRADERS", 0.0, 1234567.5}}},
        named({"compname", "todt"}),
        {{"Debit", {"15,000.00"}, {"15,000.00"}}, {"Credit", {"12,34,567.50"}, {"12,34,567.50"}}}};
    cases[QStringLiteral("trialgrp")] = {
        {{"gCode", "gName", "Debit", "Credit"}, {{11, "CASH", 15000.0, 0.0}, {17, "DEBTORS", 0.0, 1234567.5}}},
        named({"compname", "todt"}),
        {{"SrNo.", {"11", "17"}, {}},
         {"Debit", {"15,000.00"}, {"15,000.00"}},
         {"Credit", {"12,34,567.50"}, {"12,34,567.50"}}}};
    return cases;
}

// A match of -1 means not found. line indexes the page's lines.
struct Place {
    int line = -1;
    int end = -1;  // one past the last character
};

// The first occurrence of the text standing alone (blanks or the line's ends either side) in
// the lines from `from` on.
Place findAlone(const QStringList& lines, const QString& text, int from) {
    for (int i = from; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        // Each occurrence is tried, moving on by one character, so a later standalone copy is
        // still found after an embedded one is rejected.
        for (qsizetype at = line.indexOf(text); at >= 0; at = line.indexOf(text, at + 1)) {
            const qsizetype end = at + text.size();
            // For example, "250.25" inside "1,250.25" is rejected because a comma, not a blank,
            // stands before it.
            if ((at == 0 || line.at(at - 1) == u' ') && (end == line.size() || line.at(end) == u' '))
                return {i, int(end)};
        }
    }
    // Nothing was found, so both fields stay at -1.
    return {};
}

// The template is reports/<name>.rpt under the folder named by the BAHI_SOURCE_DIR environment
// variable.
QString templatePath(const QString& name) {
    return QDir(qEnvironmentVariable("BAHI_SOURCE_DIR")).filePath(QStringLiteral("reports/%1.rpt").arg(name));
}

}  // namespace

class TestTemplateLayout : public QObject {
    Q_OBJECT

private slots:
    // One data row per case, named after its template.
    void amountsEndUnderTheirHeadingsInsideTheRule_data() {
        QTest::addColumn<QString>("name");
        for (const QString& name : layoutCases().keys()) QTest::newRow(qPrintable(name)) << name;
    }
    void amountsEndUnderTheirHeadingsInsideTheRule() {
        QFETCH(QString, name);
        // The names come from the same map's keys, so the lookup always finds its case.
        const LayoutCase c = layoutCases().value(name);
        QFile file(templatePath(name));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const ReportTemplate t = parseReportTemplate(QString::fromUtf8(file.readAll()), name + QStringLiteral(".rpt"));
        // Only the first page is checked. value(0) gives an empty list when there are no pages.
        const QStringList page = fillReport(t, c.rows, c.formulas).value(0);
        // The leading newline puts the page below the failure text in every message.
        const QString shown = u'\n' + page.join(u'\n');
        // Setting BAHI_SHOW_REPORT prints the filled page even when the test passes.
        if (qEnvironmentVariableIsSet("BAHI_SHOW_REPORT")) qInfo().noquote() << shown;

        // A rule is a line made only of '-' or '=', at least ten long. The widest such line sets
        // the limit for every line.
        static const QRegularExpression ruleRe(QStringLiteral("^[-=]{10,}$"));
        int rule = 0;
        for (const QString& line : page)
            if (ruleRe.match(line).hasMatch()) rule = qMax(rule, int(line.size()));
        QVERIFY2(rule > 0, qPrintable(shown));
        // Trailing blanks are dropped first, so padding out to the line's width does not count as
        // printing past the rule.
        for (const QString& line : page) {
            QString text = line;
            while (text.endsWith(u' ')) text.chop(1);
            QVERIFY2(text.size() <= rule, qPrintable(QStringLiteral("past the rule of %1:\n%2").arg(rule).arg(line)));
        }

        for (const AmountColumn& column : c.columns) {
            // The first standalone occurrence on the page is taken, so the heading must precede
            // any other standalone copy of its text.
            const Place heading = findAlone(page, column.heading, 0);
            QVERIFY2(heading.line >= 0, qPrintable(column.heading + shown));
            int last = heading.line;
            for (const QString& value : column.values) {
                // The search starts after the last line found, so the values must appear in the
                // listed order, each on a later line.
                const Place at = findAlone(page, value, last + 1);
                QVERIFY2(at.line >= 0, qPrintable(value + shown));
                // Equal ends mean the value is right-aligned under its heading.
                QVERIFY2(at.end == heading.end,
                         qPrintable(QStringLiteral("%1 ends at %2, its heading %3 at %4%5")
                                        .arg(value)
                                        .arg(at.end)
                                        .arg(column.heading)
                                        .arg(heading.end)
                                        .arg(shown)));
                // qMax keeps last on the lowest line found so far; the totals are then searched
                // from below it.
                last = qMax(last, at.line);
            }
            for (const QString& total : column.totals) {
                const Place at = findAlone(page, total, last + 1);
                QVERIFY2(at.line >= 0, qPrintable(total + shown));
                QVERIFY2(at.end == heading.end,
                         qPrintable(QStringLiteral("the total %1 ends at %2, its column %3 at %4%5")
                                        .arg(total)
                                        .arg(at.end)
                                        .arg(column.heading)
                                        .arg(heading.end)
                                        .arg(shown)));
                // Each total must lie below the one before it.
                last = at.line;
            }
        }
    }
};

// Runs the test with a non-GUI application object.
QTEST_GUILESS_MAIN(TestTemplateLayout)
#include "test_templatelayout.moc"
