#include "finals/statements.h"

#include "finals/trialdata.h"
#include "finals/worktables.h"
#include "platform/dates.h"
#include "platform/db.h"
#include "platform/numbers.h"

#include <cmath>

namespace bahi {

namespace {

double round2(double v) {
    const double r = roundHalfEven(v, 2);
    return r == 0 ? 0.0 : r;
}

// The rows of one build, written into TradeAct in order through one prepared statement.
class TradeActWriter {
public:
    explicit TradeActWriter(Database& db)
        : db(db), insert_(db.prepare(QStringLiteral("INSERT INTO TradeAct (Particular, Amount, Type) VALUES (?, ?, ?)"))) {
    }
    void add(const QString& particular, double amount, int type) {
        insert_.reset();
        insert_.bindAll({particular, amount == 0 ? 0.0 : amount, type});
        insert_.exec();
    }
    Database& db;

private:
    Statement insert_;
};

double scalarAmount(Database& db, const QString& sql, Params params) {
    const QVariant v = db.scalar(sql, params);
    return v.isValid() && !v.isNull() ? moneyValue(v.toDouble()) : 0.0;
}

// A sum as the statements take it: 0 when there was nothing to add up.
double amountOf(const Statement& st, int column) { return st.isNull(column) ? 0.0 : moneyValue(st.toDouble(column)); }

// A stock head with its opening balance, and its credit (sales) and debit (purchases) totals
// up to the date.
struct StockHead {
    QString name;
    QVariant opening;
    double sales = 0;
    double purchases = 0;
};

// Every head of the stock group in the order of its code, with both totals from one pass over
// its Ledger rows posted under the stock group.
QList<StockHead> stockHeads(Database& db, const QDate& asOn) {
    QList<StockHead> heads;
    Statement st = db.query(
        QStringLiteral("SELECT h.HeadName, h.OpnBalance, "
                       "") + exactSum(QStringLiteral("CASE WHEN l.Amount < 0 THEN l.Amount END")) + QStringLiteral(", ") + exactSum(QStringLiteral("CASE WHEN l.Amount > 0 THEN l.Amount END")) + QStringLiteral(" "
                       "FROM AccountHeads h LEFT JOIN Ledger l "
                       "ON l.GpCode = h.GpCode AND l.HeadCode = h.HeadCode AND l.VrDate <= ? "
                       "WHERE h.GpCode = ? GROUP BY h.HeadCode ORDER BY h.HeadCode"),
        {isoText(asOn), kTradingGroup});
    while (st.next()) heads << StockHead{st.toText(0), st.value(1), amountOf(st, 2), amountOf(st, 3)};
    return heads;
}

void addMovementRows(TradeActWriter& out, const QList<StockHead>& heads, bool debits) {
    for (const StockHead& h : heads) {
        const double total = debits ? h.purchases : h.sales;
        if (total == 0) continue;
        out.add((debits ? QStringLiteral("Net Purchase ( ") : QStringLiteral("Net Sale ( ")) + h.name
                    + QStringLiteral(" )"),
                total, 1);
    }
}

// The row that balances the rows of one Type: a loss on the credit side when the debits
// exceed the credits, otherwise a profit on the debit side (0 when they are equal).
void addBalancingRow(TradeActWriter& out, int type, const QString& profit, const QString& loss) {
    Database& db = out.db;
    const double p = round2(
        scalarAmount(db, QStringLiteral("SELECT ") + exactSum(QStringLiteral("Amount")) + QStringLiteral(" FROM TradeAct WHERE Amount > 0 AND Type = ?"), {type}));
    const double n = round2(
        scalarAmount(db, QStringLiteral("SELECT ") + exactSum(QStringLiteral("Amount")) + QStringLiteral(" FROM TradeAct WHERE Amount < 0 AND Type = ?"), {type}));
    if (std::fabs(p) > std::fabs(n))
        out.add(loss, -round2(std::fabs(p) - std::fabs(n)), type);
    else
        out.add(profit, round2(std::fabs(n) - std::fabs(p)), type);
}

// The balancing row of one Type carried to the next Type on the other side, under its label.
void carryBalancingRow(TradeActWriter& out, int fromType, const QString& profit, const QString& loss) {
    Statement st =
        out.db.query(QStringLiteral("SELECT Particular, Amount FROM TradeAct "
                                    "WHERE (Particular = ? OR Particular = ?) AND Type = ? ORDER BY Seq LIMIT 1"),
                     {profit, loss, fromType});
    if (!st.next()) return;
    out.add(st.toText(0), -st.toDouble(1), fromType + 1);
}

void summaryTradingRows(TradeActWriter& out, const QDate& asOn) {
    Database& db = out.db;
    db.run(QStringLiteral("DELETE FROM TradeAct"));
    out.add(
        QStringLiteral("Opening Stock"),
        scalarAmount(db, QStringLiteral("SELECT ") + exactSum(QStringLiteral("OpnBalance")) + QStringLiteral(" FROM AccountHeads WHERE GpCode = ?"), {kTradingGroup}),
        1);
    const QList<StockHead> heads = stockHeads(db, asOn);
    addMovementRows(out, heads, false);
    addMovementRows(out, heads, true);
    out.add(QStringLiteral("Closing Stock"),
            -scalarAmount(db, QStringLiteral("SELECT ") + exactSum(QStringLiteral("amount")) + QStringLiteral(" FROM ClosingStock"), {}), 1);
    addBalancingRow(out, 1, kGrossProfit, kGrossLoss);
}

void profitLossRows(TradeActWriter& out, const QDate& asOn) {
    carryBalancingRow(out, 1, kGrossProfit, kGrossLoss);
    // Each head of the group in the order of its code, with the number and the sum of its
    // Ledger rows posted under the group up to the date, from one pass.
    Statement heads = out.db.query(
        QStringLiteral("SELECT h.HeadName, h.OpnBalance, COUNT(l.rowid), ") + exactSum(QStringLiteral("l.Amount")) + QStringLiteral(" "
                       "FROM AccountHeads h LEFT JOIN Ledger l "
                       "ON l.GpCode = h.GpCode AND l.HeadCode = h.HeadCode AND l.VrDate <= ? "
                       "WHERE h.GpCode = ? GROUP BY h.HeadCode ORDER BY h.HeadCode"),
        {isoText(asOn), kProfitLossGroup});
    while (heads.next()) {
        const double opening = heads.isNull(1) ? 0.0 : moneyValue(heads.toDouble(1));
        const bool hasRows = heads.toInt64(2) > 0;
        // The opening balance counts with its sign, and a head with an opening balance but no
        // rows up to the date is listed too, so that the account agrees with the trial balance.
        if (!hasRows && opening == 0) continue;
        out.add(heads.toText(0), moneyValue(heads.toDouble(3) + opening), 2);
    }
    addBalancingRow(out, 2, kNetProfit, kNetLoss);
}

void copyToProfitAct(Database& db, int type) {
    db.run(QStringLiteral("DELETE FROM ProfitAct"));
    db.run(QStringLiteral("INSERT INTO ProfitAct (Particular, Amount, Type) "
                          "SELECT Particular, Amount, ? FROM TradeAct WHERE Type = ? ORDER BY Seq"),
           {type, type});
}

QList<StatementRow> rowsOf(Database& db, const QString& table) {
    useFinalsWorkTables(db);
    QList<StatementRow> rows;
    Statement st = db.query(QStringLiteral("SELECT Particular, Amount, Type FROM %1 ORDER BY Seq").arg(table));
    while (st.next()) rows << StatementRow{st.toText(0), st.toDouble(1), st.toInt(2)};
    return rows;
}

}  // namespace

// The statements write only to the connection's own work tables: a deferred transaction takes
// no write lock on the data file, so a save in another copy never waits for a statement.

void buildTradingAccount(Database& db, const QDate& asOn) {
    useFinalsWorkTables(db);
    Transaction tx(db, Transaction::Begin::Deferred);
    TradeActWriter out(db);
    db.run(QStringLiteral("DELETE FROM TradeAct"));
    const QList<StockHead> heads = stockHeads(db, asOn);
    for (const StockHead& h : heads) {
        if (h.opening.isNull() || moneyValue(h.opening.toDouble()) == 0) continue;
        out.add(QStringLiteral("Opening Stock ( ") + h.name + QStringLiteral(" )"), moneyValue(h.opening.toDouble()), 1);
    }
    addMovementRows(out, heads, true);
    addMovementRows(out, heads, false);
    Statement lines = db.query(QStringLiteral("SELECT particulars, amount FROM ClosingStock ORDER BY rowid"));
    while (lines.next()) {
        const double x = -moneyValue(lines.toDouble(1));
        if (x == 0) continue;
        out.add(QStringLiteral("Closing Stock ( ") + lines.toText(0) + QStringLiteral(" )"), x, 1);
    }
    addBalancingRow(out, 1, kGrossProfit, kGrossLoss);
    tx.commit();
}

void buildProfitLoss(Database& db, const QDate& asOn) {
    useFinalsWorkTables(db);
    Transaction tx(db, Transaction::Begin::Deferred);
    TradeActWriter out(db);
    summaryTradingRows(out, asOn);
    profitLossRows(out, asOn);
    copyToProfitAct(db, 2);
    tx.commit();
}

void buildBalanceSheet(Database& db, const QDate& asOn) {
    useFinalsWorkTables(db);
    Transaction tx(db, Transaction::Begin::Deferred);
    TradeActWriter out(db);
    summaryTradingRows(out, asOn);
    profitLossRows(out, asOn);
    carryBalancingRow(out, 2, kNetProfit, kNetLoss);
    Statement groups = db.query(
        QStringLiteral("SELECT g.GpName, "
                       "COALESCE((SELECT ") + exactSum(QStringLiteral("h.OpnBalance")) + QStringLiteral(" FROM AccountHeads h WHERE h.GpCode = g.GpCode), 0) + "
                       "COALESCE((SELECT ") + exactSum(QStringLiteral("l.Amount")) + QStringLiteral(" FROM Ledger l WHERE l.GpCode = g.GpCode AND l.VrDate <= ?), 0) "
                       "FROM AccountGps g WHERE g.GpCode <> ? AND g.GpCode <> ? ORDER BY g.GpCode"),
        {isoText(asOn), kProfitLossGroup, kTradingGroup});
    while (groups.next()) {
        const double total = moneyValue(groups.toDouble(1));
        if (total == 0) continue;
        out.add(groups.toText(0), round2(total), 3);
    }
    copyToProfitAct(db, 3);
    Statement lines = db.query(QStringLiteral("SELECT particulars, amount FROM ClosingStock ORDER BY rowid"));
    Statement insert = db.prepare(QStringLiteral("INSERT INTO ProfitAct (Particular, Amount, Type) VALUES (?, ?, 1)"));
    while (lines.next()) {
        const double amount = moneyValue(lines.toDouble(1));
        if (amount == 0) continue;
        insert.reset();
        insert.bindAll({QStringLiteral("Closing Stock ( ") + lines.toText(0) + QStringLiteral(" )"), amount});
        insert.exec();
    }
    tx.commit();
}

QList<StatementRow> tradeActRows(Database& db) { return rowsOf(db, QStringLiteral("TradeAct")); }
QList<StatementRow> profitActRows(Database& db) { return rowsOf(db, QStringLiteral("ProfitAct")); }

ReportFormulas statementFormulas(const QDate& asOn, const QString& companyName) {
    return {{QStringLiteral("todate"), dmyText(asOn)}, {QStringLiteral("compname"), companyName}};
}

}  // namespace bahi
