#pragma once
// The ledger of one head for a period, and the work table TmpTrail that holds the lines of the
// ledger built last.
//
// TmpTrail is private to the connection it is made on (a TEMP table), so that two copies of
// the program printing at once never read each other's lines. It has one layout for every
// ledger screen and print, created here and nowhere else: the columns the screens write, the
// sale type of a bill line (booktype), and a sequence column that gives the order in which the
// lines were written. Texts are bound, never cut; codes are 64-bit.
//
//   fillHeadTrail(dataFile(), gpCode, headCode, from, to, opnBalance);   // built in the engine
//   for (const TmpTrailLine& line : readTmpTrail(dataFile())) ...
//
// or, where a caller needs the rows themselves (buildHeadLedger, then tmpTrailLines and
// refillTmpTrail).

#include "common/money.h"  // currencyValue: the books keep currency to four decimals

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace bahi {

class Database;
class Statement;

// ---- the ledger of one head -------------------------------------------------------------

// One Ledger row of the period, as read, with the running balance after it.
struct HeadLedgerRow {
    qint64 trNo = 0;
    qint64 vrNo = 0;
    QDate vrDate;
    int vrType = 0;
    std::optional<int> bookType;  // the sale type of sale and sale-return rows; empty when Null
    double amount = 0;            // positive debit, negative credit
    QString particulars;          // the row's own columns; Null reads as an empty text
    QString particular1;
    QString particular2;
    QString particular3;
    QString partyName;
    std::optional<double> weight;  // empty when Null
    double balance = 0;            // running balance after this row, debit positive

    double debit() const { return amount > 0 ? amount : 0; }
    double credit() const { return amount < 0 ? -amount : 0; }
    // Particulars, Particular1, Particular2 and Particular3 joined by single blanks, without
    // the blanks at both ends.
    QString joinedParticulars() const;
};

}  // namespace bahi
// Lists of rows grow by moving their bytes (every member is relocatable).
Q_DECLARE_TYPEINFO(bahi::HeadLedgerRow, Q_RELOCATABLE_TYPE);
namespace bahi {

struct HeadLedger {
    qint64 gpCode = 0;
    qint64 headCode = 0;
    QDate from;
    QDate to;
    double openingBalance = 0;  // the head's opening balance of the year, as handed over
    double openingSum = 0;      // the head's Ledger amounts dated before `from`
    Money openingUnits = 0;     // openingBalance + openingSum, exact, in ten-thousandths
    QList<HeadLedgerRow> rows;  // dated from `from` to `to`, both included

    // Balance of the opening line: openingBalance + openingSum (openingUnits).
    double opening() const;
    // Balance after the last row (the opening when there is none).
    double closing() const;
};

// The Ledger rows of one head under one group code (rows of the head under another group
// code are neither lines nor opening) from `from` to `to`, both days included, in the order of
// date, voucher number and amount, larger first (a voucher's debit before its credit). The
// opening is openingBalance plus the rows dated before `from`. Balances are the exact sums of
// the amounts in whole ten-thousandths, as the books keep currency and as fillHeadTrail adds
// them in the engine. One query for the opening, one for the rows.
// Throws DbError.
HeadLedger buildHeadLedger(Database& db, qint64 gpCode, qint64 headCode, const QDate& from, const QDate& to,
                           double openingBalance);

// The head's opening balance of the year (AccountHeads.OpnBalance; 0 when the head has no row or
// the field is Null), of the head under that group code.
double headOpeningBalance(Database& db, qint64 gpCode, qint64 headCode);

// ---- the work table -----------------------------------------------------------------------

// One line of TmpTrail. An empty optional, an invalid date and a null QString are stored as
// Null; an empty (non-null) QString as an empty text.
struct TmpTrailLine {
    qint64 seq = 0;  // the order of writing, from 1; set by the table
    QString vrtype;  // book code (GetBookPrefix); Null on the opening line
    QString comp;    // "VAT" or "RET" where a print fills it
    std::optional<qint64> vrno;
    QDate vrdate;
    QString particulars;
    double debit = 0;
    double credit = 0;
    double balance = 0;  // signed running balance, debit positive
    std::optional<qint64> hcode;
    QString hname;
    std::optional<int> booktype;  // sale type of a sale or sale-return line
    std::optional<double> weight;  // the Ledger row's Weight; empty when Null

    bool operator==(const TmpTrailLine&) const = default;
};

// Which of a row's particulars columns a screen shows.
enum class TrailParticulars {
    Joined,           // Particulars, Particular1, Particular2, Particular3 (joinedParticulars)
    ParticularsOnly,  // Particulars alone
    WithParticular3,  // Particulars and Particular3, each without blanks at its ends, joined
};

// Creates TmpTrail on this connection when it is missing; keeps its rows otherwise.
void createTmpTrail(Database& db);
// Drops TmpTrail of this connection and creates it empty.
void recreateTmpTrail(Database& db);
// Deletes every line (creating the table when it is missing).
void emptyTmpTrail(Database& db);

// The SQL of a voucher type's book code (GetBookPrefix) for the integer column named: an empty
// text for the types without a code, Null outside the table.
QString bookCodeSql(const QString& vrTypeColumn);

// What fillHeadTrail wrote: the Ledger rows of the period (the opening line not counted).
struct HeadTrailFill {
    qint64 rows = 0;
};

// TmpTrail emptied and filled in the engine, in one statement, with the lines that
// tmpTrailLines(buildHeadLedger(...), particulars) writes: the same opening line, rows, order,
// running balances, texts and weights. All or none. Throws DbError.
HeadTrailFill fillHeadTrail(Database& db, qint64 gpCode, qint64 headCode, const QDate& from, const QDate& to,
                            double openingBalance, TrailParticulars particulars = TrailParticulars::Joined);

// Adds lines one by one with one prepared, bound statement:
//   TmpTrailWriter writer(db);  writer.insert(line);  ...
// The table is created when it is missing.
class TmpTrailWriter {
public:
    explicit TmpTrailWriter(Database& db);
    ~TmpTrailWriter();
    TmpTrailWriter(const TmpTrailWriter&) = delete;
    TmpTrailWriter& operator=(const TmpTrailWriter&) = delete;
    // Appends one line; returns its sequence number.
    qint64 insert(const TmpTrailLine& line);

private:
    struct Impl;
    Impl* d;
};

// Appends one line (a TmpTrailWriter for a single line); returns its sequence number.
qint64 insertTmpTrailLine(Database& db, const TmpTrailLine& line);

// Empties TmpTrail and writes the lines in their order, all or none.
void refillTmpTrail(Database& db, const QList<TmpTrailLine>& lines);

// Every line in the order written (an empty list when the table is missing or empty).
QList<TmpTrailLine> readTmpTrail(Database& db);

// A query of TmpTrail's lines one window at a time, in the order written: the lines after the
// bound seq, as many as the second value binds; each row read by tmpTrailLine.
QString tmpTrailWindowSql();
// The query of every line in the order written, each row read by tmpTrailLine.
QString tmpTrailLinesSql();
TmpTrailLine tmpTrailLine(const Statement& row);

// The first line of TmpTrail (the opening line of a built ledger); none when it is empty.
struct TrailOpening {
    qint64 seq = 0;
    double balance = 0;
};
std::optional<TrailOpening> trailOpening(Database& db);

// The lines of a built ledger as the ledger screens write them: first the opening line
// ("Opening Balance", its balance as debit when above 0, else as credit without sign), then one
// line per row: book code, voucher number and date, particulars, debit, credit, running
// balance, hcode 0, the row's party name (empty text when Null), its sale type and weight.
QList<TmpTrailLine> tmpTrailLines(const HeadLedger& ledger, TrailParticulars particulars = TrailParticulars::Joined);

}  // namespace bahi

// Lists of these grow by moving their bytes (every member is relocatable).
Q_DECLARE_TYPEINFO(bahi::TmpTrailLine, Q_RELOCATABLE_TYPE);
