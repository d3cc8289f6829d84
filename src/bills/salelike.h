#pragma once
// What sale bills and sale returns share: the sale-like item line (a rate with VAT, the VAT taken
// out of the value), the products a line may take, the header fields both families store, the
// party's tax number, the narration of their Ledger rows, and the stock refusals of a line.

#include "bills/billfamily.h"
#include "bills/billlines.h"
#include "common/result.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace bahi {

// The field of an item line a refusal is about.
enum class SaleLineField { None, Party, Product, OtherExpenses, Quantity, Weight, Rate };

// ---- item lines ----------------------------------------------------------------------------

struct SaleLine {
    qint64 key = 0;  // the line key; 0 before the line is stored
    qint64 productId = 0;
    double quantity = 0;   // in the product's units
    double weight = 0;     // the line's second quantity
    double rate = 0;       // rate with VAT
    double amount = 0;     // value without VAT
    double taxPer = 0;     // VAT percent of the product's tax class
    double taxAmount = 0;  // VAT contained in the value
    double total = 0;      // amount + taxAmount
};

// The columns a line writes (the number and type are the store's). A line written back to the
// row it was loaded from (update) keeps its quantity and weight to three places; a new line
// keeps them as typed. The value is worked out from what was typed either way.
LineValues saleLineValues(SaleLine line, bool update = false);
SaleLine saleLineFrom(const StoredLine& stored);
// The family's saved lines of a bill.
QList<SaleLine> saleLikeLines(Database& db, const BillFamily& family, const BillRef& bill);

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

// The fields of an item line as typed.
struct TypedSaleLine {
    qint64 party = 0;  // the party chosen in the header; 0 none
    qint64 productId = 0;
    QString quantity, weight, rate, taxPer;
};

// The numbers of an item line, each read whole (readsAsNumber: no letters after it, nothing
// cut): the quantity, the weight and the rate must each be a number a stored column keeps exactly
// (at most eleven digits before the point and four after), and so must the line's value, the
// rate times the field it is priced on, to two places. The first field refused, in that order;
// SaleLineField::None for the value; nothing when the line's numbers hold. The family's line OK
// refuses it with that field's message, and nothing is stored.
enum class PricedOn { Nothing, Quantity, Weight };
std::optional<SaleLineField> saleLineNumberRefused(const TypedSaleLine& in, PricedOn pricedOn);
// What a sale bill line is priced on by the run's rate basis: 1 ("Quantity") the weight, 2
// ("Weight") the quantity, crosswise to the captions; any other basis nothing.
PricedOn saleBasisPricedOn(int rateBasis);

// The stock refusals of a line, each on Enter in its field. A product whose stock weight is 0 or
// less: "Negative Stock Not allowed " (critical); a quantity above the stock quantity, or a
// weight above the stock weight: "Negative stock not allowed". Equal passes.
SaveResult<SaleLineField> checkProductStock(double stockWeight);
SaveResult<SaleLineField> checkQuantityStock(const QString& quantity, double stockQuantity);
SaveResult<SaleLineField> checkWeightStock(const QString& weight, double stockWeight);

// Deleting a line of the entry from its grid row: a row without a line key is refused with "No
// Record Found" ("Warning..."); a line of a stored bill, when the family asks it, needs the
// delete right.
SaveResult<> checkLineDelete(qint64 key, bool storedBillNeedsRight);

// ---- the header ----------------------------------------------------------------------------

// The header fields a sale bill and a sale return both store, as their tables name them.
struct SaleLikeHeader {
    qint64 vrno = 0;
    int saleType = 1;                      // 1 VAT, 2 retail
    QDate vrDt;                            // invalid: no date
    int paymode = 0;                       // 1 cash, 2 credit, 0 none chosen
    QString billNo = QStringLiteral("0");  // the bill's own reference, as typed
    qint64 accountOf = 0;                  // the party's HeadCode, 0 none chosen
    qint64 grNo = 0;
    QDate grDate;  // invalid: no date
    QString through;
    std::optional<double> discPer = 0.0;  // nothing: the percent is not a number
    double discAmt = 0, otherExp = 0;
    // Worked out from the stored lines by the save:
    double cost = 0, taxAmount = 0, netAmt = 0;
    bool printTag = false;

    BillRef ref() const { return {vrno, saleType}; }
};

// Reads the shared columns of a header row (a Null BillNo reads "0").
void readSaleLikeHeader(const Statement& row, SaleLikeHeader& header);

// The party's TIN as the bill shows it: "0" when its details hold none, empty when the head
// has no details.
QString partyTin(Database& db, qint64 headCode);

// The narration of every Ledger row of the bill: "B.No. :", the reference read as a number
// (0045 gives 45, A-12 gives 0), "   Date : " and the date as dd/mm/yy.
QString saleNarration(const QString& billNo, const QDate& date);

}  // namespace bahi
