// Another running copy of the program for the entry owner's tests: the owner of its entries,
// taking its lock again as a copy that starts entry after entry does.
//
//   entryowner_copy <lock folder>    prints its token, then takes its lock again every
//                                    millisecond until killed
#include "common/entryowner.h"

#include <QFile>

#include <cstdio>
#include <unistd.h>

using namespace bahi;

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    EntryOwner owner(QFile::decodeName(argv[1]));
    std::puts(owner.token().toUtf8().constData());
    std::fflush(stdout);
    for (;;) {
        owner.holdLock();
        ::usleep(1000);
    }
}
