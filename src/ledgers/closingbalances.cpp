#include "ledgers/closingbalances.h"

#include "common/findtext.h"
#include "common/lookups.h"
#include "common/money.h"
#include "common/nocaseorder.h"
#include "common/runstate.h"
#include "ledgers/ledgerlines.h"
#include "platform/db.h"
#include "platform/numbers.h"

#include <algorithm>

namespace bahi {

namespace {

// The heads in the order of the name, then of the code, each with the station of every party
// details row it has (Null for none); the ordered scan of the name index needs no sort.
const QString kSelect = QStringLiteral(
    "SELECT h.HeadCode, h.HeadName, st.Descr FROM AccountHeads h "
    "LEFT JOIN PartyDetails pd ON pd.PartyCode = h.HeadCode LEFT JOIN MastStation st ON st.Id = pd.StationId ");
const QString kOrder = QStringLiteral(" ORDER BY h.HeadName, h.HeadCode");

struct Station {
    bool isNull = true;
    QString text;
};

// Appends one head's rows: one per distinct station (equal when both are Null or they compare
// equal as their column does, ignoring case), Null first, then in the order of the description.
void appendHead(QList<ClosingHeadRow>& rows, const QString& code, const QString& name, QList<Station>& stations) {
    if (stations.size() > 1) {
        const auto before = [](const Station& a, const Station& b) {
            if (a.isNull || b.isNull) return a.isNull && !b.isNull;
            return compareNoCase(a.text.toUtf8(), b.text.toUtf8()) < 0;
        };
        std::stable_sort(stations.begin(), stations.end(), before);
        const auto same = [&](const Station& a, const Station& b) { return !before(a, b) && !before(b, a); };
        stations.erase(std::unique(stations.begin(), stations.end(), same), stations.end());
    }
    for (const Station& s : stations) rows.append({code, name, s.text});
    stations.clear();
}

// The rows of the list, as one grouping of head and station description in the order of the
// name, the code and the description would give them. The code is the table's key, never Null.
QList<ClosingHeadRow> readRows(Statement& st) {
    QList<ClosingHeadRow> rows;
    QList<Station> stations;  // the stations of the head being read
    qint64 code = 0;
    QString name;
    while (st.next()) {
        if (stations.isEmpty() || st.toInt64(0) != code) {
            if (!stations.isEmpty()) appendHead(rows, QString::number(code), name, stations);
            code = st.toInt64(0);
            name = st.isNull(1) ? QStringLiteral("0") : st.toText(1);
        }
        stations.append({st.isNull(2), st.toText(2)});
    }
    if (!stations.isEmpty()) appendHead(rows, QString::number(code), name, stations);
    return rows;
}

}  // namespace

QList<ClosingHeadRow> closingHeads(Database& db) {
    Statement st = db.query(kSelect + kOrder);
    return readRows(st);
}

QList<ClosingHeadRow> closingHeads(Database& db, const QString& findText) {
    Statement st =
        db.query(kSelect + QStringLiteral("WHERE h.HeadName LIKE ? ESCAPE '\\'") + kOrder, {findPattern(findText)});
    return readRows(st);
}

QString closingBalanceText(Database& db, const QString& headCode) { return drCrText(GetHeadBalance(db, headCode)); }

QHash<qint64, double> closingBalances(Database& db) {
    // Each head looks its own rows up in the Ledger's index by head: no grouped copy of the
    // Ledger is built and searched.
    Statement st =
        db.query(QStringLiteral("SELECT h.HeadCode, h.OpnBalance, (SELECT ") + moneySumSql(QStringLiteral("l.Amount"))
                 + QStringLiteral(" FROM Ledger l WHERE l.HeadCode = h.HeadCode) FROM AccountHeads h"));
    QHash<qint64, double> balances;
    while (st.next()) {
        const Money opening = st.isNull(1) ? 0 : toMoney(roundHalfEven(st.toDouble(1), 2));
        balances.insert(st.toInt64(0), fromMoney(evenPaise(opening + st.toInt64(2))));
    }
    return balances;
}

}  // namespace bahi
