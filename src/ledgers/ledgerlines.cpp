/*
 * Turns built ledger lines, from HeadLedgerRow or from a TmpTrail line, into the string cells of
 * the two ledger grids. It also formats Dr./Cr. amounts, reads a head's party details, and gives
 * the period of the run's financial year. The private trailLineCells fills the columns both grids
 * share, and each public line function adds its own grid's extra columns.
 */
#include "ledgers/ledgerlines.h"

#include "common/databasefiles.h"
#include "common/lookups.h"
#include "common/runstate.h"
#include "platform/dates.h"
#include "platform/db.h"
#include "platform/numbers.h"

#include <cmath>

namespace bahi {

QString ledgerAmountText(double amount) { return groupedNumber(amount, 2); }

QString drCrText(double balance) {
    // The sign is dropped and carried by the suffix instead, so -250.5 gives "250.50 Cr."; a
    // balance of 0 also gets " Cr.".
    return ledgerAmountText(std::fabs(balance)) + (balance > 0 ? QStringLiteral(" Dr.") : QStringLiteral(" Cr."));
}

// This is an exact comparison: any non-zero remainder, however small, still shows with Dr. or Cr.
QString runningBalanceText(double balance) { return balance == 0 ? QString() : drCrText(balance); }

QString saleTypeText(const std::optional<int>& bookType) {
    if (!bookType || *bookType == 0) return {};
    // Any non-zero value other than 1, negative ones included, shows as "RET".
    return *bookType == 1 ? QStringLiteral("VAT") : QStringLiteral("RET");
}

QStringList ledgerOpeningCells(double opening, int columns) {
    QStringList cells(columns);
    cells[2] = QStringLiteral("Opening Balance");
    // A positive opening goes under Debit (column 5); 0 and below go under Credit (column 6), so
    // an opening of 0 shows "0.00" there.
    cells[opening > 0 ? 5 : 6] = ledgerAmountText(std::fabs(opening));
    cells[7] = drCrText(opening);
    return cells;
}

QStringList ledgerRowCells(const HeadLedgerRow& row) {
    QStringList cells(kLedgerColumns);
    cells[0] = GetBookPrefix(row.vrType);
    cells[1] = saleTypeText(row.bookType);
    cells[2] = QString::number(row.vrNo);
    cells[3] = dmyText(row.vrDate);
    cells[4] = row.joinedParticulars();
    // An amount of exactly 0 leaves both Debit and Credit empty.
    if (row.amount > 0) cells[5] = ledgerAmountText(row.amount);
    if (row.amount < 0) cells[6] = ledgerAmountText(-row.amount);
    cells[7] = runningBalanceText(row.balance);
    if (row.weight && *row.weight != 0) cells[9] = plainNumber(*row.weight);
    // Columns 10 and 13 get the same text; a Null BookType gives "0".
    cells[10] = cells[13] = QString::number(row.bookType.value_or(0));
    return cells;
}

namespace {
// The cells both ledger grids show of a TmpTrail line: book, number, date, particulars, debit,
// credit and running balance.
QStringList trailLineCells(const TmpTrailLine& line, int columns) {
    QStringList cells(columns);
    cells[0] = line.vrtype;
    // A Null voucher number shows as "0".
    cells[2] = QString::number(line.vrno.value_or(0));
    cells[3] = dmyText(line.vrdate);
    cells[4] = line.particulars;
    if (line.debit > 0) cells[5] = ledgerAmountText(line.debit);
    if (line.credit > 0) cells[6] = ledgerAmountText(line.credit);
    cells[7] = runningBalanceText(line.balance);
    return cells;
}
}  // namespace

QStringList ledgerLineCells(const TmpTrailLine& line) {
    QStringList cells = trailLineCells(line, kLedgerColumns);
    cells[1] = saleTypeText(line.booktype);
    if (line.weight && *line.weight != 0) cells[9] = plainNumber(*line.weight);
    cells[10] = cells[13] = QString::number(line.booktype.value_or(0));
    return cells;
}

QStringList periodLedgerRowCells(const HeadLedgerRow& row) {
    QStringList cells(kPeriodLedgerColumns);
    cells[0] = GetBookPrefix(row.vrType);
    cells[2] = QString::number(row.vrNo);
    cells[3] = dmyText(row.vrDate);
    cells[4] = row.particulars;
    if (row.amount > 0) cells[5] = ledgerAmountText(row.amount);
    if (row.amount < 0) cells[6] = ledgerAmountText(-row.amount);
    cells[7] = runningBalanceText(row.balance);
    return cells;
}

QStringList periodLedgerLineCells(const TmpTrailLine& line) {
    QStringList cells = trailLineCells(line, kPeriodLedgerColumns);
    // The period grid has no type column (column 1 stays empty), so the sale type goes to its last
    // column instead.
    cells[9] = QString::number(line.booktype.value_or(0));
    return cells;
}

std::optional<PartyLabels> partyLabels(Database& db, qint64 headCode) {
    Statement st = db.query(
        QStringLiteral("SELECT PartyDetails.Address1, MastStation.Descr, PartyDetails.EccCode, MastBazaar.BazaarName "
                       "FROM (PartyDetails LEFT JOIN MastStation ON PartyDetails.StationId = MastStation.Id) "
                       "LEFT JOIN MastBazaar ON PartyDetails.Bazaar = MastBazaar.BazaarId "
                       "WHERE PartyDetails.PartyCode = ?"),
        {headCode});
    // Only the first matching row is read; a head without a PartyDetails row gives none.
    if (!st.next()) return std::nullopt;
    // The SELECT lists EccCode before BazaarName, so columns 3 and 2 are swapped here to match the
    // field order of PartyLabels.
    return PartyLabels{st.toText(0), st.toText(1), st.toText(3), st.toText(2)};
}

int ledgerFinId() {
    // The FinID is read again on every call, so ledgerYearStart and ledgerYearEnd each read it
    // separately.
    rereadFinId();
    return finIdYear();
}

QDate ledgerYearStart() { return finYearStart(ledgerFinId()); }
QDate ledgerYearEnd() { return finYearEnd(ledgerFinId()); }

}  // namespace bahi
