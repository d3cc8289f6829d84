// Another running copy of the program for the entry owner's tests: the owner of its entries,
// taking its lock again as a copy that starts entry after entry does.
//
//   entryowner_copy <lock folder>          prints its token, then takes its lock again every
//                                          millisecond until killed
//   entryowner_copy adds <program folder>  opens the program folder as the test fixture does and
//                                          presses Add on the sale bill, at once and at each line
//                                          read, printing "<its token> <the bill's number>" or
//                                          the refusal; the last entry stays open until the end
//                                          of its input or a kill
#include "bills/billlines.h"
#include "common/databasefiles.h"
#include "common/entryowner.h"
#include "data/billtables.h"
#include "platform/db.h"
#include "support/fixturerun.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <cstring>
#include <unistd.h>

using namespace bahi;

namespace {

int pressAdds(const QString& folder) {
    try {
        test::openFixtureRun(folder);
    } catch (const DbError& e) {
        std::puts(qPrintable(e.message()));
        return 2;
    }
    BillEntry entry(saleBillFamily(), DataDb);
    char line[256];
    do {
        try {
            const qint64 number = entry.beginNew(1, {});
            std::printf("%s %lld\n", qPrintable(EntryOwner::forFile(dataFile()).token()),
                        static_cast<long long>(number));
        } catch (const DbError& e) {
            std::puts(qPrintable(e.message()));
        }
        std::fflush(stdout);
    } while (std::fgets(line, sizeof line, stdin));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    if (argc > 2 && std::strcmp(argv[1], "adds") == 0) {
        QCoreApplication app(argc, argv);
        return pressAdds(QFile::decodeName(argv[2]));
    }
    EntryOwner owner(QFile::decodeName(argv[1]));
    std::puts(owner.token().toUtf8().constData());
    std::fflush(stdout);
    for (;;) {
        owner.holdLock();
        ::usleep(1000);
    }
}
