// Another copy of the program that has a book open, for the tests of what a save that meets a
// lock is told: opens the book as the program does, reads it, prints "open", then keeps it open,
// doing nothing more, until it is killed.
//
//   book_copy <book>
//
// Exit code: 2 when the book could not be opened.
#include "platform/db.h"

#include <QFile>

#include <cstdio>
#include <unistd.h>

using namespace bahi;

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    DbPtr db;
    try {
        db = Database::open(QFile::decodeName(argv[1]));
        db->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    } catch (const DbError& e) {
        std::printf("%s\n", qPrintable(e.message()));
        return 2;
    }
    std::puts("open");
    std::fflush(stdout);
    for (;;) ::pause();
}
