#pragma once
// The book of the head index tests: parties of group 7 with addresses, balances on both sides
// and Ledger rows, a head of another group, and the register rows of the run's year.

#include "common/runstate.h"
#include "platform/db.h"
#include "support/fixture.h"

#include <QTest>

namespace bahi::test {

inline void addDetails(int headCode, const QVariant& address1, const QVariant& address2) {
    DataDb->run(QStringLiteral("INSERT INTO PartyDetails (PartyCode, Address1, Address2, Bazaar) VALUES (?, ?, ?, 0)"),
                {headCode, address1, address2});
}

inline void addAnnexRow() {
    DataDb->run(QStringLiteral("INSERT INTO Annexture (partyname, debit, credit) VALUES ('OLD', 1, 0)"));
}

inline int annexRows() { return DataDb->scalar(QStringLiteral("SELECT count(*) FROM Annexture")).toInt(); }

// Parties of group 7 with addresses, balances on both sides and Ledger rows; a head of
// another group that must not appear.
struct IndexData {
    int obrien, alpha, bare, twice, otherGroup, other;
    IndexData() {
        obrien = addHead(QStringLiteral("O'BRIEN & SONS"), 7, 1000.50);
        addDetails(obrien, QStringLiteral("MAIN ROAD"), QStringLiteral("WARDHA"));
        addLedgerRow(obrien, 234567.25);
        addLedgerRow(obrien, -100);
        alpha = addHead(QStringLiteral("alpha stores"), 7, -250);
        addDetails(alpha, QStringLiteral("STATION ROAD"), QVariant());
        bare = addHead(QStringLiteral("NEW PARTY"), 7);
        // Two party details rows must not repeat the head or its balance.
        twice = addHead(QStringLiteral("ZETA AGENCIES"), 7, 10);
        addDetails(twice, QStringLiteral("MARKET"), QStringLiteral("KATOL"));
        addDetails(twice, QStringLiteral("MARKET"), QStringLiteral("KATOL"));
        DataDb->run(QStringLiteral("INSERT INTO AccountGps (GpName, GpCat) VALUES ('STAFF', 2)"));
        otherGroup = int(DataDb->lastInsertId());
        other = addHead(QStringLiteral("SALARY"), otherGroup, 500);
    }
};

// The cases of the as-on date: FinID in the register's row of the run's year, or no such row.
inline void asOnDateRows() {
    QTest::addColumn<QString>("registerFinId");  // empty: no row for the run's slno
    QTest::addColumn<QString>("finId");
    QTest::addColumn<QString>("ason");
    QTest::newRow("2007") << QStringLiteral("2007") << QStringLiteral("2007") << QStringLiteral("31/03/2008");
    QTest::newRow("2006 in the register")
        << QStringLiteral("2006") << QStringLiteral("2006") << QStringLiteral("31/03/2007");
    QTest::newRow("leap year after") << QStringLiteral("2011") << QStringLiteral("2011")
                                     << QStringLiteral("31/03/2012");
    QTest::newRow("no register row") << QString() << QStringLiteral("2007") << QStringLiteral("31/03/2008");
}

// Makes the run's year a register row with this FinID; an empty one points the run at no row.
inline void putRunYearInRegister(const QString& finId) {
    if (finId.isEmpty()) {
        FinYearSlno = 99;
        return;
    }
    CompInfoDb->run(QStringLiteral("INSERT INTO finyear (Company_id, FinID, FinYr) VALUES (1, ?, 'x')"), {finId});
    FinYearSlno = CompInfoDb->lastInsertId();
}

}  // namespace bahi::test
