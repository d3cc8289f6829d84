#pragma once
// The columns of the row a statement stands on, read straight from the engine, for the prints
// that read many rows: no value goes through a QVariant or a QString. Each number gives what
// the Statement's read of that name gives; a text is the UTF-8 bytes the engine holds.
//
//   EngineRow row(q);
//   while (q.next()) { const qint64 number = row.toInt64(0); const QByteArrayView name = row.utf8(1); }

#include "platform/db.h"

#include <QByteArrayView>

namespace bahi {

class EngineRow {
public:
    explicit EngineRow(const Statement& statement) : stmt_(statement.handle()) {}

    qint64 toInt64(int column) const;
    int toInt(int column) const { return int(toInt64(column)); }
    double toDouble(int column) const;
    // Valid until the statement steps on; null for Null, empty (not null) for an empty text.
    QByteArrayView utf8(int column) const;

private:
    sqlite3_stmt* stmt_;
};

}  // namespace bahi
