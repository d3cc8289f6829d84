#include "ledgers/closingbalances.h"

#include "common/findtext.h"
#include "common/lookups.h"
#include "common/runstate.h"
#include "ledgers/ledgerlines.h"
#include "platform/db.h"
#include "platform/numbers.h"

namespace bahi {

namespace {

const QString kSelect = QStringLiteral(
    "SELECT AccountHeads.HeadCode, AccountHeads.HeadName, MastStation.Descr AS stationname "
    "FROM (AccountHeads LEFT JOIN PartyDetails ON AccountHeads.HeadCode = PartyDetails.PartyCode) "
    "LEFT JOIN MastStation ON PartyDetails.StationId = MastStation.Id ");
const QString kGroupOrder = QStringLiteral(
    " GROUP BY AccountHeads.HeadCode, AccountHeads.GpCode, AccountHeads.HeadName, MastStation.Descr "
    "ORDER BY AccountHeads.HeadName, AccountHeads.HeadCode, MastStation.Descr");

QList<ClosingHeadRow> readRows(Statement& st) {
    QList<ClosingHeadRow> rows;
    while (st.next())
        rows.append({st.isNull(0) ? QStringLiteral("0") : QString::number(st.toInt64(0)),
                     st.isNull(1) ? QStringLiteral("0") : st.toText(1), st.toText(2)});
    return rows;
}

}  // namespace

QList<ClosingHeadRow> closingHeads(Database& db) {
    Statement st = db.query(kSelect + kGroupOrder);
    return readRows(st);
}

QList<ClosingHeadRow> closingHeads(Database& db, const QString& findText) {
    Statement st = db.query(kSelect + QStringLiteral("WHERE AccountHeads.HeadName LIKE ? ESCAPE '\\'") + kGroupOrder,
                            {findPattern(findText)});
    return readRows(st);
}

QString closingBalanceText(Database& db, const QString& headCode) { return drCrText(GetHeadBalance(db, headCode)); }

QHash<qint64, double> closingBalances(Database& db) {
    Statement st = db.query(QStringLiteral("SELECT h.HeadCode, h.OpnBalance, l.moved FROM AccountHeads h "
                                           "LEFT JOIN (SELECT HeadCode, ")
                            + exactSum(QStringLiteral("Amount"))
                            + QStringLiteral(" AS moved FROM Ledger GROUP BY HeadCode) l ON l.HeadCode = h.HeadCode"));
    QHash<qint64, double> balances;
    while (st.next()) {
        const qint64 code = st.toInt64(0);
        if (balances.contains(code)) continue;  // the first row of a code, as GetHeadBalance reads it
        const double opening = st.isNull(1) ? 0 : roundHalfEven(st.toDouble(1), 2);
        balances.insert(code, roundHalfEven(opening + st.toDouble(2), 2));
    }
    return balances;
}

}  // namespace bahi
