#pragma once
// The list of account heads with their stations, from which the user opens a head's
// month-wise balances, and the closing balance of the head under the cursor.

#include <QHash>
#include <QList>
#include <QString>

namespace bahi {

class Database;

struct ClosingHeadRow {
    QString headCode;  // the code as text ("0" when Null)
    QString headName;  // "0" when Null
    QString station;   // empty when the head has no station
};

// Every head of every group in the order of the name (once per station description its party
// details lead to). With a find text, only the heads whose name begins with it, matched
// literally and ignoring case; the text is taken as the find box cleans it (' [ ] removed).
QList<ClosingHeadRow> closingHeads(Database& db);
QList<ClosingHeadRow> closingHeads(Database& db, const QString& findText);

// The head's balance over all its Ledger rows (GetHeadBalance) as the list shows it: without
// sign, two decimals, " Dr." when above 0, " Cr." otherwise.
QString closingBalanceText(Database& db, const QString& headCode);

// Every head's balance over all its Ledger rows, as GetHeadBalance gives it (the opening
// balance and the exact sum of the rows, to two decimals half to even), by one grouped pass
// over the Ledger; keyed by the head code.
QHash<qint64, double> closingBalances(Database& db);

}  // namespace bahi
