/*
 * Reads a query's result into text cells for a grid, and formats numbers for fixed-width text
 * prints.
 */
#include "stock/stockgrid.h"

#include "platform/db.h"
#include "platform/numbers.h"

namespace bahi {

GridTable readGridTable(Database& db, const QString& sql, const QVariantList& values) {
    Statement st = db.prepare(sql);
    st.bindAll(values);
    GridTable table;
    // Heads come from the statement's column names, so a query with no rows still yields a headed,
    // empty table.
    for (int c = 0; c < st.columnCount(); ++c) table.heads << st.columnName(c);
    while (st.next()) {
        QStringList cells;
        for (int c = 0; c < st.columnCount(); ++c) {
            const QVariant v = st.value(c);
            if (!v.isValid() || v.isNull())
                cells << QString();
            else if (v.typeId() == QMetaType::Double)
                cells << plainNumber(v.toDouble());
            else
                cells << v.toString();
        }
        table.rows.append(cells);
    }
    return table;
}

// The false flag stops rightJustified from truncating, so a value wider than the width comes back
// whole.
QString numberField(double value, int width) { return plainNumber(value).rightJustified(width, u' ', false); }

}  // namespace bahi
