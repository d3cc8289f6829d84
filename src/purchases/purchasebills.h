#pragma once
// Purchase bills (Purchase, PurchasePart; Ledger VrType 4) and purchase returns
// (PURCHASERETURN, PURCHASERETURNPart; VrType 7): two bill families with one series of numbers
// each. Their lines are stored through the family line store (BillEntry) the moment their OK is
// pressed; the save works the totals out again from the stored lines (the tax from the class,
// unless the user typed one over it), writes the header and replaces the Ledger rows under one
// TrNo through the posting service, all in one unit of work.
// A seller or posting head that is missing, or rows that would not balance, refuse the save.
//
// A line is priced by its rate basis: 1 ("Quantity") is the rate times the weight, 2
// ("Weight") the rate times the quantity, as the rate-basis box of the purchase bill has always
// worked. A purchase return line takes the basis of its product (CalcOn).

#include "bills/billfamily.h"
#include "bills/billlines.h"
#include "common/result.h"

#include <QDate>
#include <QString>

#include <optional>

namespace bahi {

// The field a refusal is about.
enum class PurchaseField {
    None,
    VrDate,
    BillDate,
    Lines,
    Tax,
    TaxAmt,  // the tax amount typed over the class's
    Seller,
    Company,
    Number,
    Product,
    Pieces,
    Weight,
    Rate,
    RateType,
    LineEntry,
    DisPer,
    DisAmt,
    OtherExp,
    LineDisPer,  // a line's item discount
    LineDisAmt,
    LineAmount  // a return line's amount, typed over the one worked out
};

enum PurchaseType { PurchaseCash = 0, PurchaseCredit = 1 };

// ---- item lines ----------------------------------------------------------------------------

struct PurchaseLine {
    qint64 key = 0;  // Purchase_Id; 0 before the line is stored
    qint64 productId = 0;
    double quantity = 0;  // pieces
    double weight = 0;
    double rate = 0;
    int onId = 0;       // rate basis: 1 rate times weight, 2 rate times quantity
    double disPer = 0;  // item discount (purchase bill only)
    double disAmt = 0;
    double cost = 0;        // rate times weight or quantity, two places
    double totalValue = 0;  // cost less the item discount, two places
};

// The cost of a line by its rate basis, two places; 0 for a basis other than 1 or 2.
double purchaseLineCost(double quantity, double weight, double rate, int rateBasis);
// A purchase bill line: cost by the basis, the item discount from its percent (or the amount
// given), the amount = cost - discount.
PurchaseLine computePurchaseLine(qint64 productId, double quantity, double weight, double rate, int onId, double disPer,
                                 std::optional<double> disAmt = std::nullopt);
// A purchase return line: priced by its product's rate basis (CalcOn; Weight when unset).
PurchaseLine computePurchaseReturnLine(Database& db, qint64 productId, double quantity, double weight, double rate);

// A line's amount: its cost less its item discount, two places.
double purchaseLineAmount(double cost, double disAmt);

// The weight a line's quantity gives as it is typed, key by key: the bill core's rule (exact).
// Nothing while the quantity is no number, or while a weight the user typed himself stands (a
// weight he emptied or set to 0 follows the quantity again).
std::optional<QString> weightFromQuantity(const QString& quantity, const QString& packing, bool weightTyped,
                                          const QString& weight);

// The columns a line writes. A new line keeps quantity and weight to two places and the rate as
// typed; a line written back keeps the quantity to three places, the weight as typed and the
// rate to two places. A return line rounds the rate on insert too.
LineValues purchaseLineValues(const PurchaseLine& line, bool update);
LineValues purchaseReturnLineValues(const PurchaseLine& line, bool update);
// The places those columns keep a line's figures to (nothing: as typed), for a line of the
// family's written new or written back: what the line OK and the screen's running figures check
// each typed figure by (keptAsStored).
struct PurchaseLinePlaces {
    int quantity;
    std::optional<int> weight, rate;
    int amount = 2;
};
PurchaseLinePlaces purchaseLinePlaces(const BillFamily& family, bool update);
PurchaseLine purchaseLineFrom(const StoredLine& stored);

// The line OK's checks of a purchase bill line, in order, on the fields' texts. A figure refused
// is told by its box's message: "Invalid Pieces.", "Invalid Entry" (the weight), "Invalid Rate.",
// "Invalid Discount %." and "Invalid Discount." (the item discount), "Invalid Entry !..." (the
// amount). After the ten checks of the line OK, the pieces and rate must read as numbers, the
// item discount's percent and amount be each empty or a number; then the line's cost (the rate
// times the field it is priced on, two places) must be a number a stored column keeps exactly
// (at most eleven digits before the point), else the rate is refused. Last, the pieces, weight,
// rate and amount are each kept as their columns store them, after the column's rounding
// (purchaseLineValues): pieces of 99999999999.9999 would be stored as 10^11 and are refused.
struct PurchaseLineInput {
    qint64 seller = 0, company = 0, productId = 0;
    QString pieces, weight, rate, cost, amount;
    int rateType = 0;        // 0 none chosen
    QString disPer, disAmt;  // purchase bill only
    bool update = false;     // the line is written back to the row it was loaded from
};
SaveResult<PurchaseField> checkPurchaseLine(const PurchaseLineInput& in);
// The purchase return's: company, product, pieces, weight ("Invalid Quantity."), rate; then the
// cost as above ("Invalid Rate."), and the pieces, weight and rate as stored, each with its
// field's message; last the amount as stored ("Invalid Entry !...").
SaveResult<PurchaseField> checkPurchaseReturnLine(Database& db, const PurchaseLineInput& in);
// The line its checked fields give: quantity, weight, rate and the amount (which may have been
// typed over) by their values. A bill line takes the basis chosen, its item discount (an empty
// percent or amount is 0) and its cost; a return line its product's own basis.
PurchaseLine purchaseLineOf(Database& db, const PurchaseLineInput& in, bool purchaseReturn);
// The rate basis of a return line: its product's own (CalcOn); 0 without a product.
int purchaseReturnRateBasis(Database& db, qint64 productId);

// What picking a product puts into a line: its purchase rate, the factor of its unit (1 and rate
// 0 when the unit is missing) and its rate basis.
struct PurchaseProductInfo {
    bool found = false;
    double rate = 0;
    double pack = 1;
    int rateBasis = 2;
};
PurchaseProductInfo purchaseProductInfo(Database& db, qint64 productId);

// The tax class of a product as the line OK takes it: found only for a product with a batch row
// and a line of the family, stored or among the entry's own; 0 when none.
qint64 purchaseTaxIdOfProduct(const BillEntry& entry, qint64 productId);
// The stock a line shows for its product (GetProductStock by the product's own basis, whatever
// basis the run holds), counting the entry's lines not yet saved: a purchase adds them, a return
// takes them out. Quantity and weight, two places.
QPair<double, double> purchaseStockShown(const BillEntry& entry, qint64 productId);

// TaxSetUp.TaxPercent of a class, 0 when the class is missing.
double taxClassPercent(Database& db, qint64 taxId);

// ---- the bill ------------------------------------------------------------------------------

struct PurchaseBill {
    qint64 vrno = 0;
    QString billNo;             // the seller's own bill number
    QDate vrDt, billDt;         // invalid: no date
    qint64 seller = 0;          // HeadCode; 0 none chosen
    qint64 comp = 0;            // product company (purchase bill only); 0 none chosen
    qint64 taxId = 0;           // tax class; 0 none chosen
    int type = PurchaseCredit;  // purchase bill only
    bool roundNet = false;      // round the net to whole units (purchase bill only)
    double disPer = 0, disAmt = 0, otherExp = 0;
    // The tax amount the user typed over the class's; none: the class's, worked out by the save.
    std::optional<double> typedTax;
    QString remarks;
    // Worked out from the stored lines by the save:
    double total = 0, taxAmt = 0, netAmt = 0, roundOff = 0;
};

// The totals of a bill from the sum of its lines' amounts (already net of their item discounts):
// tax = (total - bill discount) x the class's percent, or the tax typed over it (two places),
// net = total - discount + tax + other expenses, and for a rounded net the round-off taken off
// it. The one formula of the screen's running figures and of the save.
struct PurchaseTotals {
    double total = 0, taxAmt = 0, netAmt = 0, roundOff = 0;
};
PurchaseTotals purchaseTotals(double linesTotal, double disAmt, double taxPercent, double otherExp, bool roundNet,
                              std::optional<double> typedTax = std::nullopt);
// The net of the figures as they stand (total less discount, plus tax and other expenses), to
// two places, rounded to whole units or not: also what Enter on the round-off box shows for a
// bill that is only being viewed, from the figures it shows.
PurchaseTotals purchaseNetOf(double total, double disAmt, double taxAmt, double otherExp, bool roundNet);

// The hidden round-off field's text: "0" for a net not rounded; for a rounded net the round-off
// to two places when the net went down ("0.50", "0.00"), a plain number when it went up ("-0.3").
QString purchaseRoundOffText(const PurchaseTotals& totals, bool roundNet);

// The amounts typed into a bill's totals, as their fields hold them; the tax amount only when
// the user typed it over the class's.
struct PurchaseAmountTexts {
    QString disPer, disAmt, otherExp;
    std::optional<QString> typedTax;
};
// Reads them into the bill (grouping allowed, an empty field is 0). The first that is no number,
// or more than a column keeps, is refused with the message naming its box ("Invalid Discount %.",
// "Invalid Discount.", "Invalid Other Exp.", "Invalid Tax Amount.") and nothing is read.
SaveResult<PurchaseField> readPurchaseAmounts(const PurchaseAmountTexts& texts, PurchaseBill& bill);

// A stored bill. Its tax counts as typed (typedTax) when it is not what its class gives on its
// stored cost and discount, so that saving it again keeps it.
std::optional<PurchaseBill> loadPurchase(Database& db, const BillFamily& family, qint64 vrno);
QList<PurchaseLine> purchaseLines(Database& db, const BillFamily& family, qint64 vrno);

// One row of a bill's line grid: the line and what its product gives, a name empty when the
// product, its company or its unit is gone: such a line is listed all the same, since it counts
// in the bill's total.
struct PurchaseGridRow {
    PurchaseLine line;
    QString company, product, unit;
    std::optional<qint64> productCompany;  // the product's company; none when the product is gone
};
// The grid's rows in one query, in the order the lines were stored: of a stored bill, or of the
// entry's draft while an entry is open.
QList<PurchaseGridRow> purchaseGridRows(Database& db, const BillFamily& family, qint64 vrno);
QList<PurchaseGridRow> purchaseGridRows(const BillEntry& entry);

// "B.No : " with the leading number of the seller's bill number, "  Date : " and the date dd/mm/yy.
QString purchaseNarration(const QString& billNo, const QDate& date);

// True when the date lies in the run's financial year (the register's finyear row of the run).
bool inRunFinancialYear(const QDate& date);

// Saves a purchase bill: the seven checks in order ("Invalid Date.", "Invalid Bill Date.",
// "Invalid Vr. Date", "Invalid Purchase.", "invalid Tax", "fill the seller", "fill the company"),
// the seller's head, the edit right for an edit, the totals from the stored lines and the tax
// typed, if any (written back into `bill`), the header and the VrType 4 rows. ok with key = the
// TrNo.
SaveResult<PurchaseField> savePurchase(Database& db, PurchaseBill& bill, BillEntry& entry);
// Saves a purchase return: its six checks ("Invalid Date.", "Invalid Bill Date.", "Invalid Vr.
// Date", "Invalid Seller", "Invalid Tax.", "Invalid Purchasereturn."), then as a bill with the
// mirrored VrType 7 rows.
SaveResult<PurchaseField> savePurchaseReturn(Database& db, PurchaseBill& ret, BillEntry& entry);
// Saves a stored bill or return again with its saved lines (an edit that changed no line).
SaveResult<PurchaseField> savePurchase(Database& db, PurchaseBill& bill);
SaveResult<PurchaseField> savePurchaseReturn(Database& db, PurchaseBill& ret);

// Deletes the bill or return with its lines and Ledger rows; refused without the delete right,
// or when the bill changed since the screen showed it (shownRevision, billRevision then).
SaveResult<> deletePurchase(Database& db, const BillFamily& family, qint64 vrno, const QByteArray& shownRevision = {});

}  // namespace bahi
