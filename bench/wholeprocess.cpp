/*
 * Compares whole report processes with ledger-cli. First the book is exported to a ledger journal,
 * and the journal's group totals are checked against the book's own. Only if they agree are pairs
 * of equivalent reports timed, by running bench_report and ledger as child processes. Each report
 * runs once cold, after its input files are dropped from the page cache, then once warm straight
 * after. The medians of wall and processor time over all runs are kept. printProcessComparison
 * then prints them against kProcessTarget.
 */
#include "wholeprocess.h"

#include "bookchecks.h"
#include "ledgerexport.h"
#include "platform/db.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace bahi::bench {

namespace {

// Drops the file's pages from the system's file cache (written out first), so that the next
// reader reads it from the disk.
void dropFromCache(const QString& path) {
    // A file that cannot be opened is skipped silently, and the next run simply reads it from
    // wherever it already is.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0) return;
    ::fdatasync(fd);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
}

struct Command {
    QString program;
    QStringList args;
};

// One run's wall time and the processor time it used (user and system), in ms; negative when
// it failed.
struct RunTime {
    double wallMs = -1;
    double cpuMs = -1;
};

// Runs the command with its output thrown away, as its own child, and reads its times.
RunTime timeRun(const Command& c) {
    // The byte arrays in words own the argument text, and argv only points into them, so words
    // must stay alive until posix_spawn has run.
    std::vector<QByteArray> words{QFile::encodeName(c.program)};
    for (const QString& a : c.args) words.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& w : words) argv.push_back(w.data());
    // posix_spawn expects the argument list to end with a null pointer.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard output goes to /dev/null, so writing to a terminal or pipe is not timed. Standard
    // error still reaches the console.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    RunTime out;
    pid_t pid = 0;
    // t0 is read before the spawn, so the wall time includes starting the process.
    const auto t0 = std::chrono::steady_clock::now();
    // posix_spawn does not search PATH, so argv[0] must be a full path, such as findExecutable and
    // applicationDirPath supply.
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return out;
    int status = 0;
    rusage usage{};
    // wait4 reaps the child and fills usage with that child's own user and system time. A nonzero
    // exit or a death by signal leaves both times at -1.
    if (::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return out;
    out.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    // Converts a timeval to milliseconds; for example, 1 s and 250000 µs give 1250 ms.
    auto ms = [](const timeval& t) { return double(t.tv_sec) * 1000.0 + double(t.tv_usec) / 1000.0; };
    out.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    return out;
}

// The command's output; empty when it failed.
QString outputOf(const Command& c) {
    QProcess p;
    // Error output is forwarded to the console so ledger's messages show, while standard output
    // alone is captured.
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(c.program, c.args);
    // waitForFinished(-1) waits with no time limit.
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Takes the vector by value, so sorting leaves the caller's order alone. For an even count it
// picks the upper middle, so four values give the third smallest.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

// The median times of the command's runs, cold and warm; negative when a run failed.
SideTimes coldAndWarm(const Command& c, const QStringList& files, int runs) {
    // Each cold time follows a cache drop, and each warm time is the immediate repeat, which finds
    // the files still cached.
    std::vector<double> cold, warm, coldCpu, warmCpu;
    for (int i = 0; i < runs; ++i) {
        for (const QString& f : files) dropFromCache(f);
        const RunTime first = timeRun(c), again = timeRun(c);
        // A single failed run ends the series at once and returns a value-initialized SideTimes
        // instead of partial medians.
        if (first.wallMs < 0 || again.wallMs < 0) return {};
        cold.push_back(first.wallMs);
        coldCpu.push_back(first.cpuMs);
        warm.push_back(again.wallMs);
        warmCpu.push_back(again.cpuMs);
    }
    return {median(cold), median(warm), median(coldCpu), median(warmCpu)};
}

// ledger-cli's group totals as on the date against the book's own: empty when they agree.
QString compareGroupTotals(Database& db, const QString& ledger, const QString& journal, const QDate& yearEnd) {
    // -e is given the day after yearEnd so that yearEnd itself is included. --depth 1 folds
    // accounts into their top-level groups, and the format prints each account and its bare amount
    // separated by a tab.
    const QString out = outputOf(
        {ledger,
         {QStringLiteral("-f"), journal, QStringLiteral("bal"), QStringLiteral("--depth"), QStringLiteral("1"),
          QStringLiteral("--no-total"), QStringLiteral("-e"), yearEnd.addDays(1).toString(QStringLiteral("yyyy/MM/dd")),
          QStringLiteral("-F"), QStringLiteral("%(account)\\t%(quantity(scrub(display_total)))\\n")}});
    if (out.isEmpty()) return QStringLiteral("ledger-cli did not read the journal");
    QMap<int, double> theirs;
    for (const QString& line : out.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList cells = line.split(u'\t');
        // Only two-cell lines whose account starts with G are read, and the number after G is the
        // group code. For example, "G12\t1250.00" gives group 12 = 1250.00.
        if (cells.size() == 2 && cells[0].startsWith(u'G')) theirs[cells[0].mid(1).toInt()] = cells[1].toDouble();
    }
    const QMap<int, double> ours = plainGroupTotals(db, yearEnd);
    // Every group of the book must match within 0.005, and a group ledger-cli lacks reads as 0
    // through value(). The size check afterwards catches groups ledger-cli has beyond the book's.
    for (auto it = ours.begin(); it != ours.end(); ++it)
        if (std::fabs(theirs.value(it.key()) - it.value()) >= 0.005)
            return QStringLiteral("group %1: ledger-cli %2, the book %3")
                .arg(it.key())
                .arg(theirs.value(it.key()), 0, 'f', 2)
                .arg(it.value(), 0, 'f', 2);
    if (theirs.size() != ours.size())
        return QStringLiteral("ledger-cli has %1 groups, the book %2").arg(theirs.size()).arg(ours.size());
    return {};
}

}  // namespace

ProcessComparison compareWithLedgerCli(Database& db, const QString& folder, const QDate& yearStart,
                                       const QDate& yearEnd, const std::vector<qint64>& heads, int runs) {
    ProcessComparison c;
    const QString ledger = QStandardPaths::findExecutable(QStringLiteral("ledger"));
    if (ledger.isEmpty()) {
        c.skipped = QStringLiteral("ledger-cli (ledger) is not installed");
        return c;
    }
    const QString report = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("bench_report"));
    if (!QFile::exists(report)) {
        c.skipped = QStringLiteral("bench_report is not built beside bench_book");
        return c;
    }
    // Writes the write-ahead log back into the database file and truncates it before the export
    // and the timed runs.
    db.scalar(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    const QString journal = QDir(folder).filePath(QStringLiteral("book.ledger"));
    const auto t0 = std::chrono::steady_clock::now();
    c.transactions = writeLedgerJournal(db, journal, yearStart).transactions;
    c.exportMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    c.mismatch = compareGroupTotals(db, ledger, journal, yearEnd);
    // Nothing is timed when the journal disagrees with the book, so speeds are reported only over
    // matching data.
    if (!c.mismatch.isEmpty()) return c;

    const QDir dir(folder);
    QStringList ourFiles;
    // The program's database files, dropped from the cache before each of its cold runs. For
    // ledger, only the journal is dropped.
    for (const QString& name : dir.entryList({QStringLiteral("*.mdb"), QStringLiteral("*.mdb-wal")}, QDir::Files))
        ourFiles << dir.filePath(name);
    const QString end = yearEnd.addDays(1).toString(QStringLiteral("yyyy/MM/dd"));
    const QString begin = yearStart.toString(QStringLiteral("yyyy/MM/dd"));
    struct Pair {
        QString name;
        QStringList ours, theirs;
    };
    // Each pair names one report and gives the arguments for bench_report and for ledger that
    // produce it.
    std::vector<Pair> pairs{{QStringLiteral("closing balances"),
                             {folder, QStringLiteral("closing")},
                             {QStringLiteral("bal"), QStringLiteral("--flat"), QStringLiteral("--no-total")}},
                            {QStringLiteral("group-wise trial balance"),
                             {folder, QStringLiteral("trial")},
                             {QStringLiteral("bal"), QStringLiteral("--depth"), QStringLiteral("1"),
                              QStringLiteral("--no-total"), QStringLiteral("-e"), end}}};
    // For each head, its group is looked up first because ledgerAccount needs it. The account name
    // is anchored with ^ and $ so ledger matches that account alone, and -b/-e bound the year up
    // to and including yearEnd.
    for (const qint64 head : heads) {
        const qint64 gp =
            db.scalar(QStringLiteral("SELECT GpCode FROM AccountHeads WHERE HeadCode = ?"), {head}).toLongLong();
        pairs.push_back({QStringLiteral("ledger of head %1").arg(head),
                         {folder, QStringLiteral("ledger"), QString::number(head)},
                         {QStringLiteral("reg"), QLatin1Char('^') + ledgerAccount(gp, head) + QLatin1Char('$'),
                          QStringLiteral("-b"), begin, QStringLiteral("-e"), end}});
    }
    for (const Pair& p : pairs) {
        ProcessTiming t;
        t.report = p.name;
        t.program = coldAndWarm({report, p.ours}, ourFiles, runs);
        t.ledger = coldAndWarm({ledger, QStringList{QStringLiteral("-f"), journal} + p.theirs}, {journal}, runs);
        // Only coldMs is checked, because coldAndWarm returns all four medians together or none.
        if (t.program.coldMs < 0 || t.ledger.coldMs < 0)
            t.failed = t.program.coldMs < 0 ? QStringLiteral("a run of bench_report failed")
                                            : QStringLiteral("a run of ledger-cli failed");
        c.timings.push_back(t);
    }
    return c;
}

// A skipped comparison prints its reason and nothing else.
void printProcessComparison(const ProcessComparison& c) {
    if (!c.skipped.isEmpty()) {
        std::printf("whole process against ledger-cli: skipped, %s\n", qPrintable(c.skipped));
        return;
    }
    std::printf(
        "whole process against ledger-cli (journal of %lld transactions, written in %.0f ms); medians of "
        "wall time in ms, [processor time], and how many times faster ours is:\n",
        c.transactions, c.exportMs);
    std::printf("  %-26s %20s %20s %6s %20s %20s %6s\n", "report", "ours cold", "ledger cold", "x", "ours warm",
                "ledger warm", "x");
    // A failed report prints MISSED without figures. Otherwise each side's wall median is followed
    // by its processor median in brackets, and ok requires both the cold and the warm ratio to
    // reach kProcessTarget.
    for (const ProcessTiming& t : c.timings)
        if (!t.failed.isEmpty())
            std::printf("  %-26s %s (its message above); target %.0fx MISSED\n", qPrintable(t.report),
                        qPrintable(t.failed), kProcessTarget);
        else
            std::printf(
                "  %-26s %9.1f [%8.1f] %9.1f [%8.1f] %6.1f %9.1f [%8.1f] %9.1f [%8.1f] %6.1f  target %.0fx %s\n",
                qPrintable(t.report), t.program.coldMs, t.program.coldCpuMs, t.ledger.coldMs, t.ledger.coldCpuMs,
                t.coldRatio(), t.program.warmMs, t.program.warmCpuMs, t.ledger.warmMs, t.ledger.warmCpuMs,
                t.warmRatio(), kProcessTarget,
                t.coldRatio() >= kProcessTarget && t.warmRatio() >= kProcessTarget ? "ok" : "MISSED");
}

}  // namespace bahi::bench
