// A generated book of one year, and the time the program takes for its saves and reports beside
// the plain SQLite query that yields the same figures on the same file.
//
//   bench_book [--vouchers N] [--seed S] [--json] [--keep DIR] [--processes RUNS] [--writers W]
//   bench_book --vouchers N [--seed S] --only-save [--writers W]   the bill save alone, a few rounds
//   bench_book --processes-on DIR [--processes RUNS]      whole processes on a kept folder
//
// --writers W (0 unless given) adds, last, W copies of the program saving --writer-bills bills
// each (10,000 unless given) at once on a copy of the book, alternating with plain saves as
// the bill save's measure does: the p50 and p99 of both and the write-ahead log's peak size.
// The saves' figures come with the machine's load averages, and the disk's own write and sync
// of 120 KB is timed beside them.
//
// Each result is first checked equal to the plain query's; a mismatch stops the run. The whole
// processes of three reports are timed against ledger-cli on the same book (RUNS runs of each,
// cold and warm; 3 unless given, 0 leaves them out) when ledger-cli is installed.

#include "bills/billfamily.h"
#include "bills/billlines.h"
#include "bookchecks.h"
#include "bookgenerator.h"
#include "common/databasefiles.h"
#include "common/posting.h"
#include "common/runstate.h"
#include "platform/db.h"
#include "repostingmeasure.h"
#include "wholeprocess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <limits>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace bahi;
using namespace bahi::bench;

namespace {

using Clock = std::chrono::steady_clock;

double msOf(const std::function<void()>& f, int repeat = 3) {
    double best = 1e300;
    for (int i = 0; i < repeat; ++i) {
        const auto t0 = Clock::now();
        f();
        best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    return best;
}

// Runs every check; false (with the mismatch told) when one differs, and the run stops.
bool checkAll(std::vector<BookMeasure>& measures) {
    for (BookMeasure& m : measures)
        if (const QString wrong = m.check(); !wrong.isEmpty()) {
            std::fprintf(stderr, "MISMATCH: %s differs from the plain query: %s\n", qPrintable(m.name),
                         qPrintable(wrong));
            return false;
        }
    return true;
}

struct Result {
    QString name;
    double program = 0;
    double plain = 0;
    double target = 0;
};

long processPeakKiB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// A field of /proc/self/status in KiB ("VmHWM", "VmRSS"); -1 when it cannot be read.
long statusKiB(const char* field) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key)) return line.mid(key.size()).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Lowers the high-water mark of the resident set to what is resident now, so that the peak of
// what follows can be read; false where the system does not allow it.
bool resetPeak() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

// The peak memory of building each report once on the book as it stands, each report's
// figures released before the next is built.
struct ReportMemory {
    QString name;
    long beforeKiB = 0;  // resident just before the report
    long peakKiB = 0;    // the peak while it was built
    long growthKiB() const { return peakKiB - beforeKiB; }
};
struct MemoryAt {
    int vouchers = 0;
    long beforeKiB = 0;  // resident before the reports
    long peakKiB = 0;    // the highest peak of any report
    long growthKiB = 0;  // the most any report added to what was resident before it
    std::vector<ReportMemory> reports;
};

// The times of bill saves through the program's sale bill save, and of the plain form: the very
// rows that save wrote (its Sale row, its three SalePart lines and its Ledger rows, every
// column's value as stored) written again by prepared INSERTs in one transaction, under a
// negative number that the program's numbering never reaches, removed again afterwards. The
// two alternate (program, plain, program, plain ...), so that the log's growth and the
// checkpoints fall on both alike, and the plain rows land on the same pages of every index as
// the bill's own.
struct SaveFigures {
    std::vector<double> saves, plainSaves;

    static double percentile(std::vector<double> v, double p) {
        std::sort(v.begin(), v.end());
        return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
    }
    double p50() const { return percentile(saves, 0.5); }
    double p99() const { return percentile(saves, 0.99); }
    double plainP50() const { return percentile(plainSaves, 0.5); }
    double plainP99() const { return percentile(plainSaves, 0.99); }
    double perSecond() const {
        double total = 0;
        for (double v : saves) total += v;
        return 1000.0 * double(saves.size()) / total;
    }
};

// The rows of one table that a plain save writes: an INSERT of the columns and each row's values.
struct PlainRows {
    Statement insert;
    std::vector<QVariantList> rows;
};

// Reads the rows `where` selects in `table`, every column but `skip`, with the columns named in
// `renumber` set to `number`; prepares their INSERT.
PlainRows plainRowsOf(Database& db, const QString& table, const QString& where, const QVariantList& params,
                      const QStringList& renumber, qint64 number, const QString& skip = {}) {
    Statement read = db.prepare(QStringLiteral("SELECT * FROM %1 WHERE %2").arg(table, where));
    read.bindAll(params);
    QStringList columns, marks;
    for (int c = 0; c < read.columnCount(); ++c)
        if (read.columnName(c).compare(skip, Qt::CaseInsensitive) != 0) {
            columns << read.columnName(c);
            marks << QStringLiteral("?");
        }
    std::vector<QVariantList> rows;
    while (read.next()) {
        QVariantList row;
        for (const QString& column : std::as_const(columns))
            row << (renumber.contains(column, Qt::CaseInsensitive) ? QVariant(number) : read.value(column));
        rows.push_back(row);
    }
    return {db.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                           .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")))),
            rows};
}

// The rows of a sale bill, to be written again under `number`.
std::vector<PlainRows> billRows(Database& db, const SavedBill& saved, qint64 number) {
    const QVariantList bill{saved.number, saved.saleType};
    const qint64 trNo = findVoucherTrNo(db, saleBillFamily().vrType, saved.number, saved.saleType);
    const QString ofBill = QStringLiteral("Vrno = ? AND saletype = ?");
    std::vector<PlainRows> out;
    out.push_back(plainRowsOf(db, QStringLiteral("Sale"), ofBill, bill, {QStringLiteral("Vrno")}, number));
    out.push_back(plainRowsOf(db, QStringLiteral("SalePart"), ofBill, bill, {QStringLiteral("Vrno")}, number,
                              QStringLiteral("Sale_Id")));
    out.push_back(plainRowsOf(db, QStringLiteral("Ledger"), QStringLiteral("TrNo = ?"), {trNo},
                              {QStringLiteral("TrNo"), QStringLiteral("VrNo")}, number));
    return out;
}

// One bill saved through the program, then its rows written again under `plainNumber` by the
// plain form; both timed into `out`.
void saveBillAndPlain(Database& db, std::uint32_t& s, const BookFacts& facts, const QDate& date, qint64 plainNumber,
                      SaveFigures& out) {
    auto t0 = Clock::now();
    const SavedBill bill = saveOneSaleBill(s, facts, date, 3);
    out.saves.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());

    std::vector<PlainRows> plain = billRows(db, bill, plainNumber);
    t0 = Clock::now();
    Transaction tx(db);
    for (PlainRows& table : plain)
        for (const QVariantList& row : table.rows) {
            table.insert.reset();
            table.insert.bindAll(row);
            table.insert.exec();
        }
    tx.commit();
    out.plainSaves.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
}

void removePlainRows(Database& db) {
    Transaction tx(db);
    db.run(QStringLiteral("DELETE FROM Ledger WHERE TrNo < 0"));
    db.run(QStringLiteral("DELETE FROM SalePart WHERE Vrno < 0"));
    db.run(QStringLiteral("DELETE FROM Sale WHERE Vrno < 0"));
    tx.commit();
}

SaveFigures measureSaves(Database& db, const BookFacts& facts, const BookInput& input, const QDate& yearStart) {
    SaveFigures out;
    std::uint32_t s = input.seed + 17;
    const int n = std::clamp(input.vouchers / 100, 50, 1000);
    for (int i = 0; i < n; ++i) saveBillAndPlain(db, s, facts, yearStart.addDays(i % 365), -1 - i, out);
    removePlainRows(db);
    return out;
}

// The machine's load averages over 1, 5 and 15 minutes, as uptime gives them.
QString loadAverages() {
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("unknown");
    return QString::fromLatin1(f.readAll()).section(u' ', 0, 2);
}

// The disk's own time for what a bill save asks of it: 120 KB written and synced
// (fdatasync), at the same place of a file each time (as a log that starts over writes) and
// appended to a growing file.
struct DiskFigures {
    std::vector<double> samePlace, appended;
};

DiskFigures measureDisk(const QString& folder, int rounds = 500) {
    DiskFigures out;
    const QByteArray path = QFile::encodeName(QDir(folder).filePath(QStringLiteral("disk-measure.bin")));
    std::vector<char> block(120 * 1024, 'x');
    for (const bool append : {false, true}) {
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0) return out;
        // The same place: written once beforehand, as a log's file is.
        if (!append && (::pwrite(fd, block.data(), block.size(), 0) != ssize_t(block.size()) || ::fdatasync(fd) != 0)) {
            ::close(fd);
            return out;
        }
        std::vector<double>& times = append ? out.appended : out.samePlace;
        for (int i = 0; i < rounds; ++i) {
            const off_t at = append ? off_t(i) * off_t(block.size()) : 0;
            const auto t0 = Clock::now();
            if (::pwrite(fd, block.data(), block.size(), at) != ssize_t(block.size()) || ::fdatasync(fd) != 0) break;
            times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        }
        ::close(fd);
    }
    ::unlink(path.constData());
    return out;
}

void printDisk(const DiskFigures& d) {
    if (d.samePlace.empty() || d.appended.empty()) {
        std::printf("disk: 120 KB write + fdatasync could not be timed\n");
        return;
    }
    std::printf(
        "disk: 120 KB write + fdatasync (%zu each): same place p50 %.3f ms, p99 %.3f ms; appended p50 %.3f ms, "
        "p99 %.3f ms; load %s\n",
        d.samePlace.size(), SaveFigures::percentile(d.samePlace, 0.5), SaveFigures::percentile(d.samePlace, 0.99),
        SaveFigures::percentile(d.appended, 0.5), SaveFigures::percentile(d.appended, 0.99),
        qPrintable(loadAverages()));
}

// ---- several copies saving at once ------------------------------------------------------

// What a writer copy reports: each bill save's and plain save's time, and its worker's counts.
struct WriterResult {
    SaveFigures figures;
    int checkpoints = 0;
    int restarts = 0;
    QString failed;
};

QString writerTimesFile(const QString& folder, int copy) {
    return QDir(folder).filePath(QStringLiteral("writer-%1.times").arg(copy));
}

// --writer-child: one copy of the program on the program folder, saving `bills` bills alternating
// with plain saves once the parent says "go" on its input. Its times go to a file in the folder.
int writerChild(const QString& folder, int copy, int bills, std::uint32_t seed) {
    setCheckBesideSize(std::numeric_limits<qint64>::max());  // checked at opening, before "go"
    openProgramFolder(folder);
    const BookFacts facts = attachToBook();
    Database& db = dataFile();
    std::printf("ready\n");
    std::fflush(stdout);
    char go[16] = {};
    if (!std::fgets(go, sizeof go, stdin)) return 1;
    SaveFigures out;
    out.saves.reserve(size_t(bills));
    out.plainSaves.reserve(size_t(bills));
    std::uint32_t s = seed * 2654435761u + 0x9e3779b9u + std::uint32_t(copy);
    if (s == 0) s = 1;
    const QDate yearStart(2007, 4, 1);
    for (int i = 0; i < bills; ++i)
        saveBillAndPlain(db, s, facts, yearStart.addDays(i % 365), -qint64(copy + 1) * 10000000 - i, out);
    QFile file(writerTimesFile(folder, copy));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 1;
    QTextStream t(&file);
    t << "worker " << db.backgroundCheckpoints() << ' ' << db.logRestarts() << '\n';
    for (size_t i = 0; i < out.saves.size(); ++i) t << out.saves[i] << ' ' << out.plainSaves[i] << '\n';
    return 0;
}

WriterResult readWriterTimes(const QString& folder, int copy) {
    WriterResult r;
    QFile file(writerTimesFile(folder, copy));
    if (!file.open(QIODevice::ReadOnly)) {
        r.failed = QStringLiteral("copy %1 left no times").arg(copy);
        return r;
    }
    QTextStream t(&file);
    QString word;
    t >> word >> r.checkpoints >> r.restarts;
    for (;;) {
        double bill = -1, plain = -1;
        t >> bill >> plain;
        if (t.status() != QTextStream::Ok || bill < 0) break;
        r.figures.saves.push_back(bill);
        r.figures.plainSaves.push_back(plain);
    }
    return r;
}

struct WritersFigures {
    int writers = 0;
    int billsEach = 0;
    std::vector<WriterResult> copies;
    SaveFigures all;          // every copy's saves together
    qint64 peakLogBytes = 0;  // the largest the log's file was seen, every millisecond
    double seconds = 0;
    QString loadBefore, loadAfter;
    QString failed;
};

// Copies the program folder's files (the book in its data file alone: the log is copied back
// first) into `into`, so that the copies' saves leave the run's book as it is.
void copyProgramFolder(Database& db, const QString& folder, const QString& into) {
    db.checkpoint();
    const QDir from(folder);
    for (const QString& name : from.entryList(QDir::Files)) {
        if (name.endsWith(QLatin1String("-wal")) || name.endsWith(QLatin1String("-shm"))
            || name.endsWith(QLatin1String(".ledger")))
            continue;
        if (!QFile::copy(from.filePath(name), QDir(into).filePath(name)))
            throw std::runtime_error(("could not copy " + name).toStdString());
    }
}

WritersFigures measureWriters(Database& db, const QString& folder, int writers, int bills, std::uint32_t seed) {
    WritersFigures out;
    out.writers = writers;
    out.billsEach = bills;
    QTemporaryDir beside(QFileInfo(folder).absolutePath() + QStringLiteral("/writers-XXXXXX"));
    if (!beside.isValid()) {
        out.failed = QStringLiteral("no folder for the copy of the book");
        return out;
    }
    const QString copy = beside.path();
    copyProgramFolder(db, folder, copy);
    const QByteArray log = QFile::encodeName(QDir(copy).filePath(dataFileNameFor(1, QStringLiteral("2007")) + "-wal"));
    std::vector<std::unique_ptr<QProcess>> children;
    for (int k = 0; k < writers; ++k) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--writer-child"), copy, QStringLiteral("--child"), QString::number(k),
                  QStringLiteral("--bills"), QString::number(bills), QStringLiteral("--seed"), QString::number(seed)});
        children.push_back(std::move(p));
    }
    for (auto& p : children) {
        while (!p->canReadLine())
            if (!p->waitForReadyRead(600000)) {
                out.failed = QStringLiteral("a writer copy did not start");
                for (auto& q : children) q->kill();
                for (auto& q : children) q->waitForFinished();
                return out;
            }
        p->readLine();
    }
    out.loadBefore = loadAverages();
    const auto t0 = Clock::now();
    for (auto& p : children) p->write("go\n");
    for (auto& p : children) p->waitForBytesWritten();
    for (;;) {
        struct stat st {};
        if (::stat(log.constData(), &st) == 0) out.peakLogBytes = std::max<qint64>(out.peakLogBytes, st.st_size);
        bool running = false;
        for (auto& p : children)
            if (p->state() != QProcess::NotRunning) {
                running = true;
                p->waitForFinished(0);
            }
        if (!running) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    out.seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    out.loadAfter = loadAverages();
    for (int k = 0; k < writers; ++k) {
        if (children[size_t(k)]->exitStatus() != QProcess::NormalExit || children[size_t(k)]->exitCode() != 0)
            out.failed = QStringLiteral("writer copy %1 failed").arg(k);
        WriterResult r = readWriterTimes(copy, k);
        if (!r.failed.isEmpty()) out.failed = r.failed;
        out.all.saves.insert(out.all.saves.end(), r.figures.saves.begin(), r.figures.saves.end());
        out.all.plainSaves.insert(out.all.plainSaves.end(), r.figures.plainSaves.begin(), r.figures.plainSaves.end());
        out.copies.push_back(std::move(r));
    }
    return out;
}

void printWriters(const WritersFigures& w) {
    if (!w.failed.isEmpty() || w.all.saves.empty()) {
        std::printf("%d copies saving at once: MISSED, %s\n", w.writers,
                    qPrintable(w.failed.isEmpty() ? QStringLiteral("no saves") : w.failed));
        return;
    }
    std::printf(
        "%d copies saving %d bills each at once (%.1f s, %.0f bills/s in all; load %s before, %s after): bill save "
        "p50 %.3f ms, p99 %.3f ms; plain p50 %.3f ms, p99 %.3f ms; p99 ratio %.2f; log peak %.1f MB; target log < "
        "64 MB %s\n",
        w.writers, w.billsEach, w.seconds, double(w.all.saves.size()) / w.seconds, qPrintable(w.loadBefore),
        qPrintable(w.loadAfter), w.all.p50(), w.all.p99(), w.all.plainP50(), w.all.plainP99(),
        w.all.p99() / w.all.plainP99(), double(w.peakLogBytes) / (1024.0 * 1024.0),
        w.peakLogBytes < 64LL * 1024 * 1024 ? "ok" : "MISSED");
    for (size_t k = 0; k < w.copies.size(); ++k) {
        const WriterResult& r = w.copies[k];
        std::printf(
            "  copy %zu: bill p50 %.3f ms, p99 %.3f ms; plain p50 %.3f ms, p99 %.3f ms; its worker copied the "
            "log back %d times and started it over %d times\n",
            k, r.figures.p50(), r.figures.p99(), r.figures.plainP50(), r.figures.plainP99(), r.checkpoints, r.restarts);
    }
}

QJsonValue writersJson(const WritersFigures& w) {
    if (w.writers <= 0) return QJsonValue();
    if (!w.failed.isEmpty()) return QJsonObject{{QStringLiteral("failed"), w.failed}};
    return QJsonObject{{QStringLiteral("copies"), w.writers},
                       {QStringLiteral("billsEach"), w.billsEach},
                       {QStringLiteral("seconds"), w.seconds},
                       {QStringLiteral("p50ms"), w.all.p50()},
                       {QStringLiteral("p99ms"), w.all.p99()},
                       {QStringLiteral("plainP50ms"), w.all.plainP50()},
                       {QStringLiteral("plainP99ms"), w.all.plainP99()},
                       {QStringLiteral("logPeakBytes"), w.peakLogBytes},
                       {QStringLiteral("loadBefore"), w.loadBefore},
                       {QStringLiteral("loadAfter"), w.loadAfter}};
}

// --only-save: the save measure alone, a few rounds on the one book, each round's figures and
// the best and worst p99.
int onlySaves(Database& db, const BookFacts& facts, const BookInput& input, const QDate& yearStart) {
    constexpr int kRounds = 5;
    double best = 1e300, worst = 0;
    printDisk(measureDisk(QFileInfo(db.path()).absolutePath()));
    for (int round = 1; round <= kRounds; ++round) {
        const SaveFigures f = measureSaves(db, facts, input, yearStart);
        best = std::min(best, f.p99());
        worst = std::max(worst, f.p99());
        std::printf(
            "round %d, %zu bills: p50 %.3f ms, p99 %.3f ms; plain p50 %.3f ms, p99 %.3f ms; p99 ratio %.2f; load "
            "%s\n",
            round, f.saves.size(), f.p50(), f.p99(), f.plainP50(), f.plainP99(), f.p99() / f.plainP99(),
            qPrintable(loadAverages()));
    }
    printDisk(measureDisk(QFileInfo(db.path()).absolutePath()));
    std::printf(
        "bill save p99 over %d rounds: best %.3f ms, worst %.3f ms; target p99 <= 2.5 ms and <= 2x the plain "
        "save\n",
        kRounds, best, worst);
    return 0;
}

QJsonValue processJson(const ProcessComparison& c, int runs) {
    if (runs <= 0) return QJsonValue();
    if (!c.skipped.isEmpty()) return QJsonObject{{QStringLiteral("skipped"), c.skipped}};
    QJsonArray timings;
    for (const ProcessTiming& t : c.timings)
        timings.append(!t.failed.isEmpty()
                           ? QJsonObject{{QStringLiteral("report"), t.report}, {QStringLiteral("failed"), t.failed}}
                           : QJsonObject{{QStringLiteral("report"), t.report},
                                         {QStringLiteral("programColdMs"), t.program.coldMs},
                                         {QStringLiteral("programColdCpuMs"), t.program.coldCpuMs},
                                         {QStringLiteral("ledgerColdMs"), t.ledger.coldMs},
                                         {QStringLiteral("ledgerColdCpuMs"), t.ledger.coldCpuMs},
                                         {QStringLiteral("coldTimesFaster"), t.coldRatio()},
                                         {QStringLiteral("programWarmMs"), t.program.warmMs},
                                         {QStringLiteral("programWarmCpuMs"), t.program.warmCpuMs},
                                         {QStringLiteral("ledgerWarmMs"), t.ledger.warmMs},
                                         {QStringLiteral("ledgerWarmCpuMs"), t.ledger.warmCpuMs},
                                         {QStringLiteral("warmTimesFaster"), t.warmRatio()}});
    return QJsonObject{{QStringLiteral("runs"), runs},
                       {QStringLiteral("journalTransactions"), c.transactions},
                       {QStringLiteral("target"), kProcessTarget},
                       {QStringLiteral("reports"), timings}};
}

// --processes-on: the whole processes on a program folder kept by an earlier run (company 1,
// the year from 2007), nothing generated.
int processesOnKeptFolder(const QString& folder, const QDate& yearStart, const QDate& yearEnd, int runs) {
    const DbPtr db = Database::open(QDir(folder).filePath(dataFileNameFor(1, QStringLiteral("2007"))));
    const qint64 busiest = db->scalar(QStringLiteral("SELECT HeadCode FROM Ledger WHERE GpCode = 7 GROUP BY HeadCode "
                                                     "ORDER BY count(*) DESC, HeadCode LIMIT 1"))
                               .toLongLong();
    const ProcessComparison c =
        compareWithLedgerCli(*db, QDir(folder).absolutePath(), yearStart, yearEnd, {1, busiest}, runs);
    if (!c.mismatch.isEmpty()) {
        std::fprintf(stderr, "MISMATCH: %s\n", qPrintable(c.mismatch));
        return 2;
    }
    printProcessComparison(c);
    return 0;
}
}  // namespace

// The whole run; its program folder (a temporary one unless --keep) is removed when it ends,
// however it ends.
int runBench(const QCoreApplication& app) {
    BookInput input;
    bool json = false, onlySave = false;
    int processRuns = 3, writers = 0, writerBills = 10000, child = -1;
    QString keep, processesOn, writerFolder;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--vouchers") && i + 1 < args.size())
            input.vouchers = args[++i].toInt();
        else if (args[i] == QLatin1String("--seed") && i + 1 < args.size())
            input.seed = args[++i].toUInt();
        else if (args[i] == QLatin1String("--json"))
            json = true;
        else if (args[i] == QLatin1String("--keep") && i + 1 < args.size())
            keep = args[++i];
        else if (args[i] == QLatin1String("--only-save"))
            onlySave = true;
        else if (args[i] == QLatin1String("--processes") && i + 1 < args.size())
            processRuns = args[++i].toInt();
        else if (args[i] == QLatin1String("--processes-on") && i + 1 < args.size())
            processesOn = args[++i];
        else if (args[i] == QLatin1String("--writers") && i + 1 < args.size())
            writers = args[++i].toInt();
        else if (args[i] == QLatin1String("--writer-bills") && i + 1 < args.size())
            writerBills = args[++i].toInt();
        // A writer copy that --writers starts.
        else if (args[i] == QLatin1String("--writer-child") && i + 1 < args.size())
            writerFolder = args[++i];
        else if (args[i] == QLatin1String("--child") && i + 1 < args.size())
            child = args[++i].toInt();
        else if (args[i] == QLatin1String("--bills") && i + 1 < args.size())
            writerBills = args[++i].toInt();
        else {
            std::fprintf(stderr,
                         "usage: bench_book [--vouchers N] [--seed S] [--json] [--keep DIR] [--processes RUNS]\n"
                         "                  [--writers W [--writer-bills B]]\n"
                         "       bench_book [--vouchers N] [--seed S] --only-save [--writers W [--writer-bills B]]\n"
                         "       bench_book --processes-on DIR [--processes RUNS]\n");
            return 1;
        }
    }
    if (!writerFolder.isEmpty()) {
        const int code = writerChild(writerFolder, std::max(0, child), std::max(1, writerBills), input.seed);
        EntryOwner::releaseRunOwners();
        resetRunState();
        return code;
    }
    if (input.vouchers < 1) {
        std::fprintf(stderr, "bench_book: --vouchers must be a number from 1\n");
        return 1;
    }
    const QDate yearStart(2007, 4, 1), yearEnd(2008, 3, 31);
    if (!processesOn.isEmpty()) return processesOnKeptFolder(processesOn, yearStart, yearEnd, std::max(1, processRuns));
    QTemporaryDir temp;
    // The run's entry locks and connections are let go before the temporary folder is removed.
    struct CloseRun {
        ~CloseRun() {
            EntryOwner::releaseRunOwners();
            resetRunState();
        }
    } closeRun;
    QString folder = temp.path();
    if (!keep.isEmpty()) {
        QDir().mkpath(keep);
        folder = QDir(keep).absolutePath();
    }
    openNewProgramFolder(folder);
    Database& db = *DataDb;

    // ---- the book, in two stages: the reports' peak memory at 10,000 vouchers and at the
    // full size, each checked against the plain query -------------------------------------
    double genSeconds = 0;
    const auto g0 = Clock::now();
    BookGenerator gen(input);
    genSeconds += std::chrono::duration<double>(Clock::now() - g0).count();
    if (onlySave) {
        gen.writeVouchers(input.vouchers);
        std::printf("book of %d vouchers generated in %.1f s\n", input.vouchers,
                    std::chrono::duration<double>(Clock::now() - g0).count());
        const int code = onlySaves(db, gen.facts(), input, yearStart);
        if (code == 0 && writers > 0) {
            const WritersFigures w = measureWriters(db, folder, writers, writerBills, input.seed);
            printWriters(w);
            printDisk(measureDisk(folder));
            if (!w.failed.isEmpty()) return 2;
        }
        return code;
    }
    std::vector<int> stages{std::min(10000, input.vouchers)};
    if (input.vouchers > stages.front()) stages.push_back(input.vouchers);
    std::vector<MemoryAt> memory;
    bool peakReset = true;
    for (const int stage : stages) {
        const auto t0 = Clock::now();
        gen.writeVouchers(stage);
        genSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
        const BookFacts facts = gen.facts();
        MemoryAt at;
        at.vouchers = stage;
        at.beforeKiB = statusKiB("VmRSS");
        for (size_t i = 0; i < bookMeasures(db, facts, yearEnd).size(); ++i) {
            std::vector<BookMeasure> fresh = bookMeasures(db, facts, yearEnd);
            ReportMemory r;
            r.name = fresh[i].name;
            r.beforeKiB = statusKiB("VmRSS");
            peakReset = resetPeak() && peakReset;
            fresh[i].program();
            r.peakKiB = peakReset ? statusKiB("VmHWM") : processPeakKiB();
            at.peakKiB = std::max(at.peakKiB, r.peakKiB);
            at.growthKiB = std::max(at.growthKiB, r.growthKiB());
            at.reports.push_back(r);
        }
        memory.push_back(at);
        std::vector<BookMeasure> measures = bookMeasures(db, facts, yearEnd);
        if (!checkAll(measures)) return 2;
    }

    // ---- a bill save, with the program's journal mode and synchronous setting -------------
    // Measured on the full book before the reports are timed, so that the reports, the JSON
    // figures and a kept program folder all hold the same bills.
    const QString journalMode = db.scalar(QStringLiteral("PRAGMA journal_mode")).toString();
    const int synchronous = db.scalar(QStringLiteral("PRAGMA synchronous")).toInt();
    const DiskFigures disk = measureDisk(folder);
    const SaveFigures saves = measureSaves(db, gen.facts(), input, yearStart);
    const QString saveLoad = loadAverages();
    const double p50 = saves.p50(), p99 = saves.p99(), plainP50 = saves.plainP50(), plainP99 = saves.plainP99();

    // ---- the reports, each checked against the plain query, then timed ------------------
    const BookFacts facts = gen.facts();
    std::vector<BookMeasure> measures = bookMeasures(db, facts, yearEnd);
    if (!checkAll(measures)) return 2;
    std::vector<Result> results;
    for (BookMeasure& m : measures) results.push_back({m.name, msOf(m.program), msOf(m.plain), m.target});

    // The figures for an independent check, as the group-wise trial balance's check compared
    // them: every head's closing balance and the group totals as on 31 March.
    const QMap<int, double> closing = plainHeadBalances(db, yearEnd);
    const QMap<int, double> groups = plainGroupTotals(db, yearEnd);
    // The reposting of every book, last: it gives the vouchers new TrNo.
    const std::vector<RepostingMeasure> reposting = measureReposting(db, yearStart, yearEnd);
    const long processPeak = processPeakKiB();
    // ---- the whole process of three reports against ledger-cli on the same book, before the
    // opening below starts a check of the file that a write of this run would wait for --------
    ProcessComparison processes;
    if (processRuns > 0) {
        processes = compareWithLedgerCli(db, folder, yearStart, yearEnd, {1, facts.busiestParty}, processRuns);
        if (!processes.mismatch.isEmpty()) {
            std::fprintf(stderr, "MISMATCH: %s\n", qPrintable(processes.mismatch));
            return 2;
        }
    }

    // ---- opening the book as at the start of a run: its first opening, checks included (a
    // large book has its pages checked beside the run, so the window does not wait for them)
    double openMs = 0;
    {
        const DbPtr kept = DataDb;  // `db` stays open
        forgetCheckedFiles();
        const auto t0 = Clock::now();
        OpenDataFile();
        openMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        DataDb = kept;
    }

    // ---- several copies saving at once, on a copy of the book --------------------------
    WritersFigures writerFigures;
    if (writers > 0) writerFigures = measureWriters(db, folder, writers, writerBills, input.seed);

    // Memory holds when no report adds much more to the resident memory on the full book than
    // on the first stage: within a quarter, or within 1 MiB of a small figure.
    const long growthFirst = memory.front().growthKiB, growthLast = memory.back().growthKiB;
    const bool memoryHolds = growthLast <= std::max<long>(growthFirst + growthFirst / 4, growthFirst + 1024);

    if (json) {
        QJsonObject o;
        o[QStringLiteral("vouchers")] = input.vouchers;
        o[QStringLiteral("seed")] = qint64(input.seed);
        o[QStringLiteral("book")] = QJsonObject{{QStringLiteral("saleBills"), facts.saleBills},
                                                {QStringLiteral("purchaseBills"), facts.purchaseBills},
                                                {QStringLiteral("cashVouchers"), facts.cashVouchers},
                                                {QStringLiteral("receipts"), facts.receipts},
                                                {QStringLiteral("journalVouchers"), facts.journalVouchers},
                                                {QStringLiteral("journalLines"), facts.journalLines},
                                                {QStringLiteral("billsSavedByTheBenchmark"), int(saves.saves.size())},
                                                {QStringLiteral("busiestParty"), facts.busiestParty}};
        o[QStringLiteral("generationSeconds")] = genSeconds;
        o[QStringLiteral("openingMs")] = openMs;
        o[QStringLiteral("journalMode")] = journalMode;
        o[QStringLiteral("synchronous")] = synchronous;
        o[QStringLiteral("billSave")] = QJsonObject{{QStringLiteral("p50ms"), p50},
                                                    {QStringLiteral("p99ms"), p99},
                                                    {QStringLiteral("savesPerSecond"), saves.perSecond()},
                                                    {QStringLiteral("plainP50ms"), plainP50},
                                                    {QStringLiteral("plainP99ms"), plainP99},
                                                    {QStringLiteral("load"), saveLoad}};
        if (!disk.samePlace.empty() && !disk.appended.empty())
            o[QStringLiteral("diskWriteSync120KB")] =
                QJsonObject{{QStringLiteral("samePlaceP50ms"), SaveFigures::percentile(disk.samePlace, 0.5)},
                            {QStringLiteral("samePlaceP99ms"), SaveFigures::percentile(disk.samePlace, 0.99)},
                            {QStringLiteral("appendedP50ms"), SaveFigures::percentile(disk.appended, 0.5)},
                            {QStringLiteral("appendedP99ms"), SaveFigures::percentile(disk.appended, 0.99)}};
        o[QStringLiteral("writersAtOnce")] = writersJson(writerFigures);
        QJsonArray rs;
        for (const Result& r : results)
            rs.append(QJsonObject{{QStringLiteral("name"), r.name},
                                  {QStringLiteral("programMs"), r.program},
                                  {QStringLiteral("plainMs"), r.plain},
                                  {QStringLiteral("ratio"), r.program / r.plain},
                                  {QStringLiteral("target"), r.target}});
        o[QStringLiteral("results")] = rs;
        o[QStringLiteral("reposting")] = repostingJson(reposting);
        QJsonArray mem;
        for (const MemoryAt& m : memory) {
            QJsonObject reports;
            for (const ReportMemory& r : m.reports)
                reports[r.name] = QJsonObject{{QStringLiteral("peakKiB"), qint64(r.peakKiB)},
                                              {QStringLiteral("growthKiB"), qint64(r.growthKiB())}};
            mem.append(QJsonObject{{QStringLiteral("vouchers"), m.vouchers},
                                   {QStringLiteral("residentBeforeKiB"), qint64(m.beforeKiB)},
                                   {QStringLiteral("reportsPeakKiB"), qint64(m.peakKiB)},
                                   {QStringLiteral("reportsGrowthKiB"), qint64(m.growthKiB)},
                                   {QStringLiteral("byReport"), reports}});
        }
        o[QStringLiteral("memory")] = QJsonObject{{QStringLiteral("stages"), mem},
                                                  {QStringLiteral("holds"), memoryHolds},
                                                  {QStringLiteral("peakPerStage"), peakReset},
                                                  {QStringLiteral("processPeakKiB"), qint64(processPeak)}};
        QJsonObject heads, gs;
        for (auto it = closing.begin(); it != closing.end(); ++it)
            heads[QString::number(it.key())] = std::round(it.value() * 100) / 100;
        for (auto it = groups.begin(); it != groups.end(); ++it)
            gs[QString::number(it.key())] = std::round(it.value() * 100) / 100;
        o[QStringLiteral("wholeProcess")] = processJson(processes, processRuns);
        o[QStringLiteral("asOn")] = yearEnd.toString(Qt::ISODate);
        o[QStringLiteral("closingBalances")] = heads;
        o[QStringLiteral("trialGroupTotals")] = gs;
        std::printf("%s\n", QJsonDocument(o).toJson(QJsonDocument::Indented).constData());
    } else {
        std::printf(
            "book: %d vouchers (seed %u): %d sale bills, %d purchase bills, %d cash vouchers, %d receipts, "
            "%d journal vouchers (%d lines); generated in %.1f s\n",
            input.vouchers, input.seed, facts.saleBills, facts.purchaseBills, facts.cashVouchers, facts.receipts,
            facts.journalVouchers, facts.journalLines, genSeconds);
        std::printf("%-46s %12s %12s %7s %7s\n", "measure", "program ms", "plain ms", "ratio", "target");
        for (const Result& r : results)
            std::printf("%-46s %12.3f %12.3f %7.2f %6.1fx %s\n", qPrintable(r.name), r.program, r.plain,
                        r.program / r.plain, r.target, r.program / r.plain <= r.target ? "ok" : "MISSED");
        printReposting(reposting);
        std::printf(
            "bill save (journal_mode=%s, synchronous=%d, %zu bills): p50 %.3f ms, p99 %.3f ms, %.0f saves/s; "
            "plain p50 %.3f ms, p99 %.3f ms; p99 ratio %.2f; load %s; target p99 <= 2.5 ms and <= 2x the plain "
            "save %s\n",
            qPrintable(journalMode), synchronous, saves.saves.size(), p50, p99, saves.perSecond(), plainP50, plainP99,
            p99 / plainP99, qPrintable(saveLoad), p99 <= 2.5 && p99 <= 2 * plainP99 ? "ok" : "MISSED");
        printDisk(disk);
        std::printf(
            "peak memory in KiB, each report built once (its figures released before the next), "
            "with what it added to the resident memory before it%s:\n",
            peakReset ? "" : " [process peak: the system allows no reset]");
        std::printf("  %-44s", "vouchers");
        for (const MemoryAt& m : memory) std::printf(" %18d", m.vouchers);
        std::printf("\n  %-44s", "resident before the reports");
        for (const MemoryAt& m : memory) std::printf(" %18ld", m.beforeKiB);
        std::printf("\n");
        for (size_t i = 0; i < memory.back().reports.size(); ++i) {
            std::printf("  %-44s", qPrintable(memory.back().reports[i].name.section(QLatin1String(" ("), 0, 0)));
            for (const MemoryAt& m : memory)
                std::printf(" %9ld (+%6ld)", m.reports[i].peakKiB, m.reports[i].growthKiB());
            std::printf("\n");
        }
        for (const MemoryAt& m : memory)
            std::printf("peak memory of the reports at %d vouchers: %ld KiB, at most +%ld KiB by one report\n",
                        m.vouchers, m.peakKiB, m.growthKiB);
        if (memory.size() > 1)
            std::printf(
                "memory growth %d -> %d vouchers: +%ld KiB -> +%ld KiB; target: does not grow with the book "
                "%s\n",
                memory.front().vouchers, memory.back().vouchers, growthFirst, growthLast,
                memoryHolds ? "ok" : "MISSED");
        std::printf("process peak (generation included): %ld KiB\n", processPeak);
        std::printf("first opening of the data file (checks included): %.1f ms; target < 1000 ms %s\n", openMs,
                    openMs < 1000 ? "ok" : "MISSED");
        if (processRuns > 0) printProcessComparison(processes);
        if (writers > 0) printWriters(writerFigures);
    }
    for (const RepostingMeasure& m : reposting)
        if (!m.mismatch.isEmpty()) {
            std::fprintf(stderr, "MISMATCH: the reposted %s book differs from its saved rows: %s\n", qPrintable(m.book),
                         qPrintable(m.mismatch));
            return 2;
        }
    if (writers > 0 && !writerFigures.failed.isEmpty()) {
        std::fprintf(stderr, "bench_book: %s\n", qPrintable(writerFigures.failed));
        return 2;
    }
    if (!keep.isEmpty()) std::fprintf(stderr, "program folder kept in %s\n", qPrintable(folder));
    return 0;
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int code = 3;
    try {
        code = runBench(app);
    } catch (const DbError& e) {
        std::fprintf(stderr, "bench_book: %s\n", qPrintable(e.message()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_book: %s\n", e.what());
    }
    return code;
}
