/*
 * Reads, saves and deletes product companies in CompanyInstall. Both reads share one column list
 * and turn each result row into a ProductCompanyRow through rowOf, so the column list and rowOf's
 * indexes must change together. A save checks the name and then the alias before it opens a
 * transaction, and a new company takes its number inside that transaction. A delete asks
 * productCompanyInUse inside its own transaction before it removes the row.
 */
#include "masters/products/productcompanies.h"

#include "masters/products/productrecords.h"
#include "platform/db.h"
#include "platform/numbers.h"

namespace bahi {

namespace {

const QString kColumns = QStringLiteral("SELECT CompNo, CompName, CompAlias, CompDis FROM CompanyInstall");

// Indexes 0 to 3 follow the column order of kColumns.
ProductCompanyRow rowOf(const Statement& st) {
    ProductCompanyRow r;
    r.CompNo = qint32(st.toInt64(0));
    r.CompName = st.toText(1);
    r.CompAlias = st.toText(2);
    // CompDis keeps the type it was stored with: an invalid value gives empty text, a double is
    // formatted by plainNumber, and any other type, such as text or an integer, shows through
    // toString.
    const QVariant dis = st.value(3);
    r.CompDis = !dis.isValid()              ? QString()
        : dis.typeId() == QMetaType::Double ? plainNumber(dis.toDouble())
                                            : dis.toString();
    return r;
}

}  // namespace

QList<ProductCompanyRow> allProductCompanies(Database& db) {
    QList<ProductCompanyRow> out;
    Statement st = db.query(kColumns + QStringLiteral(" ORDER BY CompName, CompNo"));
    while (st.next()) out.append(rowOf(st));
    return out;
}

std::optional<ProductCompanyRow> loadProductCompany(Database& db, qint32 compNo) {
    Statement st = db.query(kColumns + QStringLiteral(" WHERE CompNo = ?"), {compNo});
    if (!st.next()) return std::nullopt;
    return rowOf(st);
}

SaveResult<CompanyField> saveProductCompany(Database& db, const QString& name, const QString& alias, qint32 compNo) {
    // The blank check looks at the trimmed text, but name and alias are stored untrimmed, so "
    // ACME" keeps its leading blanks. The name is checked first, so when both are blank only the
    // name is reported.
    if (name.trimmed().isEmpty()) {
        auto r = SaveResult<CompanyField>::refused(QString::fromLatin1(kCompanyNotEntered), CompanyField::Name);
        r.title = QStringLiteral("Warning !...");
        r.critical = true;
        return r;
    }
    if (alias.trimmed().isEmpty())
        return SaveResult<CompanyField>::refused(QString::fromLatin1(kAliasNotEntered), CompanyField::Alias);

    Transaction tx(db);
    qint64 saved = compNo;
    if (compNo == 0) {
        // The number is taken as max plus one inside the transaction: an empty table gives 1, and
        // companies 3 and 7 give 8.
        saved = db.scalar(QStringLiteral("SELECT COALESCE(max(CompNo), 0) + 1 FROM CompanyInstall")).toLongLong();
        db.run(QStringLiteral("INSERT INTO CompanyInstall (CompNo, CompName, CompAlias) VALUES (?, ?, ?)"),
               {saved, name, alias});
    } else if (db.run(QStringLiteral("UPDATE CompanyInstall SET CompName = ?, CompAlias = ? WHERE CompNo = ?"),
                      {name, alias, compNo})
               == 0) {
        // When no row changed, the number no longer exists; the function returns before
        // tx.commit(), so this transaction is never committed.
        return SaveResult<CompanyField>::refused(QStringLiteral("This company no longer exists."), CompanyField::Name);
    }
    tx.commit();
    return SaveResult<CompanyField>::done(saved);
}

SaveResult<CompanyField> deleteProductCompany(Database& db, qint32 compNo) {
    Transaction tx(db);
    if (productCompanyInUse(db, compNo)) {
        auto r = SaveResult<CompanyField>::refused(QString::fromLatin1(kCompanyInUse));
        r.title = QStringLiteral("Warning ....");
        r.critical = true;
        return r;
    }
    db.run(QStringLiteral("DELETE FROM CompanyInstall WHERE CompNo = ?"), {compNo});
    tx.commit();
    return SaveResult<CompanyField>::done(compNo);
}

}  // namespace bahi
