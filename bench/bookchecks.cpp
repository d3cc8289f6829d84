/*
 * Pairs each report of the program with a plain SQL query of the same figures and a check between
 * the two, returned as a list of BookMeasure. Each measure's program, plain and compare lambdas
 * share a State through a shared_ptr, so the state outlives bookMeasures; compare reads what the
 * last program and plain runs left there, so both must run before it. The lambdas hold the
 * Database by reference, so it must outlive the list. The plain queries sum money through exact,
 * and the figures are compared to half a cent.
 */
#include "bookchecks.h"

#include "common/money.h"
#include "finals/statements.h"
#include "finals/trialdata.h"
#include "ledgers/closingbalances.h"
#include "ledgers/ledgerlines.h"
#include "ledgers/tmptrail.h"
#include "platform/db.h"
#include "platform/numbers.h"
#include "registerchecks.h"
#include "stockmeasures.h"
#include "vatmeasures.h"

#include <cmath>
#include <memory>

namespace bahi::bench {

namespace {

// The plain queries sum money as exactly as the program: each amount as whole ten-thousandths,
// added as integers (moneyUnitsSql); Null over no rows, as SUM.
QString exact(const char* column) {
    // The division by 10000.0 keeps the result real, since SQLite truncates when it divides an
    // integer by an integer; units of 12500 and 25000 give 37500, read back as 3.75.
    return QStringLiteral("(SUM(%1) / 10000.0)").arg(moneyUnitsSql(QLatin1String(column)));
}

// Figures agree when they differ by less than half a cent: 10.004 and 10.00 agree, 10.006 and
// 10.00 do not.
bool same(double a, double b) { return std::fabs(a - b) < 0.005; }
// Rounds to two places, for instance 12.3456 becomes 1235 hundredths, so 12.35.
double cents(double v) { return std::round(v * 100) / 100; }
QString money(double v) { return QString::number(v, 'f', 2); }

// Debit minus credit, so a debit balance is positive, the sign the plain Ledger sums carry.
double signedOf(const TrialRow& r) { return r.debit.toDouble() - r.credit.toDouble(); }

// The figures of the final accounts by the plain query: every group's total with its name, and
// the closing stock.
struct StatementFigures {
    // Keyed by group code: the heads' opening balances plus the Ledger amounts up to the date;
    // names holds the same keys.
    QMap<int, double> groups;
    QMap<int, QString> names;
    double closingStock = 0;

    // A group with no entry counts as zero.
    double total(int group) const { return groups.value(group); }
    // The gross result as the trading account carries it (a profit positive), and the net result.
    double gross() const { return -(total(kTradingGroup) - closingStock); }
    double net() const { return gross() - total(kProfitLossGroup); }
};

StatementFigures plainStatementFigures(Database& db, const QDate& asOn) {
    StatementFigures f;
    // The left joins keep groups without heads or Ledger rows, COALESCE turning their missing sums
    // into zero; the opening balances are not limited by date, only the Ledger rows.
    Statement st =
        db.query(QStringLiteral("SELECT g.GpCode, g.GpName, COALESCE(h.s, 0) + COALESCE(l.s, 0) FROM AccountGps g "
                                "LEFT JOIN (SELECT GpCode, ")
                     + exact("OpnBalance")
                     + QStringLiteral(" AS s FROM AccountHeads GROUP BY GpCode) h "
                                      "ON h.GpCode = g.GpCode "
                                      "LEFT JOIN (SELECT GpCode, ")
                     + exact("Amount")
                     + QStringLiteral(" AS s FROM Ledger WHERE VrDate <= ? "
                                      "GROUP BY GpCode) l "
                                      "ON l.GpCode = g.GpCode"),
                 {asOn});
    while (st.next()) {
        f.groups.insert(st.toInt(0), st.toDouble(2));
        f.names.insert(st.toInt(0), st.toText(1));
    }
    // The closing stock is the sum over the whole ClosingStock table, zero when it is empty.
    f.closingStock = db.scalar(QStringLiteral("SELECT COALESCE(sum(amount), 0) FROM ClosingStock")).toDouble();
    return f;
}

bool isResultRow(const StatementRow& r, const QString& profit, const QString& loss) {
    return r.particular == profit || r.particular == loss;
}

// The gross row of the trading rows and the net row of the profit and loss rows, against the
// plain figures; the profit and loss rows add up to zero.
QString compareProfitLoss(const QList<StatementRow>& rows, const StatementFigures& plain) {
    // The counts make a missing or repeated result row fail, not only a wrong amount.
    int grossRows = 0, netRows = 0;
    double sum = 0;
    for (const StatementRow& r : rows) {
        if (r.type == 1 && isResultRow(r, kGrossProfit, kGrossLoss)) {
            ++grossRows;
            // The plain figure is rounded to cents before it is compared.
            if (!same(r.amount, cents(plain.gross())))
                return QStringLiteral("the gross result %1, plain %2").arg(money(r.amount), money(plain.gross()));
        }
        // Every type 2 row, the net row included, goes into the sum, so a balanced account adds up
        // to zero.
        if (r.type != 2) continue;
        sum += r.amount;
        if (isResultRow(r, kNetProfit, kNetLoss)) {
            ++netRows;
            if (!same(r.amount, cents(plain.net())))
                return QStringLiteral("the net result %1, plain %2").arg(money(r.amount), money(plain.net()));
        }
    }
    // Checked after the loop, so a wrong amount is reported before a missing row.
    if (grossRows != 1 || netRows != 1) return QStringLiteral("no single gross and net row");
    if (!same(sum, 0)) return QStringLiteral("the rows of the profit and loss account add up to %1").arg(money(sum));
    return {};
}

// The net result carried over and one row per balance-sheet group, against the plain figures.
QString compareBalanceSheet(const QList<StatementRow>& rows, const StatementFigures& plain) {
    QMap<QString, double> expected;
    // Expected rows are the groups other than trading and profit and loss whose total reaches half
    // a cent, keyed by group name, as the sheet names them.
    for (auto it = plain.groups.begin(); it != plain.groups.end(); ++it)
        if (it.key() != kTradingGroup && it.key() != kProfitLossGroup && std::fabs(it.value()) >= 0.005)
            expected.insert(plain.names.value(it.key()), cents(it.value()));
    int carried = 0, groups = 0;
    for (const StatementRow& r : rows) {
        if (r.type != 3) continue;
        if (isResultRow(r, kNetProfit, kNetLoss)) {
            ++carried;
            // The sheet carries the net result with the opposite sign: a net of 700 is expected as
            // -700.
            if (!same(r.amount, -cents(plain.net())))
                return QStringLiteral("the net result carried %1, plain %2").arg(money(r.amount), money(-plain.net()));
            continue;
        }
        ++groups;
        // Any other type 3 row must name an expected group with the same amount; an unknown name
        // shows a plain figure of zero.
        if (!expected.contains(r.particular) || !same(r.amount, expected.value(r.particular)))
            return QStringLiteral("the group %1: %2, plain %3")
                .arg(r.particular, money(r.amount), money(expected.value(r.particular)));
    }
    if (carried != 1) return QStringLiteral("no single net result row");
    // The count catches expected groups that the sheet leaves out.
    if (groups != expected.size())
        return QStringLiteral("%1 groups on the balance sheet, plain %2").arg(groups).arg(expected.size());
    return {};
}

}  // namespace

// SQLite chooses the plan: the Ledger's index on head, group, date and amount holds every
// column these sums read, so it reads that index alone, quicker than a scan of the table.
QMap<int, double> plainHeadBalances(Database& db, const QDate& asOn) {
    QMap<int, double> out;
    // With a date that is not valid the query takes every Ledger row and binds nothing; every head
    // appears, a head without Ledger rows with its opening balance.
    const QString rows = asOn.isValid() ? QStringLiteral("WHERE VrDate <= ? ") : QString();
    Statement st = db.query(QStringLiteral("SELECT h.HeadCode, COALESCE(h.OpnBalance, 0) + COALESCE(l.s, 0) FROM "
                                           "AccountHeads h LEFT JOIN (SELECT HeadCode, ")
                            + exact("Amount") + QStringLiteral(" AS s FROM Ledger ") + rows
                            + QStringLiteral("GROUP BY HeadCode) l ON l.HeadCode = h.HeadCode"));
    if (asOn.isValid()) st.bind(1, asOn);
    while (st.next()) out.insert(st.toInt(0), st.toDouble(1));
    return out;
}

QMap<int, double> plainGroupTotals(Database& db, const QDate& asOn) {
    QMap<int, double> out;
    // Opening sums and Ledger sums per group are stacked by UNION ALL, then added again by group
    // through exact; totals under half a cent are dropped, so the plain map holds only groups with
    // a balance.
    Statement st = db.query(QStringLiteral("SELECT g, ") + exact("s") + QStringLiteral(" FROM (SELECT GpCode AS g, ")
                                + exact("OpnBalance")
                                + QStringLiteral(" AS "
                                                 "s FROM AccountHeads GROUP BY GpCode "
                                                 "UNION ALL SELECT GpCode, ")
                                + exact("Amount")
                                + QStringLiteral(" FROM Ledger WHERE VrDate <= ? "
                                                 "GROUP BY GpCode) GROUP BY g ORDER BY g"),
                            {asOn});
    while (st.next())
        if (std::fabs(st.toDouble(1)) >= 0.005) out.insert(st.toInt(0), st.toDouble(1));
    return out;
}

std::vector<BookMeasure> bookMeasures(Database& db, const BookFacts& facts, const QDate& yearEnd) {
    std::vector<BookMeasure> out;
    // The day after the year end, one year back, so the range ends on yearEnd and covers one year.
    const QDate yearStart = yearEnd.addDays(1).addYears(-1);

    // ---- the ledgers of cash head 1 and of the busiest party ------------------------------
    for (const int head : {1, facts.busiestParty}) {
        // The ledger queries filter on head and group together, so each head's group is looked up
        // first.
        const qint64 gp =
            db.scalar(QStringLiteral("SELECT GpCode FROM AccountHeads WHERE HeadCode = ?"), {head}).toLongLong();
        const int rows = db.scalar(QStringLiteral("SELECT count(*) FROM Ledger WHERE HeadCode = ? AND GpCode = ? AND "
                                                  "VrDate BETWEEN ? AND ?"),
                                   {head, gp, yearStart, yearEnd})
                             .toInt();
        // The State lives in a shared_ptr captured by all three lambdas; locals of this loop would
        // be gone when they run.
        struct State {
            qint64 ledgerRows = 0;  // the program's, as its fill reports them
            int rows = 0;
            double debits = 0, closing = 0;
        };
        auto st = std::make_shared<State>();
        // The opening balance is read once here, outside the timed lambdas.
        const double opening = headOpeningBalance(db, gp, head);
        BookMeasure m;
        m.name = head == 1 ? QStringLiteral("ledger of cash head 1 (%1 rows)").arg(rows)
                           : QStringLiteral("ledger of busiest party %1 (%2 rows)").arg(head).arg(rows);
        m.target = 3.0;
        // As the ledger screens build it: TmpTrail filled, the grid reading its rows on demand.
        m.program = [&db = db, st, gp, head, yearStart, yearEnd, opening] {
            st->ledgerRows = fillHeadTrail(db, gp, head, yearStart, yearEnd, opening).rows;
        };
        m.plain = [&db = db, st, gp, head, yearStart, yearEnd, opening] {
            // The totals are reset first, so repeated runs do not add up.
            st->rows = 0;
            st->debits = 0;
            st->closing = opening;
            Statement q = db.query(
                QStringLiteral(
                    "SELECT TrNo, VrNo, VrDate, VrType, BookType, Amount, Particulars, Particular1, Particular2, "
                    "Particular3, PartyName, Weight FROM Ledger WHERE HeadCode = ? AND GpCode = ? AND VrDate "
                    "BETWEEN ? AND ? ORDER BY VrDate, VrNo, Amount DESC"),
                {head, gp, yearStart, yearEnd});
            while (q.next()) {
                const double amount = q.toDouble(5);
                // Starting from the opening balance, the running sum of amounts ends at the
                // closing balance; positive amounts count as debits.
                st->closing += amount;
                if (amount > 0) st->debits += amount;
                ++st->rows;
            }
        };
        // Reads temp.TmpTrail as the last program run left it; count(*) - 1 drops the opening
        // line, as does the seq test in the debit sum, so a table of 5 lines gives 4 rows.
        m.compare = [&db = db, st, head]() -> QString {
            // The work table's lines after the opening line, and the balance of its last line.
            Statement t = db.query(QStringLiteral("SELECT count(*) - 1, ")
                                   + exact("CASE WHEN seq > (SELECT min(seq) FROM "
                                           "temp.TmpTrail) THEN debit END")
                                   + QStringLiteral(", (SELECT balance FROM temp.TmpTrail ORDER BY seq DESC LIMIT 1) "
                                                    "FROM temp.TmpTrail"));
            t.next();
            const qint64 rows = t.toInt64(0);
            const double debits = t.toDouble(1), closing = t.toDouble(2);
            // The table's rows must equal both the count the fill reported and the plain count.
            if (rows != st->ledgerRows || rows != st->rows || !same(closing, st->closing) || !same(debits, st->debits))
                return QStringLiteral("the ledger of head %1: %2 rows closing %3, plain %4 rows closing %5")
                    .arg(head)
                    .arg(rows)
                    .arg(money(closing))
                    .arg(st->rows)
                    .arg(money(st->closing));
            return {};
        };
        out.push_back(std::move(m));
    }

    // ---- the closing balances of the ledger menu -------------------------------------------
    {
        struct State {
            QList<QPair<int, QString>> texts;
            QMap<int, double> balances;
        };
        auto st = std::make_shared<State>();
        const int heads = db.scalar(QStringLiteral("SELECT count(*) FROM AccountHeads")).toInt();
        BookMeasure m;
        m.name = QStringLiteral("closing balances (%1 heads)").arg(heads);
        m.target = 1.5;
        m.program = [&db = db, st] {
            // The deferred transaction below lets the list and the balances be read from one
            // snapshot.
            st->texts.clear();
            // The list and every head's balance, as the list screen reads them when it opens.
            Transaction read(db, Transaction::Begin::Deferred);
            const QHash<qint64, double> balances = closingBalances(db);
            // Each balance is kept as the text drCrText gives; compare formats the plain balance,
            // rounded to cents, the same way, so the texts must match exactly.
            for (const ClosingHeadRow& r : closingHeads(db))
                st->texts.append({r.headCode.toInt(), drCrText(balances.value(r.headCode.toLongLong()))});
        };
        m.plain = [&db = db, st] { st->balances = plainHeadBalances(db); };
        m.compare = [st, heads]() -> QString {
            // Fewer heads listed than AccountHeads holds fails here.
            if (st->texts.size() < heads)
                return QStringLiteral("%1 heads listed of %2").arg(st->texts.size()).arg(heads);
            for (const auto& [code, text] : st->texts) {
                const QString plain = drCrText(cents(st->balances.value(code)));
                if (text != plain) return QStringLiteral("head %1: %2, plain %3").arg(code).arg(text, plain);
            }
            return {};
        };
        out.push_back(std::move(m));
    }

    // ---- the trial balances ----------------------------------------------------------------
    {
        struct State {
            QList<TrialRow> rows;
            QMap<int, double> groups;
        };
        auto st = std::make_shared<State>();
        BookMeasure m;
        m.name = QStringLiteral("group-wise trial balance %1").arg(yearEnd.toString(QStringLiteral("dd/MM")));
        m.target = 1.5;
        m.program = [&db = db, st, yearEnd] {
            buildGroupTrial(db, yearEnd);
            // The rows are read back after the build has written them.
            st->rows = trialRowsAsWritten(db);
        };
        m.plain = [&db = db, st, yearEnd] { st->groups = plainGroupTotals(db, yearEnd); };
        m.compare = [st]() -> QString {
            int n = 0;
            for (const TrialRow& r : st->rows) {
                // A difference row fails at once, with its signed amount.
                if (r.gName == kDifferenceText) return QStringLiteral("a difference of %1").arg(money(signedOf(r)));
                const int code = r.gCode.toInt();
                // Each row is matched to the plain total of its group code; a code missing from
                // the plain map compares with zero.
                if (!same(signedOf(r), st->groups.value(code)))
                    return QStringLiteral("group %1: %2, plain %3")
                        .arg(code)
                        .arg(money(signedOf(r)), money(st->groups.value(code)));
                ++n;
            }
            // The row count must equal the number of groups with a plain balance.
            if (n != st->groups.size()) return QStringLiteral("%1 groups, plain %2").arg(n).arg(st->groups.size());
            return {};
        };
        out.push_back(std::move(m));
    }
    {
        struct State {
            DetailedTrialGrid grid;
            QMap<int, double> heads;
        };
        auto st = std::make_shared<State>();
        BookMeasure m;
        m.name = QStringLiteral("detailed trial balance %1").arg(yearEnd.toString(QStringLiteral("dd/MM")));
        m.target = 1.5;
        m.program = [&db = db, st, yearEnd] {
            // As the screen builds it: the work table, then the grid read from it.
            emptyTrialTable(db);
            addAllHeadRows(db, yearEnd);
            st->grid = detailedTrialGrid(db);
        };
        m.plain = [&db = db, st, yearEnd] {
            st->heads.clear();
            // One pass over the Ledger's covering index, as for the closing balances.
            Statement q = db.query(
                QStringLiteral("SELECT h.HeadCode, COALESCE(h.OpnBalance, 0) + COALESCE(l.s, 0) FROM AccountHeads h "
                               "LEFT JOIN (SELECT HeadCode, GpCode, ")
                    + exact("Amount")
                    + QStringLiteral(
                        " AS s FROM Ledger "
                        "WHERE VrDate <= ? GROUP BY HeadCode, GpCode) l "
                        "ON l.HeadCode = h.HeadCode AND l.GpCode = h.GpCode ORDER BY h.GpCode, h.HeadName"),
                {yearEnd});
            // Heads under half a cent are left out, as in plainGroupTotals.
            while (q.next())
                if (std::fabs(q.toDouble(1)) >= 0.005) st->heads.insert(q.toInt(0), q.toDouble(1));
        };
        m.compare = [st]() -> QString {
            // The book balances: the grid's difference line shows nothing.
            if (st->grid.difference != 0) return QStringLiteral("a difference of %1").arg(st->grid.difference);
            int n = 0;
            for (const TrialGridLine& line : st->grid.lines) {
                // Only head lines are counted; column 5 is read as the head code, columns 3 and 4
                // as debit and credit, so the balance is their difference.
                if (line.kind != TrialGridLine::Head) continue;
                const int code = line.cells[5].toInt();
                const double balance = readAmount(line.cells[3]) - readAmount(line.cells[4]);
                if (!same(balance, st->heads.value(code)))
                    return QStringLiteral("head %1: %2, plain %3")
                        .arg(code)
                        .arg(money(balance), money(st->heads.value(code)));
                ++n;
            }
            // The count catches heads with a plain balance that the grid leaves out.
            if (n != st->heads.size()) return QStringLiteral("%1 heads, plain %2").arg(n).arg(st->heads.size());
            return {};
        };
        out.push_back(std::move(m));
    }

    // ---- the profit and loss account and the balance sheet ------------------------------
    // Both beside the one plain query of the group totals and the closing stock: the gross and
    // net results, and each balance-sheet group, must equal the plain figures.
    for (const bool sheet : {false, true}) {
        struct State {
            QList<StatementRow> rows;
            StatementFigures plain;
        };
        auto st = std::make_shared<State>();
        BookMeasure m;
        m.name = sheet ? QStringLiteral("balance sheet") : QStringLiteral("profit and loss account");
        m.target = 1.5;
        m.program = [&db = db, st, sheet, yearEnd] {
            if (sheet)
                buildBalanceSheet(db, yearEnd);
            else
                buildProfitLoss(db, yearEnd);
            // Both builds are read back through tradeActRows.
            st->rows = tradeActRows(db);
        };
        m.plain = [&db = db, st, yearEnd] { st->plain = plainStatementFigures(db, yearEnd); };
        m.compare = [st, sheet]() -> QString {
            const QString pl = compareProfitLoss(st->rows, st->plain);
            // The balance sheet's rows must also pass the profit and loss checks; the account
            // alone stops there.
            if (!pl.isEmpty() || !sheet) return pl;
            return compareBalanceSheet(st->rows, st->plain);
        };
        out.push_back(std::move(m));
    }
    // The remaining measures follow in this order: VAT, registers, then stock and dues.
    for (BookMeasure& m : vatMeasures(db, yearStart, yearEnd)) out.push_back(std::move(m));
    addRegisterMeasures(out, db, yearEnd);  // the books and registers
    for (BookMeasure& m : stockMeasures(db, yearEnd)) out.push_back(std::move(m));  // stock and dues
    return out;
}

}  // namespace bahi::bench
