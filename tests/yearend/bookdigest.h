#pragma once
// A book's contents, for the tests that compare a book with what it held or what a lone run made.

#include "platform/db.h"

#include <QStringList>

namespace bahi::test {

// Every row of every table of the book, as a digest by table ("name digest").
inline QStringList bookDigest(Database& db) {
    QStringList digests;
    Statement tables = db.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
    while (tables.next()) {
        const QString table = tables.toText(0);
        digests << table + u' '
                + QString::fromLatin1(
                       rowsDigest(db,
                                  QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(Database::quoteIdentifier(table)))
                           .toHex());
    }
    return digests;
}

}  // namespace bahi::test
