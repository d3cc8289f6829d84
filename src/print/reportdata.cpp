#include "print/reportdata.h"

#include "data/schema.h"
#include "platform/db.h"

#include <QHash>
#include <QRegularExpression>

namespace bahi {

namespace {

// Names of views and work tables come from the reports' own code; they are checked all the
// same before they are written into SQL text.
QString checkedName(const QString& name) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!re.match(name).hasMatch()) throw DbError(QStringLiteral("\"%1\" is no table or view name").arg(name));
    return QLatin1Char('"') + name + QLatin1Char('"');
}

QString literal(Database& db, const QVariant& value) {
    Statement st = db.prepare(QStringLiteral("SELECT quote(?)"));
    st.bind(1, value);
    st.next();
    return st.toText(0);
}

// `select` with each "?" outside quoted text replaced by the literal of its value.
QString withLiterals(Database& db, const QString& select, const QVariantList& values) {
    QString out;
    qsizetype used = 0;
    QChar quote;
    for (const QChar c : select) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
            out += c;
        } else if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            quote = c == u'[' ? QChar(u']') : c;
            out += c;
        } else if (c == u'?') {
            if (used >= values.size()) throw DbError(QStringLiteral("The query has more \"?\" than values"), 0, select);
            out += literal(db, values.at(used++));
        } else {
            out += c;
        }
    }
    if (used != values.size()) throw DbError(QStringLiteral("The query has fewer \"?\" than values"), 0, select);
    return out;
}

// The work tables of the data file's schema, by name in lower case.
const TableDef& schemaWorkTable(const QString& name) {
    static const QHash<QString, TableDef> tables = [] {
        QHash<QString, TableDef> byName;
        for (const TableDef& t : dataFileTables()) byName.insert(t.name.toLower(), t);
        return byName;
    }();
    const auto it = tables.constFind(name.toLower());
    if (it == tables.constEnd())
        throw DbError(QStringLiteral("The data file has no work table named \"%1\"").arg(name));
    return *it;
}

// Creates the connection's TEMP table when it has none. `replace`: a table the report defines
// itself is made anew, in case an earlier run gave it other columns.
void createPrivateTable(Database& db, const TableDef& table, bool replace) {
    const QString name = checkedName(table.name);
    QStringList columns;
    for (const ColumnDef& c : table.columns) columns << checkedName(c.name) + u' ' + c.type;
    if (columns.isEmpty()) throw DbError(QStringLiteral("The work table \"%1\" has no columns").arg(table.name));
    if (replace) db.run(QStringLiteral("DROP TABLE IF EXISTS temp.%1").arg(name));
    db.run(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS %1 (%2)").arg(name, columns.join(QStringLiteral(", "))));
}

}  // namespace

void recreateView(Database& db, const QString& name, const QString& select, const QVariantList& values) {
    const QString view = checkedName(name);
    const QString body = withLiterals(db, select, values);
    Transaction tx(db, Transaction::Begin::Deferred);
    db.run(QStringLiteral("DROP VIEW IF EXISTS temp.%1").arg(view));
    db.run(QStringLiteral("CREATE TEMP VIEW %1 AS %2").arg(view, body));
    // The engine checks a view's columns only when it is read: read it once (no rows), so that
    // a view that cannot be read is never left in place of the one before.
    db.prepare(QStringLiteral("SELECT * FROM temp.%1 LIMIT 0").arg(view)).next();
    tx.commit();
}

void usePrivateWorkTable(Database& db, const QString& table) {
    createPrivateTable(db, schemaWorkTable(table), false);
    db.run(QStringLiteral("DELETE FROM temp.%1").arg(checkedName(table)));
}

void usePrivateWorkTable(Database& db, const TableDef& table) { createPrivateTable(db, table, true); }

void emptyWorkTable(Database& db, const QString& table) { usePrivateWorkTable(db, table); }

void refillWorkTable(Database& db, const QString& table, const std::function<void(Database&)>& fill) {
    // Made outside the unit of work, so that a fill that fails leaves the private table with
    // the previous run's rows rather than letting the data file's table show through.
    createPrivateTable(db, schemaWorkTable(table), false);
    Transaction tx(db, Transaction::Begin::Deferred);
    db.run(QStringLiteral("DELETE FROM temp.%1").arg(checkedName(table)));
    fill(db);
    tx.commit();
}

void refillWorkTable(Database& db, const QString& table, const QString& insertSql, const QVariantList& values) {
    refillWorkTable(db, table, [&](Database& d) {
        Statement st = d.prepare(insertSql);
        st.bindAll(values);
        st.exec();
    });
}

}  // namespace bahi
