#include "sales/saleinvoice.h"

#include "common/amountwords.h"
#include "common/runstate.h"
#include "platform/dates.h"
#include "platform/numbers.h"
#include "print/textreport.h"
#include "sales/salebills.h"

#include <map>

namespace bahi {

namespace {

const int kBoxRows = 6;

QString dashes() { return QString(79, u'-'); }
QString blanks(int n) { return QString(qMax(0, n), u' '); }

// A number right-aligned in the width; a longer text is kept whole.
QString rightNumber(const QString& text, int width) {
    return text.size() >= width ? text : PadLeft(text, qint16(width), QStringLiteral(" "));
}

struct InvoiceLine {
    double quantity = 0, weight = 0, rate = 0, amount = 0, taxAmount = 0, total = 0, taxPercent = 0;
    QString product, unit;
};

struct Bucket {
    double amount = 0, tax = 0;
};

QString bucketLine(const QString& label, const Bucket& b) {
    return blanks(7) + label + blanks(5) + rightNumber(groupedNumber(b.amount), 8) + blanks(1)
        + rightNumber(groupedNumber(b.tax), 9);
}

}  // namespace

SaveResult<> saleInvoiceLines(const BillRef& bill, QStringList& out) {
    out.clear();
    const std::optional<Sale> sale = loadSale(bill);
    if (!sale) return SaveResult<>::refused(QStringLiteral(" Record Not found ..."));

    // The party.
    QString headName, tin;
    {
        Statement st = DataDb->query(QStringLiteral("SELECT h.HeadName, p.EccCode FROM AccountHeads h "
                                                    "LEFT JOIN PartyDetails p ON p.PartyCode = h.HeadCode "
                                                    "WHERE h.HeadCode = ?"),
                                     {sale->accountOf});
        if (st.next()) {
            headName = st.toText(0);
            tin = st.toText(1);
        }
    }

    // The lines, in the order they were stored; every line must reach the invoice.
    QList<InvoiceLine> lines;
    {
        Statement st = DataDb->query(
            QStringLiteral("SELECT p.Quantity, p.Weight, p.Rate, p.Amount, p.TaxAmount, p.Total, m.ProductName, "
                           "u.unitname, t.TaxPercent, m.Prodid, u.unitid, t.TaxId FROM SalePart p "
                           "LEFT JOIN MastProduct m ON p.ProductId = m.Prodid "
                           "LEFT JOIN UnitInstall u ON m.UnitType = u.unitid "
                           "LEFT JOIN TaxSetUp t ON m.Taxtype = t.TaxId "
                           "WHERE p.Vrno = ? AND p.saletype = ? ORDER BY p.Sale_Id"),
            {bill.number, bill.type});
        while (st.next()) {
            const int n = int(lines.size()) + 1;
            if (st.isNull(9))
                return SaveResult<>::refused(
                    QStringLiteral("The product of line %1 cannot be found. The invoice is not printed.").arg(n));
            if (st.isNull(10))
                return SaveResult<>::refused(
                    QStringLiteral("The unit of line %1 (%2) cannot be found. The invoice is not printed.")
                        .arg(n)
                        .arg(st.toText(6)));
            if (st.isNull(11))
                return SaveResult<>::refused(
                    QStringLiteral("The tax class of line %1 (%2) cannot be found. The invoice is not printed.")
                        .arg(n)
                        .arg(st.toText(6)));
            lines << InvoiceLine{st.toDouble(0), st.toDouble(1), st.toDouble(2), st.toDouble(3), st.toDouble(4),
                                 st.toDouble(5), st.toDouble(8), st.toText(6),   st.toText(7)};
        }
    }

    // The run's company.
    QString companyName, phone, address, city, mobile, vrn;
    bool firm = false;
    {
        Statement st = CompInfoDb->query(
            QStringLiteral("SELECT CompanyName, Phone, Address, City, mobile, vrntrn FROM CompanyProfile "
                           "WHERE Company_id = ?"),
            {Company_id});
        if (st.next()) {
            firm = true;
            companyName = st.toText(0);
            phone = st.toText(1);
            address = st.toText(2);
            city = st.toText(3);
            mobile = st.toText(4);
            vrn = st.isNull(5) || st.toText(5).isEmpty() ? QStringLiteral("0") : st.toText(5);
        }
    }

    const QString title =
        sale->saleType == 1 ? QStringLiteral("VAT INVOICE(ORIGINAL COPY) ") : QStringLiteral(" RETAIL INVOICE ");
    const QString note =
        sale->saleType == 1 ? QStringLiteral("Note : Input Tax credit is available only on this invoice.") : QString();

    auto heading = [&](bool newPage) {
        if (firm) {
            out << (newPage ? QStringLiteral("\f") : QString()) + blanks(25) + title;
            out << QString(QChar(kWideOn)) + QChar(kCondensedOn) + QStringLiteral("VRN:") + vrn + blanks(5)
                    + PadRight(companyName, 35, QStringLiteral(" ")) + QChar(kCondensedOff);
            out << blanks(25) + QStringLiteral(" Distributors & Stockists") + blanks(12) + QStringLiteral("PH :")
                    + phone;
            out << blanks(20) + address + blanks(1) + city + blanks(2) + blanks(6) + blanks(15) + mobile;
            out << dashes();
            // The invoice number is never cut: a longer number takes the blanks beside it.
            const QString number = rightNumber(QString::number(sale->vrno), 3);
            out << QStringLiteral("| M/s.") + PadRight(headName, 40, QStringLiteral(" ")) + QStringLiteral("|")
                    + QStringLiteral("Inv. No: ") + number + blanks(6 - int(number.size())) + QStringLiteral("Term: ")
                    + (sale->paymode == PayCash ? QStringLiteral("CASH") : QStringLiteral("CREDIT"));
            out << QStringLiteral("|TIN :") + PadRight(tin, 40, QStringLiteral(" ")) + QStringLiteral("|")
                    + QStringLiteral("Date:") + blanks(1) + dmyText(sale->vrDt);
            out << QStringLiteral("|VEH :") + PadRight(sale->vehNo, 40, QStringLiteral(" ")) + QStringLiteral("|")
                    + QStringLiteral("DELIVERY:") + blanks(1) + sale->deliveryAt;
        } else if (newPage) {
            out << QStringLiteral("\f");
        }
        out << QString();
        out << dashes();
        out << QStringLiteral("|Qty  | Item Name               |  Vat % | Weight |   Rate     |    Amount    |");
        out << dashes();
    };

    heading(false);
    if (lines.isEmpty()) {
        out << QString();
        return SaveResult<>::done();
    }

    double totalQty = 0, totalWeight = 0;
    Bucket four, twelve, free;
    std::map<double, Bucket> others;
    double vat = 0;
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0 && i % kBoxRows == 0) {
            out << dashes();
            out << blanks(52) + QStringLiteral("Continued ...");
            heading(true);
        }
        const InvoiceLine& l = lines[i];
        out << QStringLiteral("|") + rightNumber(plainNumber(l.quantity), 5) + QStringLiteral("|") + blanks(1)
                + PadRight(l.product, 17, QStringLiteral(" ")) + QStringLiteral("(")
                + PadRight(l.unit, 5, QStringLiteral(" ")) + QStringLiteral(")") + QStringLiteral("|") + blanks(1)
                + rightNumber(groupedNumber(l.taxPercent), 7) + QStringLiteral("|") + blanks(3)
                + rightNumber(groupedNumber(l.weight), 5) + QStringLiteral("|") + blanks(7)
                + rightNumber(l.rate == 0 ? QStringLiteral("free") : plainNumber(l.rate), 5) + QStringLiteral("|")
                + blanks(2) + rightNumber(groupedNumber(l.total), 12) + QStringLiteral("|");
        totalQty += l.quantity;
        totalWeight += l.weight;
        Bucket* b = l.taxPercent == 4 ? &four
            : l.taxPercent == 12.5    ? &twelve
            : l.taxPercent == 0       ? &free
                                      : &others[l.taxPercent];
        b->amount += l.amount;
        b->tax += l.taxAmount;
        vat += l.taxAmount;
    }
    const int onLastPage = int(lines.size()) - ((int(lines.size()) - 1) / kBoxRows) * kBoxRows;
    for (int r = onLastPage; r < kBoxRows; ++r)
        out << QStringLiteral("|") + blanks(5) + QStringLiteral("|") + blanks(25) + QStringLiteral("|") + blanks(8)
                + QStringLiteral("|") + blanks(8) + QStringLiteral("|") + blanks(12) + QStringLiteral("|") + blanks(14)
                + QStringLiteral("|");

    out << dashes();
    out << blanks(4) + plainNumber(roundHalfEven(totalQty, 6)) + blanks(39) + groupedNumber(totalWeight);
    out << dashes();
    out << blanks(6) + QStringLiteral(" VAT @") + blanks(7) + QStringLiteral("Amount ") + blanks(1)
            + QStringLiteral("Vat Amount") + blanks(18) + QStringLiteral("Total   :")
            + rightNumber(plainNumber(sale->cost), 14) + QStringLiteral("|");
    out << blanks(5) + QString(33, u'-') + blanks(17) + QStringLiteral("Discount:")
            + rightNumber(groupedNumber(sale->discAmt), 14) + QStringLiteral("|");
    out << bucketLine(QStringLiteral(" 4.0%"), four) + blanks(20) + QStringLiteral("Oth Exp.:")
            + rightNumber(groupedNumber(sale->otherExp), 14) + QStringLiteral("|");
    out << bucketLine(QStringLiteral("12.5%"), twelve) + blanks(20) + QStringLiteral("Sub Tot :")
            + rightNumber(plainNumber(roundHalfEven(sale->cost - sale->discAmt, 2)), 14) + QStringLiteral("|");
    out << blanks(6) + QStringLiteral(" TaxFree") + blanks(3) + rightNumber(groupedNumber(free.amount), 8) + blanks(1)
            + rightNumber(groupedNumber(free.tax), 9) + blanks(20) + QStringLiteral("V.A.T.  :")
            + rightNumber(groupedNumber(roundHalfEven(vat, 2)), 14) + QStringLiteral("|");
    // A rate without a row of its own gets one, so its VAT is seen in the V.A.T. figure.
    for (const auto& [percent, bucket] : others)
        out << bucketLine(rightNumber(fixedNumber(percent, 1) + QStringLiteral("%"), 5), bucket);
    out << blanks(52) + QStringLiteral("Net Amount :") + rightNumber(groupedNumber(sale->netAmt), 14)
            + QStringLiteral("|");
    out << dashes();
    out << QStringLiteral("RS:") + AmountInWords(plainNumber(sale->netAmt));
    out << dashes();
    out << note;
    out << blanks(1) + QStringLiteral(" signature of Customer") + blanks(33) + companyName;
    out << QString();
    out << blanks(60) + QStringLiteral("Auth Signatory");
    return SaveResult<>::done();
}

SaveResult<> writeSaleInvoice(const BillRef& bill, TextReportFile& file) {
    QStringList lines;
    const SaveResult<> r = saleInvoiceLines(bill, lines);
    if (!r) return r;
    const bool lastWithoutEnd = lines.size() > 0 && lines.last().endsWith(QStringLiteral("Auth Signatory"));
    for (int i = 0; i < lines.size(); ++i) {
        if (i == lines.size() - 1 && lastWithoutEnd)
            file.write(lines[i]);
        else
            file.writeLine(lines[i]);
    }
    return r;
}

// ---- the bill range print ---------------------------------------------------------------

SaveResult<> rangeInvoiceLines(const BillRef& bill, QStringList& out) {
    out.clear();
    const std::optional<Sale> sale = loadSale(bill);
    if (!sale) return SaveResult<>::refused(QStringLiteral("Invalid Vrno.:%1").arg(bill.number));
    QString headName, cstCode, bazaar;
    {
        Statement st = DataDb->query(QStringLiteral("SELECT h.HeadName, p.CstCode, b.BazaarName FROM AccountHeads h "
                                                    "LEFT JOIN PartyDetails p ON p.PartyCode = h.HeadCode "
                                                    "LEFT JOIN MastBazaar b ON p.Bazaar = b.BazaarId "
                                                    "WHERE h.HeadCode = ?"),
                                     {sale->accountOf});
        if (st.next()) {
            headName = st.toText(0);
            cstCode = st.toText(1);
            bazaar = st.toText(2);
        }
    }
    QList<InvoiceLine> lines;
    {
        Statement st = DataDb->query(
            QStringLiteral("SELECT p.Quantity, p.Weight, p.Rate, p.Amount, p.TaxAmount, p.Total, m.ProductName, "
                           "u.unitname, t.TaxPercent, m.Prodid, u.unitid, t.TaxId FROM SalePart p "
                           "LEFT JOIN MastProduct m ON p.ProductId = m.Prodid "
                           "LEFT JOIN UnitInstall u ON m.UnitType = u.unitid "
                           "LEFT JOIN TaxSetUp t ON m.Taxtype = t.TaxId "
                           "WHERE p.Vrno = ? AND p.saletype = ? ORDER BY p.Sale_Id"),
            {bill.number, bill.type});
        while (st.next()) {
            const int n = int(lines.size()) + 1;
            if (st.isNull(9) || st.isNull(10) || st.isNull(11))
                return SaveResult<>::refused(
                    QStringLiteral("Bill %1: the product, unit or tax class of line %2 cannot be found.")
                        .arg(bill.number)
                        .arg(n));
            lines << InvoiceLine{st.toDouble(0), st.toDouble(1), st.toDouble(2), st.toDouble(3), st.toDouble(4),
                                 st.toDouble(5), st.toDouble(8), st.toText(6),   st.toText(7)};
        }
    }
    QString companyName, phone, address, city, mobile, vrn;
    bool firm = false;
    {
        Statement st = CompInfoDb->query(
            QStringLiteral("SELECT CompanyName, Phone, Address, City, mobile, vrntrn FROM CompanyProfile "
                           "WHERE Company_id = ?"),
            {Company_id});
        if (st.next()) {
            firm = true;
            companyName = st.toText(0);
            phone = st.toText(1);
            address = st.toText(2);
            city = st.toText(3);
            mobile = st.toText(4);
            vrn = st.toText(5);
        }
    }
    const bool vatBill = sale->saleType == 1;
    out << QString();
    if (firm) {
        out << blanks(25)
                + (vatBill ? QStringLiteral("VAT INVOICE(ORIGINAL COPY) ") : QStringLiteral(" RETAIL INVOICE "));
        out << QString(QChar(kWideOn)) + QChar(kCondensedOn) + QStringLiteral("VRN:") + vrn + blanks(5)
                + PadRight(companyName, 35, QStringLiteral(" ")) + QChar(kCondensedOff);
        out << blanks(25) + QStringLiteral(" Distributors & Stockists") + blanks(12) + QStringLiteral("PH :") + phone;
        out << blanks(20) + address + blanks(1) + city + blanks(2) + blanks(6) + blanks(15) + mobile;
        out << dashes();
        const QString number = rightNumber(QString::number(sale->vrno), 3);
        out << QStringLiteral("| M/s.") + PadRight(headName, 40, QStringLiteral(" ")) + QStringLiteral("|")
                + QStringLiteral("Inv. No: ") + number + blanks(6 - int(number.size())) + QStringLiteral("Term: ")
                + (sale->paymode == PayCash ? QStringLiteral("CASH") : QStringLiteral("CREDIT"));
        out << QStringLiteral("|     ") + PadRight(bazaar, 40, QStringLiteral(" ")) + QStringLiteral("|");
        out << QStringLiteral("|TIN :") + PadRight(cstCode, 40, QStringLiteral(" ")) + QStringLiteral("|")
                + QStringLiteral("Date:") + blanks(1) + dmyText(sale->vrDt);
    } else {
        out << QString();
    }
    out << dashes();
    out << QStringLiteral("|Qty  | Item Name               |  Vat % | Weight |   Rate     |    Amount    |");
    out << dashes();
    double totalQty = 0, totalWeight = 0;
    Bucket four, twelve, free;
    std::map<double, Bucket> others;
    for (const InvoiceLine& l : lines) {
        out << QStringLiteral("|") + rightNumber(plainNumber(l.quantity), 5) + QStringLiteral("|") + blanks(1)
                + PadRight(l.product, 17, QStringLiteral(" ")) + QStringLiteral("(")
                + PadRight(l.unit, 5, QStringLiteral(" ")) + QStringLiteral(")") + QStringLiteral("|") + blanks(1)
                + rightNumber(groupedNumber(l.taxPercent), 7) + QStringLiteral("|") + blanks(3)
                + rightNumber(groupedNumber(l.weight), 5) + QStringLiteral("|") + blanks(7)
                + rightNumber(groupedNumber(l.rate), 5) + QStringLiteral("|") + blanks(2)
                + rightNumber(groupedNumber(l.total), 12) + QStringLiteral("|");
        totalQty += l.quantity;
        totalWeight += l.weight;
        Bucket* b = l.taxPercent == 4 ? &four
            : l.taxPercent == 12.5    ? &twelve
            : l.taxPercent == 0       ? &free
                                      : &others[l.taxPercent];
        b->amount += l.amount;
        b->tax += l.taxAmount;
    }
    for (int r = int(lines.size()); r < kBoxRows; ++r)
        out << QStringLiteral("|") + blanks(5) + QStringLiteral("|") + blanks(25) + QStringLiteral("|") + blanks(8)
                + QStringLiteral("|") + blanks(8) + QStringLiteral("|") + blanks(12) + QStringLiteral("|") + blanks(14)
                + QStringLiteral("|");
    out << dashes();
    out << blanks(4) + plainNumber(roundHalfEven(totalQty, 6)) + blanks(39) + groupedNumber(totalWeight);
    out << dashes();
    out << blanks(6) + QStringLiteral(" VAT @") + blanks(7) + QStringLiteral("Amount ") + blanks(1)
            + QStringLiteral("Vat Amount") + blanks(18) + QStringLiteral("Total   :")
            + rightNumber(plainNumber(sale->cost), 14) + QStringLiteral("|");
    out << blanks(5) + QString(33, u'-') + blanks(17) + QStringLiteral("Discount:")
            + rightNumber(groupedNumber(sale->discAmt), 14) + QStringLiteral("|");
    out << bucketLine(QStringLiteral(" 4.0%"), four) + blanks(20) + QStringLiteral("Oth Exp.:")
            + rightNumber(groupedNumber(sale->otherExp), 14) + QStringLiteral("|");
    out << bucketLine(QStringLiteral("12.5%"), twelve) + blanks(20) + QStringLiteral("Sub Tot :")
            + rightNumber(plainNumber(roundHalfEven(sale->cost - sale->discAmt, 2)), 14) + QStringLiteral("|");
    out << blanks(6) + QStringLiteral(" TaxFree") + blanks(3) + rightNumber(groupedNumber(free.amount), 8) + blanks(1)
            + rightNumber(groupedNumber(free.tax), 9) + blanks(20) + QStringLiteral("V.A.T.  :")
            + rightNumber(groupedNumber(sale->taxAmount), 14) + QStringLiteral("|");
    for (const auto& [percent, bucket] : others)
        out << bucketLine(rightNumber(fixedNumber(percent, 1) + QStringLiteral("%"), 5), bucket);
    out << blanks(52) + QStringLiteral("Net Amount :") + rightNumber(groupedNumber(sale->netAmt), 14)
            + QStringLiteral("|");
    out << dashes();
    out << QStringLiteral("RS:") + AmountInWords(plainNumber(sale->netAmt));
    out << dashes();
    out << (vatBill ? QStringLiteral("Note : Input Tax credit is available only on this invoice.") : QString());
    out << QString();
    out << blanks(1) + QStringLiteral(" signature of Customer") + blanks(33) + companyName;
    out << QString();
    out << blanks(60) + QStringLiteral("Auth Signatory");
    out << QString();
    return SaveResult<>::done();
}

SaveResult<> checkSaleRange(int saleType, qint64 start, qint64 end) {
    for (qint64 n = start; n <= end; ++n)
        if (!billStored(*DataDb, saleBillFamily(), {n, saleType}))
            return SaveResult<>::refused(QStringLiteral("Invalid Vrno.:%1").arg(n));
    return SaveResult<>::done();
}

void writeSaleRange(int saleType, qint64 start, qint64 end, TextReportFile& file, QStringList& skipped) {
    for (qint64 n = start; n <= end; ++n) {
        QStringList lines;
        const SaveResult<> r = rangeInvoiceLines({n, saleType}, lines);
        if (!r) {
            skipped << r.message;
            continue;
        }
        for (const QString& line : lines) file.writeLine(line);
    }
}

QStringList pendingSaleBills(const QDate& date) {
    Statement st = DataDb->query(QStringLiteral("SELECT s.Vrno, s.saletype, h.HeadName, st.Descr FROM Sale s "
                                                "INNER JOIN AccountHeads h ON s.AccountOf = h.HeadCode "
                                                "LEFT JOIN PartyDetails p ON p.PartyCode = h.HeadCode "
                                                "LEFT JOIN MastStation st ON p.StationId = st.Id "
                                                "WHERE s.PrintTag = 0 AND s.VrDt = ? ORDER BY s.saletype, s.Vrno"),
                                 {date});
    QStringList out;
    while (st.next())
        out << QStringLiteral("%1 %2 %3 %4")
                   .arg(st.toInt64(0))
                   .arg(st.toInt(1) == 1 ? QStringLiteral("VAT") : QStringLiteral("RET"), st.toText(2), st.toText(3));
    return out;
}

}  // namespace bahi
