// Another copy of the program, for the tests of copies running year-end work at once. It opens
// the program folder as the test fixture does (company 1, the year 2007, user ADMIN with every
// right), waits until the given moment, runs one step and prints "ok" or the step's message.
//
//   yearend_copy <folder> <start, ms since the epoch> newyear | balances | stock | repost
//   yearend_copy <folder> <start> hold <newyear | balances | stock | repost>  (holds the step's lock)
//   yearend_copy <folder> <start> holdlock <lock file>                        (holds that lock)
//   yearend_copy <folder> <start> backup <archive> [steps before it kills itself]
//   yearend_copy <folder> <start> newyear-killed <sync> <error>
//       the new year with the engine's sync of that number (from 1, the step's own) failing with
//       the system error number; prints the step's syncs, then "ok" or its message, and kills
//       itself, all its files left as they are
//   yearend_copy <folder> <start> newyear-killed-in <sync | write> <n>
//       the new year, the copy killing itself as the step's engine sync or write of that number
//       (from 1) begins; where the step ends before it, prints the step's syncs or writes, then
//       "ok" or its message
//
// Exit code: 0 done, 1 refused, 2 the copy could not start.
#include "common/databasefiles.h"
#include "common/runstate.h"
#include "platform/db.h"
#include "platform/enginesyncs.h"
#include "platform/filelock.h"
#include "support/fixturerun.h"
#include "yearend/backup.h"
#include "yearend/carryforward.h"
#include "yearend/newyear.h"
#include "yearend/reposting.h"
#include "yearend/yearendlock.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QMap>
#include <QThread>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <optional>
#include <thread>
#include <unistd.h>

using namespace bahi;

namespace {

void openAsTheFixtureDoes(const QString& folder) {
    test::openFixtureRun(folder);
    EditRight = 1;
    DeleteRight = true;
}

int report(const SaveResult<>& result) {
    std::puts(result.ok() ? "ok" : qPrintable(result.message));
    std::fflush(stdout);
    return result.ok() ? 0 : 1;
}

const QMap<QString, YearEndStep> kSteps{{QStringLiteral("newyear"), YearEndStep::NewYear},
                                        {QStringLiteral("balances"), YearEndStep::BalanceCarryForward},
                                        {QStringLiteral("stock"), YearEndStep::StockCarryForward},
                                        {QStringLiteral("repost"), YearEndStep::Reposting}};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) return 2;
    // The syncs of the step's own thread are counted (a log's worker copying back runs beside
    // it); the engine's files opened from here on ask.
    std::optional<test::EngineSyncs> syncs;
    std::atomic<bool> counting{false};
    int synced = 0;
    const std::thread::id stepThread = std::this_thread::get_id();
    auto stepCounts = [&] { return counting && std::this_thread::get_id() == stepThread; };
    if (args.at(3) == QStringLiteral("newyear-killed") && args.size() > 5) {
        const int failing = args.at(4).toInt();
        const int error = args.at(5).toInt();
        syncs.emplace([&, failing, error](const QString&) {
            if (!stepCounts()) return 0;
            return ++synced == failing ? error : 0;
        });
    }
    if (args.at(3) == QStringLiteral("newyear-killed-in") && args.size() > 5) {
        const bool writes = args.at(4) == QStringLiteral("write");
        const int killedAt = args.at(5).toInt();
        auto count = [&, killedAt] {
            if (stepCounts() && ++synced == killedAt) ::raise(SIGKILL);
        };
        if (writes)
            syncs.emplace([](const QString&) { return 0; }, [count](const QString&) { count(); });
        else
            syncs.emplace([count](const QString&) {
                count();
                return 0;
            });
    }
    try {
        openAsTheFixtureDoes(args.at(1));
    } catch (const DbError& e) {
        std::puts(qPrintable(e.message()));
        return 2;
    }
    const qint64 wait = args.at(2).toLongLong() - QDateTime::currentMSecsSinceEpoch();
    if (wait > 0) QThread::msleep(quint64(wait));

    const QString step = args.at(3);
    try {
        if (step == QStringLiteral("newyear")) return report(createFinancialYear(registerFile(), 2008));
        if (syncs) {
            counting = true;
            const SaveResult<> created = createFinancialYear(registerFile(), 2008);
            counting = false;
            std::printf("%d\n", synced);
            const int told = report(created);
            if (step == QStringLiteral("newyear-killed-in")) return told;
            ::raise(SIGKILL);
        }
        if (step == QStringLiteral("balances")) return report(transferBalances(dataFile()));
        if (step == QStringLiteral("stock")) return report(transferStock(dataFile()));
        if (step == QStringLiteral("repost"))
            return report(repostBook(dataFile(), 5, QDate(2007, 4, 1), QDate(2008, 3, 31)));
        // Holds the lock until it is killed, as a copy that runs the step does.
        if (step == QStringLiteral("hold") && args.size() > 4 && kSteps.contains(args.at(4))) {
            const YearEndLock lock(kSteps.value(args.at(4)));
            std::puts(lock.held() ? "held" : "not held");
            std::fflush(stdout);
            for (;;) ::pause();
        }
        if (step == QStringLiteral("holdlock") && args.size() > 4) {
            const FileLock lock(args.at(4));
            std::puts(lock.held() ? "held" : "not held");
            std::fflush(stdout);
            for (;;) ::pause();
        }
        if (step == QStringLiteral("backup") && args.size() > 4) {
            const int killAfter = args.size() > 5 ? args.at(5).toInt() : 0;
            int steps = 0;
            const BackupOutcome outcome = writeBackup(args.at(4), [&] {
                if (killAfter > 0 && ++steps == killAfter) ::raise(SIGKILL);
            });
            return report(outcome.written ? SaveResult<>::done() : SaveResult<>::refused(outcome.message));
        }
    } catch (const DbError& e) {
        std::puts(qPrintable(e.message()));
        return 1;
    }
    return 2;
}
