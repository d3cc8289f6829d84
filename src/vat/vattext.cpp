#include "vat/vattext.h"

#include "common/runstate.h"
#include "platform/dates.h"
#include "platform/db.h"
#include "platform/numbers.h"
#include "print/textreport.h"
#include "shell/companyprofile.h"

namespace bahi {

VatSwitches readVatSwitches(Database& data) {
    VatSwitches s;
    auto on = [&](int setId) {
        const QVariant v =
            data.scalar(QStringLiteral("SELECT SetYesNo FROM UserSetting WHERE SetId = ? ORDER BY SetYesNo"), {setId});
        return v.isValid() && !v.isNull() && v.toDouble() != 0;
    };
    s.roundAmounts = on(5);
    s.deductDiscount = on(7);
    return s;
}

VatCompany readVatCompany() {
    VatCompany c;
    c.name = CompanyName;
    if (const std::optional<CompanyProfileFields> row = loadCompanyProfile(Company_id)) {
        c.found = true;
        c.address = row->address;
        c.city = row->city;
        c.vrntrn = row->vrntrn;
        c.cstno = row->cstno;
    }
    return c;
}

Money saleLinesValue(Money value, qint64 lines, bool round) {
    if (!round || lines <= 0) return value;
    return roundedToRupees(value / lines) * lines;
}

namespace vattext {

namespace {
const QString kBlank = QStringLiteral(" ");
}

QString left(const QString& text, int width) { return PadRight(text, qint16(width), kBlank); }
QString right(const QString& text, int width) { return PadLeft(text, qint16(width), kBlank); }

QString amountText(Money value) { return groupedNumber(fromMoney(value), 2); }

QString amount(Money value, int width) { return amountText(value).rightJustified(width, u' ', false); }

QString serial(qint64 number, int width) { return QString::number(number).leftJustified(width, u' ', false); }

QString dateText(const QDate& date) { return date.isValid() ? dmyText(date) : QString(); }

QString ctl(char c) { return QString(QChar(c)); }

}  // namespace vattext

}  // namespace bahi
