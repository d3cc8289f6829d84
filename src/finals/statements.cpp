#include "finals/statements.h"

#include "common/databasefiles.h"
#include "finals/trialdata.h"
#include "finals/worktables.h"
#include "platform/dates.h"
#include "platform/db.h"
#include "platform/numbers.h"

#include <cmath>

namespace bahi {

namespace {

Database& workDb() {
    Database& db = dataFile();
    useFinalsWorkTables(db);
    return db;
}

double round2(double v) {
    const double r = roundHalfEven(v, 2);
    return r == 0 ? 0.0 : r;
}

void addRow(Database& db, const QString& particular, double amount, int type) {
    db.run(QStringLiteral("INSERT INTO TradeAct (Particular, Amount, Type) VALUES (?, ?, ?)"),
           {particular, amount == 0 ? 0.0 : amount, type});
}

double scalarAmount(Database& db, const QString& sql, Params params) {
    const QVariant v = db.scalar(sql, params);
    return v.isValid() && !v.isNull() ? moneyValue(v.toDouble()) : 0.0;
}

struct Head {
    qint64 code = 0;
    QString name;
    QVariant opening;
};

QList<Head> headsOf(Database& db, int group) {
    QList<Head> heads;
    Statement st = db.query(
        QStringLiteral("SELECT HeadCode, HeadName, OpnBalance FROM AccountHeads WHERE GpCode = ? ORDER BY HeadCode"),
        {group});
    while (st.next()) heads << Head{st.toInt64(0), st.toText(1), st.value(2)};
    return heads;
}

// The debit (purchases) or credit (sales) total of a stock head up to the date.
double stockMovement(Database& db, qint64 headCode, bool debits, const QDate& asOn) {
    return scalarAmount(db,
                        debits ? QStringLiteral("SELECT SUM(Amount) FROM Ledger WHERE GpCode = ? AND HeadCode = ? "
                                                "AND Amount > 0 AND VrDate <= ?")
                               : QStringLiteral("SELECT SUM(Amount) FROM Ledger WHERE GpCode = ? AND HeadCode = ? "
                                                "AND Amount < 0 AND VrDate <= ?"),
                        {kTradingGroup, headCode, isoText(asOn)});
}

void addMovementRows(Database& db, const QList<Head>& heads, bool debits, const QDate& asOn) {
    for (const Head& h : heads) {
        const double total = stockMovement(db, h.code, debits, asOn);
        if (total == 0) continue;
        addRow(db,
               (debits ? QStringLiteral("Net Purchase ( ") : QStringLiteral("Net Sale ( ")) + h.name
                   + QStringLiteral(" )"),
               total, 1);
    }
}

// The row that balances the rows of one Type: a loss on the credit side when the debits
// exceed the credits, otherwise a profit on the debit side (0 when they are equal).
void addBalancingRow(Database& db, int type, const QString& profit, const QString& loss) {
    const double p = round2(
        scalarAmount(db, QStringLiteral("SELECT SUM(Amount) FROM TradeAct WHERE Amount > 0 AND Type = ?"), {type}));
    const double n = round2(
        scalarAmount(db, QStringLiteral("SELECT SUM(Amount) FROM TradeAct WHERE Amount < 0 AND Type = ?"), {type}));
    if (std::fabs(p) > std::fabs(n))
        addRow(db, loss, -round2(std::fabs(p) - std::fabs(n)), type);
    else
        addRow(db, profit, round2(std::fabs(n) - std::fabs(p)), type);
}

// The balancing row of one Type carried to the next Type on the other side, under its label.
void carryBalancingRow(Database& db, int fromType, const QString& profit, const QString& loss) {
    Statement st =
        db.query(QStringLiteral("SELECT Particular, Amount FROM TradeAct "
                                "WHERE (Particular = ? OR Particular = ?) AND Type = ? ORDER BY Seq LIMIT 1"),
                 {profit, loss, fromType});
    if (!st.next()) return;
    addRow(db, st.toText(0), -st.toDouble(1), fromType + 1);
}

void summaryTradingRows(Database& db, const QDate& asOn) {
    db.run(QStringLiteral("DELETE FROM TradeAct"));
    addRow(
        db, QStringLiteral("Opening Stock"),
        scalarAmount(db, QStringLiteral("SELECT SUM(OpnBalance) FROM AccountHeads WHERE GpCode = ?"), {kTradingGroup}),
        1);
    const QList<Head> heads = headsOf(db, kTradingGroup);
    addMovementRows(db, heads, false, asOn);
    addMovementRows(db, heads, true, asOn);
    addRow(db, QStringLiteral("Closing Stock"),
           -scalarAmount(db, QStringLiteral("SELECT SUM(amount) FROM ClosingStock"), {}), 1);
    addBalancingRow(db, 1, kGrossProfit, kGrossLoss);
}

void profitLossRows(Database& db, const QDate& asOn) {
    carryBalancingRow(db, 1, kGrossProfit, kGrossLoss);
    for (const Head& h : headsOf(db, kProfitLossGroup)) {
        const double opening = h.opening.isNull() ? 0.0 : moneyValue(h.opening.toDouble());
        Statement st = db.query(QStringLiteral("SELECT count(*), SUM(Amount) FROM Ledger "
                                               "WHERE GpCode = ? AND HeadCode = ? AND VrDate <= ?"),
                                {kProfitLossGroup, h.code, isoText(asOn)});
        st.next();
        const bool hasRows = st.toInt64(0) > 0;
        // The opening balance counts with its sign, and a head with an opening balance but no
        // rows up to the date is listed too, so that the account agrees with the trial balance.
        if (!hasRows && opening == 0) continue;
        addRow(db, h.name, moneyValue(st.toDouble(1) + opening), 2);
    }
    addBalancingRow(db, 2, kNetProfit, kNetLoss);
}

void copyToProfitAct(Database& db, int type) {
    db.run(QStringLiteral("DELETE FROM ProfitAct"));
    db.run(QStringLiteral("INSERT INTO ProfitAct (Particular, Amount, Type) "
                          "SELECT Particular, Amount, ? FROM TradeAct WHERE Type = ? ORDER BY Seq"),
           {type, type});
}

QList<StatementRow> rowsOf(const QString& table) {
    QList<StatementRow> rows;
    Statement st = workDb().query(QStringLiteral("SELECT Particular, Amount, Type FROM %1 ORDER BY Seq").arg(table));
    while (st.next()) rows << StatementRow{st.toText(0), st.toDouble(1), st.toInt(2)};
    return rows;
}

}  // namespace

void buildTradingAccount(const QDate& asOn) {
    Database& db = workDb();
    Transaction tx(db);
    db.run(QStringLiteral("DELETE FROM TradeAct"));
    const QList<Head> heads = headsOf(db, kTradingGroup);
    for (const Head& h : heads) {
        if (h.opening.isNull() || moneyValue(h.opening.toDouble()) == 0) continue;
        addRow(db, QStringLiteral("Opening Stock ( ") + h.name + QStringLiteral(" )"), moneyValue(h.opening.toDouble()),
               1);
    }
    addMovementRows(db, heads, true, asOn);
    addMovementRows(db, heads, false, asOn);
    Statement lines = db.query(QStringLiteral("SELECT particulars, amount FROM ClosingStock ORDER BY rowid"));
    while (lines.next()) {
        const double x = -moneyValue(lines.toDouble(1));
        if (x == 0) continue;
        addRow(db, QStringLiteral("Closing Stock ( ") + lines.toText(0) + QStringLiteral(" )"), x, 1);
    }
    addBalancingRow(db, 1, kGrossProfit, kGrossLoss);
    tx.commit();
}

void buildProfitLoss(const QDate& asOn) {
    Database& db = workDb();
    Transaction tx(db);
    summaryTradingRows(db, asOn);
    profitLossRows(db, asOn);
    copyToProfitAct(db, 2);
    tx.commit();
}

void buildBalanceSheet(const QDate& asOn) {
    Database& db = workDb();
    Transaction tx(db);
    summaryTradingRows(db, asOn);
    profitLossRows(db, asOn);
    carryBalancingRow(db, 2, kNetProfit, kNetLoss);
    Statement groups = db.query(
        QStringLiteral("SELECT g.GpName, "
                       "COALESCE((SELECT SUM(h.OpnBalance) FROM AccountHeads h WHERE h.GpCode = g.GpCode), 0) + "
                       "COALESCE((SELECT SUM(l.Amount) FROM Ledger l WHERE l.GpCode = g.GpCode AND l.VrDate <= ?), 0) "
                       "FROM AccountGps g WHERE g.GpCode <> ? AND g.GpCode <> ? ORDER BY g.GpCode"),
        {isoText(asOn), kProfitLossGroup, kTradingGroup});
    while (groups.next()) {
        const double total = moneyValue(groups.toDouble(1));
        if (total == 0) continue;
        addRow(db, groups.toText(0), round2(total), 3);
    }
    copyToProfitAct(db, 3);
    Statement lines = db.query(QStringLiteral("SELECT particulars, amount FROM ClosingStock ORDER BY rowid"));
    while (lines.next()) {
        const double amount = moneyValue(lines.toDouble(1));
        if (amount == 0) continue;
        db.run(QStringLiteral("INSERT INTO ProfitAct (Particular, Amount, Type) VALUES (?, ?, 1)"),
               {QStringLiteral("Closing Stock ( ") + lines.toText(0) + QStringLiteral(" )"), amount});
    }
    tx.commit();
}

QList<StatementRow> tradeActRows() { return rowsOf(QStringLiteral("TradeAct")); }
QList<StatementRow> profitActRows() { return rowsOf(QStringLiteral("ProfitAct")); }

ReportFormulas statementFormulas(const QDate& asOn, const QString& companyName) {
    return {{QStringLiteral("todate"), dmyText(asOn)}, {QStringLiteral("compname"), companyName}};
}

}  // namespace bahi
