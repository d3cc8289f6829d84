#pragma once
// The work tables that the trial balances, the year-end statements and the annexure fill for
// their own run: TmpTrialBal, TradeAct, ProfitAct and Annexture. Each lives in the connection's
// TEMP schema, so that two copies of the program printing at once never read each other's
// rows; the report renderer reads them through the same connection.

namespace bahi {

class Database;

// Creates the four work tables in the TEMP schema of the connection when they are missing,
// with the columns of the data file's tables of the same names. TmpTrialBal carries one column
// more for its templates, Name: the head name of a row that has one, else the group name.
// TradeAct and ProfitAct carry
// three columns more for their templates: Seq (the order in which the rows were written), and
// Debit and Credit (the amount on its side, the other side 0), computed from Amount.
// Throws DbError.
void useFinalsWorkTables(Database& db);

}  // namespace bahi
