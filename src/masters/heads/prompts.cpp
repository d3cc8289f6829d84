/*
 * Writes a head's first party address line, and turns batch cell text into whole numbers by
 * rounding half to even; the Enter reading always gives a number, while the Cancel reading gives
 * nothing for non-numeric text.
 */
#include "masters/heads/prompts.h"

#include "common/runstate.h"
#include "platform/db.h"
#include "platform/numbers.h"

namespace bahi {

void setPartyAddress(Database& db, qint64 headCode, const QString& address) {
    db.run(QStringLiteral("UPDATE PartyDetails SET Address1 = ? WHERE PartyCode = ?"),
           {address.trimmed().toUpper(), headCode});
}

int batchCellChoice(const QString& cell) { return int(roundHalfEven(leadingNumber(cell), 0)); }

std::optional<int> batchCellNumber(const QString& cell) {
    if (!readsAsNumber(cell)) return std::nullopt;
    return int(roundHalfEven(leadingNumber(cell), 0));
}

}  // namespace bahi
