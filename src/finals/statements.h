#pragma once
// The year-end statements as on a date, built into the work tables TradeAct and ProfitAct:
// the trading account (Type 1 rows), the profit and loss account (Type 2) and the balance
// sheet (Type 3). Heads are placed by fixed groups: group 18 holds the stock (trading) heads,
// group 17 the profit and loss heads, every other group goes to the balance sheet. Amounts are
// signed as in the Ledger: debit positive, credit negative; after each statement its rows add
// up to zero.

#include "platform/reportfill.h"

#include <QDate>
#include <QList>
#include <QString>

namespace bahi {

class Database;

inline constexpr int kTradingGroup = 18;
inline constexpr int kProfitLossGroup = 17;

inline const QString kGrossProfit = QStringLiteral("        Gross Profit");
inline const QString kGrossLoss = QStringLiteral("        Gross Loss");
inline const QString kNetProfit = QStringLiteral("        Net Profit");
inline const QString kNetLoss = QStringLiteral("        Net Loss");

inline constexpr char kTradeActTemplate[] = "tradeact.rpt";
inline constexpr char kProfitActTemplate[] = "profitact.rpt";
inline constexpr char kBalSheetTemplate[] = "balsheet.rpt";

struct StatementRow {
    QString particular;
    double amount = 0;
    int type = 0;
};

// The trading account: every row of TradeAct replaced by, per stock head, its opening stock,
// its purchases (debits) and its sales (credits) up to the date, one row per closing-stock
// line, and the gross profit or gross loss.
void buildTradingAccount(Database& db, const QDate& asOn);

// The profit and loss account: the summary trading rows with their gross row (Type 1), then
// the gross result carried over, one row per profit and loss head and the net profit or net
// loss (Type 2); ProfitAct receives a copy of the Type 2 rows. A head is listed when it has
// Ledger rows up to the date or an opening balance, with its opening balance (either sign)
// plus those rows.
void buildProfitLoss(Database& db, const QDate& asOn);

// The balance sheet: Types 1 and 2 as above, then the net result carried over and one row per
// group other than 17 and 18 whose balance is not zero (Type 3); ProfitAct receives a copy of
// the Type 3 rows followed by one Type 1 row per closing-stock line (the assets side).
void buildBalanceSheet(Database& db, const QDate& asOn);

// The rows as written.
QList<StatementRow> tradeActRows(Database& db);
QList<StatementRow> profitActRows(Database& db);

// The formulas of the three templates, in order: todate ("dd/MM/yyyy"), compname.
ReportFormulas statementFormulas(const QDate& asOn, const QString& companyName);

}  // namespace bahi
