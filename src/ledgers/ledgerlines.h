#pragma once
// What the ledger screens show of a built ledger: the cells of their grids, the Dr./Cr.
// texts, the party details of the head, and the default period of the year.

#include "ledgers/tmptrail.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace bahi {

class Database;

// The amount with two decimals and digit grouping: 12,345.50.
QString ledgerAmountText(double amount);
// The balance without sign, two decimals, and " Dr." above 0 or " Cr." otherwise (0 included).
QString drCrText(double balance);
// The same, but empty for a balance of exactly 0 (the running balance of a line).
QString runningBalanceText(double balance);

// ---- the ledger of one head (14 columns) ------------------------------------------------------
inline constexpr int kLedgerColumns = 14;
inline constexpr int kLedgerParticularsColumn = 4;
inline constexpr int kLedgerBookTypeColumn = 10;
// Column 1 of a line: "VAT" for BookType 1, "RET" for another non-zero value, else empty.
QString saleTypeText(const std::optional<int>& bookType);
// The opening line: "Opening Balance" in column 2, the balance under Debit (above 0) or
// Credit (0 and below, without sign), and in Balance with " Dr." or " Cr.".
QStringList ledgerOpeningCells(double opening, int columns = kLedgerColumns);
// One line: book, type, number, date, particulars (all four columns joined), debit, credit,
// running balance, weight and the BookType ("0" when Null) in columns 10 and 13.
QStringList ledgerRowCells(const HeadLedgerRow& row);
// The same from a line of TmpTrail written with its particulars joined.
QStringList ledgerLineCells(const TmpTrailLine& line);

// ---- the period ledger (10 columns) -----------------------------------------------------------
inline constexpr int kPeriodLedgerColumns = 10;
// One line: book, number, date, Particulars alone, debit, credit, running balance.
QStringList periodLedgerRowCells(const HeadLedgerRow& row);
// The same from a line of TmpTrail written with its Particulars alone, and the sale type
// ("0" when Null) in column 9.
QStringList periodLedgerLineCells(const TmpTrailLine& line);

// ---- party details ------------------------------------------------------------------------------
struct PartyLabels {
    QString address1;
    QString station;
    QString bazaar;
    QString eccCode;
};
// The head's party details with its station and market area; none when the head has no
// PartyDetails row.
std::optional<PartyLabels> partyLabels(Database& db, qint64 headCode);

// 1 April of FinID to 31 March of FinID + 1 (the run's year, read again from the register when
// it holds the year's row).
QDate ledgerYearStart();
QDate ledgerYearEnd();
// FinID of the run's year as the register holds it (the run's FinID when there is no row).
int ledgerFinId();

}  // namespace bahi
