/*
 * Builds a head's month-by-month debits, credits and running balance for one financial year, April
 * to March. Header fields come from AccountHeads, the lookups and the alphabetically first
 * station. One grouped query sums the Ledger's positive and negative amounts per calendar month
 * within the year. A loop then walks the twelve months, carrying the balance forward from the
 * opening.
 */
#include "ledgers/monthlybalances.h"

#include "common/lookups.h"
#include "common/money.h"
#include "platform/dates.h"
#include "platform/db.h"
#include "platform/decimal.h"
#include "platform/numbers.h"

#include <QHash>

#include <cmath>

namespace bahi {

QString fullMonthName(int month) {
    static const char* const names[] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
    // Any month outside 1 to 12 gives an empty name.
    return month >= 1 && month <= 12 ? QString::fromLatin1(names[month - 1]) : QString();
}

MonthlyBalances monthlyBalances(Database& db, qint64 headCode, int finId) {
    MonthlyBalances m;
    m.headCode = headCode;
    // The opening is rounded half to even to two places before it seeds the running balance.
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
    QHash<int, std::pair<Money, Money>> sums;
    // substr(VrDate, 6, 2) takes the month of an ISO date, so "2024-04-15" gives "04" and key 4.
    // Grouping by month alone is sound only because the date range spans a single financial year.
    Statement st = db.query(QStringLiteral("SELECT substr(VrDate, 6, 2) AS mon, %1, %2 "
                                           "FROM Ledger WHERE HeadCode = ? AND VrDate >= ? AND VrDate <= ? "
                                           "GROUP BY substr(VrDate, 6, 2)")
                                .arg(moneySumSql(QStringLiteral("CASE WHEN Amount > 0 THEN Amount ELSE 0 END")),
                                     moneySumSql(QStringLiteral("CASE WHEN Amount < 0 THEN Amount ELSE 0 END"))),
                            {headCode, finYearStart(finId), finYearEnd(finId)});
    while (st.next()) sums.insert(st.toText(0).toInt(), {st.toInt64(1), st.toInt64(2)});

    Decimal balance = Decimal::fromDouble(m.opening);
    Decimal debitTotal, creditTotal;
    for (int i = 0; i < 12; ++i) {
        MonthFigures f;
        // i = 0 gives April (4), i = 8 December (12), i = 9 January (1) and i = 11 March (3), the
        // order of the financial year.
        f.month = (i + 3) % 12 + 1;
        f.name = fullMonthName(f.month);
        const auto [dr, cr] = sums.value(f.month, {0, 0});
        const double debit = fromMoney(evenPaise(dr));
        const double credit = fromMoney(evenPaise(cr));
        // A month with no movement adds nothing but still records the balance carried from the
        // month before.
        if (debit != 0 || credit != 0) {
            f.debit = std::fabs(debit);
            f.credit = std::fabs(credit);
            debitTotal += Decimal::fromDouble(debit);
            // Credits arrive as a negative sum, so their absolute value is totalled. Debits, a sum
            // of positive amounts, are added as they are.
            creditTotal += Decimal::fromDouble(f.credit);
            // The balance is rounded to two places each month. For example, an opening of 1000.00,
            // an April debit of 500 and an April credit of -200 leave April at 1300.00.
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
