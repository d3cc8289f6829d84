#include "vat/salesummary.h"

#include "platform/db.h"
#include "print/textreport.h"

namespace bahi {

using namespace vattext;

namespace {

}  // namespace

const QString kSaleLinesFrom = QStringLiteral(
    " FROM SalePart AS sp"
    " JOIN Sale AS s ON s.Vrno = sp.Vrno AND s.saletype = sp.saletype"
    " JOIN AccountHeads AS h ON h.HeadCode = s.AccountOf"
    " LEFT JOIN PartyDetails AS pd ON pd.PartyCode = h.HeadCode"
    " LEFT JOIN MastStation AS st ON st.Id = pd.StationId"
    " JOIN MastProduct AS p ON p.Prodid = sp.ProductId"
    " JOIN TaxSetUp AS t ON t.TaxId = p.Taxtype"
    " WHERE s.VrDt >= ? AND s.VrDt <= ? AND s.saletype = ?");

namespace {

QList<CustomerSaleRow> customerRows(Database& data, const QString& sql, const QDate& from, const QDate& to,
                                    int saleType) {
    QList<CustomerSaleRow> rows;
    Statement q = data.query(sql, {from, to, saleType});
    while (q.next()) {
        CustomerSaleRow r;
        r.headName = q.toText(0);
        r.station = q.toText(1);
        r.cstCode = q.toText(2);
        r.taxPercent = q.value(3);
        r.taxId = q.toInt(4);
        r.value = q.toInt64(5);
        r.tax = q.toInt64(6);
        r.lines = q.toInt64(7);
        rows.append(r);
    }
    return rows;
}

// The header lines that the summaries print from the register row.
void tinLine(VatText& out, const VatCompany& c, int blanksBeforeDl) {
    out.line(sp(1) + QStringLiteral("TIN :") + sp(5) + left(c.vrntrn, 25) + sp(blanksBeforeDl)
             + QStringLiteral("DL No. :") + c.cstno);
}
void wideName(VatText& out, const QString& name) { out.line(sp(20) + ctl(kWideOn) + name + ctl(kCondensedOff)); }

}  // namespace

QList<CustomerSaleRow> vatSaleSummaryRows(Database& data, const QDate& from, const QDate& to) {
    return customerRows(
        data,
        QStringLiteral("SELECT h.HeadName, st.Descr, pd.CstCode, t.TaxPercent, t.TaxId, %1, %2, COUNT(*)")
                .arg(moneySumSql(QStringLiteral("sp.Amount")), moneySumSql(QStringLiteral("sp.TaxAmount")))
            + kSaleLinesFrom
            + QStringLiteral(" GROUP BY h.HeadName, st.Descr, pd.CstCode, t.TaxPercent, t.TaxId, sp.Amount"
                             " ORDER BY h.HeadName, st.Descr, pd.CstCode, t.TaxId, sp.Amount"),
        from, to, 1);
}

QList<CustomerSaleRow> retailSaleSummaryRows(Database& data, const QDate& from, const QDate& to) {
    return customerRows(
        data,
        QStringLiteral("SELECT h.HeadName, st.Descr, pd.CstCode, NULL, 0, %1, %2, COUNT(*)")
                .arg(moneySumSql(QStringLiteral("sp.Amount")), moneySumSql(QStringLiteral("sp.TaxAmount")))
            + kSaleLinesFrom
            + QStringLiteral(" AND t.Outside = 2"
                             " GROUP BY h.HeadName, st.Descr, pd.CstCode, sp.Amount"
                             " ORDER BY h.HeadName, st.Descr, pd.CstCode, sp.Amount"),
        from, to, 2);
}

QString SaleSummaryForm23(Database& data, const VatRun& run) {
    return saleSummaryForm23Text(run, vatSaleSummaryRows(data, run.from, run.to));
}

QString saleSummaryForm23Text(const VatRun& run, const QList<CustomerSaleRow>& rows) {
    const VatCompany& c = run.company;
    const QString period = QStringLiteral(" FROM  :") + dateText(run.from) + sp(2) + QStringLiteral(" TO  :")
                           + dateText(run.to);
    VatText out;
    out.line();
    if (c.found) {
        wideName(out, c.name);
        out.line(sp(25) + ctl(kCondensedOn) + left(c.address, 25));
        out.line(sp(31) + left(c.city, 10));
    }
    out.line();
    out.line(sp(25) + QStringLiteral("FORM VAT - 23 [See Rule 42] "));
    out.line(sp(30) + QStringLiteral("List Of Sales"));
    auto registerBlock = [&](int blanksBeforeDl) {
        if (!c.found) return;
        out.line();
        tinLine(out, c, blanksBeforeDl);
        out.line();
        wideName(out, c.name.toUpper());
        out.line(sp(30) + ctl(kCondensedOn) + sp(1) + left(c.city, 10));
    };
    registerBlock(2);
    out.line(sp(15) + QStringLiteral("TAX PERIOD") + period);
    out.line(sp(15) + QStringLiteral("Customer Wise Summary of Sales (Within State)"));
    out.line(dashes(120));
    out.line(sp(1)
             + caps(QStringLiteral("SNo |  VRN/TRN   |     NAME                                             Value of "
                                   "goods                     Amount")));
    out.line(sp(1)
             + caps(QStringLiteral("    |            |    of purchaser                                  |  T.free    "
                                   "| Vat 4 % | Vat 12.5%|     of Tax ")));
    out.write(dashes(120));

    qint64 serialNo = 1;
    QString previousKey;
    int pageRows = 0;
    Money taxFree = 0, vat4 = 0, vat125 = 0, taxTotal = 0;
    const bool round = run.switches.roundAmounts;
    for (const CustomerSaleRow& r : rows) {
        out.end();
        ++pageRows;
        const QString key = r.headName + r.station;
        if (key != previousKey) {
            out.write(QStringLiteral("| ") + serial(serialNo, 3) + QStringLiteral("| ") + left(r.cstCode, 11)
                      + QStringLiteral("| ") + left(r.headName, 35) + QStringLiteral("| ") + left(r.station, 12));
            ++serialNo;
        } else {
            out.write(sp(69));
        }
        previousKey = key;
        const Money value = saleLinesValue(r.value, r.lines, round);
        const Money tax = maybeRounded(r.tax, round);
        const QString blank12 = QStringLiteral("|") + sp(12);
        if (r.taxPercent.isValid() && !r.taxPercent.isNull()) {
            const double rate = r.taxPercent.toDouble();
            if (rate == 4) {
                out.write(blank12 + QStringLiteral("| ") + amount(value, 9) + blank12);
                vat4 += value;
            } else if (rate == 12.5) {
                out.write(blank12 + QStringLiteral("|") + sp(10) + QStringLiteral("| ") + amount(value, 11));
                vat125 += value;
            } else {
                // Every other rate stands in the tax-free column, and counts in the totals.
                out.write(QStringLiteral("| ") + amount(value, 9) + blank12 + blank12);
                taxFree += value;
            }
            out.write(QStringLiteral("| ") + amount(tax, 9));
        }
        taxTotal += tax;
        if (pageRows >= 50) {
            out.end();
            out.line(dashes(120));
            out.emptyLines(5);
            registerBlock(5);
            out.line(sp(15) + QStringLiteral("VAT SALE ") + period);
            out.line(dashes(120));
            out.line(sp(1) + caps(QStringLiteral("SrNo                 NAME                      VAT      VAT AMOUNT  "
                                                 "    AMOUNT")));
            out.write(dashes(120));
            pageRows = 1;
        }
    }
    out.end();
    out.line(dashes(120));
    out.line(sp(44) + QStringLiteral("  TOTAL    :             ") + amount(taxFree, 11) + sp(1) + amount(vat4, 11)
             + sp(2) + amount(vat125, 11) + sp(2) + amount(taxTotal, 9));
    out.line(dashes(120) + ctl(kCondensedOff));
    return out.text();
}

QString RetailSaleSummary(Database& data, const VatRun& run) {
    const VatCompany& c = run.company;
    const QString period = QStringLiteral(" FROM  :") + dateText(run.from) + sp(2) + QStringLiteral(" TO  :")
                           + dateText(run.to);
    VatText out;
    out.line();
    if (c.found) {
        wideName(out, c.name);
        out.line(sp(25) + left(c.address, 25));
        out.line(sp(31) + left(c.city, 10));
    }
    out.line();
    out.line(sp(25) + QStringLiteral("RETAIL SUMMARY"));
    out.line(sp(30) + QStringLiteral("List Of Retail Sales"));
    auto registerBlock = [&] {
        if (!c.found) return;
        out.line();
        tinLine(out, c, 5);
        out.line();
        wideName(out, c.name.toUpper());
        out.line(sp(31) + left(c.city, 10));
    };
    registerBlock();
    out.line(sp(15) + QStringLiteral("TAX PERIOD") + period);
    out.line(sp(15) + QStringLiteral("Customer Wise Summary of Sales (Within State)"));
    const QString rule = dashes(79);
    out.line(rule);
    out.line(sp(1) + caps(QStringLiteral("SNo |  VRN/TRN   |     NAME                          |Value of goods|   Amount")));
    out.line(sp(1) + caps(QStringLiteral("    |            |    of purchaser                   |              |  of Tax ")));
    out.write(rule);

    qint64 serialNo = 1;
    QString previousName;
    int pageRows = 0;
    Money valueTotal = 0, taxTotal = 0;
    const bool round = run.switches.roundAmounts;
    const QList<CustomerSaleRow> rows = retailSaleSummaryRows(data, run.from, run.to);
    for (const CustomerSaleRow& r : rows) {
        out.end();
        ++pageRows;
        if (r.headName != previousName) {
            out.write(QStringLiteral("| ") + serial(serialNo, 3) + QStringLiteral("| ") + left(r.cstCode, 11)
                      + QStringLiteral("| ") + left(r.headName, 20));
            ++serialNo;
        } else {
            out.write(sp(40));
        }
        previousName = r.headName;
        const Money value = saleLinesValue(r.value, r.lines, round);
        const Money tax = maybeRounded(r.tax, round);
        out.write(sp(14) + QStringLiteral("| ") + amount(value, 13) + QStringLiteral("| ") + amount(tax, 9));
        valueTotal += value;
        taxTotal += tax;
        if (pageRows >= 50) {
            out.end();
            out.line(rule);
            out.emptyLines(5);
            registerBlock();
            out.line(sp(15) + QStringLiteral("RETAIL SALE ") + period);
            out.line(rule);
            out.line(sp(1) + caps(QStringLiteral("SrNo                 NAME                      VAT      VAT AMOUNT  "
                                                 "    AMOUNT")));
            out.write(rule);
            pageRows = 1;
        }
    }
    out.end();
    out.line(rule);
    out.line(sp(33) + QStringLiteral("  TOTAL  :               ") + amount(valueTotal, 11) + sp(1)
             + amount(taxTotal, 9));
    out.line(rule);
    return out.text();
}

}  // namespace bahi
