/*
 * Serves the account-head picker: it searches head names by prefix, optionally keeping only one
 * VatType, and it gives the header texts and a head's balance text. It also supplies the group and
 * market lists for quickly creating a head, and the creation itself. createHead writes the
 * AccountHeads row and its PartyDetails row in one transaction, under the code max + 1.
 */
#include "masters/heads/picker.h"

#include "common/findtext.h"
#include "common/lookups.h"
#include "common/runstate.h"
#include "platform/db.h"
#include "platform/numbers.h"

#include <cmath>

namespace bahi {

namespace {

// Column 0 is read as the text and column 1 as the key. Every query passed here selects the name
// first and the code second.
QList<KeyedItem> keyedItems(Statement st) {
    QList<KeyedItem> items;
    while (st.next()) items.append({st.toText(0), st.toInt(1)});
    return items;
}

}  // namespace

QList<PickerRow> pickerRows(Database& db, const QString& text, bool vatFilter, int saleType) {
    // The SQL is built in pieces so that the VatType condition and its value are added together;
    // params must follow the order of the ? marks.
    QString sql = QStringLiteral(
                      "SELECT AccountHeads.HeadCode, AccountHeads.HeadName, MastStation.Descr AS STATION "
                      "FROM (AccountHeads LEFT JOIN PartyDetails ON AccountHeads.HeadCode = PartyDetails.PartyCode) "
                      "LEFT JOIN MastStation ON PartyDetails.StationId = MastStation.Id "
                      "WHERE %1 LIKE ? ESCAPE '\\' ")
                      .arg(findColumn(QStringLiteral("AccountHeads.HeadName")));
    QVariantList params{findPattern(text)};
    if (vatFilter) {
        sql += QStringLiteral("AND AccountHeads.VatType = ? ");
        params.append(saleType);
    }
    sql += QStringLiteral(
        "GROUP BY AccountHeads.HeadCode, AccountHeads.HeadName, MastStation.Descr "
        "ORDER BY AccountHeads.HeadName, AccountHeads.HeadCode");
    Statement st = db.prepare(sql);
    // Binding happens after the whole statement is assembled, because the number of values depends
    // on vatFilter.
    st.bindAll(params);
    QList<PickerRow> rows;
    while (st.next()) rows.append({st.toInt64(0), st.toText(1), st.toText(2)});
    return rows;
}

QStringList pickerHeaders(bool vatFilter) {
    return {QString(), QStringLiteral("HeadCode"), vatFilter ? QStringLiteral("HeadName") : QStringLiteral("PARTY"),
            QStringLiteral("STATION")};
}

QString pickerBalanceText(Database& db, qint64 headCode) {
    const double balance = GetHeadBalance(db, headCode);
    // Only a positive balance is Dr.: -300 gives "300 Cr.", and 0 gives "0 Cr.".
    return plainNumber(std::fabs(balance)) + (balance > 0 ? QStringLiteral(" Dr.") : QStringLiteral(" Cr."));
}

QList<KeyedItem> groupsForHeadSet(Database& db, int headGroupSet) {
    switch (headGroupSet) {
    case 2:
        return keyedItems(db.query(QStringLiteral("SELECT GpName, GpCode FROM AccountGps ORDER BY GpName, GpCode")));
    case 3:
    case 4:
    case 5: {
        // Set 3 offers group 11, set 4 group 7, and set 5 group 8, each as a one-item list.
        const int group = headGroupSet == 3 ? 11 : headGroupSet == 4 ? 7 : 8;
        return keyedItems(db.query(QStringLiteral("SELECT GpName, GpCode FROM AccountGps WHERE GpCode = ?"), {group}));
    }
    default:
        // Set 1, and any value a caller left unset: a head can then still be created.
        return keyedItems(
            db.query(QStringLiteral("SELECT GpName, GpCode FROM AccountGps WHERE GpCode <> 3 ORDER BY GpCode")));
    }
}

QList<KeyedItem> bazaarItems(Database& db) {
    return keyedItems(db.query(QStringLiteral("SELECT BazaarName, BazaarId FROM MastBazaar ORDER BY BazaarId")));
}

NewHeadResult createHead(Database& db, const NewHeadEntry& e) {
    auto refused = [](const QString& message, NewHeadField field) {
        NewHeadResult r = NewHeadResult::refused(message, field);
        r.title = QStringLiteral("Warning ...");
        return r;
    };
    // The group is checked first. Only an empty name is refused, and the name is not trimmed, so
    // blanks alone pass.
    if (e.group <= 0) return refused(QStringLiteral("Invalid Group."), NewHeadField::Group);
    if (e.name.isEmpty()) return refused(QStringLiteral("Account Head Not Filled."), NewHeadField::Name);
    Transaction tx(db);
    const qint64 code =
        db.scalar(QStringLiteral("SELECT COALESCE(max(HeadCode), 0) + 1 FROM AccountHeads")).toLongLong();
    db.run(QStringLiteral("INSERT INTO AccountHeads (HeadCode, GpCode, HeadName, VatType) VALUES (?, ?, ?, ?)"),
           {code, e.group, e.name, e.vatType});
    // The party row shares the new head's code. The TIN is trimmed into EccCode, and the other
    // party columns are not written here.
    db.run(QStringLiteral("INSERT INTO PartyDetails (PartyCode, Address1, Address2, StationId, Bazaar, EccCode) "
                          "VALUES (?, ?, ?, ?, ?, ?)"),
           {code, e.address1, e.address2, e.stationId, e.bazaarId, e.tin.trimmed()});
    tx.commit();
    return NewHeadResult::done(code);
}

}  // namespace bahi
