#include "finals/statements.h"

#include "common/money.h"
#include "finals/trialdata.h"
#include "finals/worktables.h"
#include "platform/dates.h"
#include "platform/db.h"
#include "platform/numbers.h"

#include <cmath>
#include <cstdlib>

namespace bahi {

namespace {

// The rows of one build, written into TradeAct in order through one prepared statement. Every
// amount is an exact sum in whole ten-thousandths; the table holds its double.
class TradeActWriter {
public:
    explicit TradeActWriter(Database& db)
        : db(db), insert_(db.prepare(QStringLiteral("INSERT INTO TradeAct (Particular, Amount, Type) VALUES (?, ?, ?)"))) {
    }
    void add(const QString& particular, Money amount, int type) {
        insert_.reset();
        insert_.bindAll({particular, fromMoney(amount), type});
        insert_.exec();
    }
    Database& db;

private:
    Statement insert_;
};

// The exact sum the query's one column gives (moneySumSql), 0 when there is no row.
Money scalarMoney(Database& db, const QString& sql, Params params) {
    const QVariant v = db.scalar(sql, params);
    return v.isValid() && !v.isNull() ? v.toLongLong() : 0;
}

// A stored amount (an opening balance, a closing-stock line) as the sums take it; Null is 0.
Money storedMoney(const QVariant& v) { return v.isValid() && !v.isNull() ? toMoney(v.toDouble()) : 0; }

// A stock head with its opening balance, and its credit (sales) and debit (purchases) totals
// up to the date.
struct StockHead {
    QString name;
    QVariant opening;
    Money sales = 0;
    Money purchases = 0;
};

// Every head of the stock group in the order of its code, with both totals from one pass over
// its Ledger rows posted under the stock group.
QList<StockHead> stockHeads(Database& db, const QDate& asOn) {
    QList<StockHead> heads;
    Statement st = db.query(QStringLiteral("SELECT h.HeadName, h.OpnBalance, %1, %2 "
                                           "FROM AccountHeads h LEFT JOIN Ledger l "
                                           "ON l.GpCode = h.GpCode AND l.HeadCode = h.HeadCode AND l.VrDate <= ? "
                                           "WHERE h.GpCode = ? GROUP BY h.HeadCode ORDER BY h.HeadCode")
                                .arg(moneySumSql(QStringLiteral("CASE WHEN l.Amount < 0 THEN l.Amount END")),
                                     moneySumSql(QStringLiteral("CASE WHEN l.Amount > 0 THEN l.Amount END"))),
                            {isoText(asOn), kTradingGroup});
    while (st.next()) heads << StockHead{st.toText(0), st.value(1), st.toInt64(2), st.toInt64(3)};
    return heads;
}

void addMovementRows(TradeActWriter& out, const QList<StockHead>& heads, bool debits) {
    for (const StockHead& h : heads) {
        const Money total = debits ? h.purchases : h.sales;
        if (total == 0) continue;
        out.add((debits ? QStringLiteral("Net Purchase ( ") : QStringLiteral("Net Sale ( ")) + h.name
                    + QStringLiteral(" )"),
                total, 1);
    }
}

// The row that balances the rows of one Type: a loss on the credit side when the debits
// exceed the credits, otherwise a profit on the debit side (0 when they are equal). The sides
// and the result are rounded to the paisa, half to even.
void addBalancingRow(TradeActWriter& out, int type, const QString& profit, const QString& loss) {
    Database& db = out.db;
    const QString side = QStringLiteral("SELECT %1 FROM TradeAct WHERE Amount %2 0 AND Type = ?")
                             .arg(moneySumSql(QStringLiteral("Amount")));
    const Money p = std::abs(evenPaise(scalarMoney(db, side.arg(QStringLiteral(">")), {type})));
    const Money n = std::abs(evenPaise(scalarMoney(db, side.arg(QStringLiteral("<")), {type})));
    if (p > n)
        out.add(loss, -evenPaise(moneyDifference(p, n)), type);
    else
        out.add(profit, evenPaise(moneyDifference(n, p)), type);
}

// The balancing row of one Type carried to the next Type on the other side, under its label.
void carryBalancingRow(TradeActWriter& out, int fromType, const QString& profit, const QString& loss) {
    Statement st =
        out.db.query(QStringLiteral("SELECT Particular, Amount FROM TradeAct "
                                    "WHERE (Particular = ? OR Particular = ?) AND Type = ? ORDER BY Seq LIMIT 1"),
                     {profit, loss, fromType});
    if (!st.next()) return;
    out.add(st.toText(0), -toMoney(st.toDouble(1)), fromType + 1);
}

void summaryTradingRows(TradeActWriter& out, const QDate& asOn) {
    Database& db = out.db;
    db.run(QStringLiteral("DELETE FROM TradeAct"));
    out.add(QStringLiteral("Opening Stock"),
            scalarMoney(db,
                        QStringLiteral("SELECT %1 FROM AccountHeads WHERE GpCode = ?")
                            .arg(moneySumSql(QStringLiteral("OpnBalance"))),
                        {kTradingGroup}),
            1);
    const QList<StockHead> heads = stockHeads(db, asOn);
    addMovementRows(out, heads, false);
    addMovementRows(out, heads, true);
    out.add(
        QStringLiteral("Closing Stock"),
        -scalarMoney(db, QStringLiteral("SELECT %1 FROM ClosingStock").arg(moneySumSql(QStringLiteral("amount"))), {}),
        1);
    addBalancingRow(out, 1, kGrossProfit, kGrossLoss);
}

void profitLossRows(TradeActWriter& out, const QDate& asOn) {
    carryBalancingRow(out, 1, kGrossProfit, kGrossLoss);
    // Each head of the group in the order of its code, with the number and the sum of its
    // Ledger rows posted under the group up to the date, from one pass.
    Statement heads =
        out.db.query(QStringLiteral("SELECT h.HeadName, h.OpnBalance, COUNT(l.rowid), %1 "
                                    "FROM AccountHeads h LEFT JOIN Ledger l "
                                    "ON l.GpCode = h.GpCode AND l.HeadCode = h.HeadCode AND l.VrDate <= ? "
                                    "WHERE h.GpCode = ? GROUP BY h.HeadCode ORDER BY h.HeadCode")
                         .arg(moneySumSql(QStringLiteral("l.Amount"))),
                     {isoText(asOn), kProfitLossGroup});
    while (heads.next()) {
        const Money opening = storedMoney(heads.value(1));
        const bool hasRows = heads.toInt64(2) > 0;
        // The opening balance counts with its sign, and a head with an opening balance but no
        // rows up to the date is listed too, so that the account agrees with the trial balance.
        if (!hasRows && opening == 0) continue;
        Money balance = opening;
        addToSum(balance, heads.toInt64(3));
        out.add(heads.toText(0), balance, 2);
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
        const Money opening = storedMoney(h.opening);
        if (opening == 0) continue;
        out.add(QStringLiteral("Opening Stock ( ") + h.name + QStringLiteral(" )"), opening, 1);
    }
    addMovementRows(out, heads, true);
    addMovementRows(out, heads, false);
    Statement lines = db.query(QStringLiteral("SELECT particulars, amount FROM ClosingStock ORDER BY rowid"));
    while (lines.next()) {
        const Money x = -storedMoney(lines.value(1));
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
    Statement groups =
        db.query(QStringLiteral("SELECT g.GpName, (SELECT %1 FROM AccountHeads h WHERE h.GpCode = g.GpCode) + "
                                "(SELECT %2 FROM Ledger l WHERE l.GpCode = g.GpCode AND l.VrDate <= ?) "
                                "FROM AccountGps g WHERE g.GpCode <> ? AND g.GpCode <> ? ORDER BY g.GpCode")
                     .arg(moneySumSql(QStringLiteral("h.OpnBalance")), moneySumSql(QStringLiteral("l.Amount"))),
                 {isoText(asOn), kProfitLossGroup, kTradingGroup});
    while (groups.next()) {
        const Money total = groups.toInt64(1);
        if (total == 0) continue;
        out.add(groups.toText(0), evenPaise(total), 3);
    }
    copyToProfitAct(db, 3);
    Statement lines = db.query(QStringLiteral("SELECT particulars, amount FROM ClosingStock ORDER BY rowid"));
    Statement insert = db.prepare(QStringLiteral("INSERT INTO ProfitAct (Particular, Amount, Type) VALUES (?, ?, 1)"));
    while (lines.next()) {
        const Money amount = storedMoney(lines.value(1));
        if (amount == 0) continue;
        insert.reset();
        insert.bindAll(
            {QStringLiteral("Closing Stock ( ") + lines.toText(0) + QStringLiteral(" )"), fromMoney(amount)});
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
