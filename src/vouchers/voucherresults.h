#pragma once
// What the cash, journal and receipt logic share: their refusals, titled "Warning ..." and
// shown, as a rule, with the critical icon; and the check that a head exists before a row is
// posted to it.

#include "common/result.h"
#include "platform/db.h"

#include <QString>

namespace bahi {

inline const QString kVoucherWarningTitle = QStringLiteral("Warning ...");

// A refusal of a voucher's own check, with the field to put the focus on.
template <typename Field>
SaveResult<Field> voucherWarning(const QString& text, Field field, bool critical = true) {
    auto r = SaveResult<Field>::refused(text, field);
    r.title = kVoucherWarningTitle;
    r.critical = critical;
    return r;
}

// The outcome of a shared step (a right, the posting) handed up by a voucher family: a refusal
// keeps its text and is titled and shown as the family's own.
template <typename Field>
SaveResult<Field> voucherRefusal(const SaveResult<>& result, Field field = Field{}) {
    auto r = SaveResult<Field>::from(result, field);
    r.title = kVoucherWarningTitle;
    r.critical = true;
    return r;
}

// True when an account head has the code; 0 names none.
bool voucherHeadExists(Database& db, qint64 code);

// An edit or delete of a voucher (or of a date's vouchers) compares what is stored with what
// the screen opened (a digest of the rows, rowsDigest); when another copy changed or removed it
// in between, it is refused with this message, nothing written. what: "Voucher 3 of
// 01/04/2024"; done: "saved" or "deleted".
QString voucherChangedMessage(const QString& what, const QString& done);

}  // namespace bahi
