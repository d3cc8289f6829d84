#include "finals/trialdata.h"

#include "common/runstate.h"
#include "finals/worktables.h"
#include "ledgers/tmptrail.h"
#include "platform/dates.h"
#include "platform/db.h"
#include "platform/decimal.h"
#include "platform/numbers.h"

#include <cmath>

namespace bahi {

namespace {

// Splits a balance into its debit and credit side.
struct Sides {
    double debit = 0;
    double credit = 0;
};
Sides sidesOf(double balance) {
    Sides s;
    if (balance > 0)
        s.debit = balance;
    else if (balance < 0)
        s.credit = -balance;
    return s;
}

// The difference row on the shorter side, when the totals differ.
void addDifferenceRow(Database& db, const Decimal& totalDebit, const Decimal& totalCredit, bool inHeadName) {
    const double d = moneyValue((totalDebit - totalCredit).toDouble());
    if (d == 0) return;
    const double debit = d < 0 ? -d : 0.0;
    const double credit = d > 0 ? d : 0.0;
    db.run(inHeadName ? QStringLiteral("INSERT INTO TmpTrialBal (hName, Debit, Credit) VALUES (?, ?, ?)")
                      : QStringLiteral("INSERT INTO TmpTrialBal (gName, Debit, Credit) VALUES (?, ?, ?)"),
           {kDifferenceText, debit, credit});
}

// Every group with its balance: the opening balances of its heads plus the Ledger rows that
// carry the group's code, whatever the present group of their heads.
const QString kGroupBalances = QStringLiteral(
    "SELECT g.GpCode, g.GpName, "
    "COALESCE((SELECT ") + exactSum(QStringLiteral("h.OpnBalance")) + QStringLiteral(" FROM AccountHeads h WHERE h.GpCode = g.GpCode), 0) + "
    "COALESCE((SELECT ") + exactSum(QStringLiteral("l.Amount")) + QStringLiteral(" FROM Ledger l WHERE l.GpCode = g.GpCode AND l.VrDate <= ?), 0) "
    "FROM AccountGps g ORDER BY g.GpCode");

// The SQL function money_value(x) of the connection: x held as the ledger holds money
// (moneyValue), so that a work table can be filled by one INSERT ... SELECT with the very
// figures that the rows read one by one would give.
void useMoneyValueFunction(Database& db) {
    db.defineFunction(QStringLiteral("money_value"), 1, [](const QVariantList& args) {
        return args[0].isValid() ? QVariant(moneyValue(args[0].toDouble())) : QVariant();
    });
}

// The rows of the heads of one group (every group when the code is Null), as the head-wise and
// the detailed trial balances write them, in one statement: by group code, each group's heads
// in the order of the name, those whose opening balance plus their Ledger rows posted under
// the head's present group come to other than zero. Each head sums its own rows through the
// Ledger's index by head, group and date.
void writeHeadRows(Database& db, const QVariant& groupCode, const QDate& asOn) {
    useMoneyValueFunction(db);
    db.run(QStringLiteral("WITH heads AS MATERIALIZED ("
                          "SELECT g.GpCode AS gCode, g.GpName AS gName, h.HeadName AS hName, h.HeadCode AS hdCode, "
                          "money_value(COALESCE(h.OpnBalance, 0) + COALESCE((SELECT ")
               + exactSum(QStringLiteral("l.Amount"))
               + QStringLiteral(" FROM Ledger l WHERE l.GpCode = h.GpCode AND l.HeadCode = h.HeadCode "
                                "AND l.VrDate <= ?1), 0)) AS balance "
                                "FROM AccountGps g JOIN AccountHeads h ON h.GpCode = g.GpCode "
                                "WHERE ?2 IS NULL OR g.GpCode = ?2) "
                                "INSERT INTO TmpTrialBal (gCode, gName, hName, Debit, Credit, HdCode) "
                                "SELECT gCode, COALESCE(gName, '') || ' ', COALESCE(hName, '') || ' ', "
                                "CASE WHEN balance > 0 THEN balance ELSE 0.0 END, "
                                "CASE WHEN balance < 0 THEN -balance ELSE 0.0 END, "
                                "hdCode FROM heads WHERE balance <> 0 ORDER BY gCode, hName, hdCode"),
           {isoText(asOn), groupCode});
}

// A row of a query whose columns are gCode, gName, hName, Debit, Credit, HdCode and, when
// asked for, the destination, in that order.
TrialRow readRow(const Statement& st, bool withDestination) {
    TrialRow r;
    r.gCode = st.value(0);
    r.gName = st.toText(1);
    r.hName = st.toText(2);
    r.debit = st.value(3);
    r.credit = st.value(4);
    r.hdCode = st.value(5);
    if (withDestination) r.destination = st.toText(6);
    return r;
}

QList<TrialRow> readRows(Database& db, const QString& sql, bool withDestination) {
    QList<TrialRow> rows;
    useFinalsWorkTables(db);
    Statement st = db.query(sql);
    while (st.next()) rows << readRow(st, withDestination);
    return rows;
}

const QString kRowsWithDestination = QStringLiteral(
    "SELECT t.gCode, t.gName, t.hName, t.Debit, t.Credit, t.HdCode, "
    "(SELECT p.Destination FROM PartyDetails p WHERE p.PartyCode = t.HdCode ORDER BY p.rowid LIMIT 1) "
    "AS destination FROM TmpTrialBal t ORDER BY t.gCode, t.hName, t.rowid");

// Two decimals with grouping, "0" when the value is missing.
QString groupedOrZero(const QVariant& v) {
    return v.isValid() && !v.isNull() ? groupedNumber(v.toDouble(), 2) : QStringLiteral("0");
}
// Plain number text, "0" when the value is missing or zero (the side a row leaves empty).
QString plainOrZero(const QVariant& v) {
    const double value = v.isValid() && !v.isNull() ? v.toDouble() : 0.0;
    return value == 0 ? QStringLiteral("0") : plainNumber(value);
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

double moneyValue(double value) { return currencyValue(value); }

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
    Decimal totalDebit, totalCredit;
    Statement groups = db.query(kGroupBalances, {isoText(asOn)});
    Statement insert =
        db.prepare(QStringLiteral("INSERT INTO TmpTrialBal (gCode, gName, Debit, Credit) VALUES (?, ?, ?, ?)"));
    while (groups.next()) {
        const Sides s = sidesOf(moneyValue(groups.toDouble(2)));
        if (s.debit == 0 && s.credit == 0) continue;
        totalDebit += Decimal::fromDouble(s.debit);
        totalCredit += Decimal::fromDouble(s.credit);
        insert.reset();
        insert.bindAll({groups.toInt64(0), groups.toText(1), s.debit, s.credit});
        insert.exec();
    }
    addDifferenceRow(db, totalDebit, totalCredit, false);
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
    Decimal totalDebit, totalCredit;
    if (groupOrder) {
        Statement groups = db.query(kGroupBalances, {isoText(asOn)});
        Statement insert =
            db.prepare(QStringLiteral("INSERT INTO TmpTrialBal (gCode, gName, Debit, Credit) VALUES (?, ?, ?, ?)"));
        int serial = 1;
        while (groups.next()) {
            const Sides s = sidesOf(moneyValue(groups.toDouble(2)));
            if (s.debit == 0 && s.credit == 0) continue;
            totalDebit += Decimal::fromDouble(s.debit);
            totalCredit += Decimal::fromDouble(s.credit);
            insert.reset();
            insert.bindAll({serial++, groups.toText(1), s.debit, s.credit});
            insert.exec();
        }
    } else {
        // Each head with its Ledger rows posted under its present group; rows of the head kept
        // under another group show in the difference.
        Statement heads =
            db.query(QStringLiteral("SELECT h.HeadName, "
                                    "(SELECT p.Destination FROM PartyDetails p WHERE p.PartyCode = h.HeadCode "
                                    "ORDER BY p.rowid LIMIT 1), "
                                    "COALESCE(h.OpnBalance, 0) + COALESCE((SELECT ") + exactSum(QStringLiteral("l.Amount")) + QStringLiteral(" FROM Ledger l "
                                    "WHERE l.GpCode = h.GpCode AND l.HeadCode = h.HeadCode AND l.VrDate <= ?), 0), "
                                    "h.HeadName IS NULL "
                                    "FROM AccountHeads h ORDER BY h.HeadName, h.HeadCode"),
                     {isoText(asOn)});
        Statement insert =
            db.prepare(QStringLiteral("INSERT INTO TmpTrialBal (hName, Debit, Credit) VALUES (?, ?, ?)"));
        while (heads.next()) {
            const Sides s = sidesOf(moneyValue(heads.toDouble(2)));
            if (s.debit == 0 && s.credit == 0) continue;
            totalDebit += Decimal::fromDouble(s.debit);
            totalCredit += Decimal::fromDouble(s.credit);
            const QString name =
                heads.toBool(3) ? QString() : heads.toText(0) + QStringLiteral(" , ") + heads.toText(1);
            insert.reset();
            insert.bindAll({name, s.debit, s.credit});
            insert.exec();
        }
    }
    addDifferenceRow(db, totalDebit, totalCredit, !groupOrder);
    tx.commit();
}

QList<TrialRow> trialRowsAsWritten(Database& db) {
    return readRows(
        db, QStringLiteral("SELECT gCode, gName, hName, Debit, Credit, HdCode FROM TmpTrialBal ORDER BY rowid"), false);
}

QList<TrialRow> trialRowsWithDestination(Database& db) { return readRows(db, kRowsWithDestination, true); }

QList<TrialRow> trialRowsByGroupCode(Database& db) {
    return readRows(
        db, QStringLiteral("SELECT gCode, gName, hName, Debit, Credit, HdCode FROM TmpTrialBal ORDER BY gCode, rowid"),
        false);
}

TrialSums trialSums(Database& db) {
    useFinalsWorkTables(db);
    Statement st = db.query(QStringLiteral("SELECT ") + exactSum(QStringLiteral("Debit")) + QStringLiteral(", ")
                            + exactSum(QStringLiteral("Credit")) + QStringLiteral(" FROM TmpTrialBal"));
    TrialSums s;
    if (st.next()) {
        s.debit = moneyValue(st.toDouble(0));
        s.credit = moneyValue(st.toDouble(1));
    }
    return s;
}

QList<TrialGridLine> groupTrialGrid(Database& db) {
    QList<TrialGridLine> lines;
    Decimal debit, credit;
    for (const TrialRow& r : trialRowsAsWritten(db)) {
        TrialGridLine l = line(TrialGridLine::Group, 4);
        l.cells[0] = r.gCode.isNull() ? QString() : QString::number(r.gCode.toLongLong());
        l.cells[1] = r.gName.toUpper();
        l.cells[2] = groupedOrZero(r.debit);
        l.cells[3] = groupedOrZero(r.credit);
        debit += Decimal::fromDouble(r.debit.toDouble());
        credit += Decimal::fromDouble(r.credit.toDouble());
        lines << l;
    }
    TrialGridLine total = line(TrialGridLine::Total, 4);
    total.cells[1] = QStringLiteral("TOTAL");
    total.cells[2] = fixedNumber(moneyValue(debit.toDouble()), 2);
    total.cells[3] = fixedNumber(moneyValue(credit.toDouble()), 2);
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
    const QList<TrialRow> rows = trialRowsWithDestination(db);
    if (rows.isEmpty()) {
        grid.lines = {line(TrialGridLine::Blank, 7), line(TrialGridLine::Blank, 7)};
        return grid;
    }
    // The totals are the exact sums of the rows, as trialSums gives them.
    Decimal debitTotal, creditTotal;
    for (int i = 0; i < rows.size();) {
        const QString name = rows.at(i).gName;
        TrialGridLine group = line(TrialGridLine::Group, 7);
        group.cells[1] = name;
        grid.lines << group;
        Decimal debit, credit;
        for (; i < rows.size() && rows.at(i).gName == name; ++i) {
            const TrialRow& r = rows.at(i);
            // A zero shows as "0", like a missing amount.
            TrialGridLine head = headGridLine(r, plainOrZero(r.debit), plainOrZero(r.credit));
            debit += Decimal::fromDouble(r.debit.toDouble());
            credit += Decimal::fromDouble(r.credit.toDouble());
            grid.lines << head;
        }
        TrialGridLine total = line(TrialGridLine::GroupTotal, 7);
        total.cells[1] = QStringLiteral(" Total");
        total.cells[3] = plainNumber(moneyValue(debit.toDouble()));
        total.cells[4] = plainNumber(moneyValue(credit.toDouble()));
        grid.lines << total;
        debitTotal += debit;
        creditTotal += credit;
    }
    const TrialSums sums{moneyValue(debitTotal.toDouble()), moneyValue(creditTotal.toDouble())};
    TrialGridLine total = line(TrialGridLine::Total, 7);
    total.cells[2] = QStringLiteral("Total");
    total.cells[3] = plainNumber(sums.debit);
    total.cells[4] = plainNumber(sums.credit);
    grid.lines << total;
    grid.difference = moneyValue((Decimal::fromDouble(sums.debit) - Decimal::fromDouble(sums.credit)).toDouble());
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
