/*
 * Builds a printable receipt slip as one text string and either writes it to a report file or
 * returns it as Cp1252 bytes. slipText lays the slip out in fixed columns with CR LF line ends and
 * inserts one-character printer codes that turn wide and condensed print on and off. The header
 * comes from a ReceiptSlipCompany, which receiptSlipCompany fills from the CompanyProfile row of
 * the run's company when the company database is open. The voucher type decides how much of the
 * slip follows the narration, and the stored flag adds a closing rule.
 */
#include "vouchers/receiptslip.h"

#include "common/amountwords.h"
#include "common/runstate.h"
#include "platform/dates.h"
#include "print/textreport.h"

#include <algorithm>
#include <cmath>

namespace bahi {

namespace {

// A negative count is clamped to zero, so a name longer than 40 characters gets no indent instead
// of a negative width.
QString blanks(qsizetype count) { return QString(std::max<qsizetype>(count, 0), u' '); }

const QString kWide = QString(QChar(kWideOn));
const QString kCondensed = QString(QChar(kCondensedOn));
const QString kCondensedEnd = QString(QChar(kCondensedOff));

// A multi-line box's text keeps its lines; each ends as the file's lines do.
QString fileLines(QString text) {
    // CR LF pairs are first reduced to LF so that they are not doubled: "a\r\nb" becomes "a\nb"
    // and then "a\r\nb" again, while a bare "a\nb" also ends up with CR LF.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\n', QStringLiteral("\r\n"));
    return text;
}

// The address is centred on 80 columns: (80 - length) / 2 blanks, a half going to the even count.
qsizetype addressIndent(const QString& address) {
    // Example: a 30-character address gets (80 - 30) / 2 = 25 blanks. A 31-character address gives
    // 24.5, which rounds to 24, and a 33-character address gives 23.5, which rounds to 24.
    const double half = (80.0 - double(address.size())) / 2.0;
    return qsizetype(std::nearbyint(half));  // the default rounding mode rounds halves to even
}

QString slipText(const ReceiptSlipValues& v, const ReceiptSlipCompany& c, bool stored) {
    const QString eol = QStringLiteral("\r\n");
    const QString rule = QString(79, u'-');
    const QString dateText = dmyText(v.date);
    QString s;
    s += eol;
    s += eol;
    // The name is indented by 40 minus its length, so its text ends at column 40 before wide print
    // applies. A 10-character name gets 30 blanks.
    s += blanks(40 - c.name.size()) + kWide + c.name + eol;
    // The address and city lines appear only when the company's profile row was read. Otherwise
    // the header goes straight to the tax number and phone, which keep their defaults.
    if (c.found) {
        s += blanks(addressIndent(c.address)) + c.address + eol;
        s += kWide + kCondensed + blanks(40 - c.city.size()) + c.city + kCondensedEnd + eol;
    }
    s += QStringLiteral("  ST/CST No: ") + c.taxNo + blanks(40) + QStringLiteral("PHONE :") + c.phone + eol;
    s += QStringLiteral("  Date     : ") + dateText + eol;
    s += blanks(33) + kWide + QStringLiteral("Recepit") + eol;
    s += eol;
    s += QStringLiteral("  Receipt No. :") + v.voucherNo + blanks(40) + QStringLiteral("Date :") + dateText + eol;
    s += rule + eol;
    s += kWide + kCondensed + QStringLiteral("RECEIVED WITH THANKS FROM ") + kCondensedEnd + eol;
    s += QStringLiteral("              M/S:   ") + v.party + eol;
    s += eol;
    s += QStringLiteral("   SUM OF RUPEES :") + QStringLiteral("  ") + AmountInWords(v.amountText) + eol;
    s += eol;
    s += QStringLiteral("      RECEIVED BY:  ") + v.typeText + eol;
    s += eol;
    s += eol;
    s += QStringLiteral("   ON ACCOUNT OF :") + fileLines(v.narration);
    // With no type chosen, the slip stops after the narration, without a final line end, the
    // amount line or the rule.
    if (v.typeData == 0) return s;
    s += eol;
    s += eol + eol + eol;
    // Only a bank receipt (type 2) adds the cheque or draft particulars. A cash receipt goes
    // straight to the amount line.
    if (v.typeData == 2) {
        s += kWide + kCondensed + QStringLiteral("CHEQUE/D.D PATICULARS ") + kCondensedEnd + eol;
        s += eol;
        s += QStringLiteral("   NUMBER :") + v.chqDDNo + blanks(32) + QStringLiteral("DATED :") + v.chqDDDate + eol;
        // The bank name is padded to 20 characters so that "PAYABLE AT" keeps its column for
        // shorter names.
        s += QStringLiteral("BANK NAME :") + PadRight(v.bank, 20, QStringLiteral(" ")) + blanks(15)
            + QStringLiteral("PAYABLE AT :") + v.payableAt + eol;
        s += eol + eol + eol;
    }
    s += kWide + kCondensed + QStringLiteral("Rs.") + v.netAmount + QStringLiteral("/-") + blanks(35)
        + QStringLiteral("Revenuv Stamp ") + kCondensedEnd + eol;
    // Only a stored receipt gets the closing dashed rule and blank line.
    if (stored) {
        s += rule + eol;
        s += eol;
    }
    return s;
}

}  // namespace

ReceiptSlipCompany receiptSlipCompany() {
    ReceiptSlipCompany c;
    c.name = CompanyName;
    // Without a company database, the header carries only the name, and found stays false.
    if (!CompInfoDb) return c;
    Statement q = CompInfoDb->query(
        QStringLiteral("SELECT Address, City, cstno, Phone FROM CompanyProfile WHERE Company_id = ?"), {Company_id});
    // No profile row for Company_id gives the same name-only header.
    if (!q.next()) return c;
    c.found = true;
    c.address = q.toText(0);
    c.city = q.toText(1);
    // A Null cstno or Phone keeps the default "0" from ReceiptSlipCompany.
    if (!q.isNull(2)) c.taxNo = q.toText(2);
    if (!q.isNull(3)) c.phone = q.toText(3);
    return c;
}

void writeReceiptSlip(TextReportFile& file, const ReceiptSlipValues& values, const ReceiptSlipCompany& company,
                      bool stored) {
    file.write(slipText(values, company, stored));
}

QByteArray receiptSlipBytes(const ReceiptSlipValues& values, const ReceiptSlipCompany& company, bool stored) {
    // The bytes come from the same slipText that writeReceiptSlip writes, encoded by toCp1252.
    return toCp1252(slipText(values, company, stored));
}

}  // namespace bahi
