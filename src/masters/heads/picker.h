#pragma once
// The account-head picker's search and balance text, and the quick creation of a head from
// it: the head with its party details row, in one transaction.

#include "common/result.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace bahi {

class Database;

struct PickerRow {
    qint64 code = 0;
    QString name;
    QString station;  // empty when the head has no party details or no station
};

// The heads whose names begin with the text (cleaned of ', [ and ]), by name; with the VAT
// filter on, only those whose VatType equals the sale type. The text matches literally.
QList<PickerRow> pickerRows(Database& db, const QString& text, bool vatFilter, int saleType);

// The list's header texts: "", "HeadCode", "PARTY" ("HeadName" with the VAT filter), "STATION".
QStringList pickerHeaders(bool vatFilter);

// The balance of a head as the picker shows it: the absolute amount in plain form, one blank,
// "Dr." for a debit balance, otherwise "Cr." ("0 Cr." for zero).
QString pickerBalanceText(Database& db, qint64 headCode);

// ---- quick creation -----------------------------------------------------------------------

using KeyedItem = QPair<QString, int>;  // text and the key carried as item data

// The groups a new head may join for a group set: 1 every group but 3 (by code), 2 every group
// by name, 3 group 11, 4 group 7, 5 group 8. Any other set is taken as set 1.
QList<KeyedItem> groupsForHeadSet(Database& db, int headGroupSet);
// The market areas, in the table's order.
QList<KeyedItem> bazaarItems(Database& db);

struct NewHeadEntry {
    QString name;   // stored exactly as typed
    int group = 0;  // 0 when none is chosen
    int stationId = 0;
    QString address1, address2;
    int bazaarId = 0;
    int vatType = 0;  // 0 when none is chosen
    QString tin;      // stored without leading and trailing blanks
};

enum class NewHeadField { None, Group, Name };

// The creation of a head: its key is the new head's code (Max + 1). Refusals ("Invalid Group.",
// "Account Head Not Filled.") are titled "Warning ...".
using NewHeadResult = SaveResult<NewHeadField>;

// Writes the AccountHeads row (no opening balance) and its PartyDetails row.
NewHeadResult createHead(Database& db, const NewHeadEntry& entry);

}  // namespace bahi
