#pragma once
// Users' passwords are kept as salted hashes of the upper-cased text (passwords compare
// ignoring case). A hash is never shown, logged or turned back into text.

#include <QString>

namespace bahi {

QString hashPassword(const QString& password);
bool verifyPassword(const QString& password, const QString& storedHash);

// Tests only: hashes written from now on use libsodium's least cost, so that a test that
// installs a folder or creates users does not spend seconds per password. Verifying reads the
// cost from the stored hash, so both kinds verify. The program never calls this.
void usePasswordCostForTests();

}  // namespace bahi
