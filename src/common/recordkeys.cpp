/*
 * Reads one table's keys within an optional scope condition by running small SQL aggregates (MIN,
 * MAX, or SELECT 1 … LIMIT 1). Each query binds the scope's parameters first and then, if it has
 * one, the key. The table and key column are checked as identifiers in the constructor, since they
 * are spliced into the SQL text; the scope text is spliced as given. Each query uses the handle
 * given at construction or, when there is none, the run's DataDb at the moment of the call.
 * nextNumber builds on last, and typedRecordNumber turns typed text into the kind of key Find
 * compares.
 */
#include "common/recordkeys.h"

#include "common/runstate.h"
#include "platform/numbers.h"

#include <QRegularExpression>

#include <cmath>

namespace bahi {

namespace {

// Table and column names are the program's own; anything else is refused before it reaches SQL.
void requireIdentifier(const QString& name) {
    // A letter or underscore followed by letters, digits or underscores: "Sale" passes, while
    // "Sale;x" or an empty name throws DbError.
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!identifier.match(name).hasMatch()) throw DbError(QStringLiteral("not a table or column name: %1").arg(name));
}

}  // namespace

RecordKeys::RecordKeys(const QString& table, const QString& keyColumn, const QString& scope,
                       const QVariantList& scopeParams, DbPtr db)
    : table_(table), keyColumn_(keyColumn), scope_(scope), scopeParams_(scopeParams), db_(std::move(db)) {
    // Checked here so a bad name throws when the object is built, not at its first query.
    requireIdentifier(table_);
    requireIdentifier(keyColumn_);
}

DbPtr RecordKeys::database() const {
    // DataDb is read on every call, so a RecordKeys built without a handle follows whatever data
    // file is open at the time of the query.
    DbPtr db = db_ ? db_ : DataDb;
    if (!db) throw DbError(QStringLiteral("no data file is open"));
    return db;
}

QString RecordKeys::where(const QString& extra) const {
    QStringList parts;
    // The scope is wrapped in parentheses so an OR inside it cannot swallow the AND that follows.
    // Scope "saletype=?" with extra "Vrno < ?" gives " WHERE (saletype=?) AND Vrno < ?", and
    // neither gives empty text.
    if (!scope_.isEmpty()) parts << QStringLiteral("(%1)").arg(scope_);
    if (!extra.isEmpty()) parts << extra;
    return parts.isEmpty() ? QString() : QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND "));
}

QVariant RecordKeys::aggregate(const QString& function, const QString& extra, const QVariant& key) const {
    if (!isValid()) return {};
    const QString sql = QStringLiteral("SELECT %1(%2) FROM %3%4").arg(function, keyColumn_, table_, where(extra));
    Statement st = database()->prepare(sql);
    QVariantList params = scopeParams_;
    // Parameters must follow placeholder order: the scope's "?" come first in the WHERE, then the
    // extra's single one.
    if (!extra.isEmpty()) params << key;
    st.bindAll(params);
    // MIN or MAX over no rows still returns one row holding Null, so Null is treated like no row
    // and gives the invalid QVariant.
    if (!st.next() || st.isNull(0)) return {};
    return st.value(0);
}

QVariant RecordKeys::first() const { return aggregate(QStringLiteral("MIN")); }
QVariant RecordKeys::last() const { return aggregate(QStringLiteral("MAX")); }

QVariant RecordKeys::before(const QVariant& key) const {
    // An invalid or Null key has no neighbour, so no query is run.
    if (!key.isValid() || key.isNull()) return {};
    return aggregate(QStringLiteral("MAX"), keyColumn_ + QStringLiteral(" < ?"), key);
}

QVariant RecordKeys::after(const QVariant& key) const {
    if (!key.isValid() || key.isNull()) return {};
    return aggregate(QStringLiteral("MIN"), keyColumn_ + QStringLiteral(" > ?"), key);
}

bool RecordKeys::exists(const QVariant& key) const {
    if (!isValid() || !key.isValid() || key.isNull()) return false;
    const QString sql =
        QStringLiteral("SELECT 1 FROM %1%2 LIMIT 1").arg(table_, where(keyColumn_ + QStringLiteral(" = ?")));
    Statement st = database()->prepare(sql);
    QVariantList params = scopeParams_;
    params << key;
    st.bindAll(params);
    return st.next();
}

bool RecordKeys::any() const {
    if (!isValid()) return false;
    Statement st = database()->prepare(QStringLiteral("SELECT 1 FROM %1%2 LIMIT 1").arg(table_, where({})));
    st.bindAll(scopeParams_);
    return st.next();
}

qint64 RecordKeys::nextNumber() const {
    const QVariant top = last();
    if (!top.isValid()) return 1;
    const double value = top.toDouble();
    // The top key is floored and then 1 is added: 12 gives 13, 12.7 gives 13, and -3 gives -2,
    // which the next line lifts to 1.
    const qint64 next = static_cast<qint64>(std::floor(value)) + 1;
    return next < 1 ? 1 : next;
}

std::optional<QVariant> typedRecordNumber(const QString& text) {
    if (!readsAsNumber(text)) return std::nullopt;
    const double value = leadingNumber(text);
    // A whole value below 9e15 in size becomes qint64 (7.0 gives 7). This bound lies within the
    // range where a double holds every integer exactly. A value such as 7.5 stays a double.
    if (value == std::floor(value) && std::fabs(value) < 9.0e15) return QVariant(static_cast<qint64>(value));
    return QVariant(value);
}

}  // namespace bahi
