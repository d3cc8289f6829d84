// Linked into every test program: settings that hold for the whole run of a test.

#include "platform/passwords.h"

namespace {

// Passwords hashed by a test use the least cost; the program keeps the strong one.
[[maybe_unused]] const bool cheapHashing = [] {
    bahi::usePasswordCostForTests();
    return true;
}();

}  // namespace
