/*
 * Builds the annexure work table Annexture from account heads and their balances as on a date, and
 * supplies the choice lists and report formulas for it. Each build empties the table inside a
 * transaction and runs one head query. In that query a head's balance is its opening balance plus
 * its ledger amounts up to the date. Each row goes to writeLine, which picks the debit or credit
 * insert of a LineWriter and adds the exact balance to Totals. differenceText then turns those
 * totals into the net text that the caller passes to annexFormulas.
 */
#include "finals/annexure.h"

#include "common/money.h"
#include "finals/trialdata.h"
#include "finals/worktables.h"
#include "platform/dates.h"
#include "platform/db.h"
#include "platform/numbers.h"

namespace bahi {

namespace {

// A head with its balance (whole ten-thousandths, exact) and its party's details, as each
// listed line needs them.
const QString kHeadLine =
    QStringLiteral(
        "COALESCE(%1, 0) + (SELECT %2 FROM Ledger l "
        "WHERE l.HeadCode = h.HeadCode AND l.VrDate <= ?) AS Balance, "
        "COALESCE(p.Address3, '') AS Village, COALESCE(p.Destination, '') AS Station, "
        "COALESCE(p.CstCode, '') AS CstNo")
        .arg(moneyUnitsSql(QStringLiteral("h.OpnBalance")), moneySumSql(QStringLiteral("l.Amount")));

// The exact totals of the balances listed on each side.
struct Totals {
    Money debit = 0;
    Money credit = 0;
};

// The two forms of a listed line: the balance on the debit or on the credit side.
struct LineWriter {
    // Both inserts are prepared once per build and reused for every head; writeLine resets the
    // chosen one before binding new values.
    explicit LineWriter(Database& db)
        : debit(db.prepare(QStringLiteral(
            "INSERT INTO Annexture (partyname, village, cstno, dist, debit) VALUES (?, ?, ?, ?, ?)"))),
          credit(db.prepare(QStringLiteral(
              "INSERT INTO Annexture (partyname, village, cstno, dist, credit) VALUES (?, ?, ?, ?, ?)"))) {}
    Statement debit;
    Statement credit;
};

// Writes the row of one head; a balance of zero is written as a credit only when zeroAsCredit.
void writeLine(LineWriter& out, const Statement& head, Totals& totals, bool zeroAsCredit) {
    const Money balance = head.toInt64(QStringLiteral("Balance"));
    // Group builds skip zero balances. Station builds pass zeroAsCredit, so a zero balance falls
    // through to the credit branch below.
    if (balance == 0 && !zeroAsCredit) return;
    const QVariant name = head.toText(QStringLiteral("HeadName"));
    const QVariant village = head.toText(QStringLiteral("Village"));
    const QVariant cstNo = head.toText(QStringLiteral("CstNo"));
    const QVariant station = head.toText(QStringLiteral("Station"));
    // Only a positive balance is a debit; zero and negative balances take the credit insert.
    Statement& insert = balance > 0 ? out.debit : out.credit;
    insert.reset();
    if (balance > 0) {
        // The totals add the unrounded balance, while the written line holds evenPaise of it, so
        // the difference text comes from the exact sums.
        addToSum(totals.debit, balance);
        insert.bindAll({name, village, cstNo, station, fromMoney(evenPaise(balance))});
    } else {
        // The credit side holds the magnitude: a balance of -12500 units adds 12500 to the credit
        // total and is written as a positive credit.
        addToSum(totals.credit, -balance);
        insert.bindAll({name, village, cstNo, station, fromMoney(evenPaise(-balance))});
    }
    insert.exec();
}

QString differenceText(const Totals& totals) {
    // Debit total minus credit total: a debit of 30000 and a credit of 12500 leave 17500, written
    // as its plain number followed by " Dr". Equal totals give empty text.
    const Money d = moneyDifference(totals.debit, totals.credit);
    if (d > 0) return plainNumber(fromMoney(d)) + QStringLiteral(" Dr");
    if (d < 0) return plainNumber(fromMoney(-d)) + QStringLiteral(" Cr");
    return {};
}

// The first party-details row of each head (a head has at most one).
const QString kFirstDetails = QStringLiteral(
    "LEFT JOIN PartyDetails p ON p.rowid = (SELECT MIN(d.rowid) FROM PartyDetails d WHERE d.PartyCode = h.HeadCode)");

}  // namespace

ListEntries annexGroups(Database& db) {
    ListEntries groups;
    // Every group is listed in order of its code, with the code kept as each entry's key.
    Statement st = db.query(QStringLiteral("SELECT GpName, GpCode FROM AccountGps ORDER BY GpCode"));
    while (st.next()) groups.append({st.toText(0), qint32(st.toInt64(1))});
    return groups;
}

QStringList annexStations(Database& db) {
    QStringList stations;
    // Destinations that differ only in case form one entry, shown in the spelling MIN picks. Blank
    // or all-space destinations are left out.
    Statement st = db.query(
        QStringLiteral("SELECT MIN(p.Destination) FROM AccountHeads h JOIN PartyDetails p ON p.PartyCode = h.HeadCode "
                       "WHERE h.GpCode = ? AND TRIM(COALESCE(p.Destination, '')) <> '' "
                       "GROUP BY p.Destination COLLATE NOCASE ORDER BY p.Destination COLLATE NOCASE"),
        {kPartyGroup});
    while (st.next()) stations << st.toText(0);
    return stations;
}

QString buildAnnexByGroup(Database& db, int groupCode, const QDate& asOn) {
    // The work tables are set up before the transaction opens, so the delete and every insert run
    // inside it and are committed together.
    useFinalsWorkTables(db);
    Transaction tx(db, Transaction::Begin::Deferred);
    db.run(QStringLiteral("DELETE FROM Annexture"));
    Totals totals;
    LineWriter out(db);
    // The as-on date is bound first because kHeadLine's placeholder sits in the select list, ahead
    // of the group code in WHERE. The left join keeps heads that have no party details, and their
    // village, station and CST number then come out empty.
    Statement heads =
        db.query(QStringLiteral("SELECT h.HeadName AS HeadName, ") + kHeadLine + QStringLiteral(" FROM AccountHeads h ")
                     + kFirstDetails + QStringLiteral(" WHERE h.GpCode = ? ORDER BY h.HeadName, h.HeadCode"),
                 {isoText(asOn), groupCode});
    while (heads.next()) writeLine(out, heads, totals, false);
    tx.commit();
    // The net text comes from the totals gathered while writing, after the rows are committed.
    return differenceText(totals);
}

QString buildAnnexByStation(Database& db, const QString& station, const QDate& asOn) {
    useFinalsWorkTables(db);
    Transaction tx(db, Transaction::Begin::Deferred);
    db.run(QStringLiteral("DELETE FROM Annexture"));
    Totals totals;
    LineWriter out(db);
    // Here the destination test in WHERE drops heads with no party details, and lines follow head
    // code rather than head name. The three parameters again follow placeholder order: date,
    // group, station.
    Statement heads = db.query(QStringLiteral("SELECT h.HeadName AS HeadName, ") + kHeadLine
                                   + QStringLiteral(" FROM AccountHeads h ") + kFirstDetails
                                   + QStringLiteral(" WHERE h.GpCode = ? AND p.Destination = ? COLLATE NOCASE "
                                                    "ORDER BY h.HeadCode"),
                               {isoText(asOn), kPartyGroup, station});
    while (heads.next()) writeLine(out, heads, totals, true);
    tx.commit();
    return differenceText(totals);
}

ReportFormulas annexFormulas(const QString& companyName, const QDate& asOn, const QString& groupName,
                             const QString& difference) {
    return {{QStringLiteral("compname"), companyName},
            {QStringLiteral("ason"), asOn.isValid() ? dmyText(asOn) : QString()},
            {QStringLiteral("grpname"), groupName},
            {QStringLiteral("diff"), difference}};
}

}  // namespace bahi
