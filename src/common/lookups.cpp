/*
 * Reads head names, groups, stations and balances from the data file the caller passes, and maps
 * voucher types and months through fixed tables. Codes go through codeParam, which binds a whole
 * number as an integer and a fraction as a double, so a fractional code matches no head; a value
 * that is no number throws DbError. The table look-ups round their argument half to even and give
 * an empty text outside the table. The balance adds the opening balance to the Ledger sum taken in
 * whole ten-thousandths.
 */
#include "common/lookups.h"

#include "common/money.h"
#include "common/runstate.h"
#include "platform/checkednumbers.h"
#include "platform/db.h"
#include "platform/numbers.h"

#include <cmath>

namespace bahi {

bool headExists(Database& db, qint64 code) {
    // Code 0 is refused without a query; a valid result means SELECT 1 found a row.
    return code != 0 && db.scalar(QStringLiteral("SELECT 1 FROM AccountHeads WHERE HeadCode = ?"), {code}).isValid();
}

namespace {

const char* const kVrTypeNames[15] = {
    "",           "Cash",  "Bank",           "Journal", "Purchase", "Sale", "SaleReturn", "PurchaseOthers", "DebitNote",
    "CreditNote", "Arhat", "PruchaseReturn", "",        "Receipt",  ""};
const char* const kBookPrefixes[15] = {"",   "CB", "BB",  "JB", "PB", "SB", "SR", "PO",
                                       "DN", "CN", "Arh", "PR", "",   "RC", ""};
const char* const kMonthDays[13] = {"0", "31", "28", "31", "30", "31", "30", "31", "31", "30", "31", "30", "31"};

// A number as a query parameter: a whole number binds as an integer, any other as itself.
QVariant numberParam(double value) {
    // The 9e15 bound keeps the value below 2^53, where every whole double is an exact integer, so
    // the cast loses nothing: 3.0 binds as 3, while 3.5 stays 3.5.
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 9.0e15) return qint64(value);
    return value;
}

// The entry of a fixed table for an argument converted to a whole number (half to even);
// -1 outside the table.
int tableIndex(const QVariant& value, int size) {
    // Example: 2.5 rounds to 2 and 3.5 to 4; a text is read through codeParam first, so a
    // non-number throws there rather than giving -1.
    const double i = roundHalfEven(codeParam(value).toDouble(), 0);
    return i >= 0 && i < size ? int(i) : -1;
}

}  // namespace

QVariant codeParam(const QVariant& code) {
    switch (code.typeId()) {
    case QMetaType::QString: {
        const QString text = code.toString();
        // Only a text that readsAsNumber accepts gets through; its leading number is bound.
        if (readsAsNumber(text)) return numberParam(leadingNumber(text));
        break;
    }
    case QMetaType::Double:
    case QMetaType::Float: return numberParam(code.toDouble());
    default: {
        bool ok = false;
        const qint64 value = code.toLongLong(&ok);
        // Integer types, and anything else toLongLong accepts, bind as that integer.
        if (ok) return value;
    }
    }
    // Reached by a text that is no number and by any value toLongLong refuses.
    throw DbError(QStringLiteral("\"%1\" is not a number.").arg(code.toString()));
}

qint64 codeValue(const QVariant& code) {
    const QVariant value = codeParam(code);
    if (value.typeId() == QMetaType::LongLong) return value.toLongLong();
    const double number = value.toDouble();
    // A fractional code keeps its whole part by truncation (7.9 gives 7); a non-finite or
    // out-of-range double gives 0 instead of an undefined cast.
    return std::isfinite(number) && std::fabs(number) < 9.0e18 ? qint64(number) : 0;
}

QString GetHeadName(Database& db, const QVariant& headCode) {
    Statement st =
        db.query(QStringLiteral("SELECT HeadName FROM AccountHeads WHERE HeadCode = ?"), {codeParam(headCode)});
    return st.next() ? st.toText(0) : QString();
}

QString GetHeadNameStation(Database& db, const QVariant& headCode) {
    // The code is read by its leading number: "12abc" is head 12, a text without a number 0.
    QVariant code = qint64(0);
    // Unlike codeParam, this path never throws: an invalid or unconvertible value stays code 0,
    // which names no head.
    if (headCode.typeId() == QMetaType::QString)
        code = numberParam(leadingNumber(headCode.toString()));
    else if (headCode.isValid() && headCode.canConvert<double>())
        code = numberParam(headCode.toDouble());
    Statement st = db.query(
        QStringLiteral("SELECT AccountHeads.HeadName, MastStation.Descr AS stationname "
                       "FROM (AccountHeads LEFT JOIN PartyDetails ON AccountHeads.HeadCode = PartyDetails.PartyCode) "
                       "LEFT JOIN MastStation ON PartyDetails.StationId = MastStation.Id "
                       "WHERE AccountHeads.HeadCode = ? "
                       "GROUP BY AccountHeads.HeadName, MastStation.Descr "
                       "ORDER BY AccountHeads.HeadName, MastStation.Descr"),
        {code});
    if (!st.next()) return {};
    return st.toText(0) + u' ' + st.toText(1);
}

int GetHeadGpCode(Database& db, const QVariant& headCode) {
    Statement st =
        db.query(QStringLiteral("SELECT GpCode FROM AccountHeads WHERE HeadCode = ?"), {codeParam(headCode)});
    return st.next() ? st.toInt(0) : 0;
}

QString GetGroupName(Database& db, const QVariant& groupCode) {
    Statement st = db.query(QStringLiteral("SELECT GpName FROM AccountGps WHERE GpCode = ?"), {codeParam(groupCode)});
    return st.next() ? st.toText(0) : QString();
}

double GetHeadBalance(Database& db, const QVariant& headCode) {
    const QVariant code = codeParam(headCode);
    // The opening balance and the sum of the head's rows by one statement: one read of the file.
    Statement st =
        db.query(QStringLiteral("SELECT (SELECT OpnBalance FROM AccountHeads WHERE HeadCode = ?1), "
                                "(SELECT ")
                     + moneySumSql(QStringLiteral("Amount")) + QStringLiteral(" FROM Ledger WHERE HeadCode = ?1)"),
                 {code});
    // The select has no FROM clause and so yields one row even for an unknown code.
    st.next();
    // An unknown head or a null opening balance counts as 0. Example: an opening of 100.125 rounds
    // half to even to 100.12, which is 1001200 units.
    const Money opening = st.isNull(0) ? 0 : toMoney(roundHalfEven(st.toDouble(0), 2));
    // The second column is already whole ten-thousandths from moneySumSql, so it adds as an
    // integer. With a Ledger sum of 250000 units, 1001200 + 250000 = 1251200, which evenPaise
    // leaves as is, giving 125.12.
    return fromMoney(evenPaise(opening + st.toInt64(1)));
}

QString GetVrTypeName(const QVariant& vrType) {
    const int i = tableIndex(vrType, 15);
    return i < 0 ? QString() : QString::fromLatin1(kVrTypeNames[i]);
}

QString GetBookPrefix(const QVariant& vrType) {
    const int i = tableIndex(vrType, 15);
    return i < 0 ? QString() : QString::fromLatin1(kBookPrefixes[i]);
}

QString GetMonthDays(const QVariant& month) {
    const int m = tableIndex(month, 13);
    if (m < 0) return QString();
    // February is judged by the year after finIdYear(); every other month comes from kMonthDays.
    if (m == 2) return IsLeapYear(finIdYear() + 1) ? QStringLiteral("29") : QStringLiteral("28");
    return QString::fromLatin1(kMonthDays[m]);
}

// Gregorian rule: 1900 is not a leap year, 2000 is.
bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

}  // namespace bahi
