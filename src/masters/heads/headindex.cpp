/*
 * Supplies the head index print with its group list, its as-on date, the stored view of one
 * group's heads and the template's formulas. prepareHeadIndex has to run before the print, because
 * the template reads the view, which holds only the heads of the last group passed. It also
 * empties Annexture.
 */
#include "masters/heads/headindex.h"

#include "common/money.h"
#include "common/runstate.h"
#include "platform/dates.h"
#include "platform/db.h"
#include "print/reportdata.h"

namespace bahi {

ListEntries headIndexGroups(Database& db) {
    ListEntries groups;
    // Ordered by GpCode, so the choice list follows the codes and not the names.
    Statement st = db.query(QStringLiteral("SELECT GpName, GpCode FROM AccountGps ORDER BY GpCode"));
    while (st.next()) groups.append({st.toText(0), qint32(st.toInt64(1))});
    return groups;
}

QDate headIndexAsOn() {
    rereadFinId();
    const int year = finIdYear();
    // The as-on date is 31 March of the next year: a FinID year of 2023 gives 31/03/2024. A year
    // of 0 or less gives an invalid date, which headIndexFormulas prints as an empty ason.
    return year > 0 ? QDate(year + 1, 3, 31) : QDate();
}

void prepareHeadIndex(Database& db, int groupCode) {
    emptyWorkTable(db, QStringLiteral("Annexture"));
    // One row per head: party details and Ledger rows are summed up per head before they are
    // joined, so that neither can repeat a head or its balance.
    const QString select =
        QStringLiteral(
            "SELECT HeadCode, HeadName, Address, "
            "CASE WHEN Balance > 0 THEN Balance ELSE 0.0 END AS Debit, "
            "CASE WHEN Balance < 0 THEN -Balance ELSE 0.0 END AS Credit "
            "FROM (SELECT h.HeadCode AS HeadCode, h.HeadName AS HeadName, "
            "TRIM(COALESCE(p.Address1, '') || ' ' || COALESCE(p.Address2, '')) AS Address, "
            "%1 AS Balance "
            "FROM AccountHeads h "
            "LEFT JOIN (SELECT PartyCode, MAX(Address1) AS Address1, MAX(Address2) AS Address2 "
            "FROM PartyDetails GROUP BY PartyCode) p ON p.PartyCode = h.HeadCode "
            "LEFT JOIN (SELECT HeadCode, %2 AS Moved FROM Ledger GROUP BY HeadCode) l ON l.HeadCode = h.HeadCode "
            "WHERE h.GpCode = ?) heads")
            .arg(amountOfUnitsSql(moneyUnitsSql(QStringLiteral("COALESCE(h.OpnBalance, 0)"))
                                  + QStringLiteral(" + COALESCE(l.Moved, 0)")),
                 moneySumSql(QStringLiteral("Amount")));
    // groupCode is the one value for the single ? in the inner WHERE, so the view holds only that
    // group's heads.
    recreateView(db, QString::fromLatin1(kHeadIndexQuery), select, {groupCode});
}

ReportFormulas headIndexFormulas(const QString& companyName, const QDate& asOn, const QString& groupName) {
    return {{QStringLiteral("compname"), companyName},
            {QStringLiteral("ason"), asOn.isValid() ? dmyText(asOn) : QString()},
            {QStringLiteral("grpname"), groupName},
            {QStringLiteral("diff"), QString()}};
}

}  // namespace bahi
