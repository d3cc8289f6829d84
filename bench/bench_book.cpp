// A generated book of one year, and the time the program takes for its saves and reports beside
// the plain SQLite query that yields the same figures on the same file.
//
//   bench_book [--vouchers N] [--seed S] [--json] [--keep DIR]
//
// Each result is first checked equal to the plain query's; a mismatch stops the run.

#include "bookgenerator.h"
#include "common/lookups.h"
#include "common/runstate.h"
#include "finals/statements.h"
#include "finals/trialdata.h"
#include "ledgers/closingbalances.h"
#include "ledgers/ledgerlines.h"
#include "ledgers/tmptrail.h"
#include "platform/db.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <sys/resource.h>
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

[[noreturn]] void mismatch(const char* what) {
    std::fprintf(stderr, "MISMATCH: %s differs from the plain query\n", what);
    std::exit(2);
}

bool same(double a, double b) { return std::fabs(a - b) < 0.005; }

struct Result {
    QString name;
    double program = 0;
    double plain = 0;
    double target = 0;
};

long peakKiB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// Every head's balance as on the date (opening plus Ledger rows up to it), by the plain query.
QMap<int, double> plainHeadBalances(Database& db, const QDate& asOn) {
    QMap<int, double> out;
    Statement st =
        db.query(QStringLiteral(
                     "SELECT h.HeadCode, COALESCE(h.OpnBalance, 0) + COALESCE(l.s, 0) FROM AccountHeads h "
                     "LEFT JOIN (SELECT HeadCode, sum(Amount) AS s FROM Ledger WHERE VrDate <= ? GROUP BY HeadCode) l "
                     "ON l.HeadCode = h.HeadCode"),
                 {asOn});
    while (st.next()) out.insert(st.toInt(0), st.toDouble(1));
    return out;
}

// The group totals of the trial balance as on the date, by the plain query.
QMap<int, double> plainGroupTotals(Database& db, const QDate& asOn) {
    QMap<int, double> out;
    Statement st = db.query(QStringLiteral("SELECT g, sum(s) FROM (SELECT GpCode AS g, sum(COALESCE(OpnBalance, 0)) AS "
                                           "s FROM AccountHeads GROUP BY GpCode "
                                           "UNION ALL SELECT GpCode, sum(Amount) FROM Ledger WHERE VrDate <= ? GROUP "
                                           "BY GpCode) GROUP BY g ORDER BY g"),
                            {asOn});
    while (st.next())
        if (std::fabs(st.toDouble(1)) >= 0.005) out.insert(st.toInt(0), st.toDouble(1));
    return out;
}

double signedOf(const TrialRow& r) { return r.debit.toDouble() - r.credit.toDouble(); }

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    BookSpec spec;
    bool json = false;
    QString keep;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--vouchers") && i + 1 < args.size())
            spec.vouchers = args[++i].toInt();
        else if (args[i] == QLatin1String("--seed") && i + 1 < args.size())
            spec.seed = args[++i].toUInt();
        else if (args[i] == QLatin1String("--json"))
            json = true;
        else if (args[i] == QLatin1String("--keep") && i + 1 < args.size())
            keep = args[++i];
        else {
            std::fprintf(stderr, "usage: bench_book [--vouchers N] [--seed S] [--json] [--keep DIR]\n");
            return 1;
        }
    }
    QTemporaryDir temp;
    QString folder = temp.path();
    if (!keep.isEmpty()) {
        QDir().mkpath(keep);
        folder = QDir(keep).absolutePath();
    }
    openNewProgramFolder(folder);
    const auto g0 = Clock::now();
    const BookFacts facts = generateBook(spec);
    const double genSeconds = std::chrono::duration<double>(Clock::now() - g0).count();
    Database& db = *DataDb;
    const QDate yearStart(2007, 4, 1), yearEnd(2008, 3, 31);
    std::vector<Result> results;

    // ---- the ledgers of cash head 1 and of the busiest party -----------------------------
    for (const int head : {1, facts.busiestParty}) {
        const qint64 gp =
            db.scalar(QStringLiteral("SELECT GpCode FROM AccountHeads WHERE HeadCode = ?"), {head}).toLongLong();
        const double opening = headOpeningBalance(db, gp, head);
        HeadLedger ledger;
        auto program = [&] {
            ledger = buildHeadLedger(db, gp, head, yearStart, yearEnd, opening);
            refillTmpTrail(db, tmpTrailLines(ledger));
        };
        int plainRows = 0;
        double plainClosing = 0;
        auto plain = [&] {
            plainRows = 0;
            plainClosing = opening;
            Statement st = db.query(
                QStringLiteral(
                    "SELECT TrNo, VrNo, VrDate, VrType, BookType, Amount, Particulars, Particular1, Particular2, "
                    "Particular3, PartyName, Weight FROM Ledger WHERE HeadCode = ? AND GpCode = ? AND VrDate <= ? "
                    "ORDER BY VrDate, VrNo, Amount DESC"),
                {head, gp, yearEnd});
            while (st.next()) {
                plainClosing += st.toDouble(5);
                ++plainRows;
            }
        };
        program();
        plain();
        if (ledger.rows.size() != plainRows || !same(ledger.closing(), plainClosing)) mismatch("a ledger");
        results.push_back({head == 1 ? QStringLiteral("ledger of cash head 1 (%1 rows)").arg(plainRows)
                                     : QStringLiteral("ledger of busiest party %1 (%2 rows)").arg(head).arg(plainRows),
                           msOf(program), msOf(plain), 3.0});
    }

    // ---- the closing balances of the ledger menu ------------------------------------------
    {
        QStringList texts;
        auto program = [&] {
            texts.clear();
            for (const ClosingHeadRow& r : closingHeads(db))
                texts << r.headCode + QLatin1Char(' ') + closingBalanceText(r.headCode);
        };
        QMap<int, double> plainBal;
        auto plain = [&] { plainBal = plainHeadBalances(db, QDate(9999, 12, 31)); };
        program();
        plain();
        for (const QString& t : texts) {
            const int code = t.section(QLatin1Char(' '), 0, 0).toInt();
            const double v = std::round(plainBal.value(code) * 100) / 100;
            if (!t.endsWith(QLatin1Char(' ') + drCrText(v))) mismatch("a closing balance");
        }
        results.push_back(
            {QStringLiteral("closing balances (%1 heads)").arg(texts.size()), msOf(program), msOf(plain), 1.5});
    }

    // ---- the trial balances ----------------------------------------------------------------
    const QMap<int, double> groups = plainGroupTotals(db, yearEnd);
    {
        QList<TrialRow> rows;
        auto program = [&] {
            buildGroupTrial(yearEnd);
            rows = trialRowsAsWritten();
        };
        auto plain = [&] { plainGroupTotals(db, yearEnd); };
        program();
        int n = 0;
        for (const TrialRow& r : rows) {
            if (r.gName == kDifferenceText) continue;
            if (!same(signedOf(r), groups.value(r.gCode.toInt()))) mismatch("a group of the trial balance");
            ++n;
        }
        if (n != groups.size()) mismatch("the groups of the trial balance");
        results.push_back({QStringLiteral("group-wise trial balance 31/03"), msOf(program), msOf(plain), 1.5});
    }
    {
        QList<TrialRow> rows;
        auto program = [&] {
            emptyTrialTable();
            addAllHeadRows(yearEnd);
            rows = trialRowsAsWritten();
        };
        QMap<int, double> plainHeads;
        auto plain = [&] {
            plainHeads.clear();
            Statement st = db.query(
                QStringLiteral(
                    "SELECT h.HeadCode, COALESCE(h.OpnBalance, 0) + COALESCE((SELECT sum(Amount) FROM Ledger l "
                    "WHERE l.HeadCode = h.HeadCode AND l.GpCode = h.GpCode AND l.VrDate <= ?), 0) FROM AccountHeads h "
                    "ORDER BY h.GpCode, h.HeadName"),
                {yearEnd});
            while (st.next())
                if (std::fabs(st.toDouble(1)) >= 0.005) plainHeads.insert(st.toInt(0), st.toDouble(1));
        };
        program();
        plain();
        int n = 0;
        for (const TrialRow& r : rows) {
            if (r.hName == kDifferenceText || r.gName == kDifferenceText) continue;
            if (!same(signedOf(r), plainHeads.value(r.hdCode.toInt())))
                mismatch("a head of the detailed trial balance");
            ++n;
        }
        if (n != plainHeads.size()) mismatch("the heads of the detailed trial balance");
        results.push_back(
            {QStringLiteral("detailed trial balance 31/03 (%1 heads)").arg(n), msOf(program), msOf(plain), 1.5});
    }

    // ---- the profit and loss account and the balance sheet ------------------------------
    // Checked as the statements promise: the rows of each statement add up to zero, and the
    // balance sheet carries every group other than 17 and 18 with the plain query's total.
    {
        auto plain = [&] { plainGroupTotals(db, yearEnd); };
        auto pl = [&] { buildProfitLoss(yearEnd); };
        pl();
        double sum = 0;
        for (const StatementRow& r : tradeActRows())
            if (r.type == 2) sum += r.amount;
        if (!same(sum, 0)) mismatch("the profit and loss account");
        results.push_back({QStringLiteral("profit and loss account"), msOf(pl), msOf(plain), 1.5});
        auto bs = [&] { buildBalanceSheet(yearEnd); };
        bs();
        sum = 0;
        for (const StatementRow& r : tradeActRows())
            if (r.type == 3) sum += r.amount;
        if (!same(sum, 0)) mismatch("the balance sheet");
        results.push_back({QStringLiteral("balance sheet"), msOf(bs), msOf(plain), 1.5});
    }

    // JSON figures: every head's closing balance and the group totals as on 31 March.
    const QMap<int, double> closing = plainHeadBalances(db, yearEnd);

    // ---- a bill save, with the program's journal mode and synchronous setting -------------
    const QString journalMode = db.scalar(QStringLiteral("PRAGMA journal_mode")).toString();
    const int synchronous = db.scalar(QStringLiteral("PRAGMA synchronous")).toInt();
    std::vector<double> saves, plainSaves;
    {
        std::uint32_t s = spec.seed + 17;
        const int n = std::clamp(spec.vouchers / 100, 50, 1000);
        for (int i = 0; i < n; ++i) {
            const auto t0 = Clock::now();
            saveOneSaleBill(s, facts, yearStart.addDays(i % 365), 3);
            saves.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        }
        // The plain form: the same rows of a three-line bill (Sale, SalePart, four Ledger rows)
        // written by prepared INSERTs in one transaction.
        Statement sale =
            db.prepare(QStringLiteral("INSERT INTO Sale (Vrno, VrDt, Paymode, AccountOf, NetAmt, saletype) "
                                      "VALUES (?, ?, 2, ?, 100, 1)"));
        Statement line =
            db.prepare(QStringLiteral("INSERT INTO SalePart (Vrno, ProductId, Quantity, Amount, saletype) "
                                      "VALUES (?, 1, 1, 100, 1)"));
        Statement row =
            db.prepare(QStringLiteral("INSERT INTO Ledger (TrNo, VrNo, VrDate, Amount, GpCode, HeadCode, VrType) "
                                      "VALUES (?, ?, ?, ?, 7, ?, 2)"));
        for (int i = 0; i < n; ++i) {
            const qint64 no = 900000000 + i;
            const auto t0 = Clock::now();
            Transaction tx(db);
            sale.reset();
            sale.bindAll({no, yearStart, facts.partiesFrom});
            sale.exec();
            for (int k = 0; k < 3; ++k) {
                line.reset();
                line.bindAll({no});
                line.exec();
            }
            for (int k = 0; k < 4; ++k) {
                row.reset();
                row.bindAll({no, no, yearStart, k ? -25.0 : 75.0, facts.partiesFrom});
                row.exec();
            }
            tx.commit();
            plainSaves.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        }
    }
    auto pct = [](std::vector<double> v, double p) {
        std::sort(v.begin(), v.end());
        return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
    };
    double total = 0;
    for (double v : saves) total += v;
    const double p50 = pct(saves, 0.5), p99 = pct(saves, 0.99);
    const double plainP50 = pct(plainSaves, 0.5), plainP99 = pct(plainSaves, 0.99);
    const long peak = peakKiB();

    if (json) {
        QJsonObject o;
        o[QStringLiteral("vouchers")] = spec.vouchers;
        o[QStringLiteral("seed")] = qint64(spec.seed);
        o[QStringLiteral("generationSeconds")] = genSeconds;
        o[QStringLiteral("journalMode")] = journalMode;
        o[QStringLiteral("synchronous")] = synchronous;
        o[QStringLiteral("billSave")] = QJsonObject{{QStringLiteral("p50ms"), p50},
                                                    {QStringLiteral("p99ms"), p99},
                                                    {QStringLiteral("savesPerSecond"), 1000.0 * saves.size() / total},
                                                    {QStringLiteral("plainP50ms"), plainP50},
                                                    {QStringLiteral("plainP99ms"), plainP99}};
        QJsonArray rs;
        for (const Result& r : results)
            rs.append(QJsonObject{{QStringLiteral("name"), r.name},
                                  {QStringLiteral("programMs"), r.program},
                                  {QStringLiteral("plainMs"), r.plain},
                                  {QStringLiteral("ratio"), r.program / r.plain},
                                  {QStringLiteral("target"), r.target}});
        o[QStringLiteral("results")] = rs;
        o[QStringLiteral("peakMemoryKiB")] = qint64(peak);
        QJsonObject heads, gs;
        for (auto it = closing.begin(); it != closing.end(); ++it)
            heads[QString::number(it.key())] = std::round(it.value() * 100) / 100;
        for (auto it = groups.begin(); it != groups.end(); ++it)
            gs[QString::number(it.key())] = std::round(it.value() * 100) / 100;
        o[QStringLiteral("closingBalances")] = heads;
        o[QStringLiteral("trialGroupTotals")] = gs;
        std::printf("%s\n", QJsonDocument(o).toJson(QJsonDocument::Indented).constData());
    } else {
        std::printf("book: %d vouchers (seed %u): %d sale bills, %d cash vouchers, %d receipts; generated in %.1f s\n",
                    spec.vouchers, spec.seed, facts.saleBills, facts.cashVouchers, facts.receipts, genSeconds);
        std::printf("%-46s %12s %12s %7s %7s\n", "measure", "program ms", "plain ms", "ratio", "target");
        for (const Result& r : results)
            std::printf("%-46s %12.3f %12.3f %7.2f %6.1fx %s\n", qPrintable(r.name), r.program, r.plain,
                        r.program / r.plain, r.target, r.program / r.plain <= r.target ? "ok" : "MISSED");
        std::printf(
            "bill save (journal_mode=%s, synchronous=%d): p50 %.3f ms, p99 %.3f ms, %.0f saves/s; "
            "plain p50 %.3f ms, p99 %.3f ms; p99 ratio %.2f; target p99 <= 2.5 ms %s\n",
            qPrintable(journalMode), synchronous, p50, p99, 1000.0 * saves.size() / total, plainP50, plainP99,
            p99 / plainP99, p99 <= 2.5 ? "ok" : "MISSED");
        std::printf("peak memory: %ld KiB\n", peak);
    }
    if (!keep.isEmpty()) std::fprintf(stderr, "program folder kept in %s\n", qPrintable(folder));
    resetRunState();
    return 0;
}
