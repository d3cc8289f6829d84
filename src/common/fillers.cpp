/*
 * Builds the text-and-key entries for combo and list boxes from queries on the data file's master
 * tables. The fixed queries go through read, which takes one text column (upper-cased when asked)
 * and one key column from each row. listEntries instead builds its query from a table and columns
 * named by the caller. Each name is checked against the data file's own definitions, the defined
 * spelling is quoted into the SQL, and the prefix is bound as a value.
 */
#include "common/fillers.h"

#include "data/schema.h"
#include "platform/db.h"
#include "platform/numbers.h"

namespace bahi {

namespace {

// Each row gives one entry in the query's order: the text column, upper-cased when capitals is
// set, with the key column read as a 64-bit integer.
ListEntries read(Database& db, const QString& sql, int textColumn, int keyColumn, bool capitals, Params params = {}) {
    ListEntries entries;
    Statement st = db.query(sql, params);
    while (st.next()) {
        const QString text = st.toText(textColumn);
        entries.append({capitals ? text.toUpper() : text, st.toInt64(keyColumn)});
    }
    return entries;
}

// A value as a list shows it: numbers in their plain form, Null as empty text.
QString shownText(const Statement& st, int column) {
    const QVariant v = st.value(column);
    if (v.typeId() == QMetaType::Double) return plainNumber(v.toDouble());
    return v.isValid() ? v.toString() : QString();
}


// The table as the data file defines it; the identifiers of a query are taken from here,
// never from the caller's text.
const TableDef& definedTable(const QString& name) {
    // The definitions are read once, on the first call, and kept for the run; names match ignoring
    // case.
    static const QList<TableDef> tables = dataFileTables();
    for (const TableDef& t : tables)
        if (t.name.compare(name, Qt::CaseInsensitive) == 0) return t;
    throw DbError(QStringLiteral("fillList: the data file has no table \"%1\".").arg(name));
}

QString definedColumn(const TableDef& table, const QString& name) {
    // The name returned is the definition's spelling, not the caller's, so only defined names
    // reach the SQL.
    for (const ColumnDef& c : table.columns)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0) return c.name;
    throw DbError(QStringLiteral("fillList: the table %1 has no column \"%2\".").arg(table.name, name));
}

}  // namespace

ListEntries taxComboEntries(Database& db) {
    // Ordered by rowid rather than by description, unlike the purchase list below.
    return read(db, QStringLiteral("SELECT TaxDesc, TaxId FROM TaxSetUp ORDER BY rowid"), 0, 1, true);
}

ListEntries purchaseTaxComboEntries(Database& db) {
    return read(db, QStringLiteral("SELECT TaxDesc, TaxId FROM TaxSetUp ORDER BY TaxDesc"), 0, 1, false);
}

ListEntries companyComboEntries(Database& db) {
    return read(db, QStringLiteral("SELECT CompName, CompNo FROM CompanyInstall ORDER BY CompName"), 0, 1, true);
}

ListEntries productComboEntries(Database& db, qint32 productCompany) {
    ListEntries entries;
    // The inner join drops a product whose UnitType has no UnitInstall row. The text joins name
    // and unit with a space, so "sugar" and "kg" give "SUGAR KG".
    Statement st =
        db.query(QStringLiteral("SELECT MastProduct.ProductName, UnitInstall.unitname, MastProduct.Prodid "
                                "FROM UnitInstall INNER JOIN MastProduct ON UnitInstall.unitid = MastProduct.UnitType "
                                "WHERE MastProduct.compid = ? ORDER BY MastProduct.ProductName"),
                 {productCompany});
    while (st.next()) entries.append({(st.toText(0) + u' ' + st.toText(1)).toUpper(), st.toInt64(2)});
    return entries;
}

ListEntries stationComboEntries(Database& db) {
    return read(db, QStringLiteral("SELECT Descr, Id FROM MastStation ORDER BY Descr"), 0, 1, false);
}

ListEntries unitComboEntries(Database& db) {
    return read(db, QStringLiteral("SELECT unitname, unitid FROM UnitInstall ORDER BY unitname"), 0, 1, true);
}

ListEntries categoryComboEntries(Database& db) {
    return read(db, QStringLiteral("SELECT Descr, Id FROM category ORDER BY Descr"), 0, 1, true);
}

ListEntries listEntries(Database& db, const ListQuery& query, const QString& displayField, const QString& idField,
                        const QString& secondField) {
    const TableDef& table = definedTable(query.table);
    const QString display = definedColumn(table, displayField);
    const QString id = definedColumn(table, idField);
    // With no second field, no third column is selected; the key stays column 1, and a second
    // field is always column 2.
    const QString second = secondField.isEmpty() ? QString() : definedColumn(table, secondField);

    QString sql =
        QStringLiteral("SELECT %1, %2").arg(Database::quoteIdentifier(display), Database::quoteIdentifier(id));
    if (!second.isEmpty()) sql += QStringLiteral(", ") + Database::quoteIdentifier(second);
    sql += QStringLiteral(" FROM ") + Database::quoteIdentifier(table.name);
    QVariantList params;
    if (!query.prefixColumn.isEmpty()) {
        // The prefix column is also checked against the definition. The pattern from likePrefix
        // goes in as a bound value, with backslash as the LIKE escape.
        sql += QStringLiteral(" WHERE %1 LIKE ? ESCAPE '\\'")
                   .arg(Database::quoteIdentifier(definedColumn(table, query.prefixColumn)));
        params << likePrefix(query.prefix);
    }
    if (!query.orderBy.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + Database::quoteIdentifier(definedColumn(table, query.orderBy));

    ListEntries entries;
    Statement st = db.prepare(sql);
    st.bindAll(params);
    while (st.next()) {
        QString text = shownText(st, 0);
        if (!second.isEmpty()) {
            const QString secondText = shownText(st, 2);
            // A second value that shows empty (Null or empty text) adds no arrow; "Tea" with "5"
            // gives "Tea -> 5".
            if (!secondText.isEmpty()) text += QStringLiteral(" -> ") + secondText;
        }
        entries.append({text, st.toInt64(1)});
    }
    return entries;
}

}  // namespace bahi
