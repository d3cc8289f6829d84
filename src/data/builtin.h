#pragma once
// The rows a new register and a new data file come with, because the program relies on
// them by number and no screen creates them.

#include <QString>

namespace bahi {

class Database;

// One company with one financial year, user 1 "ADMIN" with both rights and, when a hash is
// given, user 2 "OFFICE" with both rights (the option page's screens, the users screen among
// them, are reached by users other than ADMIN).
void seedRegister(Database& reg, int companyId, const QString& companyName, int finId, const QString& adminPasswordHash,
                  const QString& officePasswordHash = {});
// Groups 1 to 26, heads 1 and 6 (cash), the heads of the expense slots, a sales, a purchase
// and a VAT head for the tax classes, expense slots 1 to 8, the UserSetting rows, market areas
// and salesmen.
void seedDataFile(Database& data);

// The captions of the expense slots 1 to 8.
QString expenseSlotCaption(int expid);

}  // namespace bahi
