#pragma once
// The run state the test fixture opens on a program folder: company 1 "DEMO TRADING COMPANY", the
// year 2007 ("2007-2008"), user 1 (ADMIN), its register and data file open. Header-only, so that a
// small program started by a test (another copy of the program) opens the folder the same way
// without linking the test support.

#include "common/databasefiles.h"
#include "common/runstate.h"
#include "platform/programfolder.h"

namespace bahi::test {

inline void openFixtureRun(const QString& folder) {
    resetRunState();
    setProgramFolder(folder);
    OpenCompInfo();
    Company_id = 1;
    CompanyName = QStringLiteral("DEMO TRADING COMPANY");
    FinID = QStringLiteral("2007");
    FinYr = QStringLiteral("2007-2008");
    FinYearSlno = 1;
    DataFileName = dataFileNameFor(Company_id, FinID);
    UserId = 1;
    UserCaption = QStringLiteral("     [ADMIN]");
    OpenDataFile();
}

}  // namespace bahi::test
