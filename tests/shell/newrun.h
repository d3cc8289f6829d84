#pragma once
// The start of a shell test: a new run of the program, with scripted boxes, no listener left on
// closing screens, the run not ended and no login tried yet.

#include "platform/screens/screens.h"
#include "shell/login.h"
#include "shell/startup.h"
#include "support/screentest.h"

namespace bahi::test {

struct NewRun : ScriptedDialogs {
    NewRun() {
        clearModalClosedListeners();
        resetRunEnd();
        resetLoginCounters();
    }
};

}  // namespace bahi::test
