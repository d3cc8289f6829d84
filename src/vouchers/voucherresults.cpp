#include "vouchers/voucherresults.h"

namespace bahi {

bool voucherHeadExists(Database& db, qint64 code) {
    return code != 0 && db.scalar(QStringLiteral("SELECT 1 FROM AccountHeads WHERE HeadCode = ?"), {code}).isValid();
}

}  // namespace bahi
