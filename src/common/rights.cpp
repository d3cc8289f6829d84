#include "common/rights.h"

#include "common/runstate.h"

namespace bahi {

bool editRightGranted() { return EditRight.isValid() && !EditRight.isNull() && EditRight.toBool(); }
bool deleteRightGranted() { return DeleteRight; }

SaveResult<> requireEditRight() {
    return editRightGranted() ? SaveResult<>::done() : SaveResult<>::refused(kNoEditRight);
}

SaveResult<> requireDeleteRight() {
    return deleteRightGranted() ? SaveResult<>::done() : SaveResult<>::refused(kNoDeleteRight);
}

}  // namespace bahi
