#pragma once
// The book of the address book tests: party details rows, and a card with every field filled.

#include "common/runstate.h"
#include "platform/db.h"

#include <QVariant>

namespace bahi::test {

// A party details row; an invalid QVariant stores Null.
struct Details {
    QVariant address1, address2, telOff, telRes, fax, email, destination, eccCode, cstCode, range;
};

inline void addDetails(int headCode, const Details& d) {
    DataDb->run(
        QStringLiteral("INSERT INTO PartyDetails (PartyCode, Address1, Address2, Tel_Off, Tel_Res, Fax, Email, "
                       "Destination, EccCode, CstCode, Range, Bazaar) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
        {headCode, d.address1, d.address2, d.telOff, d.telRes, d.fax, d.email, d.destination, d.eccCode, d.cstCode,
         d.range});
}

inline const Details kFullDetails = {QStringLiteral("MAIN ROAD"),    QStringLiteral("NEAR BUS STAND"),
                                     QStringLiteral("0712-2550011"), QStringLiteral("0712-2550022"),
                                     QStringLiteral("0712-2550033"), QStringLiteral("ramesh@example.com"),
                                     QStringLiteral("WARDHA"),       QStringLiteral("TIN-27001"),
                                     QStringLiteral("CST-88"),       QStringLiteral("9822012345")};

}  // namespace bahi::test
