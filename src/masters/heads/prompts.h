#pragma once
// The party address prompt and the batch pick: what they write and hand back.

#include <QString>

#include <optional>

namespace bahi {

class Database;

// Writes the first address line of the head's party details: the text in capitals without
// leading and trailing blanks. A head without party details is left as it is.
void setPartyAddress(Database& db, qint64 headCode, const QString& address);

// A batch cell as chosen with Enter: the number at the start of the text (0 when none),
// rounded to a whole number with a half going to the even neighbour.
int batchCellChoice(const QString& cell);

// A batch cell as read by Cancel: the text as a number, rounded the same way; nothing when
// the text is not a number.
std::optional<int> batchCellNumber(const QString& cell);

}  // namespace bahi
