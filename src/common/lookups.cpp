#include "common/lookups.h"

#include "common/runstate.h"
#include "platform/db.h"
#include "platform/numbers.h"

namespace bahi {

namespace {

const char* const kVrTypeNames[15] = {"",           "Cash",       "Bank",          "Journal",        "Purchase",
                                      "Sale",       "SaleReturn", "PurchaseOthers", "DebitNote",     "CreditNote",
                                      "Arhat",      "PruchaseReturn", "",          "Receipt",        ""};
const char* const kBookPrefixes[15] = {"", "CB", "BB", "JB", "PB", "SB", "SR", "PO",
                                       "DN", "CN", "Arh", "PR", "", "RC", ""};
const char* const kMonthDays[13] = {"0", "31", "28", "31", "30", "31", "30", "31", "31", "30", "31", "30", "31"};

Database& data() {
    if (!DataDb) throw DbError(QStringLiteral("No company data file is open."));
    return *DataDb;
}

int tableIndex(const QVariant& value, int size) {
    const qint64 i = codeValue(value);
    return i >= 0 && i < size ? int(i) : -1;
}

}  // namespace

qint64 codeValue(const QVariant& code) {
    bool ok = false;
    qint64 value = 0;
    switch (code.typeId()) {
    case QMetaType::QString: {
        const QString text = code.toString().trimmed();
        if (readsAsNumber(text)) {
            value = qint64(text.toDouble(&ok));
        }
        break;
    }
    case QMetaType::Double:
    case QMetaType::Float:
        value = qint64(code.toDouble(&ok));
        break;
    default:
        value = code.toLongLong(&ok);
    }
    if (!ok) throw DbError(QStringLiteral("\"%1\" is not a number.").arg(code.toString()));
    return value;
}

QString GetHeadName(const QVariant& headCode) {
    Statement st = data().query(QStringLiteral("SELECT HeadName FROM AccountHeads WHERE HeadCode = ?"),
                                {codeValue(headCode)});
    return st.next() ? st.toText(0) : QString();
}

QString GetHeadNameStation(const QVariant& headCode) {
    const qint64 code = qint64(leadingNumber(headCode.toString()));
    Statement st = data().query(
        QStringLiteral("SELECT AccountHeads.HeadName, MastStation.Descr AS stationname "
                       "FROM (AccountHeads LEFT JOIN PartyDetails ON AccountHeads.HeadCode = PartyDetails.PartyCode) "
                       "LEFT JOIN MastStation ON PartyDetails.StationId = MastStation.Id "
                       "WHERE AccountHeads.HeadCode = ? "
                       "GROUP BY AccountHeads.HeadName, MastStation.Descr"),
        {code});
    if (!st.next()) return {};
    return st.toText(0) + u' ' + st.toText(1);
}

int GetHeadGpCode(const QVariant& headCode) {
    Statement st = data().query(QStringLiteral("SELECT GpCode FROM AccountHeads WHERE HeadCode = ?"),
                                {codeValue(headCode)});
    return st.next() ? st.toInt(0) : 0;
}

QString GetGroupName(const QVariant& groupCode) {
    Statement st = data().query(QStringLiteral("SELECT GpName FROM AccountGps WHERE GpCode = ?"),
                                {codeValue(groupCode)});
    return st.next() ? st.toText(0) : QString();
}

void GetHeadBalance(const QVariant& headCode) {
    const qint64 code = codeValue(headCode);
    double opening = 0;
    Statement st = data().query(QStringLiteral("SELECT OpnBalance FROM AccountHeads WHERE HeadCode = ?"), {code});
    if (st.next() && !st.isNull(0)) opening = roundHalfEven(st.toDouble(0), 2);
    const double movement =
        data().scalar(QStringLiteral("SELECT sum(Amount) FROM Ledger WHERE HeadCode = ?"), {code}).toDouble();
    HeadBalance = roundHalfEven(opening + movement, 2);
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
    if (m == 2) return IsLeapYear(finIdYear() + 1) ? QStringLiteral("29") : QStringLiteral("28");
    return QString::fromLatin1(kMonthDays[m]);
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

}  // namespace bahi
