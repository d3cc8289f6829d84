#include "masters/heads/groups.h"

#include "common/databasefiles.h"
#include "common/findtext.h"
#include "common/runstate.h"
#include "platform/db.h"

namespace bahi {

namespace {

int codeOrZero(const QVariant& value) { return value.isValid() && !value.isNull() ? value.toInt() : 0; }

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

std::optional<GroupRecord> readGroup(int code) {
    Statement st =
        dataFile().query(QStringLiteral("SELECT GpCode, GpName, GpCat FROM AccountGps WHERE GpCode = ?"), {code});
    if (!st.next()) return std::nullopt;
    return GroupRecord{st.toInt(0), st.toText(1), validSection(st.toInt(2))};
}

QList<GroupRecord> allGroups() {
    QList<GroupRecord> groups;
    Statement st = dataFile().query(QStringLiteral("SELECT GpCode, GpName, GpCat FROM AccountGps ORDER BY GpCode"));
    while (st.next()) groups.append({st.toInt(0), st.toText(1), validSection(st.toInt(2))});
    return groups;
}

QList<GroupRecord> groupsByName() {
    QList<GroupRecord> groups;
    Statement st =
        dataFile().query(QStringLiteral("SELECT GpCode, GpName, GpCat FROM AccountGps ORDER BY GpName, GpCode"));
    while (st.next()) groups.append({st.toInt(0), st.toText(1), validSection(st.toInt(2))});
    return groups;
}

QList<GroupRecord> groupsByName(const QString& findText) {
    QList<GroupRecord> groups;
    Statement st = dataFile().query(
        QStringLiteral(
            "SELECT GpCode, GpName, GpCat FROM AccountGps WHERE %1 LIKE ? ESCAPE '\\' ORDER BY GpName, GpCode")
            .arg(findColumn(QStringLiteral("GpName"))),
        {findPattern(findText, true)});
    while (st.next()) groups.append({st.toInt(0), st.toText(1), validSection(st.toInt(2))});
    return groups;
}

int firstGroupCode() { return codeOrZero(dataFile().scalar(QStringLiteral("SELECT min(GpCode) FROM AccountGps"))); }

int lastGroupCode() { return codeOrZero(dataFile().scalar(QStringLiteral("SELECT max(GpCode) FROM AccountGps"))); }

int previousGroupCode(int code) {
    return codeOrZero(dataFile().scalar(QStringLiteral("SELECT max(GpCode) FROM AccountGps WHERE GpCode < ?"), {code}));
}

int nextGroupCode(int code) {
    return codeOrZero(dataFile().scalar(QStringLiteral("SELECT min(GpCode) FROM AccountGps WHERE GpCode > ?"), {code}));
}

namespace {

GroupSaveResult writeGroup(bool isNew, int code, const QString& name, int section) {
    auto refused = [](const QString& message, GroupField field) {
        GroupSaveResult r = GroupSaveResult::refused(message, field);
        r.title = QStringLiteral("Warning ...");
        return r;
    };
    if (name.isEmpty()) return refused(QStringLiteral("Please fill Group name "), GroupField::Name);
    if (validSection(section) == 0) return refused(QStringLiteral("Please fill Group Type "), GroupField::Section);
    Database& db = dataFile();
    Transaction tx(db);
    if (isNew) {
        db.run(QStringLiteral("INSERT INTO AccountGps (GpName, GpCat) VALUES (?, ?)"), {name, section});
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

GroupSaveResult saveGroup(int code, const QString& name, int section) {
    return writeGroup(code == 0, code, name, section);
}

GroupSaveResult updateGroup(int code, const QString& name, int section) {
    return writeGroup(false, code, name, section);
}

SaveResult<> deleteGroup(int code) {
    SaveResult<> refused = SaveResult<>::refused(QStringLiteral("This group cannot be delete."));
    refused.title = QStringLiteral("Warning ...");
    refused.critical = true;
    if (code <= kLastBuiltInGroup) return refused;
    Database& db = dataFile();
    Transaction tx(db);
    if (db.scalar(QStringLiteral("SELECT 1 FROM AccountHeads WHERE GpCode = ? LIMIT 1"), {code}).isValid())
        return refused;
    db.run(QStringLiteral("DELETE FROM AccountGps WHERE GpCode = ?"), {code});
    tx.commit();
    int next = previousGroupCode(code);
    if (next == 0) next = firstGroupCode();
    return SaveResult<>::done(next);
}

}  // namespace bahi
