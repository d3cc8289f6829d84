/*
 * Reads, steps through and writes the account groups of AccountGps. Each read maps a row to a
 * GroupRecord whose section is 1 to 3, or 0 for any other stored value. The first, last, previous
 * and next helpers give codes for moving between records, with 0 meaning none. saveGroup and
 * updateGroup share writeGroup, which checks name and section before touching the table.
 * deleteGroup refuses low codes and groups that still have heads, then gives back the code to show
 * next.
 */
#include "masters/heads/groups.h"

#include "common/findtext.h"
#include "common/runstate.h"
#include "platform/db.h"

namespace bahi {

namespace {

// A missing or Null value, such as min or max over no rows, becomes 0, the code for no group.
int codeOrZero(const QVariant& value) { return value.isValid() && !value.isNull() ? value.toInt() : 0; }

// Any stored GpCat outside 1 to 3 reads as 0, the same value for which groupSectionCaption gives
// an empty text.
int validSection(int section) { return section >= 1 && section <= 3 ? section : 0; }

}  // namespace

QString groupSectionCaption(int section) {
    switch (section) {
    case 1: return QStringLiteral("Trading A/c");
    case 2: return QStringLiteral("Profit & Loss A/c");
    case 3: return QStringLiteral("Balance Sheet");
    default: return {};
    }
}

std::optional<GroupRecord> readGroup(Database& db, int code) {
    Statement st = db.query(QStringLiteral("SELECT GpCode, GpName, GpCat FROM AccountGps WHERE GpCode = ?"), {code});
    if (!st.next()) return std::nullopt;
    // The section passes through validSection, so a record never carries a value outside 0 to 3.
    return GroupRecord{st.toInt(0), st.toText(1), validSection(st.toInt(2))};
}

QList<GroupRecord> allGroups(Database& db) {
    QList<GroupRecord> groups;
    Statement st = db.query(QStringLiteral("SELECT GpCode, GpName, GpCat FROM AccountGps ORDER BY GpCode"));
    while (st.next()) groups.append({st.toInt(0), st.toText(1), validSection(st.toInt(2))});
    return groups;
}

QList<GroupRecord> groupsByName(Database& db) {
    QList<GroupRecord> groups;
    // GpCode breaks ties between equal names, which keeps the order fixed.
    Statement st = db.query(QStringLiteral("SELECT GpCode, GpName, GpCat FROM AccountGps ORDER BY GpName, GpCode"));
    while (st.next()) groups.append({st.toInt(0), st.toText(1), validSection(st.toInt(2))});
    return groups;
}

QList<GroupRecord> groupsByName(Database& db, const QString& findText) {
    QList<GroupRecord> groups;
    // The match runs on findColumn's expression for GpName, with backslash as the LIKE escape
    // character and the pattern from findPattern; results keep the name-then-code order of the
    // unfiltered list.
    Statement st =
        db.query(QStringLiteral(
                     "SELECT GpCode, GpName, GpCat FROM AccountGps WHERE %1 LIKE ? ESCAPE '\\' ORDER BY GpName, GpCode")
                     .arg(findColumn(QStringLiteral("GpName"))),
                 {findPattern(findText, true)});
    while (st.next()) groups.append({st.toInt(0), st.toText(1), validSection(st.toInt(2))});
    return groups;
}

int firstGroupCode(Database& db) { return codeOrZero(db.scalar(QStringLiteral("SELECT min(GpCode) FROM AccountGps"))); }

int lastGroupCode(Database& db) { return codeOrZero(db.scalar(QStringLiteral("SELECT max(GpCode) FROM AccountGps"))); }

// This is the largest code below the given one, so gaps are skipped; with codes 3, 5 and 9, the
// code 9 gives 5 and the code 3 gives 0.
int previousGroupCode(Database& db, int code) {
    return codeOrZero(db.scalar(QStringLiteral("SELECT max(GpCode) FROM AccountGps WHERE GpCode < ?"), {code}));
}

// This is the smallest code above the given one; with codes 3, 5 and 9, the code 5 gives 9 and the
// code 9 gives 0.
int nextGroupCode(Database& db, int code) {
    return codeOrZero(db.scalar(QStringLiteral("SELECT min(GpCode) FROM AccountGps WHERE GpCode > ?"), {code}));
}

namespace {

// isNew chooses between an INSERT, where the code passed in is replaced by the new row's id, and
// an UPDATE of the group that has that code.
GroupSaveResult writeGroup(Database& db, bool isNew, int code, const QString& name, int section) {
    auto refused = [](const QString& message, GroupField field) {
        GroupSaveResult r = GroupSaveResult::refused(message, field);
        r.title = QStringLiteral("Warning ...");
        return r;
    };
    // The name is checked before the section, so when both are missing the refusal points at the
    // name box.
    if (name.isEmpty()) return refused(QStringLiteral("Please fill Group name "), GroupField::Name);
    if (validSection(section) == 0) return refused(QStringLiteral("Please fill Group Type "), GroupField::Section);
    Transaction tx(db);
    if (isNew) {
        db.run(QStringLiteral("INSERT INTO AccountGps (GpName, GpCat) VALUES (?, ?)"), {name, section});
        // lastInsertId is read right after the insert, inside the transaction, and becomes the new
        // group's code.
        code = int(db.lastInsertId());
    } else if (db.run(QStringLiteral("UPDATE AccountGps SET GpName = ?, GpCat = ? WHERE GpCode = ?"),
                      {name, section, code})
               == 0) {
        // No group has the code (none was on screen, or another copy of the program removed
        // it meanwhile): nothing was saved.
        return refused(QStringLiteral("This group no longer exists."), GroupField::None);
    }
    tx.commit();
    return GroupSaveResult::done(code);
}

}  // namespace

// Code 0 means no group is on screen, so saving inserts; any other code updates.
GroupSaveResult saveGroup(Database& db, int code, const QString& name, int section) {
    return writeGroup(db, code == 0, code, name, section);
}

// This never inserts, so a code that no group has ends in the "no longer exists" refusal.
GroupSaveResult updateGroup(Database& db, int code, const QString& name, int section) {
    return writeGroup(db, false, code, name, section);
}

SaveResult<> deleteGroup(Database& db, int code) {
    SaveResult<> refused = SaveResult<>::refused(QStringLiteral("This group cannot be delete."));
    refused.title = QStringLiteral("Warning ...");
    refused.critical = true;
    // Codes up to kLastBuiltInGroup are refused without the table being touched.
    if (code <= kLastBuiltInGroup) return refused;
    Transaction tx(db);
    // The head check and the delete run in one transaction; a group that any head still uses gets
    // the same refusal.
    if (db.scalar(QStringLiteral("SELECT 1 FROM AccountHeads WHERE GpCode = ? LIMIT 1"), {code}).isValid())
        return refused;
    db.run(QStringLiteral("DELETE FROM AccountGps WHERE GpCode = ?"), {code});
    tx.commit();
    // The next code is the nearest one below the deleted code, else the first group, else 0;
    // deleting 9 from 3, 5 and 9 gives 5, and deleting 3 gives 5 by way of firstGroupCode.
    int next = previousGroupCode(db, code);
    if (next == 0) next = firstGroupCode(db);
    return SaveResult<>::done(next);
}

}  // namespace bahi
