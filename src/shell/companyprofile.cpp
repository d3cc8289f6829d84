/*
 * Lists, loads and updates the CompanyProfile rows of the register passed in. updateCompanyProfile
 * first reads the stored password, both to learn that the company exists and whether it already
 * has a password, then runs its checks in a fixed order and returns the first refusal with its
 * message, title and focus field. Only when every check passes does it write the row inside a
 * transaction; the Password column is touched only when a new password is typed, and then with its
 * hash.
 */
#include "shell/companyprofile.h"

#include "common/runstate.h"
#include "platform/db.h"
#include "platform/numbers.h"
#include "platform/passwords.h"

namespace bahi {

namespace {

const QString kTitle = QStringLiteral("Warning......");

// Adds the title to a refusal; every check uses kTitle except the email check, which passes its
// own.
ProfileResult refuse(const QString& message, ProfileField focus, const QString& title = kTitle) {
    ProfileResult result = ProfileResult::refused(message, focus);
    result.title = title;
    return result;
}

bool belowZero(const QString& text) { return leadingNumber(text) < 0; }

}  // namespace

QList<CompanyItem> companyItems(Database& reg) {
    QList<CompanyItem> items;
    Statement rows =
        reg.query(QStringLiteral("SELECT Company_id, CompanyName, City FROM CompanyProfile ORDER BY CompanyName"));
    while (rows.next()) items.append({rows.toInt(0), rows.toText(1) + QStringLiteral(" - ") + rows.toText(2)});
    return items;
}

std::optional<CompanyProfileFields> loadCompanyProfile(Database& reg, int companyId) {
    Statement row = reg.query(
        QStringLiteral("SELECT Address, City, Phone, Fax, Email, WebSite, Superuser, cstno, mobile, vrntrn, validfrom "
                       "FROM CompanyProfile WHERE Company_id = ?"),
        {companyId});
    // An id with no row gives nothing; Password is not selected, so the password box is never
    // filled.
    if (!row.next()) return std::nullopt;
    CompanyProfileFields f;
    f.address = row.toText(0);
    f.city = row.toText(1);
    f.phone = row.toText(2);
    f.fax = row.toText(3);
    f.email = row.toText(4);
    f.webSite = row.toText(5);
    f.superuser = row.toText(6);
    f.cstno = row.toText(7);
    f.mobile = row.toText(8);
    f.vrntrn = row.toText(9);
    f.validFrom = row.toText(10);
    return f;
}

ProfileResult updateCompanyProfile(Database& reg, int companyId, const CompanyProfileFields& f) {
    // The stored hash decides whether an empty password box may keep it. No row: no company.
    const QVariant stored = reg.scalar(
        QStringLiteral("SELECT COALESCE(Password, '') FROM CompanyProfile WHERE Company_id = ?"), {companyId});
    // COALESCE turns a NULL password into an empty string, so an invalid value here is read as no
    // row; an id of 0 or less is refused before any other check.
    if (companyId <= 0 || !stored.isValid())
        return refuse(QStringLiteral("Company Name Not Selected."), ProfileField::CompanyBox);
    const bool hasPassword = !stored.toString().isEmpty();

    if (f.address.isEmpty()) return refuse(QStringLiteral("Company Address not filled."), ProfileField::Address);
    if (f.city.isEmpty()) return refuse(QStringLiteral("City not filled."), ProfileField::City);
    // A non-empty email needs both a dot and an at sign: "a@b" is refused, an empty email passes.
    if (!f.email.isEmpty() && (!f.email.contains(u'.') || !f.email.contains(u'@')))
        return refuse(QStringLiteral("Invalid Email"), ProfileField::Email, QStringLiteral("Warning....."));
    if (f.validFrom.isEmpty()) return refuse(QStringLiteral("Validno not filled."), ProfileField::ValidFrom);
    if (f.superuser.isEmpty()) return refuse(QStringLiteral("Username not filled."), ProfileField::Superuser);
    // An empty password passes only while a hash is already stored.
    if (f.password.isEmpty() && !hasPassword)
        return refuse(QStringLiteral("Password not filled."), ProfileField::Password);
    if (f.cstno.isEmpty()) return refuse(QStringLiteral("cstno. not filled."), ProfileField::Cst);
    if (f.phone.isEmpty()) return refuse(QStringLiteral("phoneno. not filled."), ProfileField::Phone);
    // A text whose leading number is below zero, as in "-5", is refused with the same message as
    // an empty box; the voucher box below is checked the same way.
    if (f.mobile.isEmpty() || belowZero(f.mobile))
        return refuse(QStringLiteral("Mobileno. not filled."), ProfileField::Mobile);
    if (f.vrntrn.isEmpty() || belowZero(f.vrntrn))
        return refuse(QStringLiteral("Vocherno not filled."), ProfileField::Vrntrn);

    // The hash is made before the transaction opens.
    const QString hash = f.password.isEmpty() ? QString() : hashPassword(f.password);
    Transaction tx(reg);
    reg.run(
        QStringLiteral("UPDATE CompanyProfile SET Address = ?, City = ?, Phone = ?, Fax = ?, Email = ?, WebSite = ?, "
                       "Superuser = ?, cstno = ?, mobile = ?, vrntrn = ?, validfrom = ? WHERE Company_id = ?"),
        {f.address, f.city, f.phone, f.fax, f.email, f.webSite, f.superuser, f.cstno, f.mobile, f.vrntrn, f.validFrom,
         companyId});
    // With no new password the Password column is left alone, keeping the stored hash.
    if (!hash.isEmpty())
        reg.run(QStringLiteral("UPDATE CompanyProfile SET Password = ? WHERE Company_id = ?"), {hash, companyId});
    tx.commit();
    return {};
}

}  // namespace bahi
