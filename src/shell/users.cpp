/*
 * Manages the program's users in CompanyProfilePart: listing and finding them, creating, updating
 * and deleting them, loading the logged-in user's rights and checking ADMIN's password. Create and
 * update first run checkEntry, which refuses in a fixed order. They then store the name trimmed
 * and in capitals, hash any password before the transaction begins, and check the name inside the
 * transaction that writes it. Every refusal comes back as a UserResult with the field to focus.
 * The field checks leave critical unset; the refusals for ADMIN, the logged-in user, a vanished
 * user or a taken name set it.
 */
#include "shell/users.h"

#include "common/runstate.h"
#include "platform/db.h"
#include "platform/passwords.h"

namespace bahi {

namespace {

// UserResult::refused takes no critical flag, so this helper sets it afterwards.
UserResult refuse(const QString& message, UserField focus, bool critical = false) {
    UserResult result = UserResult::refused(message, focus);
    result.critical = critical;
    return result;
}

// The checks of OK, in their order. A name of blanks only counts as empty.
UserResult checkEntry(const UserEntry& entry, bool passwordRequired) {
    if (entry.name.trimmed().isEmpty()) return refuse(QStringLiteral("Enter user Name."), UserField::Name);
    if (passwordRequired && entry.password.isEmpty())
        return refuse(QStringLiteral("Enter user Password."), UserField::Password);
    // Delete is checked before Edit, so when both are undecided the focus goes to the Delete box.
    if (entry.remove == RightBox::Undecided)
        return refuse(QStringLiteral("Select User Permission."), UserField::DeleteBox);
    if (entry.edit == RightBox::Undecided) return refuse(QStringLiteral("Select User Permission."), UserField::EditBox);
    return {};
}

QString storedName(const UserEntry& entry) { return entry.name.trimmed().toUpper(); }
// checkEntry has already refused Undecided, so only Checked and Unchecked arrive here.
int rightValue(RightBox box) { return box == RightBox::Checked ? 1 : 0; }

// True when another user than exceptId carries the name (names compare ignoring case).
bool nameTaken(Database& db, const QString& name, int exceptId) {
    // Case is ignored because stored names and the searched name are both in capitals. updateUser
    // passes its own id, so a user who keeps its name is not refused.
    return db
        .scalar(QStringLiteral("SELECT id FROM CompanyProfilePart WHERE Superuser = ? AND id <> ?"), {name, exceptId})
        .isValid();
}

}  // namespace

void LoadUserRights(Database& reg) {
    // Nothing of an earlier user's rights stays: a user with no rights row has none.
    EditRight = QVariant();
    DeleteRight = false;
    Statement row = reg.query(QStringLiteral("SELECT Pedit, Pdelete FROM CompanyProfilePart WHERE id = ?"), {UserId});
    if (!row.next()) return;
    EditRight = row.value(0);
    DeleteRight = row.toBool(1);
}

QString userRightText(const QVariant& right) {
    // An invalid value and an SQL NULL both count as no value. Any nonzero number, including a
    // negative one, reads as Yes.
    if (!right.isValid() || right.isNull()) return QStringLiteral("Grayed");
    return right.toLongLong() != 0 ? QStringLiteral("Yes") : QStringLiteral("No");
}

QList<UserRow> listUsers(Database& reg) {
    QList<UserRow> users;
    Statement rows =
        reg.query(QStringLiteral("SELECT id, Superuser, Pedit, Pdelete FROM CompanyProfilePart ORDER BY id"));
    while (rows.next()) users.append({rows.toInt(0), rows.toText(1), rows.value(2), rows.value(3)});
    return users;
}

std::optional<UserRow> findUser(Database& reg, int id) {
    Statement row =
        reg.query(QStringLiteral("SELECT id, Superuser, Pedit, Pdelete FROM CompanyProfilePart WHERE id = ?"), {id});
    if (!row.next()) return std::nullopt;
    return UserRow{row.toInt(0), row.toText(1), row.value(2), row.value(3)};
}

UserResult createUser(Database& reg, const UserEntry& entry) {
    if (UserResult check = checkEntry(entry, true); !check.ok()) return check;
    const QString name = storedName(entry);
    const QString hash = hashPassword(entry.password);  // hashing is slow: done before the register is locked
    Transaction tx(reg);
    // The name is checked after the transaction begins, so the check and the insert belong to one
    // transaction. An early return leaves tx uncommitted.
    if (nameTaken(reg, name, 0)) return refuse(kUserExists, UserField::Name, true);
    reg.run(QStringLiteral("INSERT INTO CompanyProfilePart (Superuser, Password, Pedit, Pdelete) VALUES (?, ?, ?, ?)"),
            {name, hash, rightValue(entry.edit), rightValue(entry.remove)});
    tx.commit();
    return {};
}

UserResult updateUser(Database& reg, int id, const UserEntry& entry) {
    // ADMIN is refused before the field checks, so its entry is never validated.
    if (id == 1) return refuse(kAdminNoEdit, UserField::None, true);
    if (UserResult check = checkEntry(entry, false); !check.ok()) return check;
    const QString name = storedName(entry);
    // An empty password gives an empty hash, and that later skips the password update.
    const QString hash = entry.password.isEmpty() ? QString() : hashPassword(entry.password);
    Transaction tx(reg);
    // A row deleted in the meantime is reported as gone, not passed over as an update that changed
    // nothing.
    if (!reg.scalar(QStringLiteral("SELECT id FROM CompanyProfilePart WHERE id = ?"), {id}).isValid())
        return refuse(kUserGone, UserField::None, true);
    if (nameTaken(reg, name, id)) return refuse(kUserExists, UserField::Name, true);
    reg.run(QStringLiteral("UPDATE CompanyProfilePart SET Superuser = ?, Pedit = ?, Pdelete = ? WHERE id = ?"),
            {name, rightValue(entry.edit), rightValue(entry.remove), id});
    // The password goes in a separate statement so that the stored hash is kept whenever no new
    // password was typed.
    if (!hash.isEmpty()) reg.run(QStringLiteral("UPDATE CompanyProfilePart SET Password = ? WHERE id = ?"), {hash, id});
    tx.commit();
    return {};
}

UserResult deleteUser(Database& reg, int id) {
    if (id == 1) return refuse(kAdminNoDelete, UserField::None, true);
    // The id is compared with the run-wide UserId, so the logged-in user cannot delete its own
    // account.
    if (id == UserId) return refuse(kLoggedInNoDelete, UserField::None, true);
    // No existence check is made: an id with no row changes nothing and still returns ok.
    reg.run(QStringLiteral("DELETE FROM CompanyProfilePart WHERE id = ?"), {id});
    return {};
}

bool adminPasswordOk(Database& reg, const QString& password) {
    // When no row has id 1, scalar gives no value, and verifyPassword receives an empty hash text.
    const QVariant hash = reg.scalar(QStringLiteral("SELECT Password FROM CompanyProfilePart WHERE id = 1"));
    return verifyPassword(password, hash.toString());
}

}  // namespace bahi
