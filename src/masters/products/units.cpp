/*
 * Reads and writes the unit table UnitInstall. unitsByPrefix and loadUnit feed the unit screen,
 * unitFactor gives a unit's multi factor, and saveUnit and deleteUnit are the writes. rowOf turns
 * each result row into a UnitRow and keeps the factor as text, ready for the screen's fields.
 * saveUnit checks the name, then the factor's presence, then that the factor reads as a number,
 * before one transaction inserts or updates. deleteUnit refuses, inside its transaction, while
 * unitInUse is true.
 */
#include "masters/products/units.h"

#include "masters/products/productrecords.h"
#include "platform/db.h"
#include "platform/numbers.h"

namespace bahi {

namespace {

const QString kWarning = QStringLiteral("Warning ...");

UnitRow rowOf(const Statement& st) {
    UnitRow r;
    r.unitid = qint32(st.toInt64(0));
    r.unitname = st.toText(1);
    // A Null factor becomes empty text; any other factor is formatted by plainNumber.
    r.mf = st.isNull(2) ? QString() : plainNumber(st.toDouble(2));
    return r;
}

SaveResult<UnitField> refused(const char* text, UnitField field) {
    auto r = SaveResult<UnitField>::refused(QString::fromLatin1(text), field);
    r.title = kWarning;
    return r;
}

}  // namespace

QList<UnitRow> unitsByPrefix(Database& db, const QString& prefix) {
    QList<UnitRow> out;
    Statement st = db.query(QStringLiteral("SELECT unitid, unitname, mf FROM UnitInstall "
                                           "WHERE unitname LIKE ? ESCAPE '\\' ORDER BY rowid"),
                            {likePrefix(prefix)});
    while (st.next()) out.append(rowOf(st));
    return out;
}

std::optional<UnitRow> loadUnit(Database& db, qint32 unitid) {
    Statement st = db.query(QStringLiteral("SELECT unitid, unitname, mf FROM UnitInstall WHERE unitid = ?"), {unitid});
    if (!st.next()) return std::nullopt;
    UnitRow r = rowOf(st);
    // For editing, a Null factor shows as "0", while the list shows it blank.
    if (r.mf.isEmpty()) r.mf = QStringLiteral("0");
    return r;
}

double unitFactor(Database& db, qint32 unitid) {
    return db.scalar(QStringLiteral("SELECT mf FROM UnitInstall WHERE unitid = ?"), {unitid}).toDouble();
}

SaveResult<UnitField> saveUnit(Database& db, const QString& unitname, const QString& factor, qint32 unitid) {
    if (unitname.isEmpty()) return refused(kUnitNotEntered, UnitField::Name);
    // Both empty cases share kUnitNotEntered; the field each one names decides where the screen
    // puts the focus.
    if (factor.isEmpty()) return refused(kUnitNotEntered, UnitField::Factor);
    if (!readsAsNumber(factor)) return refused(kUnitNotNumeric, UnitField::Factor);
    const double mf = leadingNumber(factor);

    Transaction tx(db);
    qint64 saved = unitid;
    if (unitid == 0) {
        db.run(QStringLiteral("INSERT INTO UnitInstall (unitname, mf) VALUES (?, ?)"), {unitname, mf});
        saved = db.lastInsertId();
    } else if (db.run(QStringLiteral("UPDATE UnitInstall SET unitname = ?, mf = ? WHERE unitid = ?"),
                      {unitname, mf, unitid})
               == 0) {
        // When the update matched no row, the unit was deleted meanwhile; the focus goes to the
        // name field.
        auto r = SaveResult<UnitField>::refused(QStringLiteral("This unit no longer exists."), UnitField::Name);
        r.title = kWarning;
        return r;
    }
    tx.commit();
    return SaveResult<UnitField>::done(saved);
}

SaveResult<UnitField> deleteUnit(Database& db, qint32 unitid) {
    Transaction tx(db);
    // The in-use test runs inside the delete's transaction; a refusal returns before commit().
    if (unitInUse(db, unitid)) {
        auto r = SaveResult<UnitField>::refused(QString::fromLatin1(kUnitInUse));
        r.title = QStringLiteral("Warning");
        r.critical = true;
        return r;
    }
    db.run(QStringLiteral("DELETE FROM UnitInstall WHERE unitid = ?"), {unitid});
    tx.commit();
    return SaveResult<UnitField>::done(unitid);
}

}  // namespace bahi
