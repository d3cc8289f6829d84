#pragma once
// Users' passwords are kept as salted hashes of the upper-cased text (passwords compare
// ignoring case). A hash is never shown, logged or turned back into text.

#include <QString>

namespace bahi {

QString hashPassword(const QString& password);
bool verifyPassword(const QString& password, const QString& storedHash);

}  // namespace bahi
