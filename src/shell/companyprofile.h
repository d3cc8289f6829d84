#pragma once
// The particulars of a company in CompanyProfile of the company register, which the caller
// hands in (reg): the company profile screen reads them, checks them in a fixed order and
// writes them back. No company is added or removed here, and the company's name is never
// changed.

#include "common/result.h"

#include <QList>
#include <QString>

#include <optional>

namespace bahi {

class Database;

// An item of the company box: "CompanyName - City", keyed by Company_id.
struct CompanyItem {
    int id = 0;
    QString text;
};
// Every company, in the order of CompanyName.
QList<CompanyItem> companyItems(Database& reg);

// The twelve boxes of the screen. Phone, fax and mobile are kept as typed text, so that
// leading zeros survive and an empty fax is stored as empty.
struct CompanyProfileFields {
    QString address;
    QString city;
    QString phone;
    QString fax;
    QString email;
    QString webSite;
    QString superuser;
    QString password;  // never loaded: the stored value is a hash
    QString cstno;
    QString mobile;
    QString vrntrn;
    QString validFrom;
};

// The boxes of a company; nothing when the id names none. The password box stays empty.
std::optional<CompanyProfileFields> loadCompanyProfile(Database& reg, int companyId);

// The field a refusal puts the focus on.
enum class ProfileField {
    None,
    CompanyBox,
    Address,
    City,
    Email,
    ValidFrom,
    Superuser,
    Password,
    Cst,
    Phone,
    Mobile,
    Vrntrn
};

// The outcome of an update: ok, or the message with its title and field.
using ProfileResult = SaveResult<ProfileField>;

// Checks the boxes in the screen's order and, when they pass, writes them to the company's
// row in one statement. companyId 0 means no company is chosen. An empty password keeps the
// stored one; it is refused only while the company has none.
ProfileResult updateCompanyProfile(Database& reg, int companyId, const CompanyProfileFields& fields);

}  // namespace bahi
