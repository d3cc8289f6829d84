#include "finals/trialdata.h"

#include "common/enginerow.h"
#include "common/money.h"
#include "common/runstate.h"
#include "finals/worktables.h"
#include "platform/dates.h"
#include "platform/db.h"
#include "platform/numbers.h"

#include <QHash>

#include <cmath>
#include <sqlite3.h>

namespace bahi {

namespace {

// A balance split into its debit and credit side, and the exact totals of the sides written.
struct Sides {
    Money debit = 0;
    Money credit = 0;
};
Sides sidesOf(Money balance) {
    Sides s;
    if (balance > 0)
        s.debit = balance;
    else if (balance < 0)
        s.credit = -balance;
    return s;
}
struct SideTotals {
    Money debit = 0;
    Money credit = 0;
    void add(const Sides& s) {
        addToSum(debit, s.debit);
        addToSum(credit, s.credit);
    }
};

// The difference row on the shorter side, when the totals differ.
void addDifferenceRow(Database& db, const SideTotals& totals, bool inHeadName) {
    const Money d = moneyDifference(totals.debit, totals.credit);
    if (d == 0) return;
    const Sides s = sidesOf(-d);
    db.run(inHeadName ? QStringLiteral("INSERT INTO TmpTrialBal (hName, Debit, Credit) VALUES (?, ?, ?)")
                      : QStringLiteral("INSERT INTO TmpTrialBal (gName, Debit, Credit) VALUES (?, ?, ?)"),
           {kDifferenceText, fromMoney(s.debit), fromMoney(s.credit)});
}

// A head's balance in whole ten-thousandths, as SQL: the opening balance of the head h plus its
// Ledger rows l (the condition on l given) up to the bound date ?1, added as whole numbers.
QString headBalanceSql(const QString& rowCondition) {
    return QStringLiteral("COALESCE(%1, 0) + (SELECT %2 FROM Ledger l WHERE %3 AND l.VrDate <= ?1)")
        .arg(moneyUnitsSql(QStringLiteral("h.OpnBalance")), moneySumSql(QStringLiteral("l.Amount")), rowCondition);
}

// Every group with its balance in whole ten-thousandths: the opening balances of its heads plus
// the Ledger rows that carry the group's code, whatever the present group of their heads.
const QString kGroupBalances =
    QStringLiteral(
        "SELECT g.GpCode, g.GpName, (SELECT %1 FROM AccountHeads h WHERE h.GpCode = g.GpCode) + "
        "(SELECT %2 FROM Ledger l WHERE l.GpCode = g.GpCode AND l.VrDate <= ?1) "
        "FROM AccountGps g ORDER BY g.GpCode")
        .arg(moneySumSql(QStringLiteral("h.OpnBalance")), moneySumSql(QStringLiteral("l.Amount")));

// A balance as the work table holds it: the double of its decimal.
QVariant amountParam(Money amount) { return fromMoney(amount); }

// The rows of the heads of one group (every group when the code is Null), as the head-wise and
// the detailed trial balances write them, in one statement: by group code, each group's heads
// in the order of the name, those whose opening balance plus their Ledger rows posted under
// the head's present group come to other than zero. Each head sums its own rows through the
// Ledger's index by head, group and date.
void writeHeadRows(Database& db, const QVariant& groupCode, const QDate& asOn) {
    // The balances (whole ten-thousandths) come from a co-routine (the LIMIT keeps the engine
    // from copying the sum into each place that reads the balance), each worked out once and
    // handed straight to the sort.
    db.run(QStringLiteral("INSERT INTO TmpTrialBal (gCode, gName, hName, Debit, Credit, HdCode) "
                          "SELECT gCode, COALESCE(gName, '') || ' ', COALESCE(hName, '') || ' ', "
                          "CASE WHEN balance > 0 THEN %1 ELSE 0.0 END, "
                          "CASE WHEN balance < 0 THEN %2 ELSE 0.0 END, hdCode FROM ("
                          "SELECT g.GpCode AS gCode, g.GpName AS gName, h.HeadName AS hName, h.HeadCode AS hdCode, ")
                   .arg(amountOfUnitsSql(QStringLiteral("balance")), amountOfUnitsSql(QStringLiteral("-balance")))
               + headBalanceSql(QStringLiteral("l.GpCode = h.GpCode AND l.HeadCode = h.HeadCode"))
               + QStringLiteral(" AS balance "
                                "FROM AccountGps g JOIN AccountHeads h ON h.GpCode = g.GpCode "
                                "WHERE ?2 IS NULL OR g.GpCode = ?2 LIMIT -1) "
                                "WHERE balance <> 0 ORDER BY gCode, hName, hdCode"),
           {isoText(asOn), groupCode});
}

// A row of a query whose columns are gCode, gName, hName, Debit, Credit, HdCode, in that order.
TrialRow readRow(const Statement& st) {
    TrialRow r;
    r.gCode = st.value(0);
    r.gName = st.toText(1);
    r.hName = st.toText(2);
    r.debit = st.value(3);
    r.credit = st.value(4);
    r.hdCode = st.value(5);
    return r;
}

QList<TrialRow> readRows(Database& db, const QString& sql) {
    QList<TrialRow> rows;
    useFinalsWorkTables(db);
    Statement st = db.query(sql);
    while (st.next()) rows << readRow(st);
    return rows;
}

// The destination of each party code, as the first party row of the code (by rowid) gives it:
// one pass over the party rows where a look-up per trial row would search the party index for
// each.
QHash<qint64, QByteArray> partyDestinations(Database& db) {
    QHash<qint64, QByteArray> destinations;
    Statement parties = db.query(QStringLiteral(
        "SELECT PartyCode, Destination FROM PartyDetails WHERE typeof(PartyCode) = 'integer' ORDER BY rowid"));
    const EngineRow party(parties);
    while (parties.next()) {
        const qint64 code = party.toInt64(0);
        if (!destinations.contains(code)) destinations.insert(code, party.utf8(1).toByteArray());
    }
    return destinations;
}

// Two decimals with grouping, "0" when the value is missing.
QString groupedOrZero(const QVariant& v) {
    return v.isValid() && !v.isNull() ? groupedNumber(v.toDouble(), 2) : QStringLiteral("0");
}
QString codeText(const QVariant& v) {
    return v.isValid() && !v.isNull() ? QString::number(v.toLongLong()) : QStringLiteral("0");
}

QString headText(const TrialRow& r) {
    return r.hName.isEmpty() ? QString() : r.hName + QStringLiteral(" , ") + r.destination;
}

TrialGridLine line(TrialGridLine::Kind kind, int columns) {
    TrialGridLine l;
    l.kind = kind;
    l.cells.resize(columns);
    return l;
}

// A head's line of the trial grid, its amounts as the grid shows them.
TrialGridLine headGridLine(const TrialRow& r, const QString& debit, const QString& credit) {
    TrialGridLine head = line(TrialGridLine::Head, 7);
    head.cells[2] = headText(r);
    head.cells[3] = debit;
    head.cells[4] = credit;
    head.cells[5] = codeText(r.hdCode);
    head.cells[6] = codeText(r.gCode);
    return head;
}

}  // namespace

QDate yearEndDate() {
    const int year = finIdYear();
    return year > 0 ? finYearEnd(year) : QDate();
}

QDate yearStartDate() {
    const int year = finIdYear();
    return year > 0 ? finYearStart(year) : QDate();
}

void emptyTrialTable(Database& db) {
    useFinalsWorkTables(db);
    db.run(QStringLiteral("DELETE FROM TmpTrialBal"));
}

// The trial balances write only to the connection's own work table: a deferred transaction
// takes no write lock on the data file, so a save in another copy never waits for them.
void buildGroupTrial(Database& db, const QDate& asOn) {
    useFinalsWorkTables(db);
    Transaction tx(db, Transaction::Begin::Deferred);
    db.run(QStringLiteral("DELETE FROM TmpTrialBal"));
    SideTotals totals;
    Statement groups = db.query(kGroupBalances, {isoText(asOn)});
    Statement insert =
        db.prepare(QStringLiteral("INSERT INTO TmpTrialBal (gCode, gName, Debit, Credit) VALUES (?, ?, ?, ?)"));
    while (groups.next()) {
        const Sides s = sidesOf(groups.toInt64(2));
        if (s.debit == 0 && s.credit == 0) continue;
        totals.add(s);
        insert.reset();
        insert.bindAll({groups.toInt64(0), groups.toText(1), amountParam(s.debit), amountParam(s.credit)});
        insert.exec();
    }
    addDifferenceRow(db, totals, false);
    tx.commit();
}

void addHeadRows(Database& db, int groupCode, const QDate& asOn) {
    useFinalsWorkTables(db);
    Transaction tx(db, Transaction::Begin::Deferred);
    writeHeadRows(db, qint64(groupCode), asOn);
    tx.commit();
}

void addAllHeadRows(Database& db, const QDate& asOn) {
    useFinalsWorkTables(db);
    Transaction tx(db, Transaction::Begin::Deferred);
    writeHeadRows(db, QVariant(), asOn);
    tx.commit();
}

void buildPrintedTrial(Database& db, bool groupOrder, const QDate& asOn) {
    useFinalsWorkTables(db);
    Transaction tx(db, Transaction::Begin::Deferred);
    db.run(QStringLiteral("DELETE FROM TmpTrialBal"));
    SideTotals totals;
    if (groupOrder) {
        Statement groups = db.query(kGroupBalances, {isoText(asOn)});
        Statement insert =
            db.prepare(QStringLiteral("INSERT INTO TmpTrialBal (gCode, gName, Debit, Credit) VALUES (?, ?, ?, ?)"));
        int serial = 1;
        while (groups.next()) {
            const Sides s = sidesOf(groups.toInt64(2));
            if (s.debit == 0 && s.credit == 0) continue;
            totals.add(s);
            insert.reset();
            insert.bindAll({serial++, groups.toText(1), amountParam(s.debit), amountParam(s.credit)});
            insert.exec();
        }
    } else {
        // Each head with its Ledger rows posted under its present group; rows of the head kept
        // under another group show in the difference.
        Statement heads =
            db.query(QStringLiteral("SELECT h.HeadName, "
                                    "(SELECT p.Destination FROM PartyDetails p WHERE p.PartyCode = h.HeadCode "
                                    "ORDER BY p.rowid LIMIT 1), "
                                    "")
                         + headBalanceSql(QStringLiteral("l.GpCode = h.GpCode AND l.HeadCode = h.HeadCode"))
                         + QStringLiteral(", h.HeadName IS NULL "
                                          "FROM AccountHeads h ORDER BY h.HeadName, h.HeadCode"),
                     {isoText(asOn)});
        Statement insert =
            db.prepare(QStringLiteral("INSERT INTO TmpTrialBal (hName, Debit, Credit) VALUES (?, ?, ?)"));
        while (heads.next()) {
            const Sides s = sidesOf(heads.toInt64(2));
            if (s.debit == 0 && s.credit == 0) continue;
            totals.add(s);
            const QString name =
                heads.toBool(3) ? QString() : heads.toText(0) + QStringLiteral(" , ") + heads.toText(1);
            insert.reset();
            insert.bindAll({name, amountParam(s.debit), amountParam(s.credit)});
            insert.exec();
        }
    }
    addDifferenceRow(db, totals, !groupOrder);
    tx.commit();
}

QList<TrialRow> trialRowsAsWritten(Database& db) {
    return readRows(
        db, QStringLiteral("SELECT gCode, gName, hName, Debit, Credit, HdCode FROM TmpTrialBal ORDER BY rowid"));
}

QList<TrialRow> trialRowsWithDestination(Database& db) {
    QList<TrialRow> rows = readRows(
        db,
        QStringLiteral("SELECT gCode, gName, hName, Debit, Credit, HdCode FROM TmpTrialBal ORDER BY gCode, hName, rowid"));
    const QHash<qint64, QByteArray> destinations = partyDestinations(db);
    // A row with no head code, or a code with no party row, has no destination.
    for (TrialRow& r : rows)
        if (r.hdCode.typeId() == QMetaType::LongLong) r.destination = QString::fromUtf8(destinations.value(r.hdCode.toLongLong()));
    return rows;
}

QList<TrialRow> trialRowsByGroupCode(Database& db) {
    return readRows(
        db, QStringLiteral("SELECT gCode, gName, hName, Debit, Credit, HdCode FROM TmpTrialBal ORDER BY gCode, rowid"));
}

TrialSums trialSums(Database& db) {
    useFinalsWorkTables(db);
    Statement st = db.query(QStringLiteral("SELECT ") + moneySumSql(QStringLiteral("Debit")) + QStringLiteral(", ")
                            + moneySumSql(QStringLiteral("Credit")) + QStringLiteral(" FROM TmpTrialBal"));
    TrialSums s;
    if (st.next()) {
        s.debit = fromMoney(st.toInt64(0));
        s.credit = fromMoney(st.toInt64(1));
    }
    return s;
}

QList<TrialGridLine> groupTrialGrid(Database& db) {
    QList<TrialGridLine> lines;
    SideTotals totals;
    for (const TrialRow& r : trialRowsAsWritten(db)) {
        TrialGridLine l = line(TrialGridLine::Group, 4);
        l.cells[0] = r.gCode.isNull() ? QString() : QString::number(r.gCode.toLongLong());
        l.cells[1] = r.gName.toUpper();
        l.cells[2] = groupedOrZero(r.debit);
        l.cells[3] = groupedOrZero(r.credit);
        totals.add({toMoney(r.debit.toDouble()), toMoney(r.credit.toDouble())});
        lines << l;
    }
    TrialGridLine total = line(TrialGridLine::Total, 4);
    total.cells[1] = QStringLiteral("TOTAL");
    total.cells[2] = fixedNumber(fromMoney(totals.debit), 2);
    total.cells[3] = fixedNumber(fromMoney(totals.credit), 2);
    lines << total;
    return lines;
}

QList<TrialGridLine> headTrialGrid(Database& db) {
    const QList<TrialRow> rows = trialRowsWithDestination(db);
    if (rows.isEmpty()) return {line(TrialGridLine::Blank, 7), line(TrialGridLine::Blank, 7)};
    const TrialSums sums = trialSums(db);
    QList<TrialGridLine> lines;
    for (int i = 0; i < rows.size();) {
        const QString name = rows.at(i).gName;
        TrialGridLine group = line(TrialGridLine::Group, 7);
        group.cells[1] = name;
        lines << group;
        for (; i < rows.size() && rows.at(i).gName == name; ++i) {
            const TrialRow& r = rows.at(i);
            lines << headGridLine(r, groupedOrZero(r.debit), groupedOrZero(r.credit));
        }
        lines << line(TrialGridLine::Blank, 7);
    }
    TrialGridLine total = line(TrialGridLine::Total, 7);
    total.cells[2] = QStringLiteral("Total");
    total.cells[3] = plainNumber(sums.debit);
    total.cells[4] = plainNumber(sums.credit);
    lines << total;
    return lines;
}

DetailedTrialGrid detailedTrialGrid(Database& db) {
    DetailedTrialGrid grid;
    useFinalsWorkTables(db);
    // The rows straight from the engine: a head line's texts are made once, from the bytes.
    Statement rows = db.query(QStringLiteral(
        "SELECT gCode, gName, hName, Debit, Credit, HdCode FROM TmpTrialBal ORDER BY gCode, hName, rowid"));
    const EngineRow row(rows);
    bool more = rows.next();
    if (!more) {
        grid.lines = {line(TrialGridLine::Blank, 7), line(TrialGridLine::Blank, 7)};
        return grid;
    }
    const QHash<qint64, QByteArray> destinations = partyDestinations(db);
    const QString zero = QStringLiteral("0");
    // A zero shows as "0", like a missing amount.
    const auto amountCell = [&zero](double value) { return value == 0 ? zero : plainNumber(value); };
    QByteArray headName;
    QString groupCodeText;
    qint64 lastGroupCode = 0;
    // The totals are the exact sums of the rows, as trialSums gives them.
    SideTotals all;
    while (more) {
        const QByteArray groupName = row.utf8(1).toByteArray();
        TrialGridLine group = line(TrialGridLine::Group, 7);
        group.cells[1] = QString::fromUtf8(groupName);
        grid.lines << group;
        SideTotals groupTotals;
        for (; more && row.utf8(1) == groupName; more = rows.next()) {
            TrialGridLine head = line(TrialGridLine::Head, 7);
            const QByteArrayView name = row.utf8(2);
            if (!name.isEmpty()) {
                headName.resize(0);
                // A row with no head code, or a code with no party row, has no destination.
                headName.append(name).append(" , ");
                if (sqlite3_column_type(rows.handle(), 5) == SQLITE_INTEGER)
                    headName.append(destinations.value(row.toInt64(5)));
                head.cells[2] = QString::fromUtf8(headName);
            }
            const double debitAmount = row.toDouble(3), creditAmount = row.toDouble(4);
            head.cells[3] = amountCell(debitAmount);
            head.cells[4] = amountCell(creditAmount);
            head.cells[5] = QString::number(row.toInt64(5));
            const qint64 groupCode = row.toInt64(0);
            if (groupCodeText.isNull() || groupCode != lastGroupCode) {
                lastGroupCode = groupCode;
                groupCodeText = QString::number(groupCode);
            }
            head.cells[6] = groupCodeText;
            groupTotals.add({toMoney(debitAmount), toMoney(creditAmount)});
            grid.lines << head;
        }
        TrialGridLine total = line(TrialGridLine::GroupTotal, 7);
        total.cells[1] = QStringLiteral(" Total");
        total.cells[3] = plainNumber(fromMoney(groupTotals.debit));
        total.cells[4] = plainNumber(fromMoney(groupTotals.credit));
        grid.lines << total;
        all.add({groupTotals.debit, groupTotals.credit});
    }
    TrialGridLine total = line(TrialGridLine::Total, 7);
    total.cells[2] = QStringLiteral("Total");
    total.cells[3] = plainNumber(fromMoney(all.debit));
    total.cells[4] = plainNumber(fromMoney(all.credit));
    grid.lines << total;
    grid.difference = fromMoney(moneyDifference(all.debit, all.credit));
    TrialGridLine diff = line(TrialGridLine::Difference, 7);
    diff.cells[2] = QStringLiteral("Difference");
    if (grid.difference > 0)
        diff.cells[4] = plainNumber(grid.difference);
    else if (grid.difference < 0)
        diff.cells[3] = plainNumber(-grid.difference);
    grid.lines << diff;
    return grid;
}

QString differenceLabel(double difference) {
    if (difference < 0) return QStringLiteral("Difference = ") + plainNumber(-difference) + QStringLiteral(" Dr.");
    if (difference > 0) return QStringLiteral("Difference = ") + plainNumber(difference) + QStringLiteral(" Cr.");
    return QStringLiteral("Difference = 0");
}

}  // namespace bahi
