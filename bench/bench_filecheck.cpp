// The cost of the checks a data file passes when it is opened, on a book of 100,000 sale
// vouchers (each with three item lines and four Ledger rows).
//   bench_filecheck [--benchmark_...]     the book is built once in a temporary folder

#include "common/databasefiles.h"
#include "data/filecheck.h"
#include "data/install.h"
#include "platform/db.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace bahi;

namespace {

// The book gets this many Sale rows, so 300,000 SalePart rows and 400,000 Ledger rows in all.
constexpr int kVouchers = 100000;

// Static locals build the book once per process, on the first call; later calls, from every
// benchmark, return the same path. The temporary folder lives until the program exits and is
// removed then.
QString bigBook() {
    static QTemporaryDir dir;
    static const QString path = [] {
        InstallOptions options;
        options.folder = dir.path();
        options.adminPassword = QStringLiteral("bench");
        options.finId = 2007;
        installProgramFolder(options);
        const QString file = QDir(dir.path()).filePath(dataFileNameFor(1, QStringLiteral("2007")));
        DbPtr db = Database::open(file);
        // One transaction around every insert, committed once after the loop, so the 800,000 rows
        // are written as a single commit.
        Transaction tx(*db);
        Statement sale = db->prepare(QStringLiteral(
            "INSERT INTO Sale (Vrno, VrDt, Paymode, BillNo, AccountOf, Taxamount, NetAmt, saletype, Remarks, "
            "PartyName, Total) VALUES (?, ?, 2, ?, ?, ?, ?, 1, ?, ?, ?)"));
        Statement line =
            db->prepare(QStringLiteral("INSERT INTO SalePart (Vrno, ProductId, Quantity, Weight, Rate, Amount, TaxPer, "
                                       "TaxAmount, Total, saletype) "
                                       "VALUES (?, ?, 10, 5, 12.5, 125, 4, 5, 130, 1)"));
        Statement ledger =
            db->prepare(QStringLiteral("INSERT INTO Ledger (TrNo, VrNo, VrDate, Amount, Particulars, GpCode, HeadCode, "
                                       "RevEntry, VrType, BookType) "
                                       "VALUES (?, ?, ?, ?, ?, 7, ?, 0, 1, 1)"));
        const QDate first(2007, 4, 1);
        for (int v = 1; v <= kVouchers; ++v) {
            // Dates cycle through a year from the first: v = 366 gives 366 % 365 = 1, one day
            // after it.
            const QDate date = first.addDays(v % 365);
            const double net = 390.0 + v % 100;
            sale.reset();
            sale.bindAll({v, date, QStringLiteral("B%1").arg(v), 100 + v % 500, 15.0, net,
                          QStringLiteral("bill %1").arg(v), QStringLiteral("PARTY %1").arg(v % 500), net});
            sale.exec();
            for (int k = 0; k < 3; ++k) {
                line.reset();
                // Product ids wrap at 800: v = 1 gives 7, 8 and 9.
                line.bindAll({v, (v * 7 + k) % 800});
                line.exec();
            }
            for (int k = 0; k < 4; ++k) {
                ledger.reset();
                // The first row debits the party head 100 + v % 500 with the net, the other three
                // credit heads 1 to 3 with a third each, so the four amounts sum to zero up to
                // rounding.
                ledger.bindAll({v, v, date, k == 0 ? net : -net / 3, QStringLiteral("Sale bill %1").arg(v),
                                k == 0 ? 100 + v % 500 : k});
                ledger.exec();
            }
        }
        tx.commit();
        return file;
    }();
    return path;
}

void BM_HeaderCheck(benchmark::State& state) {
    DbPtr db = Database::open(bigBook());
    // The database is opened once, outside the timed loop; each iteration is only the call with
    // its last argument false.
    for (auto _ : state) benchmark::DoNotOptimize(fileProblem(*db, BookFile::DataFile, false));
}
BENCHMARK(BM_HeaderCheck)->Unit(benchmark::kMillisecond);

// What the program does once per data file and run: every page (quick_check) and the built-in rows.
void BM_DeepCheck(benchmark::State& state) {
    DbPtr db = Database::open(bigBook());
    // The file size goes in as a counter so the timing can be read against the book's size;
    // bigBook returns the path it built before.
    state.counters["MiB"] = double(QFileInfo(bigBook()).size()) / (1024 * 1024);
    for (auto _ : state) benchmark::DoNotOptimize(fileProblem(*db, BookFile::DataFile, true));
}
BENCHMARK(BM_DeepCheck)->Unit(benchmark::kMillisecond);

// The cheaper alternative: the check of the masters' pages only.
void BM_MastersOnlyCheck(benchmark::State& state) {
    DbPtr db = Database::open(bigBook());
    // SQLite's quick_check with a table name checks only that table and its indexes, one call per
    // table on each iteration.
    for (auto _ : state)
        for (const char* table : {"AccountGps", "AccountHeads", "PartyDetails"})
            benchmark::DoNotOptimize(db->scalar(QStringLiteral("PRAGMA quick_check(%1)").arg(QLatin1String(table))));
}
BENCHMARK(BM_MastersOnlyCheck)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
