#pragma once
// Small look-ups of heads, groups, balances, voucher types and months. The data-file look-ups
// read the file the caller hands in. A code may be a number or a text holding a number.

#include <QString>
#include <QVariant>

namespace bahi {

class Database;

// True when a head with the code exists (code 0 names no head).
bool headExists(Database& db, qint64 code);

QString GetHeadName(Database& db, const QVariant& headCode);  // empty when no head has the code
// The head's name, one blank, and the station of its party details (the blank always).
// The code is read by its leading number; empty when no head has the code.
QString GetHeadNameStation(Database& db, const QVariant& headCode);
int GetHeadGpCode(Database& db, const QVariant& headCode);      // 0 when no head or no group
QString GetGroupName(Database& db, const QVariant& groupCode);  // empty when no group
// The head's balance: the opening balance rounded half to even to two places, plus the sum of
// every Ledger row of the head whatever its date, rounded again. Positive is a debit balance.
double GetHeadBalance(Database& db, const QVariant& headCode);
// The voucher type and the month are whole numbers; a fraction rounds half to even.
QString GetVrTypeName(const QVariant& vrType);  // names of voucher types 0 to 14
QString GetBookPrefix(const QVariant& vrType);  // two-letter book codes ("Arh" for 10)
// Days of the month in the run's financial year (February of FinID + 1).
QString GetMonthDays(const QVariant& month);
bool IsLeapYear(int year);

// A code given as a number or a text holding a number, as a query compares it: a whole
// number as an integer, anything else as the number it is (so 1.5 names no head, where
// cutting it to 1 would name the wrong one). DbError when the code is no number.
QVariant codeParam(const QVariant& code);
// The whole part of such a code; DbError when it is no number.
qint64 codeValue(const QVariant& code);

}  // namespace bahi
