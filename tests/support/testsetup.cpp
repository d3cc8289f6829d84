// Linked into every test program: settings that hold for the whole run of a test.

#include "platform/db.h"
#include "platform/passwords.h"
#include "shell/login.h"

namespace {

// Passwords hashed by a test use the least cost; the program keeps the strong one.
[[maybe_unused]] const bool cheapHashing = [] {
    bahi::usePasswordCostForTests();
    return true;
}();

// A test that meets another copy's lock on purpose, or logs in, waits a moment instead of the
// users' seconds.
[[maybe_unused]] const bool shortWaits = [] {
    bahi::Database::useShortLockWaitForTests();
    bahi::useShortWelcomeForTests();
    return true;
}();

}  // namespace
