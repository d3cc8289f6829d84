/*
 * Builds the ledger of one head for a period in two forms: in memory as a HeadLedger, and in the
 * connection's temporary TmpTrail table, whose lines the screens page and print. Both start from
 * the head's opening balance plus every amount dated before the period. Both then add each row in
 * the order VrDate, VrNo, larger Amount first, TrNo, rowid, summing whole ten-thousandths so the
 * running balances agree. TmpTrail's seq numbers its lines in the order written, opening line
 * first. Writes run inside TrailWork, which joins a caller's transaction or opens and commits its
 * own.
 */
#include "ledgers/tmptrail.h"

#include "common/lookups.h"
#include "ledgers/ledgerprint.h"
#include "platform/db.h"
#include "platform/numbers.h"
#include "platform/repeateddate.h"

#include <QHash>
#include <QVariant>

#include <cmath>

namespace bahi {

namespace {

constexpr int kBookTypes = 15;  // the voucher types with a place in the table of book codes

// A null QString binds as SQL NULL and an empty one as ''; on reading, textOrNull keeps the two
// apart.
QVariant textParam(const QString& text) { return text.isNull() ? QVariant() : QVariant(text); }
template <typename T>
QVariant optionalParam(const std::optional<T>& value) {
    return value ? QVariant::fromValue(*value) : QVariant();
}

QString textOrNull(const Statement& st, int column) { return st.isNull(column) ? QString() : st.toText(column); }

// A deferred transaction of its own unless the caller holds one. TmpTrail lives in the
// connection's temporary schema, so a deferred BEGIN locks nothing in the data file for
// writing; reads inside it share one read lock of the file and see one state of it.
class TrailWork {
public:
    // own_ records whether BEGIN was issued here. Inside a caller's transaction, commit and
    // rollback are left to the caller.
    explicit TrailWork(Database& db) : db_(db), own_(!db.inTransaction()) {
        if (own_) db_.run(QStringLiteral("BEGIN"));
    }
    // Any exit without commit, such as an exception from a query, rolls back. An error from
    // ROLLBACK itself is swallowed because a destructor must not throw.
    ~TrailWork() {
        if (own_ && !done_) {
            try {
                db_.run(QStringLiteral("ROLLBACK"));
            } catch (const DbError&) {}
        }
    }
    void commit() {
        if (own_) db_.run(QStringLiteral("COMMIT"));
        done_ = true;
    }

private:
    Database& db_;
    bool own_;
    bool done_ = false;
};

// seq is an INTEGER PRIMARY KEY, so SQLite assigns it on insert as one past the largest present,
// starting at 1 in an empty table. hname compares without regard to case.
const QString kCreate = QStringLiteral(
    "CREATE TEMP TABLE IF NOT EXISTS TmpTrail ("
    "seq INTEGER PRIMARY KEY, "
    "vrtype TEXT, "
    "comp TEXT, "
    "Vrno INTEGER, "
    "Vrdate TEXT, "
    "particulars TEXT, "
    "debit REAL, "
    "credit REAL, "
    "balance REAL, "
    "hcode INTEGER, "
    "hname TEXT COLLATE NOCASE, "
    "booktype INTEGER, "
    "weight REAL)");

// The column order here is the order LineBinder binds in; seq is left to the table.
const QString kInsert = QStringLiteral(
    "INSERT INTO temp.TmpTrail (vrtype, comp, Vrno, Vrdate, particulars, debit, credit, balance, hcode, hname, "
    "booktype, weight) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

// Binds the values of a line to kInsert, the date of a run of lines of the same day made into
// text once.
class LineBinder {
public:
    void bind(Statement& st, const TmpTrailLine& l) {
        st.bindAll({textParam(l.vrtype), textParam(l.comp), optionalParam(l.vrno), dateText(l.vrdate),
                    textParam(l.particulars), l.debit, l.credit, l.balance, optionalParam(l.hcode), textParam(l.hname),
                    optionalParam(l.booktype), optionalParam(l.weight)});
    }

private:
    // An invalid date binds NULL. A run of lines on the same day reuses the ISO text made for the
    // first of them.
    QVariant dateText(const QDate& date) {
        if (!date.isValid()) return {};
        if (date != lastDate_) {
            lastDate_ = date;
            lastText_ = date.toString(Qt::ISODate);
        }
        return lastText_;
    }
    QDate lastDate_;
    QVariant lastText_;
};

}  // namespace

// ---- the ledger of one head -------------------------------------------------------------------

QString HeadLedgerRow::joinedParticulars() const {
    return trimBlanks(particulars + u' ' + particular1 + u' ' + particular2 + u' ' + particular3);
}

double HeadLedger::opening() const { return fromMoney(openingUnits); }

// With no rows, the closing balance is the opening.
double HeadLedger::closing() const { return rows.isEmpty() ? opening() : rows.constLast().balance; }

HeadLedger buildHeadLedger(Database& db, qint64 gpCode, qint64 headCode, const QDate& from, const QDate& to,
                           double openingBalance) {
    HeadLedger ledger;
    ledger.gpCode = gpCode;
    ledger.headCode = headCode;
    ledger.from = from;
    ledger.to = to;
    // The opening balance is rounded by currencyValue before it becomes money units.
    ledger.openingBalance = currencyValue(openingBalance);
    TrailWork read(db);  // the opening and the rows from one state of the file
    // The sum, in money units, of every amount of the head dated before the period's first day.
    const Money before =
        db.scalar(QStringLiteral("SELECT ") + moneySumSql(QStringLiteral("Amount"))
                      + QStringLiteral(" FROM Ledger WHERE GpCode = ? AND HeadCode = ? AND VrDate < ?"),
                  {gpCode, headCode, from})
            .toLongLong();
    ledger.openingSum = fromMoney(before);
    // In ten-thousandths, an opening of 100 is 1,000,000 units. Amounts before the period
    // totalling -30.5 add -305,000, giving 695,000 units, an opening of 69.5.
    ledger.openingUnits = toMoney(ledger.openingBalance);
    addToSum(ledger.openingUnits, before);

    // Same order as rowLinesSql, so both builds give the same running balances.
    Statement st = db.query(
        QStringLiteral("SELECT TrNo, VrNo, VrDate, VrType, BookType, Amount, Particulars, Particular1, Particular2, "
                       "Particular3, partyname, Weight FROM Ledger "
                       "WHERE GpCode = ? AND HeadCode = ? AND VrDate >= ? AND VrDate <= ? "
                       "ORDER BY VrDate, VrNo, Amount DESC, TrNo, rowid"),
        {gpCode, headCode, from, to});
    Money balance = ledger.openingUnits;
    RepeatedDate day;  // rows come by date
    while (st.next()) {
        HeadLedgerRow row;
        row.trNo = st.toInt64(0);
        row.vrNo = st.toInt64(1);
        row.vrDate = day.read(st, 2);
        row.vrType = st.toInt(3);
        if (!st.isNull(4)) row.bookType = st.toInt(4);
        row.amount = st.toDouble(5);
        row.particulars = st.toText(6);
        row.particular1 = st.toText(7);
        row.particular2 = st.toText(8);
        row.particular3 = st.toText(9);
        row.partyName = st.toText(10);
        if (!st.isNull(11)) row.weight = st.toDouble(11);
        // Each row's amount is rounded to units before it is added; after the 69.5 opening, a row
        // of 20 gives a balance of 89.5.
        addToSum(balance, toMoney(row.amount));
        row.balance = fromMoney(balance);
        ledger.rows.append(std::move(row));
    }
    read.commit();
    return ledger;
}

// Binds headCode first, to match the order of the query's placeholders.
double headOpeningBalance(Database& db, qint64 gpCode, qint64 headCode) {
    return currencyValue(
        db.scalar(QStringLiteral("SELECT OpnBalance FROM AccountHeads WHERE HeadCode = ? AND GpCode = ?"),
                  {headCode, gpCode})
            .toDouble());
}

// ---- the work table ---------------------------------------------------------------------------

void createTmpTrail(Database& db) { db.run(kCreate); }

// Dropping and creating leaves an empty table with kCreate's columns.
void recreateTmpTrail(Database& db) {
    db.run(QStringLiteral("DROP TABLE IF EXISTS temp.TmpTrail"));
    db.run(kCreate);
}

// Creating first lets the delete run on a connection where the table does not exist yet.
void emptyTmpTrail(Database& db) {
    createTmpTrail(db);
    db.run(QStringLiteral("DELETE FROM temp.TmpTrail"));
}

struct TmpTrailWriter::Impl {
    // The comma operator makes sure the table exists before the INSERT that names it is prepared.
    explicit Impl(Database& db) : db(db), insert((createTmpTrail(db), db.prepare(kInsert))) {}
    Database& db;
    Statement insert;
    LineBinder binder;
};

TmpTrailWriter::TmpTrailWriter(Database& db) : d(new Impl(db)) {}

TmpTrailWriter::~TmpTrailWriter() { delete d; }

qint64 TmpTrailWriter::insert(const TmpTrailLine& line) {
    Statement& st = d->insert;
    // Reset before binding so the prepared insert can run again for each line.
    st.reset();
    d->binder.bind(st, line);
    st.exec();
    // The seq the new line received.
    return d->db.lastInsertId();
}

// This one-line writer prepares the insert for that line alone; TmpTrailWriter reuses one
// statement across many lines.
qint64 insertTmpTrailLine(Database& db, const TmpTrailLine& line) { return TmpTrailWriter(db).insert(line); }

void refillTmpTrail(Database& db, const QList<TmpTrailLine>& lines) {
    createTmpTrail(db);
    // The delete and the inserts run in one transaction, so a failure partway rolls back when
    // TrailWork owns the transaction.
    TrailWork work(db);
    db.run(QStringLiteral("DELETE FROM temp.TmpTrail"));
    TmpTrailWriter writer(db);
    for (const TmpTrailLine& line : lines) writer.insert(line);
    work.commit();
}

namespace {
const QString kTrailColumns = QStringLiteral(
    "seq, vrtype, comp, Vrno, Vrdate, particulars, debit, credit, balance, hcode, hname, booktype, weight");
}

// Reads the columns in kTrailColumns order. NULL columns leave the optional members unset, and
// null text stays null.
TmpTrailLine tmpTrailLine(const Statement& st) {
    TmpTrailLine line;
    line.seq = st.toInt64(0);
    line.vrtype = textOrNull(st, 1);
    line.comp = textOrNull(st, 2);
    if (!st.isNull(3)) line.vrno = st.toInt64(3);
    line.vrdate = st.toDate(4);
    line.particulars = textOrNull(st, 5);
    line.debit = st.toDouble(6);
    line.credit = st.toDouble(7);
    line.balance = st.toDouble(8);
    if (!st.isNull(9)) line.hcode = st.toInt64(9);
    line.hname = textOrNull(st, 10);
    if (!st.isNull(11)) line.booktype = st.toInt(11);
    if (!st.isNull(12)) line.weight = st.toDouble(12);
    return line;
}

QList<TmpTrailLine> readTmpTrail(Database& db) {
    createTmpTrail(db);
    Statement st = db.query(tmpTrailLinesSql());
    QList<TmpTrailLine> lines;
    while (st.next()) lines.append(tmpTrailLine(st));
    return lines;
}

QString tmpTrailLinesSql() {
    return QStringLiteral("SELECT ") + kTrailColumns + QStringLiteral(" FROM temp.TmpTrail ORDER BY seq");
}

// Binds the seq to read past and the number of lines; seq 1 with 50 gives the 50 lines after the
// opening.
QString tmpTrailWindowSql() {
    return QStringLiteral("SELECT ") + kTrailColumns
        + QStringLiteral(" FROM temp.TmpTrail WHERE seq > ? ORDER BY seq LIMIT ?");
}

// The first line by seq, which after fillHeadTrail is the opening line; an empty table gives
// nullopt.
std::optional<TrailOpening> trailOpening(Database& db) {
    createTmpTrail(db);
    Statement st = db.query(QStringLiteral("SELECT seq, balance FROM temp.TmpTrail ORDER BY seq LIMIT 1"));
    if (!st.next()) return std::nullopt;
    return TrailOpening{st.toInt64(0), st.toDouble(1)};
}

QString bookCodeSql(const QString& vrTypeColumn) {
    // A NULL type counts as 0. A type outside 0 to 14 matches no WHEN, so the CASE gives NULL.
    QString sql = QStringLiteral("CASE CAST(COALESCE(%1, 0) AS INTEGER)").arg(vrTypeColumn);
    for (int type = 0; type < kBookTypes; ++type)
        sql += QStringLiteral(" WHEN %1 THEN '%2'").arg(type).arg(GetBookPrefix(type));
    return sql + QStringLiteral(" END");
}

namespace {

// A line's particulars from the Ledger row l, as tmpTrailLines makes them. Joined, a row with
// no further particulars is its Particulars without blanks at the ends, made without the join
// (printf reads Null as an empty text and joins in one step).
QString particularsSql(TrailParticulars particulars) {
    switch (particulars) {
    case TrailParticulars::Joined:
        // Example: with Particulars 'Cash', Particular1 'A' and the rest NULL, printf gives 'Cash
        // A  ', which is trimmed to 'Cash A'.
        return QStringLiteral(
            "CASE WHEN l.Particular1 IS NULL AND l.Particular2 IS NULL AND l.Particular3 IS NULL "
            "THEN TRIM(COALESCE(l.Particulars, ''), ' ') "
            "ELSE TRIM(printf('%s %s %s %s', l.Particulars, l.Particular1, l.Particular2, l.Particular3), ' ') END");
    case TrailParticulars::ParticularsOnly: return QStringLiteral("COALESCE(l.Particulars, '')");
    case TrailParticulars::WithParticular3:
        // Particulars and Particular3, each trimmed of blanks, joined with no blank between them.
        return QStringLiteral("TRIM(COALESCE(l.Particulars, ''), ' ') || TRIM(COALESCE(l.Particular3, ''), ' ')");
    }
    return {};
}

// The opening of the ledger as whole ten-thousandths: the opening balance bound first, the
// group, the head and the first day next. Money is added as whole ten-thousandths, so that
// running balances are the exact sums the books keep (as buildHeadLedger rounds step by step).
const QString kTenThousandths = moneyUnitsSql(QStringLiteral("l.Amount"));
// ?1 is the opening, ?2 the group, ?3 the head and ?4 the first day. o holds one row t, the
// opening in units, because an aggregate without GROUP BY always returns one row.
const QString kOpeningSql = QStringLiteral(
                                "WITH o(t) AS (SELECT %1 + %2 "
                                "FROM Ledger l WHERE l.GpCode = ?2 AND l.HeadCode = ?3 AND l.VrDate < ?4) ")
                                .arg(moneyUnitsSql(QStringLiteral("?1")), moneySumSql(QStringLiteral("l.Amount")));

// A positive t goes to debit, and zero or negative goes to credit as -t; t = -100,000 gives credit
// 10 and balance -10.
const QString kOpeningLine = kOpeningSql
    + QStringLiteral(
          "INSERT INTO temp.TmpTrail (particulars, debit, credit, balance) "
          "SELECT 'Opening Balance', CASE WHEN t > 0 THEN %1 ELSE 0.0 END, "
          "CASE WHEN t > 0 THEN 0.0 ELSE %2 END, %1 FROM o")
          .arg(amountOfUnitsSql(QStringLiteral("t")), amountOfUnitsSql(QStringLiteral("-t")));

// The rows in the ledger's order with their running balance. The engine sorts only each row's
// rowid, amount and order for the running sum, then reads the row again by its rowid: the sum's
// rows drive the loop as they come (a CROSS JOIN keeps them outside), so the lines are written in
// its order.
QString rowLinesSql(TrailParticulars particulars) {
    const QString order = QStringLiteral("l.VrDate, l.VrNo, l.Amount DESC, l.TrNo, l.rowid");
    // ?5 is the last day. Each balance is t plus the running units; a NULL VrNo becomes 0 and a
    // NULL partyname becomes ''.
    return kOpeningSql
        + QStringLiteral(
              "INSERT INTO temp.TmpTrail (vrtype, Vrno, Vrdate, particulars, debit, credit, balance, hcode, "
              "hname, booktype, weight) "
              "SELECT %1, COALESCE(l.VrNo, 0), l.VrDate, %2, "
              "CASE WHEN l.Amount > 0 THEN l.Amount ELSE 0.0 END, "
              "CASE WHEN l.Amount < 0 THEN -l.Amount ELSE 0.0 END, "
              "%5, 0, COALESCE(l.partyname, ''), l.BookType, "
              "l.Weight FROM (SELECT l.rowid AS id, SUM(%3) OVER (ORDER BY %4 ROWS UNBOUNDED PRECEDING) AS running "
              "FROM Ledger l WHERE l.GpCode = ?2 AND l.HeadCode = ?3 AND l.VrDate >= ?4 AND l.VrDate <= ?5) r "
              "CROSS JOIN Ledger l ON l.rowid = r.id")
              .arg(bookCodeSql(QStringLiteral("l.VrType")), particularsSql(particulars), kTenThousandths, order,
                   amountOfUnitsSql(QStringLiteral("(SELECT t FROM o) + r.running")));
}

}  // namespace

HeadTrailFill fillHeadTrail(Database& db, qint64 gpCode, qint64 headCode, const QDate& from, const QDate& to,
                            double openingBalance, TrailParticulars particulars) {
    // Built once, on the first call. The entries are in the order Joined, ParticularsOnly,
    // WithParticular3, and int(particulars) picks one.
    static const QString rows[] = {rowLinesSql(TrailParticulars::Joined),
                                   rowLinesSql(TrailParticulars::ParticularsOnly),
                                   rowLinesSql(TrailParticulars::WithParticular3)};
    createTmpTrail(db);
    TrailWork work(db);
    // Emptying first and then writing the opening line gives the opening seq 1, with the rows
    // following in ledger order.
    db.run(QStringLiteral("DELETE FROM temp.TmpTrail"));
    const double opening = currencyValue(openingBalance);
    db.run(kOpeningLine, {opening, gpCode, headCode, from});
    // written is the count db.run gives for the row insert; the opening line is not included.
    const int written = db.run(rows[int(particulars)], {opening, gpCode, headCode, from, to});
    work.commit();
    return {written};
}

QList<TmpTrailLine> tmpTrailLines(const HeadLedger& ledger, TrailParticulars particulars) {
    QList<TmpTrailLine> lines;
    lines.reserve(ledger.rows.size() + 1);
    TmpTrailLine opening;
    opening.particulars = QStringLiteral("Opening Balance");
    const double o = ledger.opening();
    opening.debit = o > 0 ? o : 0;
    // Adding 0.0 turns -0.0 into 0.0 when the opening is zero, so the credit shows 0 rather than
    // -0.
    opening.credit = o > 0 ? 0 : -o + 0.0;
    opening.balance = o;
    lines.append(std::move(opening));
    QHash<int, QString> bookCodes;  // looked up once per voucher type
    for (const HeadLedgerRow& row : ledger.rows) {
        TmpTrailLine line;
        auto code = bookCodes.constFind(row.vrType);
        if (code == bookCodes.constEnd()) code = bookCodes.insert(row.vrType, GetBookPrefix(row.vrType));
        line.vrtype = *code;
        line.vrno = row.vrNo;
        line.vrdate = row.vrDate;
        switch (particulars) {
        case TrailParticulars::Joined: line.particulars = row.joinedParticulars(); break;
        case TrailParticulars::ParticularsOnly:
            // NULL particulars become '', as COALESCE makes them in SQL.
            line.particulars = row.particulars.isNull() ? QStringLiteral("") : row.particulars;
            break;
        case TrailParticulars::WithParticular3:
            line.particulars = trimBlanks(row.particulars) + trimBlanks(row.particular3);
            break;
        }
        line.debit = row.debit();
        line.credit = row.credit();
        line.balance = row.balance;
        // hcode 0, and an empty hname for a NULL party, as rowLinesSql writes them; seq is left
        // for the insert.
        line.hcode = 0;
        line.hname = row.partyName.isNull() ? QStringLiteral("") : row.partyName;
        line.booktype = row.bookType;
        line.weight = row.weight;
        lines.append(std::move(line));
    }
    return lines;
}

}  // namespace bahi
