/*
 * Builds two purchase statements for a VAT run's period: the FORM 24 supplier-wise detail of
 * in-state purchases, and FORM VAT-19, the list of purchases from outside the state.
 * purchaseDetailRows refills the TmpPur42Summary work table through fillPurchaseWorkTable and
 * reads back one row per bill and class. outsidePurchaseRows reads the bills of Outside = 1
 * classes straight from Purchase. Each printer then writes its rows through a PagedText, counting
 * heading lines itself where a page is filled to a fixed length.
 */
#include "vat/purchasedetails.h"

#include "platform/db.h"
#include "print/textreport.h"
#include "vat/purchasesummary.h"

#include <cstdlib>

namespace bahi {

using namespace pagedtext;

// Sums cost and tax over the work table's rows for each bill, date, TIN, party, station and class.
// It orders them by party so that each supplier's bills are adjacent, which
// PurchaseDetailsForm24's subtotal break relies on.
QList<PurchaseBillRow> purchaseDetailRows(Database& data, const VatRun& run) {
    fillPurchaseWorkTable(data, run, true);
    QList<PurchaseBillRow> rows;
    Statement q = data.query(
        QStringLiteral("SELECT vrno, vrdate, tin, party, station, taxdesc, %1, %2 FROM TmpPur42Summary"
                       " GROUP BY vrno, vrdate, tin, party, station, taxdesc ORDER BY party, vrdate, vrno")
            .arg(moneySumSql(QStringLiteral("cost")), moneySumSql(QStringLiteral("taxamt"))));
    while (q.next()) {
        PurchaseBillRow r;
        r.vrno = q.toInt64(0);
        r.vrDt = q.toDate(1);
        r.tin = q.toText(2);
        r.party = q.toText(3);
        r.station = q.toText(4);
        r.taxDesc = q.toText(5);
        r.cost = q.toInt64(6);
        r.tax = q.toInt64(7);
        rows.append(r);
    }
    return rows;
}

// The join to AccountHeads is an inner join, so a bill whose seller head is gone is not listed.
// With deductDiscount set, the discount's absolute value is taken off Total, so a Total of 1000
// with a DisAmt of -50 or 50 both give 950.
QList<PurchaseBillRow> outsidePurchaseRows(Database& data, const VatRun& run) {
    QList<PurchaseBillRow> rows;
    Statement q = data.query(
        QStringLiteral("SELECT b.Vrno, b.VrDt, b.BillNo, pd.CstCode, h.HeadName, st.Descr, t.TaxDesc, b.Total,"
                       " b.DisAmt, b.TaxAmt"
                       " FROM Purchase AS b"
                       " JOIN AccountHeads AS h ON h.HeadCode = b.Seller"
                       " LEFT JOIN PartyDetails AS pd ON pd.PartyCode = h.HeadCode"
                       " LEFT JOIN MastStation AS st ON st.Id = pd.StationId"
                       " JOIN TaxSetUp AS t ON t.TaxId = b.TaxPer"
                       " WHERE t.Outside = 1 AND b.VrDt >= ? AND b.VrDt <= ?"
                       " ORDER BY h.HeadName, b.VrDt, b.Vrno"),
        {run.from, run.to});
    while (q.next()) {
        PurchaseBillRow r;
        r.vrno = q.toInt64(0);
        r.vrDt = q.toDate(1);
        r.billNo = q.toText(2);
        r.tin = q.toText(3);
        r.party = q.toText(4);
        r.station = q.toText(5);
        r.taxDesc = q.toText(6);
        const Money total = toMoney(q.toDouble(7));
        r.cost = run.switches.deductDiscount ? total - std::llabs(toMoney(q.toDouble(8))) : total;
        r.tax = toMoney(q.toDouble(9));
        rows.append(r);
    }
    return rows;
}

// The heading lines are added to the page count by hand with count(), so that the 52-line limit
// covers them. The first page counts 2, plus 4 for a found company, plus 7, and holds fewer bill
// rows than the pages after it.
QString PurchaseDetailsForm24(Database& data, const VatRun& run) {
    const VatCompany& c = run.company;
    const QString rule = dashes(79);
    PagedText out;
    out.count(2);
    auto registerLines = [&] {
        if (!c.found) return;
        out.line();
        out.line(tinLine(c, 10));
        out.line(blanks(20) + control(kWideOn) + c.name + control(kCondensedOff));
        out.line(blanks(31) + textLeft(c.city, 10));
        out.count(4);
    };
    const QString periodLine = blanks(15) + QStringLiteral("           FROM  :") + dateText(run.from) + blanks(2)
        + QStringLiteral(" TO  :") + dateText(run.to);
    const QString caption = blanks(15) + QStringLiteral("SUPPLIER  WISE SUMMARY OF PURCHASE (WITH IN STATE)");
    out.line();
    registerLines();
    purchaseFormTitle(out);
    out.line(periodLine);
    out.line(caption);
    out.line(rule);
    out.line(QStringLiteral(" SRNO  VRNO       DATE               COST         VAT         VAT_AMOUNT"));
    out.line(rule);
    out.count(7);
    // Each later page's heading adds 4 to the count, on top of the 4 that registerLines adds for a
    // found company.
    out.setPaging({.linesPerPage = 52, .restartAt = 2, .foot = ruleFoot(rule, 5), .heading = [&](PagedText&) {
                       registerLines();
                       out.line();
                       purchaseFormTitle(out);
                       out.line(periodLine);
                       out.line(caption);
                       out.line(rule);
                       out.line(
                           QStringLiteral(" SRNO    VRNO     DATE          COST         VAT              VAT_AMOUNT"));
                       out.write(rule);
                       out.count(4);
                   }});

    // The gap aligns the two labels. "    TOTAL : " is 12 characters + 17 = 29, and " GRAND TOTAL
    // : " is 16 + 13 = 29, so both sets of amounts line up.
    auto totalLine = [&](const QString& label, int gap, Money cost, Money tax) {
        return label + blanks(gap) + amountRight(cost, 15) + blanks(16) + amountRight(tax, 15);
    };
    const QString subtotalLabel = QStringLiteral("    TOTAL : ");
    Money partyCost = 0, partyTax = 0, grandCost = 0, grandTax = 0;
    qint64 serialNo = 1;
    bool first = true;
    QString previousName;
    const QList<PurchaseBillRow> rows = purchaseDetailRows(data, run);
    for (const PurchaseBillRow& r : rows) {
        // Every supplier's subtotal stands under its own bills.
        if (!first && r.party != previousName) {
            out.end();
            out.line(rule);
            out.line(totalLine(subtotalLabel, 17, partyCost, partyTax));
            out.line(rule);
            // The rule, the subtotal and the rule are counted as 4, so that they take their share
            // of the page.
            out.count(4);
            partyCost = partyTax = 0;
        }
        out.end();
        // A new supplier gets a TIN, name and station line and a blank line. These two lines are
        // not added to the count, which grows by one per bill.
        if (first || r.party != previousName) {
            out.line(QStringLiteral("|") + textLeft(r.tin, 12) + QStringLiteral("|") + textLeft(r.party, 30)
                     + QStringLiteral("- ") + textLeft(r.station, 10));
            out.line();
        }
        out.write(QStringLiteral("| ") + numberLeft(serialNo++, 4) + QStringLiteral("|") + numberLeft(r.vrno, 8)
                  + QStringLiteral("|") + textLeft(dateText(r.vrDt), 11) + QStringLiteral("| ")
                  + amountRight(r.cost, 15) + QStringLiteral("| ") + textLeft(r.taxDesc, 12) + QStringLiteral("| ")
                  + amountRight(r.tax, 15) + QStringLiteral(" |"));
        out.count();
        partyCost += r.cost;
        partyTax += r.tax;
        grandCost += r.cost;
        grandTax += r.tax;
        first = false;
        previousName = r.party;
        // The page break is checked after the bill and its sums are taken in, so a bill is never
        // split from its totals.
        out.breakPageIfFull();
    }
    // The closing rule is written only when there were bills. The subtotal that follows always
    // prints, for the last supplier, or as zero for an empty period.
    if (!rows.isEmpty()) {
        out.end();
        out.write(rule);
    }
    out.end();
    out.line(totalLine(subtotalLabel, 17, partyCost, partyTax));
    out.line(rule);
    out.line();
    out.line(totalLine(QStringLiteral(" GRAND TOTAL  : "), 13, grandCost, grandTax));
    out.write(rule);
    return out.text();
}

// The page count starts at 2 for the two heading lines. The company block adds 4 and the form
// title 3. The column heading adds 3 only when there are bills. The declaration lines are not
// counted.
QString OutsidePurchaseForm19(Database& data, const VatRun& run) {
    const VatCompany& c = run.company;
    const QString wideRule = dashes(137);
    PagedText out;
    int headingLines = 2;
    out.line();
    if (c.found) {
        out.line();
        out.line(blanks(20) + control(kWideOn) + c.name + control(kCondensedOff));
        out.line(blanks(31) + textLeft(c.city, 10));
        headingLines += 4;
    }
    out.line(blanks(25) + QStringLiteral("FORM VAT - 19 (See Rule 38)"));
    out.line(blanks(14) + QStringLiteral("LIST SHOWING THE PURCHASE OF GOODS OUTSIDE THE STATE."));
    out.line();
    headingLines += 3;
    out.line(QStringLiteral(" I                   (name)              (status), of M/s ") + c.name
             + QStringLiteral(" furnish below the particulars of goods that have been "));
    out.line(QStringLiteral(" purchased/consigned/transferred from outside the State of Punjab and/or in the course of "
                            "inter-State trade or commerce and/or"));
    out.write(QStringLiteral(" in the course of import into the territory of India,during the return period from ")
              + dateText(run.from) + blanks(2) + QStringLiteral("    to ") + dateText(run.to));

    const QList<PurchaseBillRow> rows = outsidePurchaseRows(data, run);
    // Without bills there is neither the wide rule nor the column heading, only the declaration
    // and then the totals.
    if (!rows.isEmpty()) {
        out.write(control(kWideOn) + control(kCondensedOn));
        out.end();
        out.line(wideRule);
        out.line(blanks(1)
                 + QStringLiteral("SrNo |  Date Of | SrNo. of  | SrNo. of  |  No.&Date  | Description|Quantity "
                                  "|   Value   |  Name&    |    R.C. No. |   Name of   |  G.R.")
                       .toUpper());
        out.line(blanks(1)
                 + QStringLiteral("     |   invoice|  invoice  |  F-VAT 36 | Of Decl.F-C| of goods   |of goods "
                                  "|  of goods |  of seller|   of seller |  transporter|& Dt.")
                       .toUpper());
        out.write(wideRule);
        headingLines += 3;
    }
    // Fifty bills a page; a full page is filled to 70 lines with the heading's lines of the
    // first page, and later pages have no heading.
    out.setPaging({.linesPerPage = 50,
                   .foot =
                       [&](PagedText&) {
                           out.end();
                           out.line(dashes(79));
                           // Worked case: with a company and bills the heading count is 12, so a
                           // page of 50 rows gets 70 - 62 = 8 empty lines. headingLines is then
                           // zeroed, so later pages pad only their rows to 70.
                           out.emptyLines(std::max(0, 70 - (out.counted() + headingLines)));
                           out.write(control(kCondensedOff));
                           headingLines = 0;
                       },
                   .heading = nullptr});
    qint64 serialNo = 1;
    Money total = 0;
    for (const PurchaseBillRow& r : rows) {
        out.end();
        // The invoice, F-VAT 36, declaration, description and quantity columns print as blanks.
        // The seller's TIN goes on a second line under the seller column, 101 places in.
        out.line(QStringLiteral("|") + numberLeft(serialNo, 5) + QStringLiteral("|") + textLeft(dateText(r.vrDt), 10)
                 + QStringLiteral("|") + textLeft(r.billNo.toUpper(), 11) + QStringLiteral("|") + blanks(11)
                 + QStringLiteral("|") + blanks(12) + QStringLiteral("|") + blanks(12) + QStringLiteral("|") + blanks(9)
                 + QStringLiteral("|") + amountRight(r.cost, 11) + QStringLiteral("| ")
                 + textLeft(r.party.toUpper(), 24) + QStringLiteral("| ") + textLeft(r.station.toUpper(), 15));
        out.write(blanks(101) + QStringLiteral("| ") + textLeft(r.tin.toUpper(), 12) + QStringLiteral("|"));
        // Each bill takes two printed lines but is counted once toward the 50.
        out.count();
        out.breakPageIfFull();
        total += r.cost;
        ++serialNo;
    }
    out.end();
    out.line(wideRule);
    out.line(blanks(70) + QStringLiteral("Total  :  ") + amountText(total));
    out.line(wideRule);
    out.line();
    // The place is the company's city and the date is run.today, not the end of the period.
    out.line(QStringLiteral("Place :") + textLeft(c.city, 10) + blanks(5) + QStringLiteral("Date :")
             + dateText(run.today) + blanks(25) + QStringLiteral("Signature and Seal of the authorised person"));
    out.line();
    out.write(control(kCondensedOff));
    return out.text();
}

}  // namespace bahi
