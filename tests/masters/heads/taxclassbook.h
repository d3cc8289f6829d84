#pragma once
// The book of the tax class tests: heads for each posting (two of one name, one whose group
// does not exist) and the count of stored classes.

#include "common/runstate.h"
#include "masters/heads/taxclasses.h"
#include "platform/db.h"
#include "support/fixture.h"

namespace bahi::test {

inline int taxRows() { return DataDb->scalar(QStringLiteral("SELECT COUNT(*) FROM TaxSetUp")).toInt(); }

// A program folder with a VAT head twice under one name, a sales and a purchase head of the
// trading group, and a head whose group does not exist.
struct TaxHeads {
    ProgramFolder folder;
    int vatPayable = 0, vatPayable2 = 0, sales = 0, purchases = 0, orphan = 0;
    TaxHeads() {
        vatPayable = addHead(QStringLiteral("Vat payable"), 5);
        sales = addHead(QStringLiteral("Sales 12.5%"), 18);
        purchases = addHead(QStringLiteral("Purchase 12.5%"), 18);
        vatPayable2 = addHead(QStringLiteral("Vat payable"), 5);  // the same name, its own code
        orphan = addHead(QStringLiteral("No group"), 99);         // its group does not exist
    }

    TaxClassEntry entry(const QString& desc, const QString& rate) const {
        return {desc, rate, vatPayable, sales, purchases, kWithinState};
    }
};

}  // namespace bahi::test
