#pragma once
// The rows of a work table as a report screen's grid shows them: the column names as heads, a
// number in its plain decimal form, a Null as an empty cell.

#include <QList>
#include <QStringList>
#include <QVariantList>

namespace bahi {

class Database;

struct GridTable {
    QStringList heads;
    QList<QStringList> rows;
};

// Runs the query on the data file. Throws DbError.
GridTable readGridTable(Database& db, const QString& sql, const QVariantList& values = {});

// A number in its plain decimal form, right-aligned in the width; a longer one makes the line
// longer, so that no figure of a text print is ever cut.
QString numberField(double value, int width);

}  // namespace bahi
