#pragma once
// The logged-in user's rights over stored vouchers and bills: EditRight and DeleteRight as
// LoadUserRights (shell/users.h) read them from the user's row when a voucher or bill screen
// loaded; a user with no row has neither. The logic of every voucher and bill family checks them
// in its edit and delete functions, so no screen or drill-down can forget them. Masters are not
// guarded.

#include "common/result.h"

namespace bahi {

bool editRightGranted();  // EditRight as stored: Null or 0 is no right
bool deleteRightGranted();

// Texts shown when a right is missing.
inline const QString kNoEditRight = QStringLiteral("You have no right to edit this entry.");
inline const QString kNoDeleteRight = QStringLiteral("You have no right to delete this entry.");

// ok when the user holds the right; otherwise refused with the text above.
SaveResult<> requireEditRight();
SaveResult<> requireDeleteRight();

}  // namespace bahi
