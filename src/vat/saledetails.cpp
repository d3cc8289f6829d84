/*
 * Builds the bill-wise sale statements as paged printer text from one query per run. billSaleRows
 * groups the period's sale lines of one sale type by bill, tax class and line amount. detailsText
 * walks those rows in party order, printing a party heading whenever the name changes, then one
 * line a row, a subtotal under each party and a grand total. The two public writers differ only in
 * the sale type, the title and how a party heading is set off.
 */
#include "vat/saledetails.h"

#include "platform/db.h"
#include "print/textreport.h"
#include "vat/salesummary.h"

namespace bahi {

using namespace pagedtext;

QList<BillSaleRow> billSaleRows(Database& data, int saleType, const QDate& from, const QDate& to) {
    const QString sql = QStringLiteral(
                            "SELECT s.Vrno, s.VrDt, h.HeadName, st.Descr, pd.CstCode, t.TaxDesc, %1, %2, COUNT(*)")
                            .arg(moneySumSql(QStringLiteral("sp.Amount")), moneySumSql(QStringLiteral("sp.TaxAmount")))
        + kSaleLinesFrom
        + QStringLiteral(" GROUP BY s.Vrno, s.VrDt, h.HeadName, st.Descr, pd.CstCode, t.TaxId, t.TaxDesc, sp.Amount"
                         " ORDER BY h.HeadName, s.VrDt, s.Vrno, t.TaxId, sp.Amount");
    QList<BillSaleRow> rows;
    Statement q = data.query(sql, {from, to, saleType});
    while (q.next())
        rows.append({q.toInt64(0), q.toDate(1), q.toText(2), q.toText(3), q.toText(4), q.toText(5), q.toInt64(6),
                     q.toInt64(7), q.toInt64(8)});
    return rows;
}

namespace {

struct DetailsForm {
    int saleType;
    QString title;         // before " FROM  :"
    bool underlineParty;   // a rule of 40 under the party heading, else an empty line
};

QString detailsText(Database& data, const VatRun& run, const DetailsForm& form) {
    const VatCompany& c = run.company;
    const QString rule = dashes(79);
    const QString titleLine = blanks(15) + form.title + QStringLiteral(" FROM  :") + dateText(run.from) + blanks(2)
        + QStringLiteral(" TO  :") + dateText(run.to);
    PagedText out;
    // Four lines, or none without a register row; reused by every continuation heading.
    auto registerLines = [&] {
        if (!c.found) return;
        out.line(blanks(20) + control(kWideOn) + c.name + control(kCondensedOff));
        out.line(blanks(25) + textLeft(c.address, 25));
        out.line(blanks(31) + textLeft(c.city, 10));
        out.line(blanks(1) + QStringLiteral("TIN :") + textLeft(c.vrntrn, 25) + blanks(15) + QStringLiteral("DL No. :")
                 + c.cstno);
    };
    out.line();
    registerLines();
    out.line();
    out.line(titleLine);
    out.line(rule);
    out.line(QStringLiteral("   VRNO            DATE         VAT         VAT AMT         AMOUNT   ").toUpper());
    out.line(rule);
    // The first page's heading counts as 6 lines, 8 with the register's lines.
    out.count(c.found ? 8 : 6);
    // 59 lines a page. A continuation heading opens with the register lines rather than with the
    // first page's empty line.
    out.setPaging({.linesPerPage = 59, .restartAt = 1, .foot = ruleFoot(rule, 7), .heading = [&](PagedText&) {
                       registerLines();
                       out.line();
                       out.line(titleLine);
                       out.line(rule);
                       out.line(kContinuedColumns);
                       out.line(rule);
                   }});

    Money partyValue = 0, partyTax = 0, totalValue = 0, totalTax = 0;
    // partyOpen marks the first party, so a party with an empty name still gets its heading and no
    // subtotal comes before the first heading.
    bool partyOpen = false;
    QString previousName;
    // Each party's subtotal stands under its own bills, whatever its figures.
    auto subtotal = [&] {
        out.line(blanks(35) + dashes(40));
        out.line(blanks(29) + QStringLiteral("TOTAL : ") + amountRight(partyTax, 15) + blanks(1)
                 + amountRight(partyValue, 13));
        out.line(blanks(35) + dashes(40));
        out.count(3);
        // Only the party sums are reset; the grand totals keep running.
        partyValue = partyTax = 0;
    };
    const bool round = run.switches.roundAmounts;
    for (const BillSaleRow& r : billSaleRows(data, form.saleType, run.from, run.to)) {
        // A new party is recognised by its name alone; its station and TIN only show in the
        // heading.
        if (!partyOpen || r.headName != previousName) {
            if (partyOpen) subtotal();
            out.line(blanks(8) + textLeft(r.headName, 18) + QStringLiteral(" - ") + textLeft(r.station, 8)
                     + QStringLiteral("  TIN : ") + textLeft(r.cstCode, 11));
            if (form.underlineParty) {
                out.line(blanks(2) + dashes(40));
                out.count(2);
            } else {
                out.line();
                out.count();
            }
            partyOpen = true;
            previousName = r.headName;
        }
        // saleLinesValue receives the row's line count along with the summed value. The party and
        // grand totals add these printed figures, so the subtotals add up to the printed grand
        // total.
        const Money value = saleLinesValue(r.value, r.lines, round);
        const Money tax = maybeRounded(r.tax, round);
        out.line(blanks(2) + numberLeft(r.vrno, 5) + blanks(2) + textLeft(dateText(r.vrDt), 12) + blanks(2)
                 + textLeft(r.taxDesc, 12) + blanks(2) + amountRight(tax, 15) + blanks(2) + amountRight(value, 12)
                 + blanks(1));
        out.count();
        partyValue += value;
        partyTax += tax;
        totalValue += value;
        totalTax += tax;
        out.breakPageIfFull();
    }
    // The last party gets an empty line before its subtotal; earlier parties get their subtotal
    // straight after their last bill.
    if (partyOpen) {
        out.line();
        subtotal();
    }
    out.line();
    out.line(rule);
    // With no bills the grand totals print as zero.
    out.line(QStringLiteral("          TOTAL  :                      ") + amountRight(totalTax, 12) + blanks(2)
             + amountRight(totalValue, 12));
    out.line(rule);
    return out.text();
}

}  // namespace

QString SaleDetailsForm23(Database& data, const VatRun& run) {
    return detailsText(data, run, {1, QStringLiteral("SALE RETURN"), false});
}

QString RetailSaleDetails(Database& data, const VatRun& run) {
    return detailsText(data, run, {2, QStringLiteral("RETAIL SALE "), true});
}

}  // namespace bahi
