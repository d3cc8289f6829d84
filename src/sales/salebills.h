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
#include "common/result.h"

#include <QDate>
#include <QString>

#include <optional>

namespace bahi {

// The field a refusal of the save is about.
enum class SaleField { None, Number, Date, PayMode, Party, DiscountPercent, Lines };

enum SalePayMode { PayCash = 1, PayCredit = 2 };

// ---- item lines ----------------------------------------------------------------------------

struct SaleLine {
    qint64 key = 0;  // Sale_Id; 0 before the line is stored
    qint64 productId = 0;
    double quantity = 0;   // in the product's units
    double weight = 0;     // the line's second quantity
    double rate = 0;       // rate with VAT, two places
    double amount = 0;     // value without VAT
    double taxPer = 0;     // VAT percent of the product's tax class
    double taxAmount = 0;  // VAT contained in the value
    double total = 0;      // amount + taxAmount
};

// The line worked out from its rate with VAT: the gross value is the rate times the weight
// (rate basis 1, "Quantity") or times the quantity (rate basis 2, "Weight"), two places; the
// VAT is taken out of it at taxPer. Any other basis leaves amount, VAT and total 0.
SaleLine computeSaleLine(qint64 productId, double quantity, double weight, double rate, double taxPer, int rateBasis);
// The columns a line writes to SalePart (the number and sale type are the store's).
LineValues saleLineValues(const SaleLine& line);
SaleLine saleLineFrom(const StoredLine& stored);
QList<SaleLine> saleLines(Database& db, const BillRef& bill);

// The VAT percent of the product's tax class; nothing when the product or its class is missing.
std::optional<double> productTaxPercent(Database& db, qint64 productId);

// What choosing a product puts into a line: its sale rate, the VAT percent of its tax class and
// the packing (the unit factor of its unit). A product without a tax class or unit gives rate 0,
// tax 0 and packing 1 (found false).
struct SaleProductInfo {
    bool found = false;
    double saleRate = 0;
    double taxPercent = 0;
    double packing = 1;
};
SaleProductInfo saleProductInfo(Database& db, qint64 productId);

// The products a line may take: those with an existing tax class and unit, by name; the text
// is the name, one blank and the unit name.
struct SaleProductItem {
    qint64 productId = 0;
    QString text;
};
QList<SaleProductItem> saleProductItems(Database& db);

// ---- the bill ------------------------------------------------------------------------------

struct Sale {
    qint64 vrno = 0;
    int saleType = 1;                      // 1 VAT sale, 2 retail sale
    QDate vrDt;                            // invalid: no date
    int paymode = 0;                       // 1 cash, 2 credit, 0 none chosen
    QString billNo = QStringLiteral("0");  // the bill's own reference, as typed
    qint64 accountOf = 0;                  // the party's HeadCode, 0 none chosen
    qint64 grNo = 0;
    QDate grDate;
    QString through, vehNo, deliveryAt, remarks;
    std::optional<double> discPer = 0.0;  // nothing: the percent is not a number
    double discAmt = 0, otherExp = 0, freight = 0, labour = 0;
    // Worked out from the stored lines by the save (saleTotals):
    double cost = 0, taxAmount = 0, roundOff = 0, netAmt = 0;
    bool printTag = false;
    int tag = 0;

    BillRef ref() const { return {vrno, saleType}; }
};

std::optional<Sale> loadSale(Database& db, const BillRef& bill);
bool salePrinted(Database& db, const BillRef& bill);
// Marks the bill printed (PrintTag yes).
void markSalePrinted(Database& db, const BillRef& bill);

// The bill's totals from the sums of its lines (cost: the values without VAT, taxAmount: their
// VAT) and its discount and charges, each taken to two places: the total is cost - discount +
// other expenses + VAT + freight + labour, rounded to whole units. The one formula of the
// screen's running figures and of the save.
struct SaleTotals {
    double cost = 0, taxAmount = 0, total = 0, netAmt = 0, roundOff = 0;
};
SaleTotals saleTotals(double cost, double taxAmount, double discAmt, double otherExp, double freight, double labour);

// The narration of every Ledger row of the bill: "B.No. :", the reference read as a number
// (0045 gives 45, A-12 gives 0), "   Date : " and the date as dd/mm/yy.
QString saleNarration(const QString& billNo, const QDate& date);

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

// The party's TIN as the bill shows it: "0" when its details hold none, empty when the head
// has no details.
QString partyTin(Database& db, qint64 headCode);

}  // namespace bahi
