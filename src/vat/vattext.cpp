/*
 * Reads the settings and register fields that every VAT report run shares, builds the TIN and DL
 * line of the headings, and works out the value of a run of sale lines, rounding each line when
 * the switch is on.
 */
#include "vat/vattext.h"

#include "common/runstate.h"
#include "platform/db.h"
#include "shell/companyprofile.h"

namespace bahi {

VatSwitches readVatSwitches(Database& data) {
    VatSwitches s;
    auto on = [&](int setId) {
        const QVariant v =
            data.scalar(QStringLiteral("SELECT SetYesNo FROM UserSetting WHERE SetId = ? ORDER BY SetYesNo"), {setId});
        // A setting counts as on only when its row exists, its value is not Null and the value
        // reads as a nonzero number.
        return v.isValid() && !v.isNull() && v.toDouble() != 0;
    };
    s.roundAmounts = on(5);
    s.deductDiscount = on(7);
    return s;
}

VatCompany readVatCompany(Database& reg) {
    VatCompany c;
    c.name = CompanyName;
    if (const std::optional<CompanyProfileFields> row = loadCompanyProfile(reg, Company_id)) {
        // found stays false when no register row is loaded, and the address fields stay empty.
        c.found = true;
        c.address = row->address;
        c.city = row->city;
        c.vrntrn = row->vrntrn;
        c.cstno = row->cstno;
    }
    return c;
}

QString tinLine(const VatCompany& company, int blanksBeforeDl, int blanksBeforeTin) {
    return QStringLiteral(" TIN :") + pagedtext::blanks(blanksBeforeTin) + pagedtext::textLeft(company.vrntrn, 25)
        + pagedtext::blanks(blanksBeforeDl) + QStringLiteral("DL No. :") + company.cstno;
}

Money saleLinesValue(Money value, qint64 lines, bool round) {
    if (!round || lines <= 0) return value;
    // The total is split back into one line's amount, rounded, then multiplied again; e.g. 3 lines
    // totalling 31.20 give 10.40 a line, rounded to 10, so 30.
    return roundedToRupees(value / lines) * lines;
}

}  // namespace bahi
