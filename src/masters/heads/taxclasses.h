#pragma once
// Tax classes: one rate of VAT with the three heads the bills post it through (tax, sale,
// purchase) and whether it is for purchases from outside the State. Classes are added and
// changed, never deleted. Every typed value reaches SQL as a bound parameter; a save is one
// transaction.

#include "common/fillers.h"
#include "common/result.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace bahi {

class Database;

// Outside: 1 outside the State, 2 within.
inline constexpr int kOutsideState = 1;
inline constexpr int kWithinState = 2;

struct TaxClassRow {
    int taxId = 0;
    QString desc;         // TaxDesc; empty when Null
    double percent = 0;   // TaxPercent; 0 when Null
    QVariant taxPosting;  // the head codes as stored (Null stays Null)
    QVariant salePosting;
    QVariant purPosting;
    QVariant outside;  // 1, 2, anything else stored, or Null
};

// Every class in the table's own order.
QList<TaxClassRow> allTaxClasses(Database& db);
// The class with the id; nothing when there is none.
std::optional<TaxClassRow> readTaxClass(Database& db, int taxId);

// The flag as the list shows it: "YES" for 1, " NO" (a blank before NO) for anything else.
QString outsideText(const QVariant& outside);

// The heads offered for the tax posting: every head whose group exists, as the join returns
// them; HeadName in capitals, HeadCode.
ListEntries taxPostingHeads(Database& db);
// The heads offered for the sale and purchase postings: those of the "Trading A/c" groups
// (GpCat 1) only.
ListEntries tradingPostingHeads(Database& db);

// What the screen holds when OK is pressed. A combo without a chosen item is nothing.
struct TaxClassEntry {
    QString desc;  // as typed (not trimmed)
    QString rate;  // as typed
    std::optional<qint64> taxPosting;  // head codes
    std::optional<qint64> salePosting;
    std::optional<qint64> purPosting;
    std::optional<int> outside;
};

enum class TaxField { None, Desc, Rate, TaxPosting, SalePosting, PurPosting, Outside };

// The one refusal of the screen, for every failed check.
inline constexpr char kTaxInvalidEntry[] = "Invalid Entry";
inline constexpr char kTaxWarningTitle[] = "Warning !...";

// The first failed check, in this order: description blank, rate blank, no tax head, no sale
// head, no purchase head, no outside flag, the rate not a plain number (an optional sign,
// digits and at most one point: "1,5" and "1e2" are refused) or below zero. None when the
// entry may be saved.
TaxField checkTaxClass(const TaxClassEntry& entry);

// A save of a tax class: its key is the saved class's TaxId. Refusals are critical, titled
// "Warning !...".
using TaxSaveResult = SaveResult<TaxField>;

// Inserts a new class (taxId 0; the database gives the id) or updates the class with the id.
// The description is stored as typed, the rate as the number it reads as. Refused with
// "Invalid Entry" as checkTaxClass says, or when the class to update is gone.
TaxSaveResult saveTaxClass(Database& db, const TaxClassEntry& entry, int taxId);

}  // namespace bahi
