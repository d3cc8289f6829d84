/*
 * Loads a stored sale bill with its party details, discounts, tax, scheme sum and lines, and lays
 * it out as fixed-column CR LF text for the older printed bill form. loadOlderBill reads the
 * header in one query, the scheme total in a second, and the lines in Sale_Id order. olderBillText
 * prints at most 22 lines, pads the rest with blank lines, and puts the totals on the last filler
 * line. A missing bill, or one without lines, gives only the trailing blank lines.
 */
#include "sales/olderbill.h"

#include "common/amountwords.h"
#include "common/money.h"
#include "common/runstate.h"
#include "platform/checkednumbers.h"
#include "platform/dates.h"
#include "platform/db.h"
#include "platform/numbers.h"
#include "print/textreport.h"

namespace bahi {

namespace {

const QString kEnd = QStringLiteral("\r\n");
// A negative count gives an empty string, not an error.
QString blanks(int n) { return QString(qMax(0, n), u' '); }
QString left(const QString& text, int width) { return PadRight(text, qint16(width), QStringLiteral(" ")); }
// A number right-aligned; never cut.
QString right(const QString& text, int width) {
    // Text at least as wide as the column is returned whole: "1,234,567.00" in a width of 10 keeps
    // 12 characters and pushes the rest of the row right.
    return text.size() >= width ? text : PadLeft(text, qint16(width), QStringLiteral(" "));
}

}  // namespace

std::optional<OlderBill> loadOlderBill(Database& db, const BillRef& bill) {
    Statement st = db.query(
        QStringLiteral("SELECT h.HeadName, d.Address1, d.Address2, d.Address3, d.CstCode, d.Destination, d.EccCode, "
                       "s.Vrno, s.VrDt, s.Paymode, s.Cashper, s.Cashdis, s.Tradper, s.Tradis, s.Splper, s.Spldis, "
                       "s.Octfreight, t.TaxDesc, s.Taxamount, s.Otherexp, s.NetAmt FROM Sale s "
                       "LEFT JOIN AccountHeads h ON s.AccountOf = h.HeadCode "
                       "LEFT JOIN PartyDetails d ON s.AccountOf = d.PartyCode "
                       "LEFT JOIN TaxSetUp t ON s.TaxId = t.TaxId WHERE s.Vrno = ? AND s.saletype = ?"),
        {bill.number, bill.type});
    // No Sale row for this number and sale type gives nullopt.
    if (!st.next()) return std::nullopt;
    OlderBill b;
    b.headname = st.toText(0);
    b.address1 = st.toText(1);
    b.address2 = st.toText(2);
    b.address3 = st.toText(3);
    b.cstCode = st.toText(4);
    b.destination = st.toText(5);
    b.eccCode = st.toText(6);
    b.vrno = st.toInt64(7);
    b.vrdt = st.toDate(8);
    b.paymode = st.toInt(9);
    b.cashper = st.toDouble(10);
    b.cashdis = st.toDouble(11);
    b.tradper = st.toDouble(12);
    b.tradis = st.toDouble(13);
    b.splper = st.toDouble(14);
    b.spldis = st.toDouble(15);
    b.octfreight = st.toDouble(16);
    b.taxDesc = st.toText(17);
    b.taxamount = st.toDouble(18);
    b.otherexp = st.toDouble(19);
    b.netamt = st.toDouble(20);
    // The ScheAmt values are summed in SQL as money by moneySumSql and turned back with fromMoney.
    b.scheme = fromMoney(db.scalar(QStringLiteral("SELECT %1 FROM SalePart WHERE Vrno = ? AND saletype = ?")
                                       .arg(moneySumSql(QStringLiteral("ScheAmt"))),
                                   {bill.number, bill.type})
                             .toLongLong());
    Statement lines = db.query(
        QStringLiteral("SELECT m.ProductName, u.unitname, p.Quantity, m.Packing, u.Mf, p.Rate, p.Amount, c.CompAlias "
                       "FROM SalePart p LEFT JOIN MastProduct m ON p.ProductId = m.Prodid "
                       "LEFT JOIN UnitInstall u ON m.UnitType = u.unitid "
                       "LEFT JOIN CompanyInstall c ON m.compid = c.CompNo "
                       "WHERE p.Vrno = ? AND p.saletype = ? ORDER BY p.Sale_Id"),
        {bill.number, bill.type});
    while (lines.next()) {
        b.lines << OlderBillLine{lines.toText(0),   lines.toText(1),   lines.toDouble(2), lines.toDouble(3),
                                 lines.toDouble(4), lines.toDouble(5), lines.toDouble(6)};
        // The alias comes from the first line that has one.
        if (b.compAlias.isEmpty()) b.compAlias = lines.toText(7);
    }
    return b;
}

QString olderBillText(const std::optional<OlderBill>& bill, int companyId) {
    QString t;
    if (bill && !bill->lines.isEmpty()) {
        const OlderBill& b = *bill;
        t += kEnd;
        // Only company 3 gets the registration line; every other company gets a blank line here,
        // so the rows below stay at the same height.
        t += (companyId == 3 ? blanks(6) + QStringLiteral("S.T. Regn. No. and VAT Regn. No. as registered") : QString())
            + kEnd;
        t += blanks(5) + left(b.headname, 30) + blanks(15) + b.compAlias + blanks(3) + left(QString::number(b.vrno), 4)
            + blanks(5) + dmyText(b.vrdt) + kEnd;
        t += blanks(5) + left(b.address1, 30) + kEnd;
        t += blanks(5) + left(b.address2, 30) + kEnd;
        t += blanks(5) + left(b.address3, 25) + blanks(25) + b.cstCode + kEnd;
        t += blanks(8) + left(b.destination, 25) + blanks(25) + left(b.eccCode, 10) + kEnd;
        t += kEnd + kEnd + kEnd + kEnd;
        // Worked out exactly: the cases to eighteen places, the sums as decimals.
        DecimalTotal cases, weight, amount;
        int printed = 0;
        for (const OlderBillLine& l : b.lines) {
            // Lines past the 22nd are neither printed nor added to the totals.
            if (printed == 22) break;
            // Example: a quantity of 48 with a packing of 12 gives 4 cases.
            const double lineCases = exactQuotient(l.quantity, l.packing);
            t += kEnd + blanks(5) + left(l.prodname, 20) + right(l.unitname, 5) + blanks(5)
                + right(plainNumber(l.quantity), 4) + blanks(3) + right(groupedNumber(lineCases), 8) + blanks(3)
                + right(groupedNumber(l.rate), 10) + blanks(5) + right(groupedNumber(l.amount), 10);
            // Each line's cases are rounded half-even to two places before they are summed, while
            // weight and amount are added unrounded. Example: a quantity of 10 with a unit factor
            // of 2.5 adds 25 to the weight.
            cases.add(roundHalfEven(lineCases, 2));
            weight.add(exactProduct(l.quantity, l.unitFactor));
            amount.add(l.amount);
            ++printed;
        }
        // With 20 lines printed, fillers is 2: the first filler is a blank line and the second is
        // the totals line. With all 22 printed, fillers is 0 and no totals line is written.
        const int fillers = 22 - printed;
        for (int k = 1; k <= fillers; ++k) {
            if (k < fillers)
                t += kEnd;
            else
                t += blanks(16) + plainNumber(roundHalfEven(cases.value(), 6)) + blanks(10)
                    + QStringLiteral("Weight : ") + plainNumber(roundHalfEven(weight.value(), 6)) + blanks(16)
                    + right(groupedNumber(amount.value()), 21);
        }
        // A pay mode of 1 prints Cash; any other value prints Credit.
        t += kEnd + blanks(10) + (b.paymode == 1 ? QStringLiteral("Cash") : QStringLiteral("Credit")) + kEnd;
        const QString lead = blanks(45);
        // Each optional row is followed by a line end whether it prints or not, so every row keeps
        // its fixed position and a zero amount leaves a blank line.
        if (b.scheme != 0) t += lead + left(QStringLiteral("LESS Scheme"), 18) + right(groupedNumber(b.scheme), 14);
        t += kEnd;
        if (b.cashper != 0)
            t += lead + left(QStringLiteral("LESS DISCOUNT/CD"), 17) + right(groupedNumber(b.cashper), 5)
                + QStringLiteral("%") + right(groupedNumber(b.cashdis), 9);
        t += kEnd;
        if (b.tradper != 0)
            t += lead + left(QStringLiteral("LESS T.Disc."), 18) + groupedNumber(b.tradper) + QStringLiteral("%")
                + right(plainNumber(b.tradis), 9);
        t += kEnd;
        if (b.splper != 0)
            t += lead + left(QStringLiteral("LESS Sp. Disc."), 18) + right(plainNumber(b.splper), 2)
                + QStringLiteral("%") + right(groupedNumber(b.spldis), 11);
        t += kEnd;
        if (b.octfreight != 0)
            t += lead + left(QStringLiteral("Oct & Freight."), 18) + right(groupedNumber(b.octfreight), 14);
        t += kEnd;
        // The tax row depends on there being a tax description, not on the amount, so a described
        // tax of 0 still prints.
        if (!b.taxDesc.isEmpty()) t += lead + left(b.taxDesc, 18) + right(groupedNumber(b.taxamount), 14);
        t += kEnd;
        if (b.otherexp != 0) t += lead + left(QStringLiteral("Other Exp."), 18) + right(groupedNumber(b.otherexp), 14);
        t += kEnd;
        t += lead + left(QStringLiteral("Net Amount."), 18) + right(groupedNumber(b.netamt), 14) + kEnd + kEnd;
        // The net is rounded half-even to two places and written with two decimals before
        // conversion to words, so 1040.5 is read as "1040.50".
        t += blanks(5) + QStringLiteral("Rupess :") + AmountInWords(fixedNumber(roundHalfEven(b.netamt, 2), 2));
        for (int i = 0; i < 7; ++i) t += kEnd;
    }
    // These 24 line ends are always appended, and they are the whole output when there is no bill
    // to print.
    for (int i = 0; i < 24; ++i) t += kEnd;
    return t;
}

}  // namespace bahi
