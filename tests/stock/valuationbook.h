#pragma once
// The valuation's book for the tests of its keys: RICE 100 in stock and not valued yet, OIL 200
// valued before at 5,001.70 (10,00,340). RICE valued at 5,009.95 is worth 5,00,995, and the two
// together 15,01,335.

#include "common/runstate.h"
#include "platform/db.h"
#include "platform/numbers.h"
#include "support/fixture.h"
#include "support/stockbuilders.h"

#include <QStringList>

namespace bahi::test {

inline void addRiceAndOil() {
    grantRights();
    addStockProduct({.name = QStringLiteral("RICE"), .quantity = 100});
    addStockProduct({.name = QStringLiteral("OIL"), .quantity = 200});
    DataDb->run(QStringLiteral("INSERT INTO RateType (particulars, rate, amount) VALUES ('OIL', 5001.7, 1000340)"));
}

// The stored closing-stock lines, as "name rate amount".
inline QStringList storedClosingStock() {
    QStringList lines;
    Statement st = DataDb->query(QStringLiteral("SELECT particulars, rate, amount FROM ClosingStock ORDER BY Slno"));
    while (st.next())
        lines << st.toText(0) + QLatin1Char(' ') + plainNumber(st.toDouble(1)) + QLatin1Char(' ')
                + plainNumber(st.toDouble(2));
    return lines;
}

inline const QStringList kRiceValued{QStringLiteral("RICE 5009.95 500995"), QStringLiteral("OIL 5001.7 1000340")};

}  // namespace bahi::test
