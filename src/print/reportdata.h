#pragma once
// Preparing the data of a formatted report before each print. What a print builds for its own
// run is private to its connection (SQLite's TEMP schema), so two copies of the program
// printing at once each print their own rows, and a print takes no lock on the data file for
// writing:
//   - a stored query (a view) is created again as a TEMP view with this run's values;
//   - a work table is a TEMP table of the same name and columns as the data file's work table.
//
// How a report uses its work table:
//
//   refillWorkTable(dataFile(), QStringLiteral("Annexture"), [&](Database& db) {
//       db.run(QStringLiteral("INSERT INTO Annexture (partyname, debit) SELECT ..."), {...});
//   });
//   // ... then the template's source "Annexture" reads the rows just filled.
//
// A TEMP object shadows the data file's object of the same name on its own connection: every
// statement of that connection that names it unqualified (the report's INSERT, the renderer's
// SELECT) reaches the private copy; other connections, other copies of the program included,
// still see the data file's own table, which no print writes any more. A connection is the one
// the run holds in DataDb: the renderer reads through it (reportcontrol.h), so the print must be
// prepared on DataDb too, and a later OpenDataFile() starts with no private objects.

#include <QString>
#include <QVariantList>

#include <functional>

namespace bahi {

class Database;
struct TableDef;

// Creates the TEMP view `name` again as `select`, in one unit of work, so that a failed
// creation leaves the previous view in place. A view cannot take bound parameters: each "?" of
// `select` (outside quoted text) is replaced by the engine's own literal of the matching value
// (SQLite's quote()), so that a quote in a name stays a quote. Throws DbError.
void recreateView(Database& db, const QString& name, const QString& select, const QVariantList& values = {});

// The work-table helper every report uses.
// Makes `table` private to this connection and empty: creates the TEMP table `table` with the
// columns (names, types and collations) that the data file's schema gives that work table
// (dataFileTables()), when this connection has none yet, and deletes its rows. Throws DbError
// for a name the schema does not know.
void usePrivateWorkTable(Database& db, const QString& table);
// The same for a work table a report defines itself (one that the data file does not carry,
// or one that the report drops and creates again): its columns come from `table`.
void usePrivateWorkTable(Database& db, const TableDef& table);

// Empties the private copy of a work table (usePrivateWorkTable). Throws DbError.
void emptyWorkTable(Database& db, const QString& table);

// Empties the private copy of a work table and fills it again through `fill`, in one unit of
// work that locks nothing of the data file for writing: the table never keeps half of a run.
// Throws what fill throws, and DbError.
void refillWorkTable(Database& db, const QString& table, const std::function<void(Database&)>& fill);

// The same with one INSERT ... SELECT (or INSERT ... VALUES) statement and its bound values.
void refillWorkTable(Database& db, const QString& table, const QString& insertSql, const QVariantList& values = {});

}  // namespace bahi
