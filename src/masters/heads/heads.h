#pragma once
// Account heads and their party details: the head save, the party details save, the delete
// with its guards, and the rows of the heads screen's two grids. Each write is one
// transaction; every typed value reaches SQL as a bound parameter.

#include "common/fillers.h"
#include "common/result.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace bahi {

class Database;

// The balance types of an opening balance: "Dr." stores the amount, "Cr." its negation.
inline constexpr int kBalanceDr = 1;
inline constexpr int kBalanceCr = 2;

// The heads screen shows and edits party details for the heads of the groups whose heads are
// parties: 3 and 4, the debtors of group 7 (the dues, the annexure by station) and the parties
// of group 11 (the address book with group 7).
bool keepsPartyDetails(int group);

// The types a head is given: "V.A.T" 1, "T.O.T" 2, "NONE" 3.
ListEntries headVatTypes();
// The type a new head starts with: "V.A.T" in groups 3 and 4, "NONE" elsewhere.
int newHeadVatType(int group);
// The type an opened head shows: its stored type, or "V.A.T" for one not offered (Null, 0).
int shownVatType(const QVariant& vatType);
// The balance types as offered: "Dr." and "Cr.".
ListEntries balanceTypes();

// ---- head save ----------------------------------------------------------------------

struct HeadEntry {
    int group = 0;  // GpCode of the screen's group; 0 when none is selected
    QString name;
    QString balance;      // the unsigned amount as typed ("1500", "1,500", "1,00,000.50")
    int balanceType = 0;  // kBalanceDr, kBalanceCr, or 0 when none is chosen
    int vatType = 0;      // 1 "V.A.T", 2 "T.O.T", 3 "NONE"
    QString discount;     // checked only; no column stores it
};

enum class HeadField { None, Name, Balance, BalanceType, Discount };

// A save of a head: its key is the saved head's code. Refusals carry the critical icon and the
// title "Warning...".
using HeadSaveResult = SaveResult<HeadField>;

// The opening amount reads as an amount, with or without digit grouping, as every amount field
// takes it (the Enter of the balance field and the save ask this).
bool readsAsOpeningAmount(const QString& balance);

// The signed opening balance: the amount rounded half to even to two places, negated for
// "Cr."; zero is stored as 0 whichever the type.
double signedOpeningBalance(const QString& balance, int balanceType);

// Adds a head (editingCode 0: code Max + 1, name trimmed) or updates the head with the code
// (name as typed). CurBalance is written equal to OpnBalance. Messages, checked in this order:
// "Invalid Head Name.", "Invalid Balance." (also for a negative amount, since Dr. or Cr. gives
// the side), "Invalid Balance Type.", "Invalid Discount %."; "Invalid Group." when no group is
// selected.
HeadSaveResult saveHead(Database& db, const HeadEntry& entry, qint64 editingCode);

// ---- party details --------------------------------------------------------------------

struct PartyEntry {
    QString address1, address2;
    QString telOff, telRes;
    QString fax;  // the field labelled "Mobile   :"
    QString email;
    QString destination;  // the field labelled "DL No  :"
    QString eccCode;      // "VAT No:"
    QString cstCode;      // "Date  :"
    int stationId = 0;    // 0 when none is chosen
};

// Replaces the head's party details row (one row remains; Bazaar 0). Refused (critical) when
// no head has the code.
SaveResult<> savePartyDetails(Database& db, qint64 headCode, const PartyEntry& party);

struct HeadRecord {
    qint64 code = 0;
    int group = 0;
    QString name;
    double opening = 0;  // OpnBalance; Null reads as 0
    QVariant vatType;    // as stored (may be Null)
    bool toDelete = false;
};

std::optional<HeadRecord> readHead(Database& db, qint64 code);
std::optional<PartyEntry> readPartyDetails(Database& db, qint64 headCode);

// The opening balance as the heads screen opens it: the absolute amount as plain text and
// its type ("Cr." for negative, "Dr." for positive; a zero is "Cr." in group 11, else "Dr.").
QString openingAmountText(double opening);
int openingBalanceType(double opening, int screenGroup);

// ---- delete ---------------------------------------------------------------------------

// Asked before the "Confirm ?" question: "This Account cannot be Deleted" (critical, title
// "Warning !...") for a head marked ToDelete; ok otherwise.
SaveResult<> headDeleteRefusal(Database& db, qint64 code);

// After the question: refuses a head with Ledger rows ("This Account Head cann't be Removed.",
// no icon, title "Warning ..."), or one that a tax class or an expense slot posts to (the
// message names them); otherwise deletes the head with its party details.
SaveResult<> deleteHead(Database& db, qint64 code);

// ---- grids ------------------------------------------------------------------------------

struct HeadGridRow {
    qint64 code = 0;
    QString name;  // head name, one blank, station name
    QVariant opening;
    QVariant vatType;
};

// The heads of a group whose names begin with the find text (without ', [ and ], trimmed,
// matched literally and without regard to case), by name.
QList<HeadGridRow> headGridRows(Database& db, int group, const QString& findText);

struct FindAllRow {
    qint64 code = 0;
    QString name;
    QString station;  // "0" when the head has none
    QVariant opening;
    QString groupName;
    int group = 0;
};

// The heads of every group whose names begin with the text (without ', [ and ], not
// trimmed), by name.
QList<FindAllRow> findAllRows(Database& db, const QString& text);

// The grids' balance text: "1,500.50 Dr", "1,500.50 Cr", "Nil" for zero or missing.
QString headAmountText(const QVariant& opening);
// The grid's type text: "VAT" for 1, "TOT" for 2, "NONE" otherwise.
QString headTypeText(const QVariant& vatType);

}  // namespace bahi
