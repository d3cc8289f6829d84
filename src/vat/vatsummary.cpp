#include "vat/vatsummary.h"

#include "platform/db.h"
#include "print/reportdata.h"
#include "print/textreport.h"

namespace bahi {

using namespace vattext;

VatSummaryFigures vatSummaryFigures(Database& data, const VatRun& run) {
    VatSummaryFigures f;
    const bool round = run.switches.roundAmounts;

    // Purchases: one work-table row a bill, then summed by class.
    refillWorkTable(data, QStringLiteral("TmpSummary"), [&](Database& db) {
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
            const Money cost = run.switches.deductDiscount ? total - discount : total;
            insert.reset();
            insert.bindAll({bills.value(0), bills.toText(1), fromMoney(cost), fromMoney(tax), bills.toDouble(5)}).exec();
        }
    });
    Statement p = data.query(QStringLiteral("SELECT Taxdesc, ouside, %1, %2 FROM TmpSummary"
                                            " GROUP BY TaxId, Taxdesc, ouside ORDER BY TaxId, Taxdesc, ouside")
                                 .arg(moneySumSql(QStringLiteral("cost")), moneySumSql(QStringLiteral("taxamt"))));
    while (p.next()) {
        const VatSummaryGroup g{p.toText(0), p.toInt(1), 0, p.toInt64(2), p.toInt64(3)};
        f.purchases.append(g);
        if (g.outside == 1) {
            f.purchaseOutValue += g.value;
            f.purchaseOutTax += g.tax;
        } else {
            f.purchaseInValue += g.value;
            f.purchaseInTax += g.tax;
        }
    }

    // Sales by the class of each line's product.
    Statement s = data.query(
        QStringLiteral("SELECT t.TaxDesc, t.Outside, s.saletype, %1, %2"
                       " FROM SalePart AS sp"
                       " JOIN Sale AS s ON s.Vrno = sp.Vrno AND s.saletype = sp.saletype"
                       " JOIN MastProduct AS p ON p.Prodid = sp.ProductId"
                       " JOIN TaxSetUp AS t ON t.TaxId = p.Taxtype"
                       " WHERE s.VrDt >= ? AND s.VrDt <= ?"
                       " GROUP BY t.TaxId, t.TaxDesc, s.saletype, t.Outside ORDER BY t.TaxId, s.saletype")
            .arg(moneySumSql(QStringLiteral("sp.Amount")), moneySumSql(QStringLiteral("sp.TaxAmount"))),
        {run.from, run.to});
    while (s.next()) {
        const bool within = !s.isNull(1) && s.toInt(1) == 2;
        const VatSummaryGroup g{s.toText(0), s.toInt(1), s.toInt(2), maybeRounded(s.toInt64(3), round),
                                maybeRounded(s.toInt64(4), round)};
        f.sales.append(g);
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
    Statement r = data.query(QStringLiteral("SELECT t.TaxDesc, %1, %2"
                                            " FROM SaleReturn AS r LEFT JOIN TaxSetUp AS t ON t.TaxId = r.TaxId"
                                            " WHERE r.VrDt >= ? AND r.VrDt <= ?"
                                            " GROUP BY t.TaxId, t.TaxDesc, t.Outside ORDER BY t.TaxId")
                                 .arg(moneySumSql(QStringLiteral("COALESCE(r.NetAmt, 0) - COALESCE(r.Taxamount, 0)")),
                                      moneySumSql(QStringLiteral("r.Taxamount"))),
                             {run.from, run.to});
    while (r.next()) {
        const VatSummaryGroup g{r.toText(0), 0, 0, maybeRounded(r.toInt64(1), round), maybeRounded(r.toInt64(2), round)};
        f.returns.append(g);
        f.returnValue += g.value;
        f.returnTax += g.tax;
    }
    return f;
}

void taxSummaryHeading(VatText& out, const VatRun& run, int blanksBeforeDl, int cityIndent) {
    const VatCompany& c = run.company;
    if (c.found) {
        out.line(QStringLiteral(" TIN : ") + left(c.vrntrn, 25) + sp(blanksBeforeDl) + QStringLiteral("DL No. :") + c.cstno);
        out.line();
        out.line(sp(65) + QStringLiteral("Page No :") + QStringLiteral("1"));
        out.line(sp(cityIndent) + left(c.city, 10));
    }
    out.line();
    out.line(QStringLiteral(" TAX SUMMARY FOR PERIOD  FROM  :") + dateText(run.from) + sp(2) + QStringLiteral(" TO  :")
             + dateText(run.to));
    out.line();
}

QString VATSummary(Database& data, const VatRun& run) {
    const VatSummaryFigures f = vatSummaryFigures(data, run);
    const QString rule = dashes(110);
    const QString valueTaxHeading = QStringLiteral(
        "                                      VALUE           TAX AMOUNT               VALUE           TAX AMOUNT ");
    VatText out;
    out.line();
    taxSummaryHeading(out, run, 10, 56);

    // Purchases.
    out.line(ctl(kWideOn) + ctl(kCondensedOn) + sp(2) + QStringLiteral("P U R C H A S E   S U M M A R Y ")
             + ctl(kCondensedOff));
    out.line(ctl(kCondensedOn) + rule);
    out.line(QStringLiteral("          TAX DESCRIPTION             ------WITH IN STATE -----               ------ OUT "
                            "OF STATE--------"));
    out.line(valueTaxHeading);
    out.line(rule);
    if (!f.purchases.isEmpty()) out.line();
    for (const VatSummaryGroup& g : f.purchases)
        out.line(QStringLiteral("| ") + left(g.taxDesc, 20) + QStringLiteral(" : ") + sp(g.outside == 1 ? 50 : 10)
                 + amount(g.value, 12) + sp(5) + amount(g.tax, 12));
    out.line(rule);
    out.line(sp(35) + amount(f.purchaseInValue, 12) + sp(5) + amount(f.purchaseInTax, 12) + sp(11)
             + amount(f.purchaseOutValue, 12) + sp(5) + amount(f.purchaseOutTax, 12));
    out.line(rule + ctl(kCondensedOff));
    out.line(ctl(kWideOn) + ctl(kCondensedOn) + QStringLiteral("INPUT TAX CREDIT :") + amountText(f.inputTaxCredit())
             + ctl(kCondensedOff));
    out.emptyLines(2);

    // Sales.
    out.line(ctl(kWideOn) + ctl(kCondensedOn) + sp(2) + QStringLiteral("S A L E    S U M M A R Y ")
             + ctl(kCondensedOff) + (f.sales.isEmpty() ? QString() : ctl(kCondensedOn)));
    if (!f.sales.isEmpty()) {
        out.line(rule);
        out.line(QStringLiteral("          TAX DESCRIPTION           ----- V  A  T    S A L E -----           ------ "
                                "R E T A I L   S A L E -------"));
        out.line(valueTaxHeading);
        out.line(rule);
        for (const VatSummaryGroup& g : f.sales) {
            const bool vatWithin = g.outside == 2 && g.saleType == 1;
            out.line(QStringLiteral(" |") + left(g.taxDesc, 20) + QStringLiteral(":") + sp(vatWithin ? 12 : 50)
                     + amount(g.value, 12) + sp(5) + amount(g.tax, 12));
        }
        out.line();
        out.line(sp(1) + rule);
        out.line(QStringLiteral(" TOTAL : (WITH IN STATE)    ") + amount(f.vatSaleValue, 19) + sp(5)
                 + amount(f.vatSaleTax, 12) + sp(2) + sp(6) + amount(f.retailValue, 13) + sp(5)
                 + amount(f.retailTax, 12) + sp(16));
        out.line(sp(1) + rule);
        if (f.outsideSaleValue != 0) {
            out.line(QStringLiteral(" TOTAL: (OUT OF STATE) ") + sp(49) + amount(f.outsideSaleValue, 13) + sp(5)
                     + amount(f.outsideSaleTax, 12) + sp(16));
            out.line(sp(1) + rule);
        }
        out.line(QStringLiteral(" TOTAL TAX : ") + amount(f.totalTax(), 12));
    }
    out.line();

    // Sale returns.
    out.line(ctl(kCondensedOff) + ctl(kWideOn) + ctl(kCondensedOn) + sp(2)
             + QStringLiteral("S A L E     R E T U R N     S U M M A R Y  ") + ctl(kCondensedOff));
    if (!f.returns.isEmpty()) {
        out.line();
        out.line(ctl(kCondensedOn) + rule);
        out.line(QStringLiteral("   TAX DESCRIPTION                       VALUE          TAX AMOUNT    "));
        out.line(rule);
        for (const VatSummaryGroup& g : f.returns)
            out.line(QStringLiteral(" |") + left(g.taxDesc, 20) + QStringLiteral("  :") + sp(10) + amount(g.value, 12)
                     + sp(7) + amount(g.tax, 12));
    }
    out.line(ctl(kCondensedOn) + sp(1) + rule);
    out.line(QStringLiteral("   TOTAL  :         ") + amount(f.returnValue, 27) + sp(7) + amount(f.returnTax, 12));
    out.line(rule);

    out.line(ctl(kCondensedOff) + ctl(kWideOn) + ctl(kCondensedOn) + QStringLiteral(" OUTPUT TAX : ")
             + amountText(f.outputTax()) + ctl(kCondensedOff));
    out.line();
    out.line(ctl(kWideOn) + ctl(kCondensedOn) + QStringLiteral(" NET TAX PAYABLE : ") + amountText(f.netTaxPayable())
             + ctl(kCondensedOff));
    out.line();
    return out.text();
}

}  // namespace bahi
