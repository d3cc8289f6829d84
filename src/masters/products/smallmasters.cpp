/*
 * Reads and writes the small master tables. Salesmen, numbered categories and districts share
 * NamedTable, which fills fixed SQL templates with that table's identifiers; sub-categories have
 * their own queries joined to their main categories. Each save checks its input first, then
 * inserts when the key is 0 and returns lastInsertId, or updates and refuses when no row matched.
 * The deletes of categories and districts test for a referencing row inside the same transaction
 * as the delete. Typed values reach SQL only as bound parameters.
 */
#include "masters/products/smallmasters.h"

#include "masters/products/productrecords.h"
#include "platform/db.h"

namespace bahi {

namespace {

// A table of a key and one name; the identifiers are fixed here.
struct NamedTable {
    const char* table;
    const char* key;
    const char* name;

    // The placeholders are plain text replacements: kSalesmen with "SELECT %2, %3 FROM %1" gives
    // "SELECT salemanid, salemanam FROM salesman".
    QString sql(const char* pattern) const {
        QString s = QString::fromLatin1(pattern);
        s.replace(QStringLiteral("%1"), QLatin1String(table));
        s.replace(QStringLiteral("%2"), QLatin1String(key));
        s.replace(QStringLiteral("%3"), QLatin1String(name));
        return s;
    }
};

// Only these constant identifiers are spliced into SQL text.
const NamedTable kSalesmen{"salesman", "salemanid", "salemanam"};
const NamedTable kCategories{"category", "Id", "Descr"};
const NamedTable kDistricts{"MastDisit", "Id_Dist", "DisitName"};

QList<NamedRow> readNamed(Statement st) {
    QList<NamedRow> out;
    while (st.next()) out.append({qint32(st.toInt64(0)), st.toText(1)});
    return out;
}

QList<NamedRow> allRows(Database& db, const NamedTable& t) {
    // Rows come in rowid order, not by name.
    return readNamed(db.query(t.sql("SELECT %2, %3 FROM %1 ORDER BY rowid")));
}

std::optional<NamedRow> loadRow(Database& db, const NamedTable& t, qint32 key) {
    Statement st = db.query(t.sql("SELECT %2, %3 FROM %1 WHERE %2 = ?"), {key});
    // When no row has the key, the result is nullopt; the screens take this as a vanished row.
    if (!st.next()) return std::nullopt;
    return NamedRow{qint32(st.toInt64(0)), st.toText(1)};
}

// Builds a refusal with the given window title and critical flag; none of these refusals names a
// field.
SaveResult<int> refused(const char* text, const QString& title, bool critical) {
    auto r = SaveResult<int>::refused(QString::fromLatin1(text));
    r.title = title;
    r.critical = critical;
    return r;
}

// Inserts (key 0) or renames one row, in one transaction.
SaveResult<int> saveRow(Database& db, const NamedTable& t, const QString& name, qint32 key) {
    Transaction tx(db);
    // A rename returns the key it was given.
    qint64 saved = key;
    if (key == 0) {
        db.run(t.sql("INSERT INTO %1 (%3) VALUES (?)"), {name});
        saved = db.lastInsertId();
    } else if (db.run(t.sql("UPDATE %1 SET %3 = ? WHERE %2 = ?"), {name, key}) == 0) {
        return SaveResult<int>::refused(QStringLiteral("This row no longer exists."));
    }
    tx.commit();
    return SaveResult<int>::done(saved);
}

SaveResult<int> deleteRowOf(Database& db, const NamedTable& t, qint32 key) {
    Transaction tx(db);
    // There is no existence or in-use test here: a key with no row still comes back as done.
    db.run(t.sql("DELETE FROM %1 WHERE %2 = ?"), {key});
    tx.commit();
    return SaveResult<int>::done(key);
}

const QString kWarning = QStringLiteral("Warning ...");

}  // namespace

// ---- salesmen ---------------------------------------------------------------------

QList<NamedRow> allSalesmen(Database& db) { return allRows(db, kSalesmen); }

std::optional<NamedRow> loadSalesman(Database& db, qint32 salemanid) { return loadRow(db, kSalesmen, salemanid); }

SaveResult<int> saveSalesman(Database& db, const QString& name, qint32 salemanid) {
    // The name is stored as typed, unlike the categories, which are stored in capitals.
    if (name.isEmpty()) return refused(kSalesmanNotEntered, kWarning, false);
    return saveRow(db, kSalesmen, name, salemanid);
}

SaveResult<int> deleteSalesman(Database& db, qint32 salemanid) { return deleteRowOf(db, kSalesmen, salemanid); }

// ---- sub-categories -----------------------------------------------------------------

QList<NamedRow> mainCategories(Database& db) {
    QList<NamedRow> rows =
        readNamed(db.query(QStringLiteral("SELECT Id, Descr FROM MastMainCategory ORDER BY Descr, Id")));
    // The names are put in capitals only after reading; the order comes from the stored Descr.
    for (NamedRow& r : rows) r.name = r.name.toUpper();
    return rows;
}

QList<SubCategoryRow> allSubCategories(Database& db) {
    QList<SubCategoryRow> out;
    // The inner join drops sub-categories whose MainCate names no main category; grouping on every
    // selected column collapses identical lines.
    Statement st = db.query(
        QStringLiteral("SELECT MastCategory.Id, MastCategory.Descr, MastMainCategory.Descr "
                       "FROM MastCategory INNER JOIN MastMainCategory ON MastCategory.MainCate = MastMainCategory.Id "
                       "GROUP BY MastCategory.Id, MastCategory.Descr, MastMainCategory.Descr, MastCategory.MainCate "
                       "ORDER BY MastCategory.Descr, MastCategory.Id"));
    while (st.next()) out.append({qint32(st.toInt64(0)), st.toText(1), st.toText(2)});
    return out;
}

QList<SubCategoryRow> subCategoriesOf(Database& db, qint32 mainCate) {
    QList<SubCategoryRow> out;
    // Descr comes first here, so the loop reads the key from column 1 and the name from column 0.
    Statement st = db.query(
        QStringLiteral("SELECT MastCategory.Descr, MastCategory.Id, MastMainCategory.Descr "
                       "FROM MastCategory INNER JOIN MastMainCategory ON MastCategory.MainCate = MastMainCategory.Id "
                       "WHERE MastMainCategory.Id = ? "
                       "GROUP BY MastCategory.Descr, MastCategory.Id, MastMainCategory.Descr "
                       "ORDER BY MastCategory.Descr, MastCategory.Id"),
        {mainCate});
    while (st.next()) out.append({qint32(st.toInt64(1)), st.toText(0), st.toText(2)});
    return out;
}

QList<SubCategoryRow> subCategoriesByPrefix(Database& db, const QString& prefix) {
    QList<SubCategoryRow> out;
    // likePrefix builds the pattern; ESCAPE '\\' lets it mark % and _ in the typed prefix as
    // literal.
    Statement st = db.query(QStringLiteral("SELECT Id, Descr FROM MastCategory WHERE Descr LIKE ? ESCAPE '\\' "
                                           "GROUP BY Id, Descr ORDER BY Id"),
                            {likePrefix(prefix)});
    while (st.next()) out.append({qint32(st.toInt64(0)), st.toText(1), {}});
    return out;
}

std::optional<SubCategoryRow> loadSubCategory(Database& db, qint32 id) {
    Statement st = db.query(QStringLiteral("SELECT Id, Descr FROM MastCategory WHERE Id = ?"), {id});
    if (!st.next()) return std::nullopt;
    return SubCategoryRow{qint32(st.toInt64(0)), st.toText(1), {}};
}

SaveResult<SubCategoryField> saveSubCategory(Database& db, const QString& descr, std::optional<qint32> mainCate,
                                             qint32 id) {
    auto refusedAt = [](SubCategoryField field) {
        auto r = SaveResult<SubCategoryField>::refused(QString::fromLatin1(kSubCategoryInvalid), field);
        r.title = kWarning;
        r.critical = true;
        return r;
    };
    // The description is checked before the main category, so when both are missing the refusal
    // points at the description.
    if (descr.isEmpty()) return refusedAt(SubCategoryField::Descr);
    if (!mainCate) return refusedAt(SubCategoryField::Main);
    Transaction tx(db);
    qint64 saved = id;
    if (id == 0) {
        db.run(QStringLiteral("INSERT INTO MastCategory (Descr, MainCate) VALUES (?, ?)"), {descr, *mainCate});
        saved = db.lastInsertId();
    } else if (db.run(QStringLiteral("UPDATE MastCategory SET Descr = ?, MainCate = ? WHERE Id = ?"),
                      {descr, *mainCate, id})
               == 0) {
        // The update matched no row, so the sub-category was deleted meanwhile; the refusal
        // returns before commit().
        return SaveResult<SubCategoryField>::refused(QStringLiteral("This row no longer exists."),
                                                     SubCategoryField::Descr);
    }
    tx.commit();
    return SaveResult<SubCategoryField>::done(saved);
}

// ---- categories by number and name -----------------------------------------------------

QList<NamedRow> allNumberedCategories(Database& db) { return allRows(db, kCategories); }

QList<NamedRow> numberedCategoriesByPrefix(Database& db, const QString& prefix) {
    return readNamed(
        db.query(QStringLiteral("SELECT Id, Descr FROM category WHERE Descr LIKE ? ESCAPE '\\' ORDER BY rowid"),
                 {likePrefix(prefix)}));
}

std::optional<NamedRow> loadNumberedCategory(Database& db, qint32 cateno) { return loadRow(db, kCategories, cateno); }

SaveResult<int> saveNumberedCategory(Database& db, const QString& name, qint32 cateno) {
    if (name.isEmpty()) return refused(kCategoryNotEntered, kWarning, false);
    // For example, "soap" is stored as "SOAP".
    return saveRow(db, kCategories, name.toUpper(), cateno);
}

SaveResult<int> deleteNumberedCategory(Database& db, qint32 cateno) {
    // The in-use test and the delete share one transaction; a refusal returns before commit().
    Transaction tx(db);
    if (categoryInUse(db, cateno)) return refused(kCategoryInUse, QStringLiteral("Warning"), true);
    db.run(kCategories.sql("DELETE FROM %1 WHERE %2 = ?"), {cateno});
    tx.commit();
    return SaveResult<int>::done(cateno);
}

// ---- districts ----------------------------------------------------------------------------

QList<NamedRow> allDistricts(Database& db) {
    QList<NamedRow> rows = allRows(db, kDistricts);
    // Capitals are applied on reading only; saveDistrict stores the name as typed.
    for (NamedRow& r : rows) r.name = r.name.toUpper();
    return rows;
}

std::optional<NamedRow> loadDistrict(Database& db, qint32 idDist) { return loadRow(db, kDistricts, idDist); }

bool districtInUse(Database& db, qint32 idDist) {
    // True once any station row has this DisttId; LIMIT 1 stops at the first match.
    return db.scalar(QStringLiteral("SELECT 1 FROM MastStation WHERE DisttId = ? LIMIT 1"), {idDist}).isValid();
}

SaveResult<int> saveDistrict(Database& db, const QString& name, qint32 idDist) {
    if (name.isEmpty()) return refused(kDistrictNotEntered, kWarning, false);
    return saveRow(db, kDistricts, name, idDist);
}

SaveResult<int> deleteDistrict(Database& db, qint32 idDist) {
    Transaction tx(db);
    if (districtInUse(db, idDist)) return refused(kDistrictInUse, kWarning, true);
    db.run(kDistricts.sql("DELETE FROM %1 WHERE %2 = ?"), {idDist});
    tx.commit();
    return SaveResult<int>::done(idDist);
}

}  // namespace bahi
