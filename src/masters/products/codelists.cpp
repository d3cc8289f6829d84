/*
 * Maps the master-table names "category" and "MastStation" to the two code lists, and reads and
 * saves their Id/Descr rows. sqlFor puts the table name into every statement, and that name is
 * always one of the two constants, through codeListTable. Descriptions, ids and prefixes go in as
 * bound parameters.
 */
#include "masters/products/codelists.h"

#include "platform/db.h"

namespace bahi {

namespace {

const QString kCategory = QStringLiteral("category");
const QString kStation = QStringLiteral("MastStation");

// The statements of each list; the table name comes from here, never from MasterTable.
QString sqlFor(CodeList list, const char* pattern) { return QString::fromLatin1(pattern).arg(codeListTable(list)); }

QList<CodeRow> readRows(Statement st) {
    QList<CodeRow> out;
    while (st.next()) out.append({qint32(st.toInt64(0)), st.toText(1)});
    return out;
}

}  // namespace

std::optional<CodeList> codeListNamed(const QString& masterTable) {
    // The comparison ignores case, so "CATEGORY" and "category" both select the Category list.
    if (masterTable.compare(kCategory, Qt::CaseInsensitive) == 0) return CodeList::Category;
    if (masterTable.compare(kStation, Qt::CaseInsensitive) == 0) return CodeList::Station;
    return std::nullopt;
}

QString codeListTable(CodeList list) { return list == CodeList::Category ? kCategory : kStation; }

QString codeListTitle(const QString& masterTable) {
    if (masterTable == kCategory) return QStringLiteral("CATEGORY INSTALL");
    if (masterTable == kStation) return QStringLiteral("STATION INSTALL");
    return QStringLiteral("XXXXXXXXXXXXXXXXXX");
}

QString codeListRefusal(const QString& masterTable) {
    // Empty when the name is one of the two lists. Otherwise it is a message, with its own wording
    // for an empty name.
    if (codeListNamed(masterTable)) return {};
    if (masterTable.isEmpty())
        return QStringLiteral("No list has been chosen: open Category or Station from the INSTALL page first.");
    return QStringLiteral("The list \"%1\" is not kept on this screen: only the categories and the stations are.")
        .arg(masterTable);
}

QList<CodeRow> codeRows(Database& db, CodeList list) {
    // Sorted by description, with ties broken by Id.
    return readRows(db.query(sqlFor(list, "SELECT Id, Descr FROM %1 ORDER BY Descr, Id")));
}

QList<CodeRow> codeRowsByPrefix(Database& db, CodeList list, const QString& prefix) {
    // The prefix is bound through likePrefix, with backslash as the LIKE escape. GROUP BY
    // collapses repeated Id/Descr pairs, and the rows come back in Id order.
    return readRows(
        db.query(sqlFor(list, "SELECT Id, Descr FROM %1 WHERE Descr LIKE ? ESCAPE '\\' GROUP BY Id, Descr ORDER BY Id"),
                 {likePrefix(prefix)}));
}

std::optional<CodeRow> loadCodeRow(Database& db, CodeList list, qint32 id) {
    Statement st = db.query(sqlFor(list, "SELECT Id, Descr FROM %1 WHERE Id = ?"), {id});
    if (!st.next()) return std::nullopt;
    return CodeRow{qint32(st.toInt64(0)), st.toText(1)};
}

SaveResult<int> saveCodeRow(Database& db, CodeList list, const QString& descr, qint32 id) {
    // An empty description is refused before any transaction begins.
    if (descr.isEmpty()) {
        auto r = SaveResult<int>::refused(QString::fromLatin1(kCodeInvalidEntry));
        r.title = QStringLiteral("Warning ...");
        r.critical = true;
        return r;
    }
    Transaction tx(db);
    qint64 saved = id;
    // Id 0 inserts and takes the new id. Any other id updates, and an update that changes 0 rows
    // returns its refusal without committing.
    if (id == 0) {
        db.run(sqlFor(list, "INSERT INTO %1 (Descr) VALUES (?)"), {descr});
        saved = db.lastInsertId();
    } else if (db.run(sqlFor(list, "UPDATE %1 SET Descr = ? WHERE Id = ?"), {descr, id}) == 0) {
        return SaveResult<int>::refused(QStringLiteral("This row no longer exists."));
    }
    tx.commit();
    return SaveResult<int>::done(saved);
}

}  // namespace bahi
