#pragma once
// The month-wise balances of one head over the financial year: its opening balance, then for
// April to March the month's debits, its credits and the balance at the month's end. Rows are
// taken by head code alone, whatever their group code.

#include <QList>
#include <QString>

namespace bahi {

class Database;

struct MonthFigures {
    int month = 0;       // 4, 5, ... 12, 1, 2, 3
    QString name;        // "April"
    double debit = 0;    // the month's debits
    double credit = 0;   // the month's credits, without sign
    double balance = 0;  // running balance at the month's end, debit positive
};

struct MonthlyBalances {
    qint64 headCode = 0;
    qint64 gpCode = 0;           // the head's group (0 when no head)
    QString name;                // the head's name (empty when no head)
    QString station;             // the station of its party details (empty when none)
    double opening = 0;          // OpnBalance rounded to two decimals, 0 when Null
    QList<MonthFigures> months;  // twelve, April first
    double debitTotal = 0;
    double creditTotal = 0;
};

// One query for the twelve months of the year that begins in finId. Each month's sums are
// rounded to two decimals, half to even; the balance moves by their difference.
MonthlyBalances monthlyBalances(Database& db, qint64 headCode, int finId);

// "April" ... "March" for the months 1 to 12 (English names).
QString fullMonthName(int month);

}  // namespace bahi
