#include "print/reportdata.h"

#include "platform/db.h"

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
            if (used >= values.size())
                throw DbError(QStringLiteral("The query has more \"?\" than values"), 0, select);
            out += literal(db, values.at(used++));
        } else {
            out += c;
        }
    }
    if (used != values.size()) throw DbError(QStringLiteral("The query has fewer \"?\" than values"), 0, select);
    return out;
}

}  // namespace

void recreateView(Database& db, const QString& name, const QString& select, const QVariantList& values) {
    const QString view = checkedName(name);
    const QString body = withLiterals(db, select, values);
    Transaction tx(db);
    db.run(QStringLiteral("DROP VIEW IF EXISTS %1").arg(view));
    db.run(QStringLiteral("CREATE VIEW %1 AS %2").arg(view, body));
    // The engine checks a view's columns only when it is read: read it once (no rows), so that
    // a view that cannot be read is never left in place of the one before.
    db.prepare(QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(view)).next();
    tx.commit();
}

void emptyWorkTable(Database& db, const QString& table) { db.run(QStringLiteral("DELETE FROM %1").arg(checkedName(table))); }

void refillWorkTable(Database& db, const QString& table, const std::function<void(Database&)>& fill) {
    const QString name = checkedName(table);
    Transaction tx(db);
    db.run(QStringLiteral("DELETE FROM %1").arg(name));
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
