#include "vat/saledetails.h"

#include "platform/db.h"
#include "print/textreport.h"
#include "vat/salesummary.h"

namespace bahi {

using namespace vattext;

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
    const QString titleLine = sp(15) + form.title + QStringLiteral(" FROM  :") + dateText(run.from) + sp(2)
                              + QStringLiteral(" TO  :") + dateText(run.to);
    VatText out;
    int counter = 0;
    auto registerLines = [&] {
        if (!c.found) return;
        out.line(sp(20) + ctl(kWideOn) + c.name + ctl(kCondensedOff));
        out.line(sp(25) + left(c.address, 25));
        out.line(sp(31) + left(c.city, 10));
        out.line(sp(1) + QStringLiteral("TIN :") + left(c.vrntrn, 25) + sp(15) + QStringLiteral("DL No. :") + c.cstno);
        counter += 2;
    };
    out.line();
    ++counter;
    registerLines();
    out.line();
    out.line(titleLine);
    out.line(rule);
    out.line(caps(QStringLiteral("   VRNO            DATE         VAT         VAT AMT         AMOUNT   ")));
    out.line(rule);
    counter += 5;

    Money partyValue = 0, partyTax = 0, totalValue = 0, totalTax = 0;
    bool partyOpen = false;
    QString previousName;
    // Each party's subtotal stands under its own bills, whatever its figures.
    auto subtotal = [&] {
        out.line(sp(35) + dashes(40));
        out.line(sp(29) + QStringLiteral("TOTAL : ") + amount(partyTax, 15) + sp(1) + amount(partyValue, 13));
        out.line(sp(35) + dashes(40));
        counter += 3;
        partyValue = partyTax = 0;
    };
    const bool round = run.switches.roundAmounts;
    for (const BillSaleRow& r : billSaleRows(data, form.saleType, run.from, run.to)) {
        if (!partyOpen || r.headName != previousName) {
            if (partyOpen) subtotal();
            out.line(sp(8) + left(r.headName, 18) + QStringLiteral(" - ") + left(r.station, 8)
                     + QStringLiteral("  TIN : ") + left(r.cstCode, 11));
            if (form.underlineParty) {
                out.line(sp(2) + dashes(40));
                counter += 2;
            } else {
                out.line();
                counter += 1;
            }
            partyOpen = true;
            previousName = r.headName;
        }
        const Money value = saleLinesValue(r.value, r.lines, round);
        const Money tax = maybeRounded(r.tax, round);
        out.line(sp(2) + serial(r.vrno, 5) + sp(2) + left(dateText(r.vrDt), 12) + sp(2) + left(r.taxDesc, 12) + sp(2)
                 + amount(tax, 15) + sp(2) + amount(value, 12) + sp(1));
        ++counter;
        partyValue += value;
        partyTax += tax;
        totalValue += value;
        totalTax += tax;
        if (counter >= 59) {
            out.line();
            out.line(rule);
            out.emptyLines(7);
            registerLines();
            out.line();
            out.line(titleLine);
            out.line(rule);
            out.line(sp(1) + caps(QStringLiteral("SrNo                 NAME                      VAT      VAT AMOUNT      "
                                                 "AMOUNT")));
            out.line(rule);
            counter = 1;
        }
    }
    if (partyOpen) {
        out.line();
        subtotal();
    }
    out.line();
    out.line(rule);
    out.line(QStringLiteral("          TOTAL  :                      ") + amount(totalTax, 12) + sp(2)
             + amount(totalValue, 12));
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
