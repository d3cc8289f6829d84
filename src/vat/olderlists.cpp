/*
 * Builds four plain-text printer statements for a VAT run's period: a list of every sale bill, the
 * FORM 23 list of VAT sale bills with a summary by class, the FORM 24 list of in-state purchases
 * with a summary by class, and a tax-period summary ending in output tax and net tax payable. Each
 * statement queries the rows dated from run.from to run.to. It writes them into a PagedText whose
 * heading and foot lambdas reprint the company block and rules when a page fills. It keeps its
 * totals from the same values it prints and returns out.text(). FORM 24 first refills the work
 * tables TmpForm24 and TMPFORM24SUMMARY and then reads them back. GetPrintType reads the company's
 * PrintType, which picks the purchase value used by TaxPeriodSummary.
 */
#include "vat/olderlists.h"

#include "common/money.h"
#include "common/runstate.h"
#include "platform/db.h"
#include "platform/numbers.h"
#include "print/reportdata.h"
#include "print/textreport.h"
#include "vat/purchasesummary.h"
#include "vat/vatsummary.h"

namespace bahi {

using namespace pagedtext;

namespace {

// Used on the opening page and in the page headings, so every period line reads " FROM  :" date,
// two blanks, " TO  :" date.
QString periodText(const VatRun& run) {
    return QStringLiteral(" FROM  :") + dateText(run.from) + blanks(2) + QStringLiteral(" TO  :") + dateText(run.to);
}

// The column heading of a wide list, ending the title line before it: condensed print, then
// the heading between rules of 135; the last rule is ended by the first row.
void wideListHeading(PagedText& out, const QString& heading) {
    out.end();
    out.line(control(kWideOn) + control(kCondensedOn));
    out.line(dashes(135));
    out.line(heading);
    out.write(dashes(135));
}

}  // namespace

// Lists every Sale row of the period, of both sale types, in date, sale type and number order. The
// joins are left joins, so a bill whose party head or details are gone still prints, with blank
// name, station and TIN. Serial numbers run on from 1 across pages, and the totals are the sums of
// the printed row amounts.
QString SaleBillList(Database& data, const VatRun& run) {
    const VatCompany& c = run.company;
    const QString wide = dashes(135);
    // The list is of sale bills, of both sale types.
    const QString title = blanks(15) + QStringLiteral("SALE") + periodText(run);
    PagedText out;
    // Takes the TIN line ready-made because the first page uses tinLine(c, 5, 5) and later pages
    // tinLine(c, 25). It prints nothing when the company was not found.
    auto companyLines = [&](const QString& tin) {
        if (!c.found) return;
        out.line();
        out.line(tin);
        out.line();
        out.line(blanks(20) + control(kWideOn) + c.name.toUpper() + control(kCondensedOff));
        out.line(blanks(31) + textLeft(c.city, 10));
    };
    out.emptyLines(2);
    companyLines(tinLine(c, 5, 5));
    out.write(title);
    // After 40 counted rows a page is closed with ruleFoot, and the heading lambda repeats the
    // company block, the title, a blank line and a full rule.
    out.setPaging({.linesPerPage = 40, .restartAt = 1, .foot = ruleFoot(wide, 12), .heading = [&](PagedText&) {
                       companyLines(tinLine(c, 25));
                       out.line(title);
                       out.line();
                       out.line(wide);
                   }});
    // The row is read by position: 0 party name, 1 station, 2 TIN, 3 VAT, 4 net, 5 date, 6 bill
    // number.
    Statement q = data.query(QStringLiteral("SELECT h.HeadName, st.Descr, pd.CstCode, s.Taxamount, s.NetAmt, s.VrDt, s.Vrno"
                                            " FROM Sale AS s"
                                            " LEFT JOIN AccountHeads AS h ON h.HeadCode = s.AccountOf"
                                            " LEFT JOIN PartyDetails AS pd ON pd.PartyCode = s.AccountOf"
                                            " LEFT JOIN MastStation AS st ON st.Id = pd.StationId"
                                            " WHERE s.VrDt >= ? AND s.VrDt <= ?"
                                            " ORDER BY s.VrDt, s.saletype, s.Vrno"),
                             {run.from, run.to});
    qint64 serialNo = 1;
    Money vat = 0, net = 0;
    bool first = true;
    while (q.next()) {
        // The column heading is printed once, before the first row, so a period with no bills gets
        // only the total block.
        if (first) {
            wideListHeading(out,
                            blanks(1)
                                + QStringLiteral("Sr   BILLNO       DATE       PartyName                   "
                                                 "                         Tin           VATAMT         "
                                                 "NETAMT ")
                                      .toUpper());
            first = false;
        }
        // Ends the previous row, or the heading's last rule, because each row is written open and
        // ended by whatever follows it.
        out.end();
        // Both amounts go through toMoney once and the same values feed the printed columns and
        // the totals, so the TOTAL line always equals the sum of what is shown.
        const Money rowVat = toMoney(q.toDouble(3)), rowNet = toMoney(q.toDouble(4));
        // A NULL TIN prints as "0", and the party name and station are joined with " - " inside
        // the name column.
        out.write(QStringLiteral("| ") + numberLeft(serialNo, 2) + blanks(1) + QStringLiteral("| ")
                  + numberLeft(q.toInt64(6), 10) + QStringLiteral("| ") + textLeft(dateText(q.toDate(5)), 12)
                  + QStringLiteral("| ") + textLeft(q.toText(0), 30) + QStringLiteral(" - ") + textLeft(q.toText(1), 10)
                  + QStringLiteral("| ") + textRight(q.isNull(2) ? QStringLiteral("0") : q.toText(2), 12)
                  + QStringLiteral(" | ") + amountRight(rowVat, 10) + QStringLiteral("  | ") + amountRight(rowNet, 15)
                  + QStringLiteral(" |"));
        vat += rowVat;
        net += rowNet;
        // A page is full when its row count has reached 40 before this row.
        if (!out.breakPageIfFull()) out.count();
        ++serialNo;
    }
    out.end();
    out.line(wide);
    // The totals start after 84 blanks so that they fall under the VAT and net columns of the wide
    // rows.
    out.line(blanks(84) + QStringLiteral("TOTAL :     ") + amountText(vat) + blanks(11) + amountText(net));
    out.line(wide);
    // Leaves condensed print, which the column heading turned on, so that the output after this
    // statement prints normally.
    out.line(control(kCondensedOff));
    return out.text();
}

// Lists only the bills with saletype 1, in bill-number order. The net column is NetAmt less
// Taxamount, with NULL counted as 0. A VAT summary by product class follows, built from SalePart
// lines of the same bills and period.
QString VatSaleListForm23(Database& data, const VatRun& run) {
    const VatCompany& c = run.company;
    const QString wide = dashes(135);
    const QString heading = blanks(1)
        + QStringLiteral(
              "Sr   BILLNO       DATE       PartyName                         "
              "                   Tin      VAT       VATAMT         NETAMT ")
              .toUpper();
    PagedText out;
    // Unlike the sale list, this one always uses tinLine(c, 20), on the first page and in the page
    // headings alike.
    auto companyLines = [&] {
        if (!c.found) return;
        out.line(tinLine(c, 20));
        out.line();
        out.line(blanks(20) + control(kWideOn) + c.name.toUpper() + control(kCondensedOff));
        out.line(blanks(30) + blanks(1) + textLeft(c.city, 10));
    };
    const QString periodLine = blanks(15) + QStringLiteral("VAT SALE") + periodText(run);
    out.emptyLines(2);
    if (c.found) {
        out.line();
        out.line(blanks(25) + QStringLiteral("FORM 23"));
        companyLines();
    }
    out.write(periodLine);
    // After 55 counted rows the foot ends the open row, rules it, drops condensed print and adds
    // five empty lines. The heading then reprints the form title, the company and the period and
    // calls wideListHeading. Every page's rows therefore sit under their own column heading.
    out.setPaging({.linesPerPage = 55,
                   .restartAt = 1,
                   .foot =
                       [&](PagedText&) {
                           out.end();
                           out.line(wide);
                           out.line(control(kCondensedOff));
                           out.emptyLines(5);
                       },
                   .heading =
                       [&](PagedText&) {
                           out.line(blanks(25) + QStringLiteral("FORM 23"));
                           out.line();
                           if (c.found) {
                               out.line();
                               companyLines();
                           }
                           out.write(periodLine);
                           wideListHeading(out, heading);
                       }});
    // The bill's class is the one its header names; a bill without one is listed all the same.
    Statement q = data.query(QStringLiteral("SELECT h.HeadName, st.Descr, pd.CstCode, t.TaxDesc, s.Taxamount,"
                                            " COALESCE(s.NetAmt, 0) - COALESCE(s.Taxamount, 0), s.VrDt, s.Vrno"
                                            " FROM Sale AS s"
                                            " LEFT JOIN AccountHeads AS h ON h.HeadCode = s.AccountOf"
                                            " LEFT JOIN PartyDetails AS pd ON pd.PartyCode = s.AccountOf"
                                            " LEFT JOIN MastStation AS st ON st.Id = pd.StationId"
                                            " LEFT JOIN TaxSetUp AS t ON t.TaxId = s.TaxId"
                                            " WHERE s.VrDt >= ? AND s.VrDt <= ? AND s.saletype = 1"
                                            " ORDER BY s.Vrno"),
                             {run.from, run.to});
    // The row is read by position: 0 name, 1 station, 2 TIN, 3 class, 4 VAT, 5 net without tax, 6
    // date, 7 bill number.
    qint64 serialNo = 1;
    Money vat = 0, net = 0;
    bool first = true;
    while (q.next()) {
        if (first) {
            wideListHeading(out, heading);
            first = false;
        }
        out.end();
        const Money rowVat = toMoney(q.toDouble(4)), rowNet = toMoney(q.toDouble(5));
        // serialNo is advanced inside the expression, after its value is formatted. The bill
        // number here gets 6 places against 10 in SaleBillList.
        out.write(QStringLiteral("| ") + numberLeft(serialNo++, 3) + blanks(1) + QStringLiteral("| ")
                  + numberLeft(q.toInt64(7), 6) + QStringLiteral("| ") + textLeft(dateText(q.toDate(6)), 12)
                  + QStringLiteral("| ") + textLeft(q.toText(0), 30) + QStringLiteral(" - ") + textLeft(q.toText(1), 10)
                  + QStringLiteral("| ") + textRight(q.isNull(2) ? QStringLiteral("0") : q.toText(2), 12)
                  + QStringLiteral(" | ") + textRight(q.isNull(3) ? QStringLiteral("0") : q.toText(3), 10)
                  + QStringLiteral(" | ") + amountRight(rowVat, 10) + QStringLiteral("  | ") + amountRight(rowNet, 12)
                  + QStringLiteral(" |"));
        vat += rowVat;
        net += rowNet;
        // The row is counted only when breakPageIfFull reports no break, the same rule
        // SaleBillList uses.
        if (!out.breakPageIfFull()) out.count();
    }
    out.end();
    out.line(wide);
    out.line(blanks(84) + QStringLiteral("TOTAL :     ") + amountText(vat) + QStringLiteral("           ")
             + amountText(net));
    out.line(wide);
    // VAT by the class of each line's product.
    Statement summary = data.query(QStringLiteral("SELECT t.TaxDesc, %1 FROM SalePart AS sp"
                                                  " JOIN Sale AS s ON s.Vrno = sp.Vrno AND s.saletype = sp.saletype"
                                                  " JOIN MastProduct AS p ON p.Prodid = sp.ProductId"
                                                  " JOIN TaxSetUp AS t ON t.TaxId = p.Taxtype"
                                                  " WHERE s.VrDt >= ? AND s.VrDt <= ? AND s.saletype = 1"
                                                  " GROUP BY t.TaxId, t.TaxDesc ORDER BY t.TaxId")
                                       .arg(moneySumSql(QStringLiteral("sp.TaxAmount"))),
                                   {run.from, run.to});
    // The SUMMARY box with its rules is opened only for the first class row, so a period without
    // classed sale lines prints no summary.
    bool anyClass = false;
    while (summary.next()) {
        if (!anyClass) {
            out.line();
            out.line(blanks(1) + dashes(30));
            out.line(blanks(10) + QStringLiteral("SUMMARY"));
            out.line(blanks(1) + dashes(30));
            anyClass = true;
        }
        // The sum is read as an integer Money value. leftJustified with truncate false pads it to
        // 10 without ever cutting a longer amount.
        out.line(blanks(1) + textLeft(summary.toText(0), 20) + QStringLiteral("  : ")
                 + amountText(summary.toInt64(1)).leftJustified(10, u' ', false));
    }
    if (anyClass) out.line(blanks(1) + dashes(30));
    out.line(control(kCondensedOff));
    return out.text();
}

// Prints the in-state purchase bills and the in-state other purchases of the period in date order,
// with serials renumbered from 1. A VAT summary by class follows, and its grand totals are the
// sums of the summary rows.
QString PurchaseListForm24(Database& data, const VatRun& run) {
    const VatCompany& c = run.company;
    const QString wide = dashes(135);
    // The list: the purchase bills and the other purchases within the state, one row each, with
    // the bill's real date.
    refillWorkTable(data, QStringLiteral("TmpForm24"), [&](Database& db) {
        db.run(QStringLiteral(
                   "INSERT INTO TmpForm24 (SRNO, PARTYNAME, STATION, TIN, TAXDESC, VATAMT, NETAMOUNT, VRDT, BILLNO)"
                   " SELECT ROW_NUMBER() OVER (ORDER BY src, d, n), name, station, tin, taxdesc, vat, net, d, billno"
                   " FROM (SELECT 1 AS src, b.VrDt AS d, b.Vrno AS n, COALESCE(h.HeadName, '') AS name,"
                   "  COALESCE(st.Descr, '') AS station, COALESCE(pd.CstCode, '') AS tin,"
                   "  COALESCE(t.TaxDesc, '') AS taxdesc, COALESCE(b.TaxAmt, 0) AS vat,"
                   "  COALESCE(b.NetAmt, 0) - COALESCE(b.TaxAmt, 0) AS net, COALESCE(b.BillNo, '') AS billno"
                   "  FROM Purchase AS b JOIN TaxSetUp AS t ON t.TaxId = b.TaxPer"
                   "  LEFT JOIN AccountHeads AS h ON h.HeadCode = b.Seller"
                   "  LEFT JOIN PartyDetails AS pd ON pd.PartyCode = b.Seller"
                   "  LEFT JOIN MastStation AS st ON st.Id = pd.StationId"
                   "  WHERE t.Outside = 2 AND b.VrDt >= ? AND b.VrDt <= ?"
                   " UNION ALL"
                   " SELECT 2, o.VRDATE, o.VRNO, UPPER(COALESCE(h.HeadName, '')), COALESCE(st.Descr, ''),"
                   "  COALESCE(pd.CstCode, ''), COALESCE(t.TaxDesc, ''), COALESCE(o.vatamt, 0),"
                   "  COALESCE(o.netamt, 0) - COALESCE(o.vatamt, 0), COALESCE(o.REMARK, '')"
                   "  FROM OTHERPURCHASE AS o JOIN TaxSetUp AS t ON t.TaxId = o.vattype"
                   "  LEFT JOIN AccountHeads AS h ON h.HeadCode = o.headcode"
                   "  LEFT JOIN PartyDetails AS pd ON pd.PartyCode = o.headcode"
                   "  LEFT JOIN MastStation AS st ON st.Id = pd.StationId"
                   "  WHERE t.Outside = 2 AND o.VRDATE >= ? AND o.VRDATE <= ?)"),
               {run.from, run.to, run.from, run.to});
    });
    // The summary is taken from the list itself, so that the two always agree; its sums are
    // exact, each written as the amount it comes to.
    refillWorkTable(data, QStringLiteral("TMPFORM24SUMMARY"),
                    QStringLiteral("INSERT INTO TMPFORM24SUMMARY (TaxDesc, TAXAMT, AMT)"
                                   " SELECT TAXDESC, %1, %2 FROM TmpForm24 GROUP BY TAXDESC")
                        .arg(amountOfUnitsSql(moneySumSql(QStringLiteral("VATAMT"))),
                             amountOfUnitsSql(moneySumSql(QStringLiteral("NETAMOUNT")))));

    PagedText out;
    // Counts the heading lines of the current page outside PagedText's own count. The foot uses it
    // to pad each page to 70 lines.
    int lineCount = 0;
    // The first page opens with a blank line. Later pages open by leaving the condensed print of
    // the rows above. With a found company the count traces 1 + 2 + 4 + 1 = 8, and columnHeader
    // brings it to 11.
    auto pageHeader = [&](bool firstPage) {
        if (firstPage)
            out.line();
        else
            out.line(control(kCondensedOff));
        lineCount = 1;
        purchaseFormTitle(out);
        lineCount += 2;
        if (c.found) {
            out.line();
            out.line(tinLine(c, 20));
            out.line(blanks(20) + control(kWideOn) + c.name + control(kCondensedOff));
            out.line(blanks(31) + textLeft(c.city, 10));
            lineCount += 4;
        }
        out.line(blanks(15) + QStringLiteral("TAX PERIOD") + periodText(run));
        out.write(blanks(15) + QStringLiteral("SUPPLIER  WISE SUMMARY OF PURCHASE (WITH IN STATE)"));
        lineCount += 1;
    };
    // The control codes are written into the still-open caption line before end() closes it, so
    // condensed print starts from the rule onward.
    auto columnHeader = [&] {
        out.write(control(kWideOn) + control(kCondensedOn));
        out.end();
        out.line(wide);
        out.line(blanks(1)
                 + QStringLiteral("SrNo    NAME   ADDRESS                           VRN/TRN        BILL NO     "
                                  "DATE              PURCHASE VALUE    TAX        TAX AMT")
                       .toUpper());
        out.write(wide);
        lineCount += 3;
    };
    pageHeader(true);
    // Fifty rows a page; a full page is filled to 70 lines with its heading's lines.
    out.setPaging({.linesPerPage = 50,
                   .foot =
                       [&](PagedText&) {
                           out.end();
                           out.line(wide);
                           // Worked case: 50 counted rows plus 11 heading lines gives 70 - 61 = 9
                           // empty lines. std::max keeps a crowded page from asking for a negative
                           // count.
                           out.emptyLines(std::max(0, 70 - (out.counted() + lineCount)));
                       },
                   .heading =
                       [&](PagedText&) {
                           pageHeader(false);
                           columnHeader();
                       }});
    // Ordered by date and then by SRNO, so on the same date the purchases come before the other
    // purchases. The printed serial is counted afresh in this order.
    Statement q = data.query(QStringLiteral("SELECT PARTYNAME, STATION, TIN, TAXDESC, VATAMT, NETAMOUNT, VRDT, BILLNO"
                                            " FROM TmpForm24 ORDER BY VRDT, SRNO"));
    qint64 serialNo = 1;
    bool first = true;
    while (q.next()) {
        if (first) {
            columnHeader();
            first = false;
        }
        out.end();
        // Column 5 (NETAMOUNT, the net without tax) is printed as the purchase value and column 4
        // (VATAMT) as the tax amount.
        out.write(QStringLiteral("| ") + numberLeft(serialNo++, 4) + blanks(1) + QStringLiteral("| ")
                  + textLeft(q.toText(0).toUpper(), 25) + QStringLiteral(" - ") + textLeft(q.toText(1).toUpper(), 10)
                  + QStringLiteral("| ") + textRight(q.toText(2), 15) + QStringLiteral("| ") + textLeft(q.toText(7), 11)
                  + QStringLiteral("| ") + textLeft(dateText(q.toDate(6)), 12) + QStringLiteral("  | ")
                  + amountRight(toMoney(q.toDouble(5)), 12) + QStringLiteral(" | ") + textLeft(q.toText(3), 10)
                  + QStringLiteral(" | ") + amountRight(toMoney(q.toDouble(4)), 10) + QStringLiteral(" |"));
        // Here the row is counted before breakPageIfFull runs, unlike the sale lists, so the check
        // includes the row just written.
        out.count();
        out.breakPageIfFull();
    }
    out.end();
    out.line(control(kCondensedOff));
    // Each class's sums are added into vat and value, so the TOTAL lines agree with the summary
    // rows above them.
    Statement summary = data.query(QStringLiteral("SELECT TaxDesc, %1, %2 FROM TMPFORM24SUMMARY GROUP BY TaxDesc"
                                                  " ORDER BY TaxDesc")
                                       .arg(moneySumSql(QStringLiteral("TAXAMT")), moneySumSql(QStringLiteral("AMT"))));
    Money vat = 0, value = 0;
    bool anyClass = false;
    while (summary.next()) {
        if (!anyClass) {
            out.line();
            out.line(blanks(15) + QStringLiteral("SUMMARY"));
            out.line(dashes(79));
            out.line(blanks(2) + QStringLiteral("  VAT DESCRIPTION                  VAT             AMOUNT  "));
            out.line(dashes(79));
            anyClass = true;
        }
        out.line(QStringLiteral("| ") + textLeft(summary.toText(0), 25) + QStringLiteral(" : ")
                 + amountRight(summary.toInt64(1), 12) + blanks(5) + amountRight(summary.toInt64(2), 15));
        vat += summary.toInt64(1);
        value += summary.toInt64(2);
    }
    // The closing rule and both TOTAL lines are printed even when there is no summary row, and
    // then they show zero.
    out.line(dashes(79));
    out.emptyLines(2);
    out.line(QStringLiteral("TOTAL    VAT :") + amountText(vat));
    out.line(QStringLiteral("TOTAL AMOUNT : ") + amountText(value) + control(kCondensedOff));
    out.line();
    return out.text();
}

// The statement has three parts: purchases by class with the other purchases of the same class and
// side, sales by class and sale type, and sale returns of known classes. OUTPUT TAX is the sales
// tax T1 less the return tax. NET TAX PAYABLE is that less the in-state input tax.
QString TaxPeriodSummary(Database& data, const VatRun& run, int printType) {
    const bool variantA = printType == 0;
    const QString rule = dashes(120);
    auto amt = [](Money v) { return amountRight(v, 12); };
    PagedText out;
    out.line();
    taxSummaryHeading(out, run, 15, 31);

    // Purchases by class, with the other purchases of the class and side.
    out.line(control(kWideOn) + control(kCondensedOn) + blanks(2) + QStringLiteral("P U R C H A S E   S U M M A R Y ")
             + control(kCondensedOff) + control(kCondensedOn));
    out.line(rule);
    out.line(QStringLiteral("  TAX DESCRIPTION      -------------- WITH IN STATE -----------             -------- OUT OF "
                            "STATE--------"));
    out.line(QStringLiteral("                        VALUE      TAX AMOUNT      BILL AMOUNT                        BILL "
                            "AMOUNT"));
    out.line(rule);
    out.line();
    // For PrintType 0 the value is Total less DisAmt plus Addexp. For any other type it is NetAmt
    // less TaxAmt, with NULL counted as 0 in each term.
    const QString value = variantA ? QStringLiteral("COALESCE(b.Total, 0) - COALESCE(b.DisAmt, 0) + COALESCE(b.Addexp, 0)")
                                   : QStringLiteral("COALESCE(b.NetAmt, 0) - COALESCE(b.TaxAmt, 0)");
    // The row is read by position: 0 TaxId, 1 description, 2 Outside, 3 value, 4 tax, 5 bill, 6
    // other expenses. Since COUNT(b.OtherExp) counts only non-NULL values, column 6 is NULL when
    // no bill of the class has other expenses.
    Statement p =
        data.query(QStringLiteral("SELECT t.TaxId, t.TaxDesc, COALESCE(t.Outside, 0), %1, %2, %3,"
                                  " CASE WHEN COUNT(b.OtherExp) > 0 THEN %4 END"
                                  " FROM Purchase AS b JOIN TaxSetUp AS t ON t.TaxId = b.TaxPer"
                                  " WHERE b.VrDt >= ? AND b.VrDt <= ?"
                                  " GROUP BY t.TaxId, t.TaxDesc, t.Outside ORDER BY t.TaxId, t.Outside DESC")
                       .arg(moneySumSql(value), moneySumSql(QStringLiteral("b.TaxAmt")),
                            moneySumSql(QStringLiteral("b.NetAmt")), moneySumSql(QStringLiteral("b.OtherExp"))),
                   {run.from, run.to});
    Money valueSum = 0, inputTax = 0, billSum = 0, outsideBillSum = 0;
    bool anyOutside = false;
    while (p.next()) {
        // Only Outside = 1 makes a class out of state. Any other value, including a missing one
        // read as 0, is shown on the in-state side.
        const bool outside = p.toInt(2) == 1;
        Statement other = data.query(
            QStringLiteral("SELECT %1, %2, %3 FROM OTHERPURCHASE AS o JOIN TaxSetUp AS t ON t.TaxId = o.vattype"
                           " WHERE o.vattype = ? AND COALESCE(t.Outside, 0) %4 AND o.VRDATE >= ? AND o.VRDATE <= ?")
                .arg(moneySumSql(QStringLiteral("o.vatamt")), moneySumSql(QStringLiteral("o.cost")),
                     moneySumSql(QStringLiteral("o.netamt")), outside ? QStringLiteral("= 1") : QStringLiteral("= 2")),
            {p.value(0), run.from, run.to});
        // An aggregate with no GROUP BY yields exactly one row, so next() is not checked.
        other.next();
        const Money otherVat = other.toInt64(0), otherCost = other.toInt64(1), otherNet = other.toInt64(2);
        // The bill amount joins the class's purchase NetAmt and its other purchases' netamt, on
        // either side.
        const Money bill = p.toInt64(5) + otherNet;
        QString line = QStringLiteral("| ") + textLeft(p.toText(1), 10) + QStringLiteral(" : ");
        // An out-of-state class shows only its bill amount, in the far column, and adds nothing to
        // the value, to the tax or to the input tax credit.
        if (outside) {
            line += blanks(63) + amt(bill);
            outsideBillSum += bill;
            anyOutside = true;
        } else {
            const Money shownValue = p.toInt64(3) + otherCost, shownTax = p.toInt64(4) + otherVat;
            line += blanks(2) + amt(shownValue) + blanks(5) + amt(shownTax) + blanks(3) + amt(bill);
            // PrintType 0 adds an other-expenses column, left blank when column 6 is NULL.
            if (variantA)
                line += blanks(3) + textRight(p.isNull(6) ? QString() : plainNumber(fromMoney(p.toInt64(6))), 8);
            valueSum += shownValue;
            inputTax += shownTax;
            billSum += bill;
        }
        out.line(line);
    }
    out.line(rule);
    out.line(QStringLiteral("TOTAL :          ") + amt(valueSum) + QStringLiteral("     ") + amt(inputTax)
             + QStringLiteral("   ") + amt(billSum) + (anyOutside ? blanks(20) + amt(outsideBillSum) : QString()));
    out.line(rule + control(kCondensedOff));
    out.line(control(kWideOn) + control(kCondensedOn) + QStringLiteral("INPUT TAX CREDIT :") + amountText(inputTax)
             + control(kCondensedOff));
    out.emptyLines(2);

    // Sales by the class of each line's product and by sale type.
    Money vatValue = 0, vatTax = 0, vatBill = 0, retailValue = 0, retailTax = 0, retailBill = 0;
    // T1 adds the tax of every group, whatever its side or type. T3 adds only the groups with
    // outside 1. T2 adds only the groups that post to 2 with sale type 2.
    Money t1 = 0, t2 = 0, t3 = 0;
    bool anySale = false, anyT2 = false, anyT3 = false;
    out.write(control(kWideOn) + control(kCondensedOn) + blanks(2)
              + QStringLiteral("S A L E    S U M M A R Y  (WITH IN STATE)") + control(kCondensedOff));
    for (const VatSummaryGroup& g : saleClassGroups(data, run.from, run.to)) {
        if (!anySale) {
            out.write(control(kCondensedOn));
            out.end();
            out.line(rule);
            out.line(QStringLiteral("  TAX DESCRIPTION      ------------  VAT SALE--------------               "
                                    "------------  RETAIL SALE--------------  "));
            out.line(QStringLiteral("                       VALUE       TAX AMOUNT    BILL AMOUNT              VALUE "
                                    "      TAX AMOUNT    BILL AMOUNT    "));
            out.write(rule);
            anySale = true;
        }
        out.end();
        // The bill amount is derived as value plus tax, for example 1000 + 50 = 1050, not read
        // from the bills.
        const Money v = g.value, tax = g.tax, bill = v + tax;
        const bool within = g.outside == 2;
        t1 += tax;
        if (g.outside == 1) {
            t3 += tax;
            anyT3 = true;
        }
        if (g.salePosting == 2 && g.saleType == 2) {
            t2 += tax;
            anyT2 = true;
        }
        out.write(blanks(1) + QStringLiteral("|") + textLeft(g.taxDesc, 13) + QStringLiteral(":"));
        // A group that is not in-state prints only its description. Its tax still counts in T1
        // and, with outside 1, in T3.
        if (within && g.saleType == 1) {
            out.write(blanks(2) + amt(v) + blanks(5) + amt(tax) + blanks(5) + amt(bill));
            vatValue += v;
            vatTax += tax;
            vatBill += bill;
        } else if (within) {
            out.write(blanks(55) + amt(v) + blanks(5) + amt(tax) + blanks(5) + amt(bill));
            retailValue += v;
            retailTax += tax;
            retailBill += bill;
        }
    }
    if (anySale) {
        out.end();
        out.emptyLines(1);
        out.line(blanks(1) + rule);
        out.line(QStringLiteral("TOTAL  :          ") + amt(vatValue) + blanks(6) + amt(vatTax) + blanks(4)
                 + amt(vatBill) + blanks(6) + amt(retailValue) + blanks(6) + amt(retailTax) + blanks(5)
                 + amt(retailBill));
        out.line(blanks(1) + rule);
        // T2, the retail tax of classes posting to head 2, is shown; it is part of T1 already.
        out.line(control(kCondensedOff) + control(kWideOn) + control(kCondensedOn) + control(kCondensedOff)
                 + QStringLiteral(" TOTAL  :") + amt(t1) + (anyT2 ? QStringLiteral("   ") + amt(t2) : QString())
                 + (anyT3 ? QStringLiteral("   ") + amt(t3) : QString()));
        out.write(blanks(1) + dashes(79));
    }
    out.end();
    out.end();

    // Sale returns by the class the return carries.
    out.line(control(kCondensedOff) + control(kWideOn) + control(kCondensedOn) + blanks(2)
             + QStringLiteral("S A L E     R E T U R N     S U M M A R Y  ") + control(kCondensedOff));
    Money returnTax = 0;
    bool anyReturn = false;
    for (const VatSummaryGroup& g : returnClassGroups(data, run.from, run.to)) {
        if (!g.classed) continue;  // this statement lists the returns of known classes only
        if (!anyReturn) {
            out.line(control(kCondensedOn));
            out.line(rule);
            out.line(QStringLiteral("  TAX DESCRIPTION      VALUE       TAX AMOUNT    BILL AMOUNT             "));
            out.line(rule);
            out.write(QString());
            anyReturn = true;
        }
        out.end();
        out.write(blanks(1) + QStringLiteral("|") + textLeft(g.taxDesc, 10) + QStringLiteral("  :") + blanks(2)
                  + amt(g.value) + blanks(5) + amt(g.tax) + blanks(5) + amt(g.billAmount));
        returnTax += g.tax;
    }
    out.end();
    out.line(rule);
    out.line();
    // Returns lower the output tax. For example, T1 500 less returns 50 gives 450, and with input
    // tax 300 the net tax payable is 150.
    const Money outputTax = t1 - returnTax;
    out.line(control(kCondensedOff) + control(kWideOn) + control(kCondensedOn) + QStringLiteral(" OUTPUT TAX : ")
             + amountText(outputTax) + control(kCondensedOff));
    out.emptyLines(3);
    out.line(control(kWideOn) + control(kCondensedOn) + QStringLiteral(" NET TAX PAYABLE : ")
             + amountText(outputTax - inputTax) + control(kCondensedOff));
    out.line();
    return out.text();
}

// Reads one value bound to Company_id from the register handed in, whatever database that is.
int GetPrintType(Database& reg) {
    return reg.scalar(QStringLiteral("SELECT PrintType FROM CompanyProfile WHERE Company_id = ?"), {Company_id})
        .toInt();
}

}  // namespace bahi
