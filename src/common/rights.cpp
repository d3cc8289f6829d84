/*
 * Turns the run's EditRight and DeleteRight into yes-or-no answers and into SaveResult refusals
 * that voucher logic returns before it edits or deletes.
 */
#include "common/rights.h"

#include "common/runstate.h"

namespace bahi {

bool editRightGranted() { return EditRight.isValid() && !EditRight.isNull() && EditRight.toBool(); }
bool deleteRightGranted() { return DeleteRight; }

SaveResult<> requireEditRight(const QString& refusal) {
    return editRightGranted() ? SaveResult<>::done() : SaveResult<>::refused(refusal);
}

SaveResult<> requireDeleteRight(const QString& refusal) {
    return deleteRightGranted() ? SaveResult<>::done() : SaveResult<>::refused(refusal);
}

// Refused unless both rights are held; a user holding only one of them gets the same single text.
SaveResult<> requireEditAndDeleteRights(const QString& refusal) {
    return editRightGranted() && deleteRightGranted() ? SaveResult<>::done() : SaveResult<>::refused(refusal);
}

}  // namespace bahi
