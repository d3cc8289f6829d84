#pragma once
// The program's users and their rights, kept in CompanyProfilePart of the company register,
// which the caller hands in (reg).
// User 1 is ADMIN: it is neither edited nor deleted here. Passwords are kept only as salted
// hashes; names are unique (ignoring case), stored in capitals without outer blanks.

#include "common/result.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace bahi {

class Database;

// Copies the logged-in user's Pedit and Pdelete into EditRight and DeleteRight, which the edit
// and delete checks of the vouchers and bills read (common/rights.h). When UserId names no user
// both are cleared: no right. Every voucher and bill screen calls it when it loads.
void LoadUserRights(Database& reg);

// A right as the users grid shows it: "Yes", "No", or "Grayed" for no value.
QString userRightText(const QVariant& right);

struct UserRow {
    int id = 0;
    QString name;     // Superuser as stored
    QVariant edit;    // Pedit as stored
    QVariant remove;  // Pdelete as stored
};

// Every user, in the register's order (by id).
QList<UserRow> listUsers(Database& reg);
// One user, or nothing when the id names none. The password is never read.
std::optional<UserRow> findUser(Database& reg, int id);

// A check box of the entry frame: unchecked, checked or undecided.
enum class RightBox { Unchecked = 0, Checked = 1, Undecided = 2 };

struct UserEntry {
    QString name;      // as typed; stored trimmed and in capitals
    QString password;  // as typed; stored as a hash. Empty on an update keeps the old one.
    RightBox edit = RightBox::Undecided;
    RightBox remove = RightBox::Undecided;
};

// The field a refusal puts the focus on.
enum class UserField { None, Name, Password, DeleteBox, EditBox };

// The outcome of a create, update or delete: ok, or the message with its field.
using UserResult = SaveResult<UserField>;

inline const QString kAdminNoEdit = QStringLiteral("ADMIN user cannot be edit.");
inline const QString kAdminNoDelete = QStringLiteral("ADMIN user cannot be delete.");
inline const QString kUserExists = QStringLiteral("User already exists.");
inline const QString kLoggedInNoDelete = QStringLiteral("The user who is logged in cannot be deleted.");
inline const QString kUserGone = QStringLiteral("This user no longer exists.");

// Inserts a new user, in one transaction. Refused: an empty name or password, an undecided
// right (Delete first), a name another user has.
UserResult createUser(Database& reg, const UserEntry& entry);
// Updates user id, in one transaction. As createUser, except that an empty password keeps the
// stored one; ADMIN is refused, and so is a user that no longer exists.
UserResult updateUser(Database& reg, int id, const UserEntry& entry);
// Deletes user id. ADMIN and the logged-in user are refused; a missing row deletes nothing.
UserResult deleteUser(Database& reg, int id);

// True when the text is ADMIN's password (the users screen asks for it when another user
// opens it).
bool adminPasswordOk(Database& reg, const QString& password);

}  // namespace bahi
