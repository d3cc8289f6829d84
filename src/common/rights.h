#pragma once
// The logged-in user's rights over stored vouchers and bills: EditRight and DeleteRight as
// LoadUserRights (shell/users.h) read them from the user's row, once at login and again when a
// voucher or bill screen loads; a user with no row has neither. The logic of every voucher and
// bill family checks them in its edit and delete functions, and each year-end step in its own,
// so no screen or drill-down can forget them. Masters are not guarded.

#include "common/result.h"

namespace bahi {

bool editRightGranted();  // EditRight as stored: Null or 0 is no right
bool deleteRightGranted();

// Texts shown when a right is missing.
inline const QString kNoEditRight = QStringLiteral("You have no right to edit this entry.");
inline const QString kNoDeleteRight = QStringLiteral("You have no right to delete this entry.");

// ok when the user holds the right; otherwise refused with the text given, which names what is
// refused (a step that is not one entry gives its own).
SaveResult<> requireEditRight(const QString& refusal = kNoEditRight);
SaveResult<> requireDeleteRight(const QString& refusal = kNoDeleteRight);
// Both rights, for a step that changes and removes stored rows; refused with the one text.
SaveResult<> requireEditAndDeleteRights(const QString& refusal);

}  // namespace bahi
