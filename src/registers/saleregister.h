#pragma once
// The plain-text sale register (DosPt.txt) of a period, VAT and retail bills together: the
// heading block with the firm's profile, then one of four sections: every bill by date, the
// bills of one party, the bills holding a line of one tax class, or the lines of one product
// company's products summed per bill.

#include "common/money.h"
#include "print/booktext.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace bahi {

class Database;
class PagedText;

// The kinds, by the item data of the kind list.
enum class SaleRegisterKind { Date = 1, Party = 2, Tax = 3, Company = 4 };

// The firm's profile row of the register: address, town and VAT registration number.
struct FirmProfile {
    QString address;
    QString city;
    QString tin;
};
// None when the register holds no row for the company.
std::optional<FirmProfile> firmProfile(Database& registerDb, int companyId);

struct SaleRegisterTotals {
    int bills = 0;      // the rows of the section
    Money amount = 0;   // the sums of the section's rows, exact
    Money tax = 0;
    Money cost = 0;     // Company Wise: the sum of the lines' totals
};
struct SaleRegisterRun : SaleRegisterTotals {
    BookText text;
};

struct SaleRegisterRequest {
    SaleRegisterKind kind = SaleRegisterKind::Date;
    QDate from;
    QDate to;
    qint64 key = 0;    // the party's HeadCode, the TaxId or the CompNo
    QString itemText;  // the chosen item's text
};

// The heading block and the section of the kind. A bill number or an amount wider than its
// column makes the line longer; a name is cut to its column.
SaleRegisterRun saleRegister(Database& db, const std::optional<FirmProfile>& firm, const QString& companyName,
                             const SaleRegisterRequest& request);
// The same written into `out` (its paging is set here) as the bills are read: with a page sink
// set on `out`, each page goes to the sink as it is complete and no page is held after it.
SaleRegisterTotals writeSaleRegister(Database& db, PagedText& out, const std::optional<FirmProfile>& firm,
                                     const QString& companyName, const SaleRegisterRequest& request);
// The heading block alone (what the file holds when a run is refused).
BookText saleRegisterHeading(const std::optional<FirmProfile>& firm, const QString& companyName, const QDate& from,
                             const QDate& to);
inline constexpr const char* kSaleRegisterFile = "DosPt.txt";

// The choice lists: the parties of at least one sale bill ("name - station"), the tax classes,
// the product companies (names upper-cased).
ListEntries saleRegisterParties(Database& db);
ListEntries taxClassChoices(Database& db);
ListEntries productCompanyChoices(Database& db);

}  // namespace bahi
