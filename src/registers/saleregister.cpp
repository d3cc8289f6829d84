/*
 * Writes the plain-text sale register into a PagedText. writeSaleRegister sets the page length and
 * foot for the requested kind, writes the heading block, then passes the same PagedText and a
 * running SaleRegisterTotals to one of four section writers. Each writer runs one query, writes a
 * line per row, adds the row's amount, tax and cost to the totals, and lets billWritten decide
 * whether the page breaks before ending with its own totals block. saleRegister and
 * saleRegisterHeading wrap this in a fresh PagedText and return its BookText. The choice-list
 * readers supply the keys a request filters on.
 */
#include "registers/saleregister.h"

#include "common/enginerow.h"
#include "common/linetext.h"
#include "platform/dates.h"
#include "platform/db.h"
#include "platform/numbers.h"
#include "platform/repeateddate.h"
#include "print/pagedtext.h"
#include "print/textreport.h"

#include <QVariant>

namespace bahi {

namespace {

using pagedtext::amountRight;
using pagedtext::blanks;
using pagedtext::dashes;
using pagedtext::numberLeft;
using pagedtext::textLeft;

// Every section binds `from` and `to` first, as ISO text, and `key` last, so no other "?" may come
// before this filter in a query.
const QString kPeriod = QStringLiteral("s.VrDt >= ? AND s.VrDt <= ?");
// LEFT joins, so a head without party details or a station still gives its row with an empty
// station. The trailing space lets it be spliced straight before WHERE or GROUP BY.
const QString kStation = QStringLiteral("LEFT JOIN PartyDetails p ON p.PartyCode = h.HeadCode "
                                        "LEFT JOIN MastStation st ON st.Id = p.StationId ");

// How a kind's pages break: after each bill the page breaks when full, else one more line is
// counted. Date Wise counts a line before that check as well and starts a new page's count at 0.
struct SalePaging {
    // Lines a page holds before breakPageIfFull breaks it.
    int linesPerPage;
    // The count a new page starts from, passed to setPaging.
    int restartAt;
    // Lines counted after each bill before the page-full check: 1 for Date Wise, 0 otherwise.
    int countedBeforeCheck;
};
// Party and Company fall through to the shared default; for example, Tax Wise gives {45, 1, 0}: 45
// lines, counting restarts at 1, nothing counted before the check.
SalePaging salePaging(SaleRegisterKind kind) {
    switch (kind) {
    case SaleRegisterKind::Date: return {50, 0, 1};
    case SaleRegisterKind::Tax: return {45, 1, 0};
    case SaleRegisterKind::Party:
    case SaleRegisterKind::Company: break;
    }
    return {50, 1, 0};
}

// The foot of a full page: it carries the number of the page that follows.
void footPage(PagedText& out) {
    // Passed as the paging's foot in writeSaleRegister. It closes the open line first so the rule
    // starts on a line of its own.
    out.end();
    out.write(dashes(78));
    out.end();
    out.emptyLines(9);
    // The foot is written while page() still holds the page being closed, so the end of page 1
    // prints "Page No :2".
    out.write(blanks(60) + QStringLiteral("Page No :") + QString::number(out.page() + 1));
    out.end();
    out.write(dashes(78));
    out.end();
}

// For Date Wise, a bill on a page that is not full counts 1 line before the check and 1 after.
// When the check breaks the page, the second count is skipped, so the new page keeps its restart
// count.
void billWritten(PagedText& out, const SalePaging& paging) {
    out.count(paging.countedBeforeCheck);
    if (!out.breakPageIfFull()) out.count();
}

// The rule is left open; whoever writes next, or the end of the text, closes it.
void closingRule(PagedText& out) {
    out.end();
    out.write(dashes(79));
}

// Later pages get no heading, because writeSaleRegister sets an empty heading, so "Page No : 1" is
// fixed text. The company name sits between the wide-on and condensed-off printer controls.
void writeHeading(PagedText& out, const std::optional<FirmProfile>& firm, const QString& companyName, const QDate& from,
                  const QDate& to) {
    out.end();
    if (firm) {
        out.line(blanks(10) + pagedtext::control(kWideOn) + companyName + pagedtext::control(kCondensedOff));
        out.line(blanks(25) + textLeft(firm->address, 25));
        out.line(blanks(31) + textLeft(firm->city, 10));
        out.line(u' ' + QStringLiteral("TIN :") + blanks(5) + textLeft(firm->tin, 25));
    }
    out.line(QStringLiteral(" Sale Register From :") + dmyText(from) + QStringLiteral(" To :") + dmyText(to)
             + blanks(15) + QStringLiteral("Page No : 1"));
    out.line(dashes(79));
}

// A bill is cash when Paymode is 1; every other value counts as credit.
void dateWise(Database& db, PagedText& out, SaleRegisterTotals& run, const SaleRegisterRequest& r) {
    Money cash = 0, credit = 0;
    out.write(QStringLiteral("Bill TYPE CS/CR   DATE     PARTY            COST          TAX          AMOUNT"));
    out.end();
    out.write(dashes(79));
    out.end();
    Statement q = db.query(QStringLiteral("SELECT s.Vrno, s.saletype, s.Paymode, s.VrDt, h.HeadName, s.Cost, "
                                          "s.Taxamount, s.NetAmt FROM Sale s "
                                          "LEFT JOIN AccountHeads h ON h.HeadCode = s.AccountOf "
                                          "WHERE %1 ORDER BY s.VrDt, s.Vrno, h.HeadName, s.rowid")
                               .arg(kPeriod),
                           {isoText(r.from), isoText(r.to)});
    // Bills come by date: a date is read and written once for the bills of its day. Each line
    // is written as the file's bytes into one room kept from line to line, wide enough for
    // the widest number and amounts.
    const EngineRow row(q);
    RepeatedDate day;
    // Filled only when the date differs from the previous bill's, then reused for the bills that
    // follow on the same day.
    char dayColumn[10];
    char line[1 + kNumberTextMax + 5 + 5 + 10 + 1 + 14 + 1 + kAmountTextMax + 1 + kAmountTextMax + 2 + kAmountTextMax];
    while (q.next()) {
        out.end();
        // Columns are read by their position in this SELECT, which differs from the other
        // sections' queries.
        const Money net = toMoney(row.toDouble(7)), tax = toMoney(row.toDouble(6)), cost = toMoney(row.toDouble(5));
        const bool cashBill = row.toInt(2) == 1;
        // The amount and the cash and credit sums are rounded to paise at each addition. Tax and
        // cost are summed exactly and rounded only in the total line.
        run.amount = toPaise(run.amount + net);
        if (cashBill)
            cash = toPaise(cash + net);
        else
            credit = toPaise(credit + net);
        run.tax += tax;
        run.cost += cost;
        ++run.bills;
        const QDate& date = day.read(q, 3);
        if (day.changed()) putDateLeft(dayColumn, date, 10);
        char* at = line;
        *at++ = ' ';
        at = putNumberLeft(at, row.toInt64(0), 3);
        at = putText(at, row.toInt(1) == 1 ? "   V " : "   R ", 5);
        at = putText(at, cashBill ? "  CS " : "  CR ", 5);
        at = putText(at, dayColumn, 10);
        *at++ = ' ';
        // The party name is taken as UTF-8, written in the file's encoding and cut to 14 columns.
        at = pagedtext::putEncodedLeft(at, row.utf8(4), 14);
        *at++ = ' ';
        at = putAmountRight(at, cost, 10);
        *at++ = ' ';
        at = putAmountRight(at, tax, 12);
        at = putText(at, "  ", 2);
        at = putAmountRight(at, net, 12);
        // The buffer already holds the file's bytes, so it is written without another encoding
        // step.
        out.writeEncoded(QByteArrayView(line, at - line));
        out.end();
        billWritten(out, salePaging(SaleRegisterKind::Date));
    }
    out.end();
    out.write(dashes(79));
    out.end();
    // Cost and tax are rounded to paise here, while the amount is rounded to whole rupees.
    out.write(blanks(30) + QStringLiteral("Total   : ") + amountRight(toPaise(run.cost), 10) + blanks(4)
              + amountRight(toPaise(run.tax), 10) + blanks(4) + amountRight(roundedToRupees(run.amount), 10));
    out.end();
    out.write(dashes(79));
    out.end();
    // Cash and credit were rounded at each addition, so they are printed as they stand.
    out.write(blanks(10) + QStringLiteral("Cash   :  ") + amountRight(cash, 10) + blanks(10)
              + QStringLiteral("Credit :  ") + amountRight(credit, 10));
    out.end();
    out.write(dashes(79));
    out.end();
}

// The three totals of Party and Tax Wise.
void billTotals(PagedText& out, const SaleRegisterTotals& run, const QString& costCaption) {
    // Closes the last bill's line, which may still be open.
    out.end();
    out.write(dashes(79));
    out.end();
    out.write(blanks(5) + costCaption + amountRight(toPaise(run.cost), 15));
    out.end();
    out.write(blanks(5) + QStringLiteral("Total Tax     :") + amountRight(toPaise(run.tax), 15));
    out.end();
    // Only the amount is rounded to whole rupees; cost and tax go to paise.
    out.write(blanks(5) + QStringLiteral("Total Amount  :") + amountRight(roundedToRupees(run.amount), 15));
    closingRule(out);
}

// The party is the AccountHeads code in r.key. A period without bills ends after the column rule
// with no totals block.
void partyWise(Database& db, PagedText& out, SaleRegisterTotals& run, const SaleRegisterRequest& r) {
    out.write(u' ' + QStringLiteral("Party  :   ") + r.itemText);
    out.end();
    out.write(dashes(79));
    out.end();
    out.write(QStringLiteral("BillNo  TYPE PAYMODE   DATE              COST              TAXAMT       AMOUNT"));
    out.end();
    out.write(dashes(79));
    // A bill is listed when some sale line carries its number, whatever the line's sale type.
    Statement q = db.query(QStringLiteral("SELECT s.Vrno, s.saletype, s.Paymode, s.VrDt, s.Cost, s.Taxamount, s.NetAmt "
                                          "FROM Sale s INNER JOIN AccountHeads h ON h.HeadCode = s.AccountOf "
                                          "WHERE %1 AND h.HeadCode = ? "
                                          "AND EXISTS (SELECT 1 FROM SalePart sp WHERE sp.Vrno = s.Vrno) "
                                          "ORDER BY s.Vrno, s.rowid")
                               .arg(kPeriod),
                           {isoText(r.from), isoText(r.to), r.key});
    while (q.next()) {
        out.end();
        // Columns shift by one from Date Wise because this query does not select the head's name.
        const Money net = toMoney(q.toDouble(6)), tax = toMoney(q.toDouble(5)), cost = toMoney(q.toDouble(4));
        run.amount = toPaise(run.amount + net);
        run.tax += tax;
        run.cost += cost;
        ++run.bills;
        out.write(u' ' + numberLeft(q.toInt64(0), 5) + blanks(3)
                  + textLeft(q.toInt(1) == 1 ? QStringLiteral("V") : QStringLiteral("R"), 3) + u' '
                  + textLeft(q.toInt(2) == 1 ? QStringLiteral("Ch") : QStringLiteral("Cr"), 8) + u' '
                  + textLeft(dmyText(q.toDate(3)), 10) + u' ' + amountRight(cost, 12) + blanks(9) + amountRight(tax, 12)
                  + u' ' + amountRight(net, 12));
        out.end();
        billWritten(out, salePaging(SaleRegisterKind::Party));
    }
    // The totals block is written only when at least one bill was listed.
    if (run.bills > 0) billTotals(out, run, QStringLiteral("Total cost     :"));
}

// Each bill takes two lines: the bill line, then the party's EccCode under the party column. That
// second line is left open and is closed by the next bill's end() or by billTotals.
void taxWise(Database& db, PagedText& out, SaleRegisterTotals& run, const SaleRegisterRequest& r) {
    out.write(u' ' + QStringLiteral("Tax  :   ") + r.itemText);
    out.end();
    out.write(dashes(79));
    out.end();
    out.write(QStringLiteral("BillNo     DATE          Party Name                  COST     TAXAMT    AMOUNT"));
    out.end();
    out.write(dashes(79));
    // A bill qualifies when one of its lines has the same sale type and a product of tax class
    // r.key.
    Statement q = db.query(
        QStringLiteral("SELECT s.Vrno, s.saletype, s.VrDt, h.HeadName, st.Descr, s.Cost, s.Taxamount, s.NetAmt, "
                       "p.EccCode FROM Sale s INNER JOIN AccountHeads h ON h.HeadCode = s.AccountOf %1"
                       "WHERE %2 AND EXISTS (SELECT 1 FROM SalePart sp INNER JOIN MastProduct m ON m.Prodid = sp.ProductId "
                       "WHERE sp.Vrno = s.Vrno AND sp.saletype = s.saletype AND m.Taxtype = ?) "
                       "ORDER BY s.Vrno, s.rowid")
            .arg(kStation, kPeriod),
        {isoText(r.from), isoText(r.to), r.key});
    while (q.next()) {
        out.end();
        const Money net = toMoney(q.toDouble(7)), tax = toMoney(q.toDouble(6)), cost = toMoney(q.toDouble(5));
        run.amount = toPaise(run.amount + net);
        run.tax += tax;
        run.cost += cost;
        ++run.bills;
        out.write(u' ' + numberLeft(q.toInt64(0), 3) + u' '
                  + textLeft(q.toInt(1) == 1 ? QStringLiteral("V") : QStringLiteral("R"), 1) + u' '
                  + textLeft(dmyText(q.toDate(2)), 10) + u' ' + textLeft(q.toText(3), 20) + u' '
                  + textLeft(q.toText(4), 10) + u' ' + amountRight(cost, 9) + u' ' + amountRight(tax, 9) + u' '
                  + amountRight(net, 9));
        out.end();
        out.write(blanks(17) + textLeft(q.toText(8), 10));
        billWritten(out, salePaging(SaleRegisterKind::Tax));
    }
    // Unlike Party Wise, the totals block is written even when no bill was listed.
    billTotals(out, run, QStringLiteral("Total COST     :"));
}

// The bill count here is a count of rows, and one bill can give several rows because the grouping
// includes sp.TaxAmount and sp.Total. run.cost receives the summed line totals, not a cost.
void companyWise(Database& db, PagedText& out, SaleRegisterTotals& run, const SaleRegisterRequest& r) {
    // A bill gives one row for each distinct line tax and line total among its lines of the
    // company's products.
    Statement q = db.query(
        QStringLiteral("SELECT s.Vrno, s.VrDt, h.HeadName, st.Descr, %1, %2, %3 FROM SalePart sp "
                       "INNER JOIN Sale s ON s.Vrno = sp.Vrno AND s.saletype = sp.saletype "
                       "INNER JOIN AccountHeads h ON h.HeadCode = s.AccountOf "
                       "INNER JOIN PartyDetails p ON p.PartyCode = h.HeadCode "
                       "LEFT JOIN MastStation st ON st.Id = p.StationId "
                       "INNER JOIN MastProduct m ON m.Prodid = sp.ProductId "
                       "WHERE %4 AND m.compid = ? "
                       "GROUP BY s.Vrno, s.VrDt, h.HeadName, st.Descr, s.Paymode, s.saletype, sp.TaxAmount, sp.Total "
                       "ORDER BY s.Vrno, s.VrDt, h.HeadName")
            .arg(moneySumSql(QStringLiteral("sp.Amount")), moneySumSql(QStringLiteral("sp.TaxAmount")),
                 moneySumSql(QStringLiteral("sp.Total")), kPeriod),
        {isoText(r.from), isoText(r.to), r.key});
    // The section caption and column heads are written only before the first row, so an empty
    // result gives just the total line.
    bool first = true;
    while (q.next()) {
        if (first) {
            out.write(u' ' + QStringLiteral("Company  :   ") + textLeft(r.itemText, 30));
            out.end();
            out.write(dashes(79));
            out.end();
            out.write(
                QStringLiteral("BillNo     Date    Party               Station       COST         TAX    TOTAL   "));
            out.end();
            out.write(dashes(79));
            first = false;
        }
        out.end();
        // The sums come back from SQL as whole Money values and are read as integers, not through
        // toMoney.
        const Money lineAmount = q.toInt64(4), lineTax = q.toInt64(5), lineTotal = q.toInt64(6);
        // These sums are added as they are, with no rounding to paise or rupees.
        run.amount += lineAmount;
        run.tax += lineTax;
        run.cost += lineTotal;
        ++run.bills;
        out.write(u' ' + numberLeft(q.toInt64(0), 3) + u' ' + textLeft(dmyText(q.toDate(1)), 10) + u' '
                  + textLeft(q.toText(2), 20) + u' ' + pagedtext::textRight(q.toText(3), 10) + u' '
                  + amountRight(lineAmount, 10) + u' ' + amountRight(lineTax, 10) + u' ' + amountRight(lineTotal, 10));
        out.end();
        billWritten(out, salePaging(SaleRegisterKind::Company));
    }
    out.end();
    out.write(dashes(79));
    out.end();
    out.write(blanks(5) + QStringLiteral("Total Amount  :") + blanks(22) + amountRight(run.amount, 15) + u' '
              + amountRight(run.tax, 12) + u' ' + amountRight(run.cost, 10));
    closingRule(out);
}

// Column 0 of `sql` gives the entry's key and column 1 its text; only the product companies are
// upper-cased.
ListEntries choices(Database& db, const QString& sql, bool upperCase) {
    Statement q = db.query(sql);
    ListEntries list;
    while (q.next()) list.append({upperCase ? q.toText(1).toUpper() : q.toText(1), q.toInt64(0)});
    return list;
}

}  // namespace

// Only the first matching row is used.
std::optional<FirmProfile> firmProfile(Database& registerDb, int companyId) {
    Statement q = registerDb.query(
        QStringLiteral("SELECT Address, City, vrntrn FROM CompanyProfile WHERE Company_id = ?"), {companyId});
    if (!q.next()) return std::nullopt;
    return FirmProfile{q.toText(0), q.toText(1), q.toText(2)};
}

// A PagedText with default paging, holding the heading block alone.
BookText saleRegisterHeading(const std::optional<FirmProfile>& firm, const QString& companyName, const QDate& from,
                             const QDate& to) {
    PagedText out;
    writeHeading(out, firm, companyName, from, to);
    return bookTextOf(out);
}

// Paging is set before the heading is written, so the heading lines count toward the first page.
SaleRegisterTotals writeSaleRegister(Database& db, PagedText& out, const std::optional<FirmProfile>& firm,
                                     const QString& companyName, const SaleRegisterRequest& request) {
    const SalePaging paging = salePaging(request.kind);
    out.setPaging(
        {.linesPerPage = paging.linesPerPage, .restartAt = paging.restartAt, .foot = footPage, .heading = {}});
    SaleRegisterTotals run;
    writeHeading(out, firm, companyName, request.from, request.to);
    switch (request.kind) {
    case SaleRegisterKind::Date: dateWise(db, out, run, request); break;
    case SaleRegisterKind::Party: partyWise(db, out, run, request); break;
    case SaleRegisterKind::Tax: taxWise(db, out, run, request); break;
    case SaleRegisterKind::Company: companyWise(db, out, run, request); break;
    }
    return run;
}

// Everything is written into a local PagedText and returned as one BookText, so no page sink is
// involved.
SaleRegisterRun saleRegister(Database& db, const std::optional<FirmProfile>& firm, const QString& companyName,
                             const SaleRegisterRequest& request) {
    PagedText out;
    const SaleRegisterTotals totals = writeSaleRegister(db, out, firm, companyName, request);
    return {totals, bookTextOf(out)};
}

// The INNER JOIN keeps only heads with a sale. Grouping gives one entry per head and station,
// keyed by HeadCode.
ListEntries saleRegisterParties(Database& db) {
    Statement q = db.query(QStringLiteral("SELECT h.HeadCode, h.HeadName, st.Descr FROM AccountHeads h "
                                          "INNER JOIN Sale s ON s.AccountOf = h.HeadCode %1"
                                          "GROUP BY h.HeadName, h.HeadCode, st.Descr ORDER BY h.HeadName")
                               .arg(kStation));
    ListEntries list;
    while (q.next()) list.append({q.toText(1) + QStringLiteral(" - ") + q.toText(2), q.toInt64(0)});
    return list;
}

ListEntries taxClassChoices(Database& db) {
    return choices(db, QStringLiteral("SELECT TaxId, TaxDesc FROM TaxSetUp ORDER BY TaxDesc"), false);
}

// A company with no CompNo gets key 0. Grouping on CompAlias lets one name appear once for each
// alias.
ListEntries productCompanyChoices(Database& db) {
    return choices(db,
                   QStringLiteral("SELECT COALESCE(CompNo, 0), CompName FROM CompanyInstall "
                                  "GROUP BY CompName, CompAlias, CompNo ORDER BY CompName"),
                   true);
}

}  // namespace bahi
