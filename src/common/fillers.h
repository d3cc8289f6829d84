#pragma once
// The rows that the list fillers put into combo and list boxes: for each row of a master table
// of the data file the caller hands in, the text an item shows and the key it carries. The widget side is
// common/fillerwidgets.h; a screen reads the chosen row's key from the item data, never from
// the text.

#include <QList>
#include <QString>

namespace bahi {

class Database;

struct ListEntry {
    QString text;
    qint64 key = 0;
};
using ListEntries = QList<ListEntry>;

// Tax classes in the table's order: TaxDesc in capitals, TaxId.
ListEntries taxComboEntries(Database& db);
// Tax classes by description, as the purchase bill and return list them: TaxDesc as stored, TaxId.
ListEntries purchaseTaxComboEntries(Database& db);
// Product companies by name: CompName in capitals, CompNo.
ListEntries companyComboEntries(Database& db);
// The products of one product company by name, each with its unit ("NAME UNIT" in capitals),
// Prodid. A product whose unit does not exist is not listed.
ListEntries productComboEntries(Database& db, qint32 productCompany);
// Stations by name: Descr as stored, Id.
ListEntries stationComboEntries(Database& db);
// Units by name: unitname in capitals, unitid.
ListEntries unitComboEntries(Database& db);
// Categories by name: Descr in capitals, Id.
ListEntries categoryComboEntries(Database& db);

// The rows fillList reads: a table of the data file, in the order of one of its columns, and
// optionally only the rows whose column begins with a text (matched literally, ignoring case).
// The table and the columns must be ones the data file defines; the text is a bound value.
struct ListQuery {
    QString table;
    QString orderBy;       // empty: the table's order
    QString prefixColumn;  // empty: every row
    QString prefix;
};

// fillList's rows: the display field's value, followed by " -> " and the second field's value
// when a second field is named and that value is neither Null nor empty; the id field's value
// as the key (Null gives an empty text and 0). DbError for a table or column the data file
// does not define.
ListEntries listEntries(Database& db, const ListQuery& query, const QString& displayField, const QString& idField,
                        const QString& secondField);

}  // namespace bahi
