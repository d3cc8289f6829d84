/*
 * Strips apostrophes and brackets from typed find-box text and from name columns, so the bound
 * LIKE prefix and the column expression compare alike.
 */
#include "common/findtext.h"

#include "platform/db.h"

namespace bahi {

QString cleanFindText(const QString& typed) {
    QString out;
    out.reserve(typed.size());
    for (const QChar c : typed)
        if (c != u'\'' && c != u'[' && c != u']') out += c;
    return out;
}

QString findPattern(const QString& typed, bool trimmed) {
    const QString text = cleanFindText(typed);
    return likePrefix(trimmed ? text.trimmed() : text);
}

QString findColumn(const QString& column) {
    // The SQL literal '''' is a single apostrophe, so each REPLACE removes one of the three
    // characters.
    return QStringLiteral("REPLACE(REPLACE(REPLACE(%1, '''', ''), '[', ''), ']', '')").arg(column);
}

}  // namespace bahi
