#include "vat/purchasedetails.h"

#include "platform/db.h"
#include "print/textreport.h"
#include "vat/purchasesummary.h"

#include <cstdlib>

namespace bahi {

using namespace vattext;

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

QString PurchaseDetailsForm24(Database& data, const VatRun& run) {
    const VatCompany& c = run.company;
    const QString rule = dashes(79);
    VatText out;
    int lineCount = 2;
    auto registerLines = [&] {
        if (!c.found) return;
        out.line();
        out.line(QStringLiteral(" TIN : ") + left(c.vrntrn, 25) + sp(10) + QStringLiteral("DL No. :") + c.cstno);
        out.line(sp(20) + ctl(kWideOn) + c.name + ctl(kCondensedOff));
        out.line(sp(31) + left(c.city, 10));
        lineCount += 4;
    };
    const QString periodLine = sp(15) + QStringLiteral("           FROM  :") + dateText(run.from) + sp(2)
                               + QStringLiteral(" TO  :") + dateText(run.to);
    const QString caption = sp(15) + QStringLiteral("SUPPLIER  WISE SUMMARY OF PURCHASE (WITH IN STATE)");
    out.line();
    registerLines();
    out.line(sp(25) + QStringLiteral("FORM VAT - 24 (See Rule 42)"));
    out.line(sp(32) + QStringLiteral("LIST OF PURCHASES"));
    out.line(periodLine);
    out.line(caption);
    out.line(rule);
    out.line(QStringLiteral(" SRNO  VRNO       DATE               COST         VAT         VAT_AMOUNT"));
    out.line(rule);
    lineCount += 7;

    auto totalLine = [&](const QString& label, int blanks, Money cost, Money tax) {
        return label + sp(blanks) + amount(cost, 15) + sp(16) + amount(tax, 15);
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
            lineCount += 4;
            partyCost = partyTax = 0;
        }
        out.end();
        if (first || r.party != previousName) {
            out.line(QStringLiteral("|") + left(r.tin, 12) + QStringLiteral("|") + left(r.party, 30)
                     + QStringLiteral("- ") + left(r.station, 10));
            out.line();
        }
        out.write(QStringLiteral("| ") + serial(serialNo++, 4) + QStringLiteral("|") + serial(r.vrno, 8)
                  + QStringLiteral("|") + left(dateText(r.vrDt), 11) + QStringLiteral("| ") + amount(r.cost, 15)
                  + QStringLiteral("| ") + left(r.taxDesc, 12) + QStringLiteral("| ") + amount(r.tax, 15)
                  + QStringLiteral(" |"));
        ++lineCount;
        partyCost += r.cost;
        partyTax += r.tax;
        grandCost += r.cost;
        grandTax += r.tax;
        first = false;
        previousName = r.party;
        if (lineCount >= 52) {
            out.end();
            out.line(rule);
            out.emptyLines(5);
            lineCount = 2;
            registerLines();
            out.line();
            out.line(sp(25) + QStringLiteral("FORM VAT - 24 (See Rule 42)"));
            out.line(sp(32) + QStringLiteral("LIST OF PURCHASES"));
            out.line(periodLine);
            out.line(caption);
            out.line(rule);
            out.line(sp(1) + caps(QStringLiteral("SrNo    VRNO     DATE          COST         VAT              "
                                                 "VAT_AMOUNT")));
            out.write(rule);
            lineCount += 4;
        }
    }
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

QString OutsidePurchaseForm19(Database& data, const VatRun& run) {
    const VatCompany& c = run.company;
    const QString wideRule = dashes(137);
    VatText out;
    int lineCount = 2;
    out.line();
    if (c.found) {
        out.line();
        out.line(sp(20) + ctl(kWideOn) + c.name + ctl(kCondensedOff));
        out.line(sp(31) + left(c.city, 10));
        lineCount += 4;
    }
    out.line(sp(25) + QStringLiteral("FORM VAT - 19 (See Rule 38)"));
    out.line(sp(14) + QStringLiteral("LIST SHOWING THE PURCHASE OF GOODS OUTSIDE THE STATE."));
    out.line();
    lineCount += 3;
    out.line(QStringLiteral(" I                   (name)              (status), of M/s ") + c.name
             + QStringLiteral(" furnish below the particulars of goods that have been "));
    out.line(QStringLiteral(" purchased/consigned/transferred from outside the State of Punjab and/or in the course of "
                            "inter-State trade or commerce and/or"));
    out.write(QStringLiteral(" in the course of import into the territory of India,during the return period from ")
              + dateText(run.from) + sp(2) + QStringLiteral("    to ") + dateText(run.to));

    const QList<PurchaseBillRow> rows = outsidePurchaseRows(data, run);
    if (!rows.isEmpty()) {
        out.write(ctl(kWideOn) + ctl(kCondensedOn));
        out.end();
        out.line(wideRule);
        out.line(sp(1) + caps(QStringLiteral("SrNo |  Date Of | SrNo. of  | SrNo. of  |  No.&Date  | Description|Quantity "
                                             "|   Value   |  Name&    |    R.C. No. |   Name of   |  G.R.")));
        out.line(sp(1) + caps(QStringLiteral("     |   invoice|  invoice  |  F-VAT 36 | Of Decl.F-C| of goods   |of goods "
                                             "|  of goods |  of seller|   of seller |  transporter|& Dt.")));
        out.write(wideRule);
        lineCount += 3;
    }
    qint64 serialNo = 1;
    int pageBills = 0;
    Money total = 0;
    for (const PurchaseBillRow& r : rows) {
        out.end();
        out.line(QStringLiteral("|") + serial(serialNo, 5) + QStringLiteral("|") + left(dateText(r.vrDt), 10)
                 + QStringLiteral("|") + left(r.billNo.toUpper(), 11) + QStringLiteral("|") + sp(11)
                 + QStringLiteral("|") + sp(12) + QStringLiteral("|") + sp(12) + QStringLiteral("|") + sp(9)
                 + QStringLiteral("|") + amount(r.cost, 11) + QStringLiteral("| ") + left(r.party.toUpper(), 24)
                 + QStringLiteral("| ") + left(r.station.toUpper(), 15));
        out.write(sp(101) + QStringLiteral("| ") + left(r.tin.toUpper(), 12) + QStringLiteral("|"));
        if (++pageBills == 50) {
            out.end();
            out.line(dashes(79));
            out.emptyLines(std::max(0, 70 - (pageBills + lineCount)));
            out.write(ctl(kCondensedOff));
            pageBills = 0;
            lineCount = 0;
        }
        total += r.cost;
        ++serialNo;
    }
    out.end();
    out.line(wideRule);
    out.line(sp(70) + QStringLiteral("Total  :  ") + amountText(total));
    out.line(wideRule);
    out.line();
    out.line(QStringLiteral("Place :") + left(c.city, 10) + sp(5) + QStringLiteral("Date :") + dateText(run.today)
             + sp(25) + QStringLiteral("Signature and Seal of the authorised person"));
    out.line();
    out.write(ctl(kCondensedOff));
    return out.text();
}

}  // namespace bahi
