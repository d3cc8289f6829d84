#pragma once
// The interest statement: simple interest on the running balance of one head over a period.
// The head's Ledger rows of the period are walked in date order from a balance of 0; after each
// the balance earns interest for the days until the next row (the last: to the end of the
// period, that day included). One row per interest period goes into the work table Interest,
// printed through interest.rpt.

#include "common/fillers.h"
#include "common/result.h"
#include "platform/decimal.h"
#include "platform/reportfill.h"

#include <QDate>
#include <QString>

namespace bahi {

class Database;

// The heads an interest statement can be worked for, by name.
ListEntries interestHeadEntries(Database& db);

inline constexpr char kInterestTemplate[] = "interest.rpt";
inline const QString kInterestTitle = QStringLiteral("Warning..");

// What the screen gathers; the texts as typed.
struct InterestRequest {
    qint64 head = 0;  // 0: none chosen
    QString rate;
    QString days;
    QDate from;
    QDate to;
};
enum class InterestField { Head, Rate, Days, From, To };

// The checks of Ok, in order: a head, a rate and a day basis typed, two dates; then a rate that
// reads as a number and a day basis that reads as a number above 0.
SaveResult<InterestField> checkInterest(const InterestRequest& request);

// The interest of one period: rate x balance / 100 x days / basis worked out exactly, taken to
// two places with a half to the even digit, always positive (195.00 at 12 % for 3 days of a
// 360-day basis is 0.195, shown 0.20).
Decimal interestFor(const Decimal& balance, const Decimal& rate, qint64 days, const Decimal& basis);

struct InterestResult {
    QString netInterest;     // "2.5 Dr.", "3 Cr." or "0 Nil"
    QString closingBalance;  // the final balance the same way
    int periods = 0;         // rows written to Interest
};

// Empties TmpInterest and Interest and fills them for a checked request. Throws DbError.
InterestResult calculateInterest(Database& db, const InterestRequest& request);

// The formulas of interest.rpt: frdt, todt, gracedays (the closing balance, as the statement
// has always printed it), interest, balance, mheadname, compname.
ReportFormulas interestFormulas(Database& db, const InterestRequest& request, const InterestResult& result,
                                const QString& companyName);

}  // namespace bahi
