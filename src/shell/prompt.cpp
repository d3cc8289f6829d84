/*
 * Checks a prompt's table and field names against a fixed list, then reads the matching rows.
 * acceptedPromptSource finds the table ignoring case and replaces each name with its listed
 * spelling. promptItems runs that check again on whatever source it is given, so only listed names
 * are formatted into the SQL, and the search text goes in as a bound prefix pattern. firstMatch
 * then picks which of the returned items to select.
 */
#include "shell/prompt.h"

#include "platform/db.h"

namespace bahi {

namespace {

// A table a caller may name, with the fields allowed in it, spelt as the SQL will use them.
struct AcceptedTable {
    const char* table;
    QList<const char*> fields;
};

// The callers of the prompt: the sale bill and sale return screens choose a salesman.
const QList<AcceptedTable>& acceptedTables() {
    static const QList<AcceptedTable> tables = {
        {"salesman", {"salemanid", "salemanam"}},
    };
    return tables;
}

// Returns the listed spelling of name, so "SALEMANID" gives "salemanid". A name that is not listed
// throws before it can reach the SQL.
QString acceptedField(const AcceptedTable& table, const QString& name) {
    for (const char* field : table.fields)
        if (name.compare(QLatin1String(field), Qt::CaseInsensitive) == 0) return QString::fromLatin1(field);
    throw DbError(QStringLiteral("No such field: %1.%2").arg(QLatin1String(table.table), name));
}

}  // namespace

PromptSource acceptedPromptSource(const QString& table, const QString& displayField, const QString& idField,
                                  const QString& secondField) {
    for (const AcceptedTable& accepted : acceptedTables()) {
        if (table.compare(QLatin1String(accepted.table), Qt::CaseInsensitive) != 0) continue;
        PromptSource source;
        source.table = QString::fromLatin1(accepted.table);
        source.displayField = acceptedField(accepted, displayField);
        source.idField = acceptedField(accepted, idField);
        if (!secondField.trimmed().isEmpty()) source.secondField = acceptedField(accepted, secondField);
        return source;
    }
    throw DbError(QStringLiteral("No such table: %1").arg(table));
}

QList<PromptItem> promptItems(Database& db, const PromptSource& source, const QString& searchText) {
    // Only names from the fixed list reach the SQL text; the search text is bound.
    const PromptSource checked =
        acceptedPromptSource(source.table, source.displayField, source.idField, source.secondField);
    // Without a second field the third column is the literal NULL, so the columns stay at
    // positions 0, 1 and 2 either way. Column 2 is read only when a second field exists.
    const QString second = checked.secondField.isEmpty() ? QStringLiteral("NULL") : checked.secondField;
    Statement rows = db.query(QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %1 LIKE ? ESCAPE '\\' ORDER BY %1")
                                  .arg(checked.displayField, checked.idField, second, checked.table),
                              {likePrefix(searchText)});
    QList<PromptItem> items;
    while (rows.next()) {
        QString text = rows.toText(0);
        if (!checked.secondField.isEmpty()) text += QStringLiteral(" - ") + rows.toText(2);
        items.append({text, qint32(rows.toInt(1))});
    }
    return items;
}

int firstMatch(const QList<PromptItem>& items, const QString& text) {
    // An empty list gives -1 before the empty-text case, so index 0 is never returned when there
    // are no items.
    if (items.isEmpty()) return -1;
    if (text.isEmpty()) return 0;
    const QString wanted = text.toUpper();
    for (int i = 0; i < items.size(); ++i)
        if (items[i].text.toUpper().startsWith(wanted)) return i;
    return -1;
}

}  // namespace bahi
