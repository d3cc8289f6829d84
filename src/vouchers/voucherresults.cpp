/*
 * Builds the changed-voucher refusal text and checks that a head code exists.
 */
#include "vouchers/voucherresults.h"

namespace bahi {

QString voucherChangedMessage(const QString& what, const QString& done) {
    return QStringLiteral(
               "%1 was changed by another copy of the program since it was opened. Nothing was %2; open it "
               "again to see it as it is now.")
        .arg(what, done);
}

bool voucherHeadExists(Database& db, qint64 code) {
    // Code 0 fails without a query; any row found means the head exists.
    return code != 0 && db.scalar(QStringLiteral("SELECT 1 FROM AccountHeads WHERE HeadCode = ?"), {code}).isValid();
}

}  // namespace bahi
