/*
 * Builds the tax summary for a period: purchases by tax class, sales by class and sale type, and
 * sale returns by class, then output tax and net tax payable. vatSummaryFigures gathers the
 * figures: purchases go one row per bill into the TmpSummary work table, where rounding and
 * discount are applied, and are then summed by class in SQL; sales and returns are summed in SQL
 * by saleClassGroups and returnClassGroups. VATSummary lays these out as condensed and wide
 * printer text, under the heading taxSummaryHeading writes. Sums stay in whole ten-thousandths
 * throughout.
 */
#include "vat/vatsummary.h"

#include "platform/db.h"
#include "print/reportdata.h"
#include "print/textreport.h"

namespace bahi {

using namespace pagedtext;

QList<VatSummaryGroup> saleClassGroups(Database& data, const QDate& from, const QDate& to) {
    QList<VatSummaryGroup> groups;
    // Inner joins drop lines whose bill, product or class is missing. A class sold under two sale
    // types makes two groups, and a null Outside reads as 0.
    Statement s = data.query(
        QStringLiteral(
            "SELECT t.TaxDesc, COALESCE(t.Outside, 0), s.saletype, %1, %2, t.SalePosting"
            " FROM SalePart AS sp"
            " JOIN Sale AS s ON s.Vrno = sp.Vrno AND s.saletype = sp.saletype"
            " JOIN MastProduct AS p ON p.Prodid = sp.ProductId"
            " JOIN TaxSetUp AS t ON t.TaxId = p.Taxtype"
            " WHERE s.VrDt >= ? AND s.VrDt <= ?"
            " GROUP BY t.TaxId, t.TaxDesc, s.saletype, t.Outside, t.SalePosting ORDER BY t.TaxId, s.saletype")
            .arg(moneySumSql(QStringLiteral("sp.Amount")), moneySumSql(QStringLiteral("sp.TaxAmount"))),
        {from, to});
    // Fields not named here, such as billAmount and classed, keep their defaults.
    while (s.next())
        groups.append({.taxDesc = s.toText(0),
                       .outside = s.toInt(1),
                       .saleType = s.toInt(2),
                       .value = s.toInt64(3),
                       .tax = s.toInt64(4),
                       .salePosting = s.toInt64(5)});
    return groups;
}

QList<VatSummaryGroup> returnClassGroups(Database& data, const QDate& from, const QDate& to) {
    QList<VatSummaryGroup> groups;
    // The left join keeps returns whose class is missing; they form one group whose classed flag
    // is false. Value is the net amount less the tax, with missing amounts taken as 0: NetAmt 1125
    // and Taxamount 125 give 1000.
    Statement r =
        data.query(QStringLiteral("SELECT t.TaxDesc, %1, %2, %3, t.TaxId IS NOT NULL"
                                  " FROM SaleReturn AS r LEFT JOIN TaxSetUp AS t ON t.TaxId = r.TaxId"
                                  " WHERE r.VrDt >= ? AND r.VrDt <= ?"
                                  " GROUP BY t.TaxId, t.TaxDesc, t.Outside ORDER BY t.TaxId")
                       .arg(moneySumSql(QStringLiteral("COALESCE(r.NetAmt, 0) - COALESCE(r.Taxamount, 0)")),
                            moneySumSql(QStringLiteral("r.Taxamount")), moneySumSql(QStringLiteral("r.NetAmt"))),
                   {from, to});
    while (r.next())
        groups.append({.taxDesc = r.toText(0),
                       .value = r.toInt64(1),
                       .tax = r.toInt64(2),
                       .billAmount = r.toInt64(3),
                       .classed = r.toInt(4) != 0});
    return groups;
}

VatSummaryFigures vatSummaryFigures(Database& data, const VatRun& run) {
    VatSummaryFigures f;
    // Rounding is applied to each purchase bill before summing, but to each sale and return group
    // after summing. Two bills of 10.5 round to 10 each and give 20, while two sale lines of 10.5
    // sum to 21 and stay 21.
    const bool round = run.switches.roundAmounts;

    // Purchases: one work-table row a bill, then summed by class.
    refillWorkTable(data, QStringLiteral("TmpSummary"), [&](Database& db) {
        // Inner joins skip bills whose seller head or tax class is missing.
        Statement bills = db.query(QStringLiteral("SELECT t.TaxId, t.TaxDesc, b.Total, b.DisAmt, b.TaxAmt, t.Outside"
                                                  " FROM Purchase AS b"
                                                  " JOIN AccountHeads AS h ON h.HeadCode = b.Seller"
                                                  " JOIN TaxSetUp AS t ON t.TaxId = b.TaxPer"
                                                  " WHERE b.VrDt >= ? AND b.VrDt <= ?"
                                                  " ORDER BY h.HeadName, b.Vrno"),
                                   {run.from, run.to});
        Statement insert = db.prepare(
            QStringLiteral("INSERT INTO TmpSummary (TaxId, Taxdesc, cost, taxamt, ouside) VALUES (?, ?, ?, ?, ?)"));
        while (bills.next()) {
            const Money total = maybeRounded(toMoney(bills.toDouble(2)), round);
            const Money discount = maybeRounded(toMoney(bills.toDouble(3)), round);
            const Money tax = maybeRounded(toMoney(bills.toDouble(4)), round);
            // With deductDiscount, a total of 1000 and a discount of 50 give a cost of 950; both
            // were rounded before this subtraction.
            const Money cost = run.switches.deductDiscount ? total - discount : total;
            insert.reset();
            // The amounts go back as rupees in doubles; the following SQL sum rounds each to whole
            // ten-thousandths again.
            insert.bindAll({bills.value(0), bills.toText(1), fromMoney(cost), fromMoney(tax), bills.toDouble(5)}).exec();
        }
    });
    Statement p = data.query(QStringLiteral("SELECT Taxdesc, ouside, %1, %2 FROM TmpSummary"
                                            " GROUP BY TaxId, Taxdesc, ouside ORDER BY TaxId, Taxdesc, ouside")
                                 .arg(moneySumSql(QStringLiteral("cost")), moneySumSql(QStringLiteral("taxamt"))));
    while (p.next()) {
        // Positional fields: description, outside, sale type 0, value, tax.
        const VatSummaryGroup g{p.toText(0), p.toInt(1), 0, p.toInt64(2), p.toInt64(3)};
        f.purchases.append(g);
        // For purchases only Outside 1 counts as out of state; any other value counts as within.
        if (g.outside == 1) {
            f.purchaseOutValue += g.value;
            f.purchaseOutTax += g.tax;
        } else {
            f.purchaseInValue += g.value;
            f.purchaseInTax += g.tax;
        }
    }

    // Sales by the class of each line's product.
    for (VatSummaryGroup g : saleClassGroups(data, run.from, run.to)) {
        g.value = maybeRounded(g.value, round);
        g.tax = maybeRounded(g.tax, round);
        f.sales.append(g);
        // Sales use another coding: Outside 2 is within the state. Sale type 1 within goes to VAT
        // sales, other sale types within go to retail, and every other class counts as out of
        // state.
        const bool within = g.outside == 2;
        if (within && g.saleType == 1) {
            f.vatSaleValue += g.value;
            f.vatSaleTax += g.tax;
        } else if (within) {
            f.retailValue += g.value;
            f.retailTax += g.tax;
        } else {
            f.outsideSaleValue += g.value;
            f.outsideSaleTax += g.tax;
        }
    }

    // Sale returns by the class the return carries; without a class they make one group.
    for (VatSummaryGroup g : returnClassGroups(data, run.from, run.to)) {
        g.value = maybeRounded(g.value, round);
        g.tax = maybeRounded(g.tax, round);
        f.returns.append(g);
        f.returnValue += g.value;
        f.returnTax += g.tax;
    }
    return f;
}

// The company lines, including a page number that is always 1, appear only when the company was
// found; the period line always does.
void taxSummaryHeading(PagedText& out, const VatRun& run, int blanksBeforeDl, int cityIndent) {
    const VatCompany& c = run.company;
    if (c.found) {
        out.line(tinLine(c, blanksBeforeDl));
        out.line();
        out.line(blanks(65) + QStringLiteral("Page No :") + QStringLiteral("1"));
        out.line(blanks(cityIndent) + textLeft(c.city, 10));
    }
    out.line();
    out.line(QStringLiteral(" TAX SUMMARY FOR PERIOD  FROM  :") + dateText(run.from) + blanks(2)
             + QStringLiteral(" TO  :") + dateText(run.to));
    out.line();
}

QString VATSummary(Database& data, const VatRun& run) {
    const VatSummaryFigures f = vatSummaryFigures(data, run);
    // The 110-dash rule frames every table of the report.
    const QString rule = dashes(110);
    const QString valueTaxHeading = QStringLiteral(
        "                                      VALUE           TAX AMOUNT               VALUE           TAX AMOUNT ");
    PagedText out;
    out.line();
    taxSummaryHeading(out, run, 10, 56);

    // Purchases.
    out.line(control(kWideOn) + control(kCondensedOn) + blanks(2) + QStringLiteral("P U R C H A S E   S U M M A R Y ")
             + control(kCondensedOff));
    out.line(control(kCondensedOn) + rule);
    out.line(QStringLiteral("          TAX DESCRIPTION             ------WITH IN STATE -----               ------ OUT "
                            "OF STATE--------"));
    out.line(valueTaxHeading);
    out.line(rule);
    if (!f.purchases.isEmpty()) out.line();
    // Out-of-state purchase groups move 50 blanks into the right pair of columns; the others go 10
    // blanks into the left pair.
    for (const VatSummaryGroup& g : f.purchases)
        out.line(QStringLiteral("| ") + textLeft(g.taxDesc, 20) + QStringLiteral(" : ")
                 + blanks(g.outside == 1 ? 50 : 10) + amountRight(g.value, 12) + blanks(5) + amountRight(g.tax, 12));
    out.line(rule);
    out.line(blanks(35) + amountRight(f.purchaseInValue, 12) + blanks(5) + amountRight(f.purchaseInTax, 12) + blanks(11)
             + amountRight(f.purchaseOutValue, 12) + blanks(5) + amountRight(f.purchaseOutTax, 12));
    out.line(rule + control(kCondensedOff));
    out.line(control(kWideOn) + control(kCondensedOn) + QStringLiteral("INPUT TAX CREDIT :")
             + amountText(f.inputTaxCredit()) + control(kCondensedOff));
    out.emptyLines(2);

    // Sales.
    out.line(control(kWideOn) + control(kCondensedOn) + blanks(2) + QStringLiteral("S A L E    S U M M A R Y ")
             + control(kCondensedOff) + (f.sales.isEmpty() ? QString() : control(kCondensedOn)));
    if (!f.sales.isEmpty()) {
        out.line(rule);
        out.line(QStringLiteral("          TAX DESCRIPTION           ----- V  A  T    S A L E -----           ------ "
                                "R E T A I L   S A L E -------"));
        out.line(valueTaxHeading);
        out.line(rule);
        for (const VatSummaryGroup& g : f.sales) {
            // Only VAT sales within the state go in the left pair. Retail and out-of-state groups
            // both print in the right pair, though their totals are kept apart.
            const bool vatWithin = g.outside == 2 && g.saleType == 1;
            out.line(QStringLiteral(" |") + textLeft(g.taxDesc, 20) + QStringLiteral(":") + blanks(vatWithin ? 12 : 50)
                     + amountRight(g.value, 12) + blanks(5) + amountRight(g.tax, 12));
        }
        out.line();
        out.line(blanks(1) + rule);
        out.line(QStringLiteral(" TOTAL : (WITH IN STATE)    ") + amountRight(f.vatSaleValue, 19) + blanks(5)
                 + amountRight(f.vatSaleTax, 12) + blanks(2) + blanks(6) + amountRight(f.retailValue, 13) + blanks(5)
                 + amountRight(f.retailTax, 12) + blanks(16));
        out.line(blanks(1) + rule);
        // The out-of-state line appears only when that value is not zero.
        if (f.outsideSaleValue != 0) {
            out.line(QStringLiteral(" TOTAL: (OUT OF STATE) ") + blanks(49) + amountRight(f.outsideSaleValue, 13)
                     + blanks(5) + amountRight(f.outsideSaleTax, 12) + blanks(16));
            out.line(blanks(1) + rule);
        }
        out.line(QStringLiteral(" TOTAL TAX : ") + amountRight(f.totalTax(), 12));
    }
    out.line();

    // Sale returns.
    out.line(control(kCondensedOff) + control(kWideOn) + control(kCondensedOn) + blanks(2)
             + QStringLiteral("S A L E     R E T U R N     S U M M A R Y  ") + control(kCondensedOff));
    if (!f.returns.isEmpty()) {
        out.line();
        out.line(control(kCondensedOn) + rule);
        out.line(QStringLiteral("   TAX DESCRIPTION                       VALUE          TAX AMOUNT    "));
        out.line(rule);
        for (const VatSummaryGroup& g : f.returns)
            out.line(QStringLiteral(" |") + textLeft(g.taxDesc, 20) + QStringLiteral("  :") + blanks(10)
                     + amountRight(g.value, 12) + blanks(7) + amountRight(g.tax, 12));
    }
    out.line(control(kCondensedOn) + blanks(1) + rule);
    out.line(QStringLiteral("   TOTAL  :         ") + amountRight(f.returnValue, 27) + blanks(7)
             + amountRight(f.returnTax, 12));
    out.line(rule);

    // Output tax and net tax payable come from the figures' own methods and print in wide
    // condensed type.
    out.line(control(kCondensedOff) + control(kWideOn) + control(kCondensedOn) + QStringLiteral(" OUTPUT TAX : ")
             + amountText(f.outputTax()) + control(kCondensedOff));
    out.line();
    out.line(control(kWideOn) + control(kCondensedOn) + QStringLiteral(" NET TAX PAYABLE : ")
             + amountText(f.netTaxPayable()) + control(kCondensedOff));
    out.line();
    return out.text();
}

}  // namespace bahi
