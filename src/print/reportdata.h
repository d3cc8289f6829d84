#pragma once
// Preparing the data of a formatted report in the company data file, before each print: a
// stored query (a view) is dropped and created again with this run's values, a work table is
// emptied and filled again.

#include <QString>
#include <QVariantList>

#include <functional>

namespace bahi {

class Database;

// Drops the view `name` (when it exists) and creates it again as `select`, in one
// transaction, so that a failed creation leaves the previous view in place. A view cannot
// take bound parameters: each "?" of `select` (outside quoted text) is replaced by the
// engine's own literal of the matching value (SQLite's quote()), so that a quote in a name
// stays a quote. Throws DbError.
void recreateView(Database& db, const QString& name, const QString& select, const QVariantList& values = {});

// Deletes every row of a work table. Throws DbError.
void emptyWorkTable(Database& db, const QString& table);

// Empties a work table and fills it again through `fill`, in one transaction: the table never
// keeps half of a run. Throws what fill throws, and DbError.
void refillWorkTable(Database& db, const QString& table, const std::function<void(Database&)>& fill);

// The same with one INSERT ... SELECT (or INSERT ... VALUES) statement and its bound values.
void refillWorkTable(Database& db, const QString& table, const QString& insertSql, const QVariantList& values = {});

}  // namespace bahi
