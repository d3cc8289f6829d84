/*
 * Hashes and checks passwords with libsodium's crypto_pwhash string form, which carries the salt
 * and cost inside the text it returns; each call first makes sure libsodium is initialised.
 */
#include "platform/passwords.h"

#include <sodium.h>
#include <stdexcept>

namespace bahi {

namespace {
bool testCost = false;

void ensureSodium() {
    // The function-local static runs sodium_init once; a failed start is remembered, and every
    // later call throws again.
    static const bool ready = sodium_init() >= 0;
    if (!ready) throw std::runtime_error("libsodium could not be initialised");
}
}  // namespace

QString hashPassword(const QString& password) {
    ensureSodium();
    const QByteArray text = password.toUpper().toUtf8();
    char out[crypto_pwhash_STRBYTES];
    const unsigned long long ops = testCost ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    const size_t memory = testCost ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
    if (crypto_pwhash_str(out, text.constData(), quint64(text.size()), ops, memory) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return QString::fromLatin1(out);
}

void usePasswordCostForTests() { testCost = true; }

bool verifyPassword(const QString& password, const QString& storedHash) {
    ensureSodium();
    // An empty stored hash is refused without asking libsodium.
    if (storedHash.isEmpty()) return false;
    const QByteArray text = password.toUpper().toUtf8();
    const QByteArray hash = storedHash.toLatin1();
    return crypto_pwhash_str_verify(hash.constData(), text.constData(), quint64(text.size())) == 0;
}

}  // namespace bahi
