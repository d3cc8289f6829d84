#pragma once
// Sale bills: the stored bill (Sale, SalePart), its line arithmetic, its totals worked out from
// the stored lines, its save with the Ledger rows it posts, and its delete.
//
// A VAT bill (sale type 1) and a retail bill (sale type 2) number their bills apart; a bill is
// its number and its sale type. The save is one unit of work: the header, then the bill's
// Ledger rows replaced under one TrNo through the posting service. Nothing is saved when a
// posting head is missing or the rows would not balance.

#include "bills/billfamily.h"
#include "bills/billlines.h"
#include "bills/salelike.h"
#include "common/result.h"

#include <QDate>
#include <QString>

#include <optional>

namespace bahi {

// The field a refusal of the save is about.
enum class SaleField {
    None,
    Number,
    Date,
    PayMode,
    Party,
    DiscountPercent,
    Lines,
    DiscountAmount,
    OtherExpenses,
    Freight,
    Labour
};

enum SalePayMode { PayCash = 1, PayCredit = 2 };

// ---- item lines ----------------------------------------------------------------------------

// The line worked out from its rate with VAT: the gross value is the rate times the weight
// (rate basis 1, "Quantity") or times the quantity (rate basis 2, "Weight"), two places; the
// VAT is taken out of it at taxPer; the rate is kept to two places. Any other basis leaves
// amount, VAT and total 0.
SaleLine computeSaleLine(qint64 productId, double quantity, double weight, double rate, double taxPer, int rateBasis);
QList<SaleLine> saleLines(Database& db, const BillRef& bill);

// The line OK's fields as typed (amount: the value the screen worked out).
struct SaleLineInput : TypedSaleLine {
    QString amount;
    int rateBasis = 1;
};
// The line OK's checks in order, each "Invalid Entry!..." (critical, "Warning ..."): no product,
// no party, a quantity or rate of "0" or empty (texts compared: "0.0" passes), a value that is
// not a number; then a rate that is not a number, "Invalid Entry !..." ("Warning !..."). ok:
// `line` holds the line worked out from the fields.
SaveResult<SaleLineField> checkSaleLine(const SaleLineInput& in, SaleLine& line);

// ---- the bill ------------------------------------------------------------------------------

struct Sale : SaleLikeHeader {
    QString vehNo, deliveryAt, remarks;
    double freight = 0, labour = 0;
    double roundOff = 0;  // worked out by the save with the other totals (saleTotals)
    int tag = 0;
};

// The bill's amounts as typed into their fields, read into the bill (grouping allowed, an empty
// field is 0: typedAmount). The first that does not read is refused, nothing read: "Invalid
// Discount.", "Invalid Other Exp.", "Invalid Freight.", "Invalid Labour." ("Warning ..."). The
// screen reads them so before the save.
struct SaleAmountTexts {
    QString discAmt, otherExp, freight, labour;
};
SaveResult<SaleField> readSaleAmounts(const SaleAmountTexts& texts, Sale& sale);
// The one field's check, for its Enter.
SaveResult<SaleField> checkSaleAmount(SaleField field, const QString& text);

std::optional<Sale> loadSale(Database& db, const BillRef& bill);
// The same as the sale screen shows it: a Null vehicle, delivery place or remarks reads "0".
std::optional<Sale> loadSaleAsShown(Database& db, const BillRef& bill);
bool salePrinted(Database& db, const BillRef& bill);
// Marks the bill printed (PrintTag yes).
void markSalePrinted(Database& db, const BillRef& bill);

// The bill's totals from the sums of its lines (cost: the values without VAT, taxAmount: their
// VAT) and its discount and charges, each taken to two places as the save stores them. The total
// T is cost - discount + other expenses + VAT + freight + labour; the net is T rounded to whole
// units (roundToWholeUnits: the fraction of T, half away from zero to two places, goes up only
// above .50) and the round-off is T - net. The one formula of the screen's running figures and
// of the save.
struct SaleTotals {
    double cost = 0, taxAmount = 0, total = 0, netAmt = 0, roundOff = 0;
};
SaleTotals saleTotals(double cost, double taxAmount, double discAmt, double otherExp, double freight, double labour);
// The round-off as the screen shows it: two decimals when the net was rounded down ("0.00",
// "0.50"), plain when it was rounded up ("-0.25", "0").
QString saleRoundOffText(const SaleTotals& totals);

// Saves the entry's bill: the checks in order ("Invalid Date.", "Invalid Pay Mode.", "Invalid
// Discount %.", "Invalid Sale." when the entry has no line, "Invalid Party." when no existing
// party is chosen), the edit right for an edit, then in one unit of work: the entry's lines
// moved into the bill, the totals worked out from them (written back into `sale`), the header
// inserted (new) or updated (edit), and the Ledger rows replaced under one TrNo. Refused,
// nothing written, when a posting head is missing or the rows do not balance. ok with key = the
// TrNo; the entry is then finished.
SaveResult<SaleField> saveSale(Database& db, Sale& sale, BillEntry& entry);
// Saves a stored bill again with its saved lines (an edit that changed no line).
SaveResult<SaleField> saveSale(Database& db, Sale& sale);

// The Ledger rows a saved bill posts, built from the stored header and lines.
SaveResult<SaleField> postSale(Database& db, const Sale& sale);

// False while expense slot 6 (round off) has no existing head: the screen then says
// "round off. wise purchase posting is not set in Expence Setup." after each save.
bool roundOffSlotSetUp(Database& db);
inline const QString kRoundOffSlotMissing =
    QStringLiteral("round off. wise purchase posting is not set in Expence Setup.");

// Deletes the bill with its lines and Ledger rows (one unit of work); refused without the
// delete right.
SaveResult<> deleteSale(Database& db, const BillRef& bill);

}  // namespace bahi
