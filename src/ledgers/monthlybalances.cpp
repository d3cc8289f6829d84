#include "ledgers/monthlybalances.h"

#include "common/lookups.h"
#include "platform/decimal.h"
#include "platform/dates.h"
#include "platform/db.h"
#include "platform/numbers.h"

#include <QHash>

#include <cmath>

namespace bahi {

QString fullMonthName(int month) {
    static const char* const names[] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
    return month >= 1 && month <= 12 ? QString::fromLatin1(names[month - 1]) : QString();
}

MonthlyBalances monthlyBalances(Database& db, qint64 headCode, int finId) {
    MonthlyBalances m;
    m.headCode = headCode;
    m.opening = roundHalfEven(
        db.scalar(QStringLiteral("SELECT OpnBalance FROM AccountHeads WHERE HeadCode = ?"), {headCode}).toDouble(), 2);
    m.name = GetHeadName(db, headCode);
    m.gpCode = GetHeadGpCode(db, headCode);
    Statement station =
        db.query(QStringLiteral("SELECT MastStation.Descr FROM MastStation INNER JOIN PartyDetails "
                                "ON PartyDetails.StationId = MastStation.Id WHERE PartyDetails.PartyCode = ? "
                                "GROUP BY MastStation.Descr ORDER BY MastStation.Descr"),
                 {headCode});
    if (station.next()) m.station = station.toText(0);

    // The sums of each month, by the month part of the ISO date.
    QHash<int, std::pair<double, double>> sums;
    Statement st = db.query(QStringLiteral("SELECT substr(VrDate, 6, 2) AS mon, "
                                           "") + exactSum(QStringLiteral("CASE WHEN Amount > 0 THEN Amount ELSE 0 END")) + QStringLiteral(", "
                                           "") + exactSum(QStringLiteral("CASE WHEN Amount < 0 THEN Amount ELSE 0 END")) + QStringLiteral(" "
                                           "FROM Ledger WHERE HeadCode = ? AND VrDate >= ? AND VrDate <= ? "
                                           "GROUP BY substr(VrDate, 6, 2)"),
                            {headCode, finYearStart(finId), finYearEnd(finId)});
    while (st.next()) sums.insert(st.toText(0).toInt(), {st.toDouble(1), st.toDouble(2)});

    Decimal balance = Decimal::fromDouble(m.opening);
    Decimal debitTotal, creditTotal;
    for (int i = 0; i < 12; ++i) {
        MonthFigures f;
        f.month = (i + 3) % 12 + 1;
        f.name = fullMonthName(f.month);
        const auto [dr, cr] = sums.value(f.month, {0.0, 0.0});
        const double debit = roundHalfEven(dr, 2);
        const double credit = roundHalfEven(cr, 2);
        if (debit != 0 || credit != 0) {
            f.debit = std::fabs(debit);
            f.credit = std::fabs(credit);
            debitTotal += Decimal::fromDouble(debit);
            creditTotal += Decimal::fromDouble(f.credit);
            balance = (balance + Decimal::fromDouble(f.debit) - Decimal::fromDouble(f.credit)).rounded(2);
        }
        f.balance = balance.toDouble();
        m.months.append(f);
    }
    m.debitTotal = debitTotal.toDouble();
    m.creditTotal = creditTotal.toDouble();
    return m;
}

}  // namespace bahi
