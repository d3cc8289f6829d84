/*
 * Builds the text of printed sale invoices from a saved bill. readInvoice gathers the header, the
 * party, the lines in stored order and the run's company; both layouts then share the firm
 * heading, column heading, item rows and totals block. The single invoice breaks its item box
 * every six lines onto a new page with a repeated heading. The range print puts all of a bill's
 * lines in one box. Both pad a short box with empty rows to six. The file also checks a range of
 * bill numbers, writes the range, and lists the unprinted bills of a day.
 */
#include "sales/saleinvoice.h"

#include "common/amountwords.h"
#include "common/runstate.h"
#include "platform/checkednumbers.h"
#include "platform/dates.h"
#include "platform/numbers.h"
#include "print/textreport.h"
#include "sales/salebills.h"

#include <map>

namespace bahi {

namespace {

// The item rows of one box: both layouts pad a shorter box to this count, and the single invoice
// starts a new page after each full box.
const int kBoxRows = 6;

QString dashes() { return QString(79, u'-'); }
// A negative count gives an empty string.
QString blanks(int n) { return QString(qMax(0, n), u' '); }

// A number right-aligned in the width; a longer text is kept whole.
QString rightNumber(const QString& text, int width) {
    return text.size() >= width ? text : PadLeft(text, qint16(width), QStringLiteral(" "));
}

struct InvoiceLine {
    double quantity = 0, weight = 0, rate = 0, amount = 0, taxAmount = 0, total = 0, taxPercent = 0;
    QString product, unit;
};

// Sums of stored lines, added exactly (two weights of 0.105 and 0.3 are 0.405, which shows 0.41).
struct Bucket {
    DecimalTotal amount, tax;
};

// The decimal sum, shown with grouping.
QString amountText(const DecimalTotal& value) { return groupedNumber(value.value()); }

QString bucketLine(const QString& label, const Bucket& b) {
    // One VAT-rate row: the label, then the value in 8 columns and its VAT in 9, each growing only
    // when the text is longer.
    return blanks(7) + label + blanks(5) + rightNumber(amountText(b.amount), 8) + blanks(1)
        + rightNumber(amountText(b.tax), 9);
}

// What both invoice layouts print of a saved bill: the bill, its party, its lines in the order
// they were stored, and the run's company.
struct InvoiceData {
    Sale sale;
    QString headName, tin, cstCode, bazaar;
    QList<InvoiceLine> lines;
    bool firm = false;  // the run's company was found
    QString companyName, phone, address, city, mobile, vrn;
};

// A line whose product, unit or tax class is missing: every line must reach the invoice.
struct UnreadableLine {
    enum What { None, Product, Unit, TaxClass } what = None;
    int line = 0;     // from 1
    QString product;  // the product's name, when the product was found
};

// Reads the bill for printing; nothing when it is not saved. A line that cannot be printed
// stops the reading and is described in `bad`.
std::optional<InvoiceData> readInvoice(Database& db, const BillRef& bill, UnreadableLine& bad) {
    // The header is read with Null texts as stored, not shown as "0".
    const std::optional<Sale> sale = loadSale(db, bill);
    if (!sale) return std::nullopt;
    InvoiceData d;
    d.sale = *sale;
    {
        // Left joins keep the party's name when it has no details or bazaar; a party head that is
        // not found leaves all four texts empty.
        Statement st = db.query(QStringLiteral("SELECT h.HeadName, p.EccCode, p.CstCode, b.BazaarName "
                                               "FROM AccountHeads h "
                                               "LEFT JOIN PartyDetails p ON p.PartyCode = h.HeadCode "
                                               "LEFT JOIN MastBazaar b ON p.Bazaar = b.BazaarId "
                                               "WHERE h.HeadCode = ?"),
                                {sale->accountOf});
        if (st.next()) {
            d.headName = st.toText(0);
            d.tin = st.toText(1);
            d.cstCode = st.toText(2);
            d.bazaar = st.toText(3);
        }
    }
    {
        // The ids of the joined product, unit and tax class come back Null when the join finds
        // nothing. The unit and tax class join through the product, so a missing product also
        // nulls both and is reported as the product.
        Statement st = db.query(
            QStringLiteral("SELECT p.Quantity, p.Weight, p.Rate, p.Amount, p.TaxAmount, p.Total, m.ProductName, "
                           "u.unitname, t.TaxPercent, m.Prodid, u.unitid, t.TaxId FROM SalePart p "
                           "LEFT JOIN MastProduct m ON p.ProductId = m.Prodid "
                           "LEFT JOIN UnitInstall u ON m.UnitType = u.unitid "
                           "LEFT JOIN TaxSetUp t ON m.Taxtype = t.TaxId "
                           "WHERE p.Vrno = ? AND p.saletype = ? ORDER BY p.Sale_Id"),
            {bill.number, bill.type});
        while (st.next()) {
            const UnreadableLine::What missing = st.isNull(9) ? UnreadableLine::Product
                : st.isNull(10)                               ? UnreadableLine::Unit
                : st.isNull(11)                               ? UnreadableLine::TaxClass
                                                              : UnreadableLine::None;
            if (missing != UnreadableLine::None) {
                // The line number counts the lines read so far, from 1. Reading stops at the first
                // such line and the partial data is returned with `bad` set, so callers must check
                // `bad` before printing.
                bad = {missing, int(d.lines.size()) + 1, st.toText(6)};
                return d;
            }
            // The field order follows InvoiceLine: the VAT percent (column 8) comes before the
            // product and unit texts.
            d.lines << InvoiceLine{st.toDouble(0), st.toDouble(1), st.toDouble(2), st.toDouble(3), st.toDouble(4),
                                   st.toDouble(5), st.toDouble(8), st.toText(6),   st.toText(7)};
        }
    }
    {
        // The company comes from the company database by the run's Company_id. When no profile row
        // matches, firm stays false and the layouts print no firm heading.
        Statement st = CompInfoDb->query(
            QStringLiteral("SELECT CompanyName, Phone, Address, City, mobile, vrntrn FROM CompanyProfile "
                           "WHERE Company_id = ?"),
            {Company_id});
        if (st.next()) {
            d.firm = true;
            d.companyName = st.toText(0);
            d.phone = st.toText(1);
            d.address = st.toText(2);
            d.city = st.toText(3);
            d.mobile = st.toText(4);
            d.vrn = st.toText(5);
        }
    }
    return d;
}

QString invoiceTitle(const Sale& sale) {
    // Sale type 1 is the VAT invoice; every other type prints as retail.
    return sale.saleType == 1 ? QStringLiteral("VAT INVOICE(ORIGINAL COPY) ") : QStringLiteral(" RETAIL INVOICE ");
}

// The firm's heading and the party's first line, from the title line down to "Inv. No".
void firmHeading(QStringList& out, const InvoiceData& d, const QString& titlePrefix, const QString& vrn) {
    // The prefix is a form feed for a continuation page and empty otherwise.
    out << titlePrefix + blanks(25) + invoiceTitle(d.sale);
    // The kWideOn, kCondensedOn and kCondensedOff characters bracket the VRN and company name
    // within this one line.
    out << QString(QChar(kWideOn)) + QChar(kCondensedOn) + QStringLiteral("VRN:") + vrn + blanks(5)
            + PadRight(d.companyName, 35, QStringLiteral(" ")) + QChar(kCondensedOff);
    out << blanks(25) + QStringLiteral(" Distributors & Stockists") + blanks(12) + QStringLiteral("PH :") + d.phone;
    out << blanks(20) + d.address + blanks(1) + d.city + blanks(2) + blanks(6) + blanks(15) + d.mobile;
    out << dashes();
    // The invoice number is never cut: a longer number takes the blanks beside it.
    const QString number = rightNumber(QString::number(d.sale.vrno), 3);
    // Example: number 7 prints as "  7" followed by three blanks. Number 1234567 takes seven
    // columns, and blanks(-1) gives none, so "Term:" moves right.
    out << QStringLiteral("| M/s.") + PadRight(d.headName, 40, QStringLiteral(" ")) + QStringLiteral("|")
            + QStringLiteral("Inv. No: ") + number + blanks(6 - int(number.size())) + QStringLiteral("Term: ")
            + (d.sale.paymode == PayCash ? QStringLiteral("CASH") : QStringLiteral("CREDIT"));
}

// The column heading between two rulers, the same in both layouts.
void columnHeading(QStringList& out) {
    out << dashes();
    out << QStringLiteral("|Qty  | Item Name               |  Vat % | Weight |   Rate     |    Amount    |");
    out << dashes();
}

QString itemRow(const InvoiceLine& l, const QString& rateText) {
    // The caller chooses the rate text. Quantity, tax percent, weight, rate and total are
    // right-aligned in fixed widths that widen only for longer texts. The line's total is printed,
    // not its value without VAT.
    return QStringLiteral("|") + rightNumber(plainNumber(l.quantity), 5) + QStringLiteral("|") + blanks(1)
        + PadRight(l.product, 17, QStringLiteral(" ")) + QStringLiteral("(") + PadRight(l.unit, 5, QStringLiteral(" "))
        + QStringLiteral(")") + QStringLiteral("|") + blanks(1) + rightNumber(groupedNumber(l.taxPercent), 7)
        + QStringLiteral("|") + blanks(3) + rightNumber(groupedNumber(l.weight), 5) + QStringLiteral("|") + blanks(7)
        + rightNumber(rateText, 5) + QStringLiteral("|") + blanks(2) + rightNumber(groupedNumber(l.total), 12)
        + QStringLiteral("|");
}

QString emptyItemRow() {
    // A blank row with the same column widths as itemRow: 5, 25, 8, 8, 12 and 14.
    return QStringLiteral("|") + blanks(5) + QStringLiteral("|") + blanks(25) + QStringLiteral("|") + blanks(8)
        + QStringLiteral("|") + blanks(8) + QStringLiteral("|") + blanks(12) + QStringLiteral("|") + blanks(14)
        + QStringLiteral("|");
}

// The sums of the lines: quantity, weight, and value and VAT by rate (4%, 12.5%, tax free, and
// every other rate in a bucket of its own).
struct LineSums {
    DecimalTotal quantity, weight, vat;
    Bucket four, twelve, free;
    std::map<double, Bucket> others;

    // Tax percents are compared exactly: 4, 12.5 and 0 have fixed rows, and any other value, such
    // as 5 or 13.5, gets its own bucket. std::map keeps those buckets in ascending rate order.
    void add(const InvoiceLine& l) {
        quantity.add(l.quantity);
        weight.add(l.weight);
        Bucket* b = l.taxPercent == 4 ? &four
            : l.taxPercent == 12.5    ? &twelve
            : l.taxPercent == 0       ? &free
                                      : &others[l.taxPercent];
        b->amount.add(l.amount);
        b->tax.add(l.taxAmount);
        // vat sums every line's VAT, the fixed rows' included, for the single invoice's V.A.T.
        // figure.
        vat.add(l.taxAmount);
    }
};

// Under the item box: the line sums, the VAT by rate beside the saved bill's totals (the V.A.T.
// figure as given), the net and the net in words, each block closed by a ruler.
void totalsBlock(QStringList& out, const Sale& sale, const LineSums& sums, double vatFigure) {
    // Sub Tot is cost less discount only, summed as decimals; other expenses are printed above it
    // but not added.
    DecimalTotal subTotal;
    subTotal.add(sale.cost);
    subTotal.add(-sale.discAmt);
    out << dashes();
    // The quantity sum is taken to six places half to even before printing.
    out << blanks(4) + plainNumber(roundHalfEven(sums.quantity.value(), 6)) + blanks(39) + amountText(sums.weight);
    out << dashes();
    out << blanks(6) + QStringLiteral(" VAT @") + blanks(7) + QStringLiteral("Amount ") + blanks(1)
            + QStringLiteral("Vat Amount") + blanks(18) + QStringLiteral("Total   :")
            + rightNumber(plainNumber(sale.cost), 14) + QStringLiteral("|");
    out << blanks(5) + QString(33, u'-') + blanks(17) + QStringLiteral("Discount:")
            + rightNumber(groupedNumber(sale.discAmt), 14) + QStringLiteral("|");
    out << bucketLine(QStringLiteral(" 4.0%"), sums.four) + blanks(20) + QStringLiteral("Oth Exp.:")
            + rightNumber(groupedNumber(sale.otherExp), 14) + QStringLiteral("|");
    out << bucketLine(QStringLiteral("12.5%"), sums.twelve) + blanks(20) + QStringLiteral("Sub Tot :")
            + rightNumber(plainNumber(roundHalfEven(subTotal.value(), 2)), 14) + QStringLiteral("|");
    out << blanks(6) + QStringLiteral(" TaxFree") + blanks(3) + rightNumber(amountText(sums.free.amount), 8) + blanks(1)
            + rightNumber(amountText(sums.free.tax), 9) + blanks(20) + QStringLiteral("V.A.T.  :")
            + rightNumber(groupedNumber(vatFigure), 14) + QStringLiteral("|");
    // A rate without a row of its own gets one, so its VAT is seen in the V.A.T. figure.
    for (const auto& [percent, bucket] : sums.others)
        out << bucketLine(rightNumber(fixedNumber(percent, 1) + QStringLiteral("%"), 5), bucket);
    // The net and its words both come from the saved net amount, not from the lines.
    out << blanks(52) + QStringLiteral("Net Amount :") + rightNumber(groupedNumber(sale.netAmt), 14)
            + QStringLiteral("|");
    out << dashes();
    out << QStringLiteral("RS:") + AmountInWords(plainNumber(sale.netAmt));
    out << dashes();
}

QString vatNote(const Sale& sale) {
    // A retail bill gets an empty note, which still prints as a blank line.
    return sale.saleType == 1 ? QStringLiteral("Note : Input Tax credit is available only on this invoice.")
                              : QString();
}

}  // namespace

// Fills `out` with the single invoice. When the bill is not saved or a line cannot be printed, the
// call is refused with `out` left empty, so nothing partial is printed.
SaveResult<> saleInvoiceLines(Database& db, const BillRef& bill, QStringList& out) {
    out.clear();
    UnreadableLine bad;
    const std::optional<InvoiceData> read = readInvoice(db, bill, bad);
    if (!read) return SaveResult<>::refused(QStringLiteral(" Record Not found ..."));
    switch (bad.what) {
    case UnreadableLine::Product:
        return SaveResult<>::refused(
            QStringLiteral("The product of line %1 cannot be found. The invoice is not printed.").arg(bad.line));
    case UnreadableLine::Unit:
        return SaveResult<>::refused(
            QStringLiteral("The unit of line %1 (%2) cannot be found. The invoice is not printed.")
                .arg(bad.line)
                .arg(bad.product));
    case UnreadableLine::TaxClass:
        return SaveResult<>::refused(
            QStringLiteral("The tax class of line %1 (%2) cannot be found. The invoice is not printed.")
                .arg(bad.line)
                .arg(bad.product));
    case UnreadableLine::None: break;
    }
    const InvoiceData& d = *read;
    const Sale& sale = d.sale;
    // An empty VRN prints as "0" in this layout only; the range print shows it as stored.
    const QString vrn = d.vrn.isEmpty() ? QStringLiteral("0") : d.vrn;

    // On a continuation page the firm heading starts with a form feed; without a firm profile,
    // only the form feed and the column heading repeat.
    auto heading = [&](bool newPage) {
        if (d.firm) {
            firmHeading(out, d, newPage ? QStringLiteral("\f") : QString(), vrn);
            out << QStringLiteral("|TIN :") + PadRight(d.tin, 40, QStringLiteral(" ")) + QStringLiteral("|")
                    + QStringLiteral("Date:") + blanks(1) + dmyText(sale.vrDt);
            out << QStringLiteral("|VEH :") + PadRight(sale.vehNo, 40, QStringLiteral(" ")) + QStringLiteral("|")
                    + QStringLiteral("DELIVERY:") + blanks(1) + sale.deliveryAt;
        } else if (newPage) {
            out << QStringLiteral("\f");
        }
        out << QString();
        columnHeading(out);
    };

    heading(false);
    // A bill without lines ends after the heading with one blank line: no item rows and no totals.
    if (d.lines.isEmpty()) {
        out << QString();
        return SaveResult<>::done();
    }

    LineSums sums;
    for (int i = 0; i < d.lines.size(); ++i) {
        // After each full box, the next line first closes the box with "Continued ..." and opens a
        // new page. Example: lines at index 6 and 12 start pages two and three.
        if (i > 0 && i % kBoxRows == 0) {
            out << dashes();
            out << blanks(52) + QStringLiteral("Continued ...");
            heading(true);
        }
        const InvoiceLine& l = d.lines[i];
        // A line at rate 0 prints "free" instead of its rate.
        out << itemRow(l, l.rate == 0 ? QStringLiteral("free") : plainNumber(l.rate));
        sums.add(l);
    }
    // The count of lines on the last page, 1 to 6. Example: 13 lines give 13 - 2*6 = 1, so 5 empty
    // rows follow; 6 lines give 6 - 0 = 6 and none.
    const int onLastPage = int(d.lines.size()) - ((int(d.lines.size()) - 1) / kBoxRows) * kBoxRows;
    for (int r = onLastPage; r < kBoxRows; ++r) out << emptyItemRow();

    // The V.A.T. figure here is the lines' VAT summed and rounded half to even to two places,
    // while the range print uses the saved header's VAT.
    totalsBlock(out, sale, sums, roundHalfEven(sums.vat.value(), 2));
    out << vatNote(sale);
    out << blanks(1) + QStringLiteral(" signature of Customer") + blanks(33) + d.companyName;
    out << QString();
    out << blanks(60) + QStringLiteral("Auth Signatory");
    return SaveResult<>::done();
}

SaveResult<> writeSaleInvoice(Database& db, const BillRef& bill, TextReportFile& file) {
    QStringList lines;
    const SaveResult<> r = saleInvoiceLines(db, bill, lines);
    if (!r) return r;
    // The closing "Auth Signatory" line is written without a line end; any other last line, such
    // as the blank line of a bill without lines, gets one.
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

SaveResult<> rangeInvoiceLines(Database& db, const BillRef& bill, QStringList& out) {
    // The range layout: one box for all lines with no page breaks, the bazaar line, the party's
    // CST code as TIN, the rate always as a number, and a trailing blank line between bills.
    out.clear();
    UnreadableLine bad;
    const std::optional<InvoiceData> read = readInvoice(db, bill, bad);
    // writeSaleRange keeps either refusal in its skipped list, with the bill named.
    if (!read) return SaveResult<>::refused(QStringLiteral("Invalid Vrno.:%1").arg(bill.number));
    if (bad.what != UnreadableLine::None)
        return SaveResult<>::refused(
            QStringLiteral("Bill %1: the product, unit or tax class of line %2 cannot be found.")
                .arg(bill.number)
                .arg(bad.line));
    const InvoiceData& d = *read;
    const Sale& sale = d.sale;
    out << QString();
    // Without a firm profile, one blank line stands for the heading block and the party lines are
    // not printed.
    if (d.firm) {
        firmHeading(out, d, QString(), d.vrn);
        out << QStringLiteral("|     ") + PadRight(d.bazaar, 40, QStringLiteral(" ")) + QStringLiteral("|");
        out << QStringLiteral("|TIN :") + PadRight(d.cstCode, 40, QStringLiteral(" ")) + QStringLiteral("|")
                + QStringLiteral("Date:") + blanks(1) + dmyText(sale.vrDt);
    } else {
        out << QString();
    }
    columnHeading(out);
    LineSums sums;
    for (const InvoiceLine& l : d.lines) {
        out << itemRow(l, groupedNumber(l.rate));
        sums.add(l);
    }
    // Padding runs only below six lines; a longer bill extends its one box.
    for (int r = int(d.lines.size()); r < kBoxRows; ++r) out << emptyItemRow();
    // The V.A.T. figure is the saved header's VAT, not the lines' sum.
    totalsBlock(out, sale, sums, sale.taxAmount);
    out << vatNote(sale);
    out << QString();
    out << blanks(1) + QStringLiteral(" signature of Customer") + blanks(33) + d.companyName;
    out << QString();
    out << blanks(60) + QStringLiteral("Auth Signatory");
    out << QString();
    return SaveResult<>::done();
}

// Refuses at the first number from start to end whose bill is not stored; an empty range, with
// start above end, passes.
SaveResult<> checkSaleRange(Database& db, int saleType, qint64 start, qint64 end) {
    for (qint64 n = start; n <= end; ++n)
        if (!billStored(db, saleBillFamily(), {n, saleType})) {
            SaveResult<> refused = SaveResult<>::refused(QStringLiteral("Invalid Vrno.:%1").arg(n));
            refused.title = QStringLiteral("Warning ...");
            refused.critical = true;
            return refused;
        }
    return SaveResult<>::done();
}

// Each bill is built in full before anything is written, so a refused bill adds nothing to the
// file. Its message goes to `skipped` and the loop goes on. checkSaleRange is not run here.
void writeSaleRange(Database& db, int saleType, qint64 start, qint64 end, TextReportFile& file, QStringList& skipped) {
    for (qint64 n = start; n <= end; ++n) {
        QStringList lines;
        const SaveResult<> r = rangeInvoiceLines(db, {n, saleType}, lines);
        if (!r) {
            skipped << r.message;
            continue;
        }
        for (const QString& line : lines) file.writeLine(line);
    }
}

QStringList pendingSaleBills(Database& db, const QDate& date) {
    // The inner join leaves out a bill whose party head is not found; a party with no details or
    // station gets an empty station text. Only bills with PrintTag 0 dated exactly `date` are
    // listed, by sale type, then number.
    Statement st = db.query(QStringLiteral("SELECT s.Vrno, s.saletype, h.HeadName, st.Descr FROM Sale s "
                                           "INNER JOIN AccountHeads h ON s.AccountOf = h.HeadCode "
                                           "LEFT JOIN PartyDetails p ON p.PartyCode = h.HeadCode "
                                           "LEFT JOIN MastStation st ON p.StationId = st.Id "
                                           "WHERE s.PrintTag = 0 AND s.VrDt = ? ORDER BY s.saletype, s.Vrno"),
                            {date});
    QStringList out;
    // Each entry reads as the number, "VAT" for type 1 or "RET" otherwise, the party name and the
    // station, separated by single spaces.
    while (st.next())
        out << QStringLiteral("%1 %2 %3 %4")
                   .arg(st.toInt64(0))
                   .arg(st.toInt(1) == 1 ? QStringLiteral("VAT") : QStringLiteral("RET"), st.toText(2), st.toText(3));
    return out;
}

}  // namespace bahi
