#include "ledgers/closingbalances.h"

#include "common/findtext.h"
#include "common/lookups.h"
#include "common/runstate.h"
#include "ledgers/ledgerlines.h"
#include "platform/db.h"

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

QString closingBalanceText(const QString& headCode) {
    GetHeadBalance(headCode);
    return drCrText(HeadBalance);
}

}  // namespace bahi
