/*
 * Reads the columns of the current row through sqlite3's own column calls on the statement's
 * handle.
 */
#include "common/enginerow.h"

#include <sqlite3.h>

namespace bahi {

qint64 EngineRow::toInt64(int column) const {
    switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_NULL: return 0;
    // A float is cut toward zero by the cast: 2.7 gives 2.
    case SQLITE_FLOAT: return qint64(sqlite3_column_double(stmt_, column));
    default: return sqlite3_column_int64(stmt_, column);
    }
}

// The engine gives 0.0 for Null.
double EngineRow::toDouble(int column) const { return sqlite3_column_double(stmt_, column); }

QByteArrayView EngineRow::utf8(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    if (!text) return {};
    // The byte count is asked after the text, since the engine's text conversion can change it.
    return QByteArrayView(text, sqlite3_column_bytes(stmt_, column));
}

}  // namespace bahi
