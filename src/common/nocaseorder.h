#pragma once
// The order of the engine's NOCASE collation, for lists that order or group names in the
// program rather than in a query: UTF-8 bytes compared one by one with A to Z folded to a to z,
// the shorter text first when one begins the other.

#include <QByteArray>
#include <QStringView>

namespace bahi {

// Below 0, 0 or above 0 as `a` sorts before, with or after `b` (UTF-8 texts).
int compareNoCase(const QByteArray& a, const QByteArray& b);
// True when the two texts compare equal so (the same text but for the case of A to Z).
bool equalNoCase(QStringView a, QStringView b);

}  // namespace bahi
