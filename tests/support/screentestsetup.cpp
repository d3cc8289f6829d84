// Linked into every screen test program: the application is set up as the program's start
// sets it up, as soon as a test creates it.

#include "common/screens/screenkeys.h"

#include <QCoreApplication>

namespace {

void setUpApplicationAsTheProgram() { bahi::installScreenKeys(); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(setUpApplicationAsTheProgram)
