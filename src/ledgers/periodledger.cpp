#include "ledgers/periodledger.h"

#include "common/findtext.h"
#include "common/lookups.h"
#include "ledgers/ledgerlines.h"
#include "platform/dates.h"
#include "platform/db.h"
#include "platform/decimal.h"
#include "platform/numbers.h"
#include "print/pagedtext.h"

#include <cmath>

namespace bahi {

namespace {

using pagedtext::blanks;
using pagedtext::fieldRight;
using pagedtext::textLeft;

const QString kRule = pagedtext::dashes(96);

}  // namespace

QList<GroupEntry> ledgerGroups(Database& db) {
    QList<GroupEntry> groups;
    Statement st = db.query(QStringLiteral("SELECT GpName, GpCode FROM AccountGps ORDER BY GpName, GpCode"));
    while (st.next()) {
        if (groups.isEmpty()) groups.append({kAllGroups, kAllGroupsCode});
        groups.append({st.toText(0), st.toInt64(1)});
    }
    return groups;
}

QList<PeriodHead> periodHeads(Database& db, qint64 group, const QString& findText) {
    QString sql = QStringLiteral(
        "SELECT AccountHeads.HeadCode, AccountHeads.GpCode, AccountHeads.OpnBalance, "
        "(SELECT PartyDetails.Destination FROM PartyDetails WHERE PartyDetails.PartyCode = AccountHeads.HeadCode) "
        "AS destination, AccountHeads.HeadName FROM AccountHeads WHERE 1 = 1");
    QVariantList params;
    if (group != kAllGroupsCode) {
        sql += QStringLiteral(" AND AccountHeads.GpCode = ?");
        params << group;
    }
    if (!findText.isEmpty()) {
        sql += QStringLiteral(" AND AccountHeads.HeadName LIKE ? ESCAPE '\\'");
        params << likePrefix(findText);
    }
    sql += QStringLiteral(" ORDER BY AccountHeads.HeadName, AccountHeads.HeadCode");
    Statement st = db.prepare(sql);
    st.bindAll(params);
    QList<PeriodHead> heads;
    while (st.next())
        heads.append(
            {st.toText(4) + QStringLiteral(" , ") + st.toText(3), st.toInt64(1), st.toInt64(0), st.toDouble(2)});
    return heads;
}

QString subtotalNumber(double value) {
    QString text = groupedNumber(value, 2);
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    else if (text.startsWith(QLatin1String("-0.")))
        text.remove(1, 1);
    return text;
}

QStringList periodLedgerTextLines(const PeriodTextHeader& header, const HeadLedger* ledger) {
    QStringList out;
    out << QString() << QString();
    out << blanks(38) + header.companyName;
    out << QString();
    out << blanks(50) + QStringLiteral("Ledger");
    out << blanks(13) + QStringLiteral("                      From : ") + textLeft(header.fromText, 10)
            + QStringLiteral("   To : ") + textLeft(header.toText, 10);
    out << QString() << QString();
    out << QStringLiteral("  Account Head : ") + header.account;
    out << QString();
    out << kRule;
    out << QStringLiteral(
        "Type  Vr.No  Date      Particulars                       Debit          Credit      Balance");
    out << QString();
    out << kRule;

    Decimal debitTotal;
    Decimal creditTotal;  // kept negative
    const auto block = [&] {
        out << kRule;
        out << blanks(5) + QStringLiteral("Total") + blanks(44) + fieldRight(subtotalNumber(debitTotal.toDouble()), 10)
                + QStringLiteral("     ") + fieldRight(subtotalNumber(std::fabs(creditTotal.toDouble())), 10);
        out << kRule;
    };
    if (ledger) {
        const double opening = ledger->opening();
        const double year = ledger->openingBalance;
        QString line = QStringLiteral("Opening Balance :                          ");
        line += opening <= 0 ? blanks(30) + ledgerAmountText(std::fabs(opening)) + QStringLiteral(" Cr.")
                             : ledgerAmountText(opening) + QStringLiteral(" Dr.");
        line += blanks(3) + plainNumber(year) + u' ' + (year <= 0 ? QStringLiteral(" Cr.") : QStringLiteral(" Dr."));
        out << line;

        int count = 0;
        bool afterBlock = false;
        for (const HeadLedgerRow& row : ledger->rows) {
            out << QString();
            if (afterBlock) out << QString();
            afterBlock = false;
            QString text = blanks(2) + textLeft(GetBookPrefix(row.vrType), 2) + blanks(2)
                + textLeft(QString::number(row.vrNo), 5) + blanks(2) + textLeft(dmyText(row.vrDate), 10) + blanks(2)
                + textLeft(row.particulars, 30);
            if (row.amount > 0) {
                text += fieldRight(ledgerAmountText(row.amount), 9);
                debitTotal += Decimal::fromDouble(row.amount);
            } else {
                text += blanks(14) + fieldRight(ledgerAmountText(std::fabs(row.amount)), 9);
                creditTotal += Decimal::fromDouble(row.amount);
            }
            text += blanks(4);
            if (row.amount > 0) text += blanks(14);
            text += fieldRight(ledgerAmountText(std::fabs(row.balance)), 9);
            if (row.balance > 0) text += QStringLiteral(" Dr.");
            if (row.balance < 0) text += QStringLiteral(" Cr.");
            out << text;
            if (count == 40) {
                block();
                count = 0;
                afterBlock = true;
            } else {
                ++count;
            }
        }
    }
    block();
    return out;
}

}  // namespace bahi
