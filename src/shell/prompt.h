#pragma once
// The pick-list prompt's search: the rows of one table whose display field begins with a
// text, each with its key. Table and field names come only from the fixed list of the
// prompt's callers; the typed text matches literally.

#include <QList>
#include <QString>

namespace bahi {

class Database;

// A table with the fields a caller may name, as the program spells them.
struct PromptSource {
    QString table;
    QString displayField;
    QString idField;
    QString secondField;  // empty for none
};

// The names a caller passed, checked against the fixed list (ignoring case, as the database
// does) and returned as listed. A second field of blanks counts as none. A name that is not
// listed throws DbError, as a query on a missing table or field would.
PromptSource acceptedPromptSource(const QString& table, const QString& displayField, const QString& idField,
                                  const QString& secondField);

struct PromptItem {
    QString text;    // the display field, or the display field, " - " and the second field
    qint32 key = 0;  // the id field
};

// The rows of the data file whose display field begins with searchText (ignoring case; every character,
// % and _ included, matches itself), in the order of the display field.
QList<PromptItem> promptItems(Database& db, const PromptSource& source, const QString& searchText);

// The index of the first item whose text begins with the text (compared in capitals); the
// first item for an empty text; -1 when none does.
int firstMatch(const QList<PromptItem>& items, const QString& text);

}  // namespace bahi
