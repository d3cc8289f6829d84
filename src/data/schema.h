#pragma once
// The schema of the company register and of the company data file: every table, work
// table and stored query, with their columns. Creating a file and opening an older one
// both go through ensureSchema(), which adds what is missing and never drops anything.

#include <QList>
#include <QString>

namespace bahi {

class Database;

struct ColumnDef {
    QString name;
    QString type;  // "INTEGER", "REAL", "TEXT", "TEXT COLLATE NOCASE", "INTEGER PRIMARY KEY AUTOINCREMENT", ...
};

// The prefix of an index entry that makes a unique key of several columns.
inline const QString kUniquePrefix = QStringLiteral("UNIQUE ");

struct TableDef {
    QString name;
    QList<ColumnDef> columns;
    QStringList indexes;  // columns to index (one index each), for look-ups by that column
    // An entry "UNIQUE a,b" is a key of several columns that no two rows may share.
};

// A stored query: a view of the data file. The installed file carries a first definition;
// reports create theirs again before each print as TEMP views of their own connection
// (print/reportdata.h).
struct ViewDef {
    QString name;
    QString select;
};

QList<TableDef> registerTables();
QList<TableDef> dataFileTables();
QList<ViewDef> dataFileViews();

// The tables of the subsystems beyond the masters (bills, vouchers, Ledger, work tables).
QList<TableDef> tradeAndReportTables();
// The unique indexes of the bill tables, as statements (run after the tables exist).
QStringList tradeUniqueIndexes();
// Indexes over several columns for the reads that every ledger and balance makes.
QStringList tradeLookupIndexes();

// Creates every missing table, column, index and view. Existing rows are kept.
void ensureSchema(Database& db, const QList<TableDef>& tables, const QList<ViewDef>& views = {});
// The same for the register and a data file, which are also marked as ours (filecheck.h).
void ensureRegisterSchema(Database& db);
void ensureDataFileSchema(Database& db);

}  // namespace bahi
