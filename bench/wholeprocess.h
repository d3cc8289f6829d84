#pragma once
// The whole process of a report against ledger-cli on the same book: the program's side is
// bench_report (start, opening of the program folder with its checks, one report to stdout),
// the other side ledger-cli reading the book exported as its journal. Each is timed cold (the
// book's files dropped from the system's file cache before each run) and warm (run again at
// once), the median of a few runs of each.

#include <QDate>
#include <QString>

#include <vector>

namespace bahi {
class Database;
}

namespace bahi::bench {

// The medians of one side's runs: wall time and the processor time the process used (which a
// busy machine disturbs less).
struct SideTimes {
    double coldMs = -1, warmMs = -1, coldCpuMs = -1, warmCpuMs = -1;
};

struct ProcessTiming {
    QString report;
    SideTimes program, ledger;
    QString failed;  // which side's run failed; its figures are then not known
    // How many times faster the program's whole process is, by wall time.
    double coldRatio() const { return ledger.coldMs / program.coldMs; }
    double warmRatio() const { return ledger.warmMs / program.warmMs; }
};

struct ProcessComparison {
    QString skipped;   // why nothing was timed (no ledger-cli on the machine); empty when timed
    QString mismatch;  // ledger-cli's group totals differ from the book's: the export is wrong
    qint64 transactions = 0;
    double exportMs = 0;
    std::vector<ProcessTiming> timings;
};

// The target: the whole process at least this many times faster than ledger-cli.
inline constexpr double kProcessTarget = 25.0;

// Exports the book of the open data file (whose WAL is checkpointed first) into folder as
// book.ledger and times the closing balances, the group-wise trial balance as on yearEnd and
// the ledgers of the given heads, each `runs` times cold and warm. bench_report is looked for
// beside the running program.
ProcessComparison compareWithLedgerCli(Database& db, const QString& folder, const QDate& yearStart,
                                       const QDate& yearEnd, const std::vector<qint64>& heads, int runs);

void printProcessComparison(const ProcessComparison& c);

}  // namespace bahi::bench
