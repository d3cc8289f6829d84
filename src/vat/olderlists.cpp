#include "vat/olderlists.h"

#include "common/databasefiles.h"
#include "common/runstate.h"
#include "platform/db.h"
#include "print/reportdata.h"
#include "platform/numbers.h"
#include "print/textreport.h"
#include "vat/vatsummary.h"

namespace bahi {

using namespace vattext;

namespace {

QString periodText(const VatRun& run) {
    return QStringLiteral(" FROM  :") + dateText(run.from) + sp(2) + QStringLiteral(" TO  :") + dateText(run.to);
}

// The column heading of a wide list, ending the title line before it: condensed print, then
// the heading between rules of 135; the last rule is ended by the first row.
void wideListHeading(VatText& out, const QString& heading) {
    out.end();
    out.line(ctl(kWideOn) + ctl(kCondensedOn));
    out.line(dashes(135));
    out.line(heading);
    out.write(dashes(135));
}

}  // namespace

QString SaleBillList(Database& data, const VatRun& run) {
    const VatCompany& c = run.company;
    const QString wide = dashes(135);
    // The list is of sale bills, of both sale types.
    const QString title = sp(15) + QStringLiteral("SALE") + periodText(run);
    VatText out;
    out.emptyLines(2);
    if (c.found) {
        out.line();
        out.line(QStringLiteral(" TIN :") + sp(5) + left(c.vrntrn, 25) + sp(5) + QStringLiteral("DL No. :") + c.cstno);
        out.line();
        out.line(sp(20) + ctl(kWideOn) + c.name.toUpper() + ctl(kCondensedOff));
        out.line(sp(31) + left(c.city, 10));
    }
    out.write(title);
    Statement q = data.query(QStringLiteral("SELECT h.HeadName, st.Descr, pd.CstCode, s.Taxamount, s.NetAmt, s.VrDt, s.Vrno"
                                            " FROM Sale AS s"
                                            " LEFT JOIN AccountHeads AS h ON h.HeadCode = s.AccountOf"
                                            " LEFT JOIN PartyDetails AS pd ON pd.PartyCode = s.AccountOf"
                                            " LEFT JOIN MastStation AS st ON st.Id = pd.StationId"
                                            " WHERE s.VrDt >= ? AND s.VrDt <= ?"
                                            " ORDER BY s.VrDt, s.saletype, s.Vrno"),
                             {run.from, run.to});
    qint64 serialNo = 1;
    int pageRows = 0;
    Money vat = 0, net = 0;
    bool first = true;
    while (q.next()) {
        if (first) {
            wideListHeading(out, sp(1) + caps(QStringLiteral("Sr   BILLNO       DATE       PartyName                   "
                                                             "                         Tin           VATAMT         "
                                                             "NETAMT ")));
            first = false;
        }
        out.end();
        const Money rowVat = toMoney(q.toDouble(3)), rowNet = toMoney(q.toDouble(4));
        out.write(QStringLiteral("| ") + serial(serialNo, 2) + sp(1) + QStringLiteral("| ") + serial(q.toInt64(6), 10)
                  + QStringLiteral("| ") + left(dateText(q.toDate(5)), 12) + QStringLiteral("| ")
                  + left(q.toText(0), 30) + QStringLiteral(" - ") + left(q.toText(1), 10) + QStringLiteral("| ")
                  + right(q.isNull(2) ? QStringLiteral("0") : q.toText(2), 12) + QStringLiteral(" | ")
                  + amount(rowVat, 10) + QStringLiteral("  | ") + amount(rowNet, 15) + QStringLiteral(" |"));
        vat += rowVat;
        net += rowNet;
        if (pageRows >= 40) {
            pageRows = 1;
            out.end();
            out.line(wide);
            out.emptyLines(12);
            if (c.found) {
                out.line();
                out.line(QStringLiteral(" TIN : ") + left(c.vrntrn, 25) + sp(25) + QStringLiteral("DL No. :") + c.cstno);
                out.line();
                out.line(sp(20) + ctl(kWideOn) + c.name.toUpper() + ctl(kCondensedOff));
                out.line(sp(31) + left(c.city, 10));
            }
            out.line(title);
            out.line();
            out.line(wide);
        } else {
            ++pageRows;
        }
        ++serialNo;
    }
    out.end();
    out.line(wide);
    out.line(sp(84) + QStringLiteral("TOTAL :     ") + amountText(vat) + sp(11) + amountText(net));
    out.line(wide);
    out.line(ctl(kCondensedOff));
    return out.text();
}

QString VatSaleListForm23(Database& data, const VatRun& run) {
    const VatCompany& c = run.company;
    const QString wide = dashes(135);
    const QString heading = sp(1) + caps(QStringLiteral("Sr   BILLNO       DATE       PartyName                         "
                                                        "                   Tin      VAT       VATAMT         NETAMT "));
    VatText out;
    auto companyLines = [&] {
        if (!c.found) return;
        out.line(QStringLiteral(" TIN : ") + left(c.vrntrn, 25) + sp(20) + QStringLiteral("DL No. :") + c.cstno);
        out.line();
        out.line(sp(20) + ctl(kWideOn) + c.name.toUpper() + ctl(kCondensedOff));
        out.line(sp(30) + sp(1) + left(c.city, 10));
    };
    const QString periodLine = sp(15) + QStringLiteral("VAT SALE") + periodText(run);
    out.emptyLines(2);
    if (c.found) {
        out.line();
        out.line(sp(25) + QStringLiteral("FORM 23"));
        companyLines();
    }
    out.write(periodLine);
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
    qint64 serialNo = 1;
    int lineCounter = 0;
    Money vat = 0, net = 0;
    bool first = true;
    while (q.next()) {
        if (first) {
            wideListHeading(out, heading);
            first = false;
        }
        out.end();
        const Money rowVat = toMoney(q.toDouble(4)), rowNet = toMoney(q.toDouble(5));
        out.write(QStringLiteral("| ") + serial(serialNo++, 3) + sp(1) + QStringLiteral("| ") + serial(q.toInt64(7), 6)
                  + QStringLiteral("| ") + left(dateText(q.toDate(6)), 12) + QStringLiteral("| ") + left(q.toText(0), 30)
                  + QStringLiteral(" - ") + left(q.toText(1), 10) + QStringLiteral("| ")
                  + right(q.isNull(2) ? QStringLiteral("0") : q.toText(2), 12) + QStringLiteral(" | ")
                  + right(q.isNull(3) ? QStringLiteral("0") : q.toText(3), 10) + QStringLiteral(" | ")
                  + amount(rowVat, 10) + QStringLiteral("  | ") + amount(rowNet, 12) + QStringLiteral(" |"));
        vat += rowVat;
        net += rowNet;
        if (lineCounter >= 55) {
            lineCounter = 1;
            out.end();
            out.line(wide);
            out.line(ctl(kCondensedOff));
            out.emptyLines(5);
            out.line(sp(25) + QStringLiteral("FORM 23"));
            out.line();
            if (c.found) {
                out.line();
                companyLines();
            }
            out.write(periodLine);
            wideListHeading(out, heading);
        } else {
            ++lineCounter;
        }
    }
    out.end();
    out.line(wide);
    out.line(sp(84) + QStringLiteral("TOTAL :     ") + amountText(vat) + QStringLiteral("           ") + amountText(net));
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
    bool anyClass = false;
    while (summary.next()) {
        if (!anyClass) {
            out.line();
            out.line(sp(1) + dashes(30));
            out.line(sp(10) + QStringLiteral("SUMMARY"));
            out.line(sp(1) + dashes(30));
            anyClass = true;
        }
        out.line(sp(1) + left(summary.toText(0), 20) + QStringLiteral("  : ")
                 + amountText(summary.toInt64(1)).leftJustified(10, u' ', false));
    }
    if (anyClass) out.line(sp(1) + dashes(30));
    out.line(ctl(kCondensedOff));
    return out.text();
}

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
    // The summary is taken from the list itself, so that the two always agree.
    refillWorkTable(data, QStringLiteral("TMPFORM24SUMMARY"),
                    QStringLiteral("INSERT INTO TMPFORM24SUMMARY (TaxDesc, TAXAMT, AMT)"
                                   " SELECT TAXDESC, SUM(VATAMT), SUM(NETAMOUNT) FROM TmpForm24 GROUP BY TAXDESC"));

    VatText out;
    int lineCount = 0;
    auto pageHeader = [&](bool firstPage) {
        if (firstPage)
            out.line();
        else
            out.line(ctl(kCondensedOff));
        lineCount = 1;
        out.line(sp(25) + QStringLiteral("FORM VAT - 24 (See Rule 42)"));
        out.line(sp(32) + QStringLiteral("LIST OF PURCHASES"));
        lineCount += 2;
        if (c.found) {
            out.line();
            out.line(QStringLiteral(" TIN : ") + left(c.vrntrn, 25) + sp(20) + QStringLiteral("DL No. :") + c.cstno);
            out.line(sp(20) + ctl(kWideOn) + c.name + ctl(kCondensedOff));
            out.line(sp(31) + left(c.city, 10));
            lineCount += 4;
        }
        out.line(sp(15) + QStringLiteral("TAX PERIOD") + periodText(run));
        out.write(sp(15) + QStringLiteral("SUPPLIER  WISE SUMMARY OF PURCHASE (WITH IN STATE)"));
        lineCount += 1;
    };
    auto columnHeader = [&] {
        out.write(ctl(kWideOn) + ctl(kCondensedOn));
        out.end();
        out.line(wide);
        out.line(sp(1) + caps(QStringLiteral("SrNo    NAME   ADDRESS                           VRN/TRN        BILL NO     "
                                             "DATE              PURCHASE VALUE    TAX        TAX AMT")));
        out.write(wide);
        lineCount += 3;
    };
    pageHeader(true);
    Statement q = data.query(QStringLiteral("SELECT PARTYNAME, STATION, TIN, TAXDESC, VATAMT, NETAMOUNT, VRDT, BILLNO"
                                            " FROM TmpForm24 ORDER BY VRDT, SRNO"));
    qint64 serialNo = 1;
    int pageRows = 0;
    bool first = true;
    while (q.next()) {
        if (first) {
            columnHeader();
            first = false;
        }
        out.end();
        out.write(QStringLiteral("| ") + serial(serialNo++, 4) + sp(1) + QStringLiteral("| ")
                  + left(q.toText(0).toUpper(), 25) + QStringLiteral(" - ") + left(q.toText(1).toUpper(), 10)
                  + QStringLiteral("| ") + right(q.toText(2), 15) + QStringLiteral("| ") + left(q.toText(7), 11)
                  + QStringLiteral("| ") + left(dateText(q.toDate(6)), 12) + QStringLiteral("  | ")
                  + amount(toMoney(q.toDouble(5)), 12) + QStringLiteral(" | ") + left(q.toText(3), 10)
                  + QStringLiteral(" | ") + amount(toMoney(q.toDouble(4)), 10) + QStringLiteral(" |"));
        if (++pageRows >= 50) {
            out.end();
            out.line(wide);
            out.emptyLines(std::max(0, 70 - (pageRows + lineCount)));
            pageRows = 0;
            pageHeader(false);
            columnHeader();
        }
    }
    out.end();
    out.line(ctl(kCondensedOff));
    Statement summary = data.query(QStringLiteral("SELECT TaxDesc, %1, %2 FROM TMPFORM24SUMMARY GROUP BY TaxDesc"
                                                  " ORDER BY TaxDesc")
                                       .arg(moneySumSql(QStringLiteral("TAXAMT")), moneySumSql(QStringLiteral("AMT"))));
    Money vat = 0, value = 0;
    bool anyClass = false;
    while (summary.next()) {
        if (!anyClass) {
            out.line();
            out.line(sp(15) + QStringLiteral("SUMMARY"));
            out.line(dashes(79));
            out.line(sp(2) + QStringLiteral("  VAT DESCRIPTION                  VAT             AMOUNT  "));
            out.line(dashes(79));
            anyClass = true;
        }
        out.line(QStringLiteral("| ") + left(summary.toText(0), 25) + QStringLiteral(" : ")
                 + amount(summary.toInt64(1), 12) + sp(5) + amount(summary.toInt64(2), 15));
        vat += summary.toInt64(1);
        value += summary.toInt64(2);
    }
    out.line(dashes(79));
    out.emptyLines(2);
    out.line(QStringLiteral("TOTAL    VAT :") + amountText(vat));
    out.line(QStringLiteral("TOTAL AMOUNT : ") + amountText(value) + ctl(kCondensedOff));
    out.line();
    return out.text();
}

QString TaxPeriodSummary(Database& data, const VatRun& run, int printType) {
    const bool variantA = printType == 0;
    const QString rule = dashes(120);
    auto amt = [](Money v) { return amount(v, 12); };
    VatText out;
    out.line();
    taxSummaryHeading(out, run, 15, 31);

    // Purchases by class, with the other purchases of the class and side.
    out.line(ctl(kWideOn) + ctl(kCondensedOn) + sp(2) + QStringLiteral("P U R C H A S E   S U M M A R Y ")
             + ctl(kCondensedOff) + ctl(kCondensedOn));
    out.line(rule);
    out.line(QStringLiteral("  TAX DESCRIPTION      -------------- WITH IN STATE -----------             -------- OUT OF "
                            "STATE--------"));
    out.line(QStringLiteral("                        VALUE      TAX AMOUNT      BILL AMOUNT                        BILL "
                            "AMOUNT"));
    out.line(rule);
    out.line();
    const QString value = variantA ? QStringLiteral("COALESCE(b.Total, 0) - COALESCE(b.DisAmt, 0) + COALESCE(b.Addexp, 0)")
                                   : QStringLiteral("COALESCE(b.NetAmt, 0) - COALESCE(b.TaxAmt, 0)");
    Statement p = data.query(
        QStringLiteral("SELECT t.TaxId, t.TaxDesc, COALESCE(t.Outside, 0), %1, %2, %3, SUM(b.OtherExp)"
                       " FROM Purchase AS b JOIN TaxSetUp AS t ON t.TaxId = b.TaxPer"
                       " WHERE b.VrDt >= ? AND b.VrDt <= ?"
                       " GROUP BY t.TaxId, t.TaxDesc, t.Outside ORDER BY t.TaxId, t.Outside DESC")
            .arg(moneySumSql(value), moneySumSql(QStringLiteral("b.TaxAmt")), moneySumSql(QStringLiteral("b.NetAmt"))),
        {run.from, run.to});
    Money valueSum = 0, inputTax = 0, billSum = 0, outsideBillSum = 0;
    bool anyOutside = false;
    while (p.next()) {
        const bool outside = p.toInt(2) == 1;
        Statement other = data.query(
            QStringLiteral("SELECT %1, %2, %3 FROM OTHERPURCHASE AS o JOIN TaxSetUp AS t ON t.TaxId = o.vattype"
                           " WHERE o.vattype = ? AND COALESCE(t.Outside, 0) %4 AND o.VRDATE >= ? AND o.VRDATE <= ?")
                .arg(moneySumSql(QStringLiteral("o.vatamt")), moneySumSql(QStringLiteral("o.cost")),
                     moneySumSql(QStringLiteral("o.netamt")), outside ? QStringLiteral("= 1") : QStringLiteral("= 2")),
            {p.value(0), run.from, run.to});
        other.next();
        const Money otherVat = other.toInt64(0), otherCost = other.toInt64(1), otherNet = other.toInt64(2);
        const Money bill = p.toInt64(5) + otherNet;
        QString line = QStringLiteral("| ") + left(p.toText(1), 10) + QStringLiteral(" : ");
        if (outside) {
            line += sp(63) + amt(bill);
            outsideBillSum += bill;
            anyOutside = true;
        } else {
            const Money shownValue = p.toInt64(3) + otherCost, shownTax = p.toInt64(4) + otherVat;
            line += sp(2) + amt(shownValue) + sp(5) + amt(shownTax) + sp(3) + amt(bill);
            if (variantA) line += sp(3) + right(p.isNull(6) ? QString() : plainNumber(p.toDouble(6)), 8);
            valueSum += shownValue;
            inputTax += shownTax;
            billSum += bill;
        }
        out.line(line);
    }
    out.line(rule);
    out.line(QStringLiteral("TOTAL :          ") + amt(valueSum) + QStringLiteral("     ") + amt(inputTax)
             + QStringLiteral("   ") + amt(billSum) + (anyOutside ? sp(20) + amt(outsideBillSum) : QString()));
    out.line(rule + ctl(kCondensedOff));
    out.line(ctl(kWideOn) + ctl(kCondensedOn) + QStringLiteral("INPUT TAX CREDIT :") + amountText(inputTax)
             + ctl(kCondensedOff));
    out.emptyLines(2);

    // Sales by the class of each line's product and by sale type.
    Statement s = data.query(
        QStringLiteral("SELECT t.TaxDesc, COALESCE(t.Outside, 0), s.saletype, %1, %2, t.SalePosting"
                       " FROM SalePart AS sp"
                       " JOIN Sale AS s ON s.Vrno = sp.Vrno AND s.saletype = sp.saletype"
                       " JOIN MastProduct AS p ON p.Prodid = sp.ProductId"
                       " JOIN TaxSetUp AS t ON t.TaxId = p.Taxtype"
                       " WHERE s.VrDt >= ? AND s.VrDt <= ?"
                       " GROUP BY t.TaxId, t.TaxDesc, s.saletype, t.Outside ORDER BY t.TaxId, s.saletype")
            .arg(moneySumSql(QStringLiteral("sp.Amount")), moneySumSql(QStringLiteral("sp.TaxAmount"))),
        {run.from, run.to});
    Money vatValue = 0, vatTax = 0, vatBill = 0, retailValue = 0, retailTax = 0, retailBill = 0;
    Money t1 = 0, t2 = 0, t3 = 0;
    bool anySale = false, anyT2 = false, anyT3 = false;
    out.write(ctl(kWideOn) + ctl(kCondensedOn) + sp(2) + QStringLiteral("S A L E    S U M M A R Y  (WITH IN STATE)")
              + ctl(kCondensedOff));
    while (s.next()) {
        if (!anySale) {
            out.write(ctl(kCondensedOn));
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
        const Money v = s.toInt64(3), tax = s.toInt64(4), bill = v + tax;
        const bool within = s.toInt(1) == 2;
        t1 += tax;
        if (s.toInt(1) == 1) {
            t3 += tax;
            anyT3 = true;
        }
        if (s.toInt(5) == 2 && s.toInt(2) == 2) {
            t2 += tax;
            anyT2 = true;
        }
        out.write(sp(1) + QStringLiteral("|") + left(s.toText(0), 13) + QStringLiteral(":"));
        if (within && s.toInt(2) == 1) {
            out.write(sp(2) + amt(v) + sp(5) + amt(tax) + sp(5) + amt(bill));
            vatValue += v;
            vatTax += tax;
            vatBill += bill;
        } else if (within) {
            out.write(sp(55) + amt(v) + sp(5) + amt(tax) + sp(5) + amt(bill));
            retailValue += v;
            retailTax += tax;
            retailBill += bill;
        }
    }
    if (anySale) {
        out.end();
        out.emptyLines(1);
        out.line(sp(1) + rule);
        out.line(QStringLiteral("TOTAL  :          ") + amt(vatValue) + sp(6) + amt(vatTax) + sp(4) + amt(vatBill) + sp(6)
                 + amt(retailValue) + sp(6) + amt(retailTax) + sp(5) + amt(retailBill));
        out.line(sp(1) + rule);
        // T2, the retail tax of classes posting to head 2, is shown; it is part of T1 already.
        out.line(ctl(kCondensedOff) + ctl(kWideOn) + ctl(kCondensedOn) + ctl(kCondensedOff) + QStringLiteral(" TOTAL  :")
                 + amt(t1) + (anyT2 ? QStringLiteral("   ") + amt(t2) : QString())
                 + (anyT3 ? QStringLiteral("   ") + amt(t3) : QString()));
        out.write(sp(1) + dashes(79));
    }
    out.end();
    out.end();

    // Sale returns by the class the return carries.
    out.line(ctl(kCondensedOff) + ctl(kWideOn) + ctl(kCondensedOn) + sp(2)
             + QStringLiteral("S A L E     R E T U R N     S U M M A R Y  ") + ctl(kCondensedOff));
    Statement r = data.query(
        QStringLiteral("SELECT t.TaxDesc, %1, %2, %3 FROM SaleReturn AS r JOIN TaxSetUp AS t ON t.TaxId = r.TaxId"
                       " WHERE r.VrDt >= ? AND r.VrDt <= ? GROUP BY t.TaxId, t.TaxDesc, t.Outside ORDER BY t.TaxId")
            .arg(moneySumSql(QStringLiteral("COALESCE(r.NetAmt, 0) - COALESCE(r.Taxamount, 0)")),
                 moneySumSql(QStringLiteral("r.Taxamount")), moneySumSql(QStringLiteral("r.NetAmt"))),
        {run.from, run.to});
    Money returnTax = 0;
    bool anyReturn = false;
    while (r.next()) {
        if (!anyReturn) {
            out.line(ctl(kCondensedOn));
            out.line(rule);
            out.line(QStringLiteral("  TAX DESCRIPTION      VALUE       TAX AMOUNT    BILL AMOUNT             "));
            out.line(rule);
            out.write(QString());
            anyReturn = true;
        }
        out.end();
        out.write(sp(1) + QStringLiteral("|") + left(r.toText(0), 10) + QStringLiteral("  :") + sp(2)
                  + amt(r.toInt64(1)) + sp(5) + amt(r.toInt64(2)) + sp(5) + amt(r.toInt64(3)));
        returnTax += r.toInt64(2);
    }
    out.end();
    out.line(rule);
    out.line();
    const Money outputTax = t1 - returnTax;
    out.line(ctl(kCondensedOff) + ctl(kWideOn) + ctl(kCondensedOn) + QStringLiteral(" OUTPUT TAX : ")
             + amountText(outputTax) + ctl(kCondensedOff));
    out.emptyLines(3);
    out.line(ctl(kWideOn) + ctl(kCondensedOn) + QStringLiteral(" NET TAX PAYABLE : ") + amountText(outputTax - inputTax)
             + ctl(kCondensedOff));
    out.line();
    return out.text();
}

int GetPrintType() {
    return registerFile()
        .scalar(QStringLiteral("SELECT PrintType FROM CompanyProfile WHERE Company_id = ?"), {Company_id})
        .toInt();
}

}  // namespace bahi
