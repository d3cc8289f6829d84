/*
 * Finds each voucher date and type pair whose Ledger amounts do not sum to zero, summed exactly
 * and rounded to two places. It then lays each one out as table cells: a serial, the date, the
 * amount with Dr. or Cr., and the voucher type's name.
 */
#include "yearend/ledgerdifferences.h"

#include "common/lookups.h"
#include "platform/numbers.h"
#include "yearend/exactsum.h"

#include <cmath>

namespace bahi {

QList<LedgerDifference> ledgerDifferences(Database& db) {
    Statement q = db.query(QStringLiteral("SELECT VrDate, VrType, %1 FROM Ledger GROUP BY VrDate, VrType "
                                          "ORDER BY VrDate, VrType")
                               .arg(exactMoneySum(QStringLiteral("Amount"))));
    QList<LedgerDifference> out;
    while (q.next()) {
        // Skips a group whose amounts are all Null.
        if (q.isNull(2)) continue;
        const double sum = roundHalfEven(moneyFromSum(q.value(2)), 2);
        // A residue that rounds away, such as 0.004, is not reported.
        if (sum == 0) continue;
        out.append({q.toDate(0), q.toInt(1), sum});
    }
    return out;
}

QString differenceAmountText(double sum) {
    // A positive sum is a debit. A sum of -12.5 is shown as its absolute value followed by " Cr.".
    return plainNumber(std::fabs(sum)) + (sum > 0 ? QStringLiteral(" Dr.") : QStringLiteral(" Cr."));
}

QStringList differenceCells(const LedgerDifference& d, int serial) {
    // An invalid date gives an empty cell.
    return {QString::number(serial), d.date.isValid() ? d.date.toString(QStringLiteral("dd/MM/yyyy")) : QString(),
            differenceAmountText(d.sum), GetVrTypeName(d.vrType)};
}

}  // namespace bahi
