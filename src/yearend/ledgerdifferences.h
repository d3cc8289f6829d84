#pragma once
// The difference list: every pair of voucher date and voucher type whose Ledger rows do not add
// up to zero, the dates behind a difference in the trial balance. Sums are exact and compared
// rounded to the paisa, so a residue of the binary amounts never lists a balanced date.

#include "platform/db.h"

#include <QDate>
#include <QList>
#include <QString>

namespace bahi {

struct LedgerDifference {
    QDate date;  // invalid when the rows carry no date
    int vrType = 0;
    double sum = 0;  // signed, debit positive, to the paisa
};

// Every unbalanced pair of the whole Ledger, by date, then voucher type. Pairs whose amounts are
// all empty are not listed.
QList<LedgerDifference> ledgerDifferences(Database& db);

// The amount column: the absolute sum in plain number form, a blank and "Dr." above zero,
// "Cr." otherwise: -150.5 gives "150.5 Cr.", 20 gives "20 Dr.".
QString differenceAmountText(double sum);

// The grid's cells of one difference: the running number, the date as dd/MM/yyyy, the amount
// text and the name of the voucher type.
QStringList differenceCells(const LedgerDifference& difference, int serial);

}  // namespace bahi
