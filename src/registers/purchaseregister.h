#pragma once
// The plain-text purchase register (LEDGER.LOG) of a period: the page header with the firm's
// TIN, then all bills by date, the bills of one supplier, of one tax class or holding products
// of one product company. A bill is one line (or one pair of lines) and counts once, whatever
// the product companies of its lines.

#include "common/money.h"
#include "print/booktext.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace bahi {

class Database;
struct FirmProfile;

// The kinds, by the item data of the kind list.
enum class PurchaseRegisterKind { Date = 1, Party = 2, Company = 3, Tax = 4 };

struct PurchaseRegisterRequest {
    PurchaseRegisterKind kind = PurchaseRegisterKind::Date;
    QDate from;
    QDate to;
    qint64 key = 0;    // the supplier's HeadCode, the CompNo or the TaxId
    QString itemText;  // the chosen item's text
};

struct PurchaseRegisterRun {
    BookText text;
    int bills = 0;
    Money tax = 0;     // the sum of TaxAmt of the bills listed
    Money amount = 0;  // the sum of NetAmt of the bills listed
};

// The page header, then the body of the kind.
PurchaseRegisterRun purchaseRegister(Database& db, const std::optional<FirmProfile>& firm, const QString& companyName,
                                     const PurchaseRegisterRequest& request);
// The page header alone (what the file holds when a run is refused).
BookText purchaseRegisterHeader(const std::optional<FirmProfile>& firm, const QString& companyName, const QDate& from,
                                const QDate& to);
inline constexpr const char* kPurchaseRegisterFile = "LEDGER.LOG";

// The choice lists: heads of groups 3 and 4 ("name station"), product companies, tax classes.
ListEntries purchaseRegisterParties(Database& db);
ListEntries purchaseCompanyChoices(Database& db);

}  // namespace bahi
