// Another copy of the program for the lock tests: takes a lock as the program does.
//
//   filelock_copy hold <lock file>             prints "held" or "not held", then holds it until killed
//   filelock_copy turns <lock file> <ms>       for the time given, takes the lock again and again
//                                              without waiting; while it holds it, it marks
//                                              "<lock file>.inside" as a holder's own and
//                                              checks that no one else is inside. Prints the
//                                              turns it had and "both" when two were inside.
//   filelock_copy churn <lock file>            takes and lets go the lock until killed
//   filelock_copy start <lock file>            takes the lock, starts "sleep 30", prints
//                                              "held <its process id>" once the exec of sleep
//                                              has closed what closes on exec, then holds the
//                                              lock until killed
//   filelock_copy try <lock file>              takes the lock exclusively, then shared, then
//                                              probes it, printing a line for each: "held",
//                                              "held elsewhere" or "not held: <problem>", and
//                                              "free", "held", "missing" or "unreadable"
#include "platform/filelock.h"
#include "sleeper.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QString>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

using namespace bahi;

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const QByteArray what = argv[1];
    const QString path = QFile::decodeName(argv[2]);
    if (what == "hold") {
        const FileLock lock(path);
        std::puts(lock.held() ? "held" : "not held");
        std::fflush(stdout);
        for (;;) ::pause();
    }
    if (what == "start") {
        const FileLock lock(path);
        if (!lock.held()) return 1;
        const pid_t child = startSleeperPastExec();
        if (child <= 0) return 1;
        std::printf("held %lld\n", static_cast<long long>(child));
        std::fflush(stdout);
        for (;;) ::pause();
    }
    if (what == "try") {
        for (const FileLock::Kind kind : {FileLock::Kind::Exclusive, FileLock::Kind::Shared}) {
            const FileLock lock(path, kind);
            if (lock.held())
                std::puts("held");
            else if (lock.heldElsewhere())
                std::puts("held elsewhere");
            else
                std::printf("not held: %s\n", qPrintable(lock.problem()));
        }
        const char* probes[] = {"free", "held", "missing", "unreadable"};
        std::puts(probes[int(FileLock::probe(path))]);
        return 0;
    }
    if (what == "churn") {
        for (;;) const FileLock lock(path);
    }
    if (what == "turns" && argc > 3) {
        const QByteArray inside = QFile::encodeName(path + QStringLiteral(".inside"));
        QElapsedTimer clock;
        clock.start();
        int turns = 0;
        bool both = false;
        while (clock.elapsed() < QByteArray(argv[3]).toLongLong()) {
            const FileLock lock(path);
            if (!lock.held()) continue;
            ++turns;
            // Nobody else may be inside: the mark is made only when it is not there.
            const int mark = ::open(inside.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
            if (mark < 0) {
                both = true;
                continue;
            }
            ::close(mark);
            ::usleep(200);
            ::unlink(inside.constData());
        }
        std::printf("%d%s\n", turns, both ? " both" : "");
        return 0;
    }
    return 2;
}
