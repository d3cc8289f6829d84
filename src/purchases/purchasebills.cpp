/*
 * Checks, computes and saves purchase bills and purchase returns, and reads them back for display.
 * Typed line texts pass checkPurchaseLine or checkPurchaseReturnLine before purchaseLineOf turns
 * them into a line, and the line-value functions round each figure to the places its column keeps.
 * purchaseTotals and purchaseNetOf derive a bill's tax, net and round off. savePurchase and
 * savePurchaseReturn run the header checks and then saveChecked, which in one transaction moves
 * the entry's lines into the bill, recomputes the totals from them, writes the header row and
 * posts the voucher before committing. A return is the family with voucher type 7: it has no
 * company, type or round off, and its voucher lines carry the opposite signs.
 */
#include "purchases/purchasebills.h"

#include "bills/billtotals.h"
#include "common/lookups.h"
#include "common/posting.h"
#include "common/rights.h"
#include "common/runstate.h"
#include "masters/heads/expenseslots.h"
#include "masters/products/productrecords.h"
#include "masters/products/units.h"
#include "platform/checkednumbers.h"
#include "platform/dates.h"
#include "platform/numbers.h"
#include "stock/productstocks.h"

#include <algorithm>
#include <cmath>

namespace bahi {

namespace {

// Only the voucher type decides whether a family is a return; every return-or-purchase branch in
// this file goes through this test.
bool isReturn(const BillFamily& family) { return family.vrType == 7; }

// Builds one voucher line, rounding the amount through decimalOf and roundedEven. The callers
// below pass -1 as revEntry with most negated amounts, but the negated round off goes with 0.
PostingLine row(double amount, qint64 head, int revEntry, const QString& what) {
    PostingLine line;
    line.amount = roundedEven(decimalOf(amount));
    line.headCode = head;
    line.revEntry = revEntry;
    line.what = what;
    return line;
}

// COALESCE turns a null column into head 0. The column name is spliced into the SQL, so callers
// pass only the fixed names PurPosting and TaxPosting.
qint64 taxClassHead(Database& db, qint64 taxId, const QString& column) {
    return db.scalar(QStringLiteral("SELECT COALESCE(%1, 0) FROM TaxSetUp WHERE TaxId = ?").arg(column), {taxId})
        .toLongLong();
}

// "" and "0" are the empty entries of a field (a zero typed another way passes, as always).
bool emptyOrZero(const QString& text) { return text.isEmpty() || text == QStringLiteral("0"); }

using R = SaveResult<PurchaseField>;

// A refusal that also carries the message box's title and whether it is critical.
R refusal(const QString& text, PurchaseField field, const QString& title, bool critical) {
    R r = R::refused(text, field);
    r.title = title;
    r.critical = critical;
    return r;
}

// Writes the header and the Ledger rows of a bill or return whose checks passed.
R saveChecked(Database& db, const BillFamily& family, PurchaseBill& bill, BillEntry* entry) {
    // With no entry, isNew is false: a save without an entry can only update a bill that is
    // already stored, and it needs the edit right.
    const bool isNew = entry && entry->isNew();
    if (!headExists(db, bill.seller))
        return R::refused(missingHeadMessage(QStringLiteral("the seller")), PurchaseField::Seller);
    if (!isNew) {
        if (SaveResult<> right = requireEditRight(); !right) return R::from(right);
    }

    // The stored check, the line move, the header write and the posting all run under tx, and tx
    // is committed only after the posting succeeds.
    Transaction tx(db);
    // Purchase bills are addressed by their voucher number alone; the second part of the reference
    // is always 0 here.
    const BillRef ref{bill.vrno, 0};
    // Whether the bill is stored is read inside the transaction. A new number that is already
    // taken, or an edited bill that has gone, is refused before anything is written.
    const bool stored = billStored(db, family, ref);
    if (isNew && stored)
        return R::refused(QStringLiteral("Bill No. %1 is already saved. Nothing was saved.").arg(bill.vrno),
                          PurchaseField::Number);
    if (!isNew && !stored)
        return R::refused(QStringLiteral("Bill No. %1 is no longer stored. Nothing was saved.").arg(bill.vrno),
                          PurchaseField::Number);

    const bool ret = isReturn(family);
    // Trimming and rounding happen before the totals and the figure checks, so the stored row
    // holds exactly the values that were checked.
    bill.billNo = bill.billNo.trimmed();
    bill.disPer = roundHalfEven(bill.disPer, 2);
    bill.disAmt = roundHalfEven(bill.disAmt, 2);
    bill.otherExp = roundHalfEven(bill.otherExp, 2);
    // The entry's pending lines must be in the bill's line table before summing, or linesTotal
    // would miss them. Without an entry the lines are already stored.
    if (SaveResult<> moved = entry ? entry->moveLinesIntoBill(db) : SaveResult<>::done(); !moved)
        return R::from(moved, PurchaseField::Number);
    // The sum of the TotalValue column over the bill's lines; QList::value(0) gives 0 when no sum
    // comes back.
    const double linesTotal = BillLineStore(family, db).sums(ref, {QStringLiteral("TotalValue")}).value(0);
    // Rounding to whole units applies only to a purchase whose roundNet is set. A typed tax
    // replaces the one derived from the class percent.
    const PurchaseTotals t = purchaseTotals(linesTotal, bill.disAmt, taxClassPercent(db, bill.taxId), bill.otherExp,
                                            !ret && bill.roundNet, bill.typedTax);
    bill.total = t.total;
    bill.taxAmt = t.taxAmt;
    bill.netAmt = t.netAmt;
    bill.roundOff = t.roundOff;
    using F = StoredFigure<PurchaseField>;
    // Each figure is checked against what its column can store. A bad tax points at the typed tax
    // box when the tax was typed, and at the tax class otherwise.
    if (R checked = checkStoredFigures<PurchaseField>(
            {F{bill.total, QStringLiteral("the cost")},
             F{bill.disPer, QStringLiteral("the discount %"), PurchaseField::DisPer},
             F{bill.disAmt, QStringLiteral("the discount"), PurchaseField::DisAmt},
             F{bill.taxAmt, QStringLiteral("the tax"), bill.typedTax ? PurchaseField::TaxAmt : PurchaseField::Tax},
             F{bill.otherExp, QStringLiteral("other expenses"), PurchaseField::OtherExp},
             F{bill.roundOff, QStringLiteral("the round off")}, F{bill.netAmt, QStringLiteral("the net amount")}});
        !checked)
        return checked;

    // A return row has no Comp, type or roundoff column. In both tables the TaxPer column holds
    // the tax class id, not a percent; loadPurchase reads it back into taxId.
    if (ret) {
        if (isNew)
            db.run(QStringLiteral("INSERT INTO PURCHASERETURN (Vrno, BillNo, VrDt, BillDt, Seller, Total, DisPer, "
                                  "DisAmt, TaxPer, TaxAmt, OtherExpense, NetAmt, Remarks) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {bill.vrno, bill.billNo, bill.vrDt, bill.billDt, bill.seller, bill.total, bill.disPer, bill.disAmt,
                    bill.taxId, bill.taxAmt, bill.otherExp, bill.netAmt, bill.remarks});
        else
            db.run(QStringLiteral("UPDATE PURCHASERETURN SET BillNo = ?, VrDt = ?, BillDt = ?, Seller = ?, Total = ?, "
                                  "DisPer = ?, DisAmt = ?, TaxPer = ?, TaxAmt = ?, OtherExpense = ?, NetAmt = ?, "
                                  "Remarks = ? WHERE Vrno = ?"),
                   {bill.billNo, bill.vrDt, bill.billDt, bill.seller, bill.total, bill.disPer, bill.disAmt, bill.taxId,
                    bill.taxAmt, bill.otherExp, bill.netAmt, bill.remarks, bill.vrno});
    } else {
        // A purchase row also keeps the company, the cash-or-credit type and the round off.
        if (isNew)
            db.run(QStringLiteral("INSERT INTO Purchase (Vrno, BillNo, VrDt, BillDt, Seller, Comp, Total, DisPer, "
                                  "DisAmt, TaxPer, TaxAmt, OtherExpense, NetAmt, Remarks, type, roundoff) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {bill.vrno, bill.billNo, bill.vrDt, bill.billDt, bill.seller, bill.comp, bill.total, bill.disPer,
                    bill.disAmt, bill.taxId, bill.taxAmt, bill.otherExp, bill.netAmt, bill.remarks, bill.type,
                    bill.roundOff});
        else
            db.run(QStringLiteral("UPDATE Purchase SET BillNo = ?, VrDt = ?, BillDt = ?, Seller = ?, Comp = ?, "
                                  "Total = ?, DisPer = ?, DisAmt = ?, TaxPer = ?, TaxAmt = ?, OtherExpense = ?, "
                                  "NetAmt = ?, Remarks = ?, type = ?, roundoff = ? WHERE Vrno = ?"),
                   {bill.billNo, bill.vrDt, bill.billDt, bill.seller, bill.comp, bill.total, bill.disPer, bill.disAmt,
                    bill.taxId, bill.taxAmt, bill.otherExp, bill.netAmt, bill.remarks, bill.type, bill.roundOff,
                    bill.vrno});
    }

    VoucherPosting v;
    v.vrNo = bill.vrno;
    v.vrDate = bill.vrDt;
    v.vrType = family.vrType;
    v.particulars = purchaseNarration(bill.billNo, bill.vrDt);
    // Head codes come from the bill's tax class and from the expense slots; a null class column
    // gives head 0.
    const qint64 purchaseHead = taxClassHead(db, bill.taxId, QStringLiteral("PurPosting"));
    const qint64 taxHead = taxClassHead(db, bill.taxId, QStringLiteral("TaxPosting"));
    const qint64 discountHead = expenseSlotHead(db, SlotCashDiscount);
    const qint64 otherHead = expenseSlotHead(db, SlotOtherExpenses);
    const QString purchaseWhat = QStringLiteral("the purchase account of the tax class");
    const QString taxWhat = QStringLiteral("the tax account of the tax class");
    const QString discountWhat = QStringLiteral("the discount (expense slot 2)");
    const QString otherWhat = QStringLiteral("other expenses (expense slot 3)");
    // Example return with cost 1000, discount 50, tax 47.50 and other expenses 10, net 1007.50:
    // the seller gets +1007.50, purchases -1000, tax -47.50, discount +50 and other -10, which sum
    // to zero.
    if (ret) {
        // A return mirrors the bill: the seller is debited, purchases and tax are credited.
        v.lines.push_back(row(bill.netAmt, bill.seller, 0, QStringLiteral("the seller")));
        v.lines.push_back(row(-bill.total, purchaseHead, -1, purchaseWhat));
        v.lines.push_back(row(-bill.taxAmt, taxHead, -1, taxWhat));
        v.lines.push_back(row(bill.disAmt, discountHead, 0, discountWhat));
        v.lines.push_back(row(-bill.otherExp, otherHead, -1, otherWhat));
    } else {
        // For the same figures as a purchase the signs flip: seller -1007.50, purchases +1000, tax
        // +47.50, discount -50, other +10. A cash bill puts the seller's line on cash head 1 in
        // group 3 instead.
        PostingLine first = row(-bill.netAmt, bill.seller, -1, QStringLiteral("the seller"));
        if (bill.type == PurchaseCash) {
            first.headCode = 1;  // the cash head, always in group 3
            first.gpCode = 3;
            first.what = QStringLiteral("cash (head 1)");
        }
        v.lines.push_back(first);
        v.lines.push_back(row(bill.total, purchaseHead, 0, purchaseWhat));
        v.lines.push_back(row(bill.taxAmt, taxHead, 0, taxWhat));
        v.lines.push_back(row(-bill.disAmt, discountHead, -1, discountWhat));
        v.lines.push_back(row(bill.otherExp, otherHead, 0, otherWhat));
        // Only a purchase posts a round-off line; a return never rounds, because
        // savePurchaseReturnWith clears roundNet.
        v.lines.push_back(row(-bill.roundOff, expenseSlotHead(db, SlotRoundOff), 0,
                              QStringLiteral("the round off (expense slot 6)")));
    }
    // The posting uses the bill's own transaction number. A failed posting returns before the
    // commit.
    const SaveResult<> posted = postVoucher(db, v, billTrNo(db, family, ref));
    if (!posted) return R::from(posted);
    tx.commit();
    // The entry is finished only after the commit, so a refused save leaves it as it was.
    if (entry) entry->finish();
    return R::from(posted);
}

}  // namespace

// ---- item lines ----------------------------------------------------------------------------

double purchaseLineCost(double quantity, double weight, double rate, int rateBasis) {
    // Basis 1 prices by weight and basis 2 by pieces; any other basis costs 0. Example: weight
    // 12.5 at rate 40 gives 500.
    if (rateBasis == 1) return roundedEven(decimalOf(weight) * decimalOf(rate));
    if (rateBasis == 2) return roundedEven(decimalOf(quantity) * decimalOf(rate));
    return 0;
}

PurchaseLine computePurchaseLine(qint64 productId, double quantity, double weight, double rate, int onId, double disPer,
                                 std::optional<double> disAmt) {
    PurchaseLine line;
    line.productId = productId;
    line.quantity = quantity;
    line.weight = weight;
    line.rate = rate;
    line.onId = onId;
    line.disPer = disPer;
    line.cost = purchaseLineCost(quantity, weight, rate, onId);
    // A discount amount, when one is given, wins and is rounded half-even to two places. Otherwise
    // discountFromPercent derives it from disPer and the cost.
    line.disAmt = disAmt ? roundHalfEven(*disAmt, 2) : discountFromPercent(disPer, line.cost);
    line.totalValue = purchaseLineAmount(line.cost, line.disAmt);
    return line;
}

// The line value is cost less discount, taken exactly in decimals and then rounded.
double purchaseLineAmount(double cost, double disAmt) { return roundedEven(decimalOf(cost) - decimalOf(disAmt)); }

std::optional<QString> weightFromQuantity(const QString& quantity, const QString& packing, bool weightTyped,
                                          const QString& weight) {
    // A quantity that does not read as a number gives no weight at all, rather than a weight of
    // zero.
    if (!readsAsNumber(quantity)) return std::nullopt;
    return lineWeightFromQuantity(quantity, packing, weightTyped, weight);
}

PurchaseLine computePurchaseReturnLine(Database& db, qint64 productId, double quantity, double weight, double rate) {
    // A product that cannot be loaded is priced by weight.
    int basis = kRateOnWeight;
    if (const auto product = loadProduct(db, productId)) basis = productRateBasis(*product);
    // A return line carries no item discount: its value is its cost.
    return computePurchaseLine(productId, quantity, weight, rate, basis, 0, 0.0);
}

namespace {

using StoredPlaces = PurchaseLinePlaces;
// One place count is 3 on an update and 2 on a new line; one rounding is to two places only on new
// lines; one is to two places for returns and updates. Any member not listed keeps its default.
StoredPlaces storedPlaces(bool purchaseReturn, bool update) {
    return {update ? 3 : 2, update ? std::nullopt : std::optional<int>(2),
            purchaseReturn || update ? std::optional<int>(2) : std::nullopt};
}

// No place count means the value is stored unrounded.
double storedAs(double value, std::optional<int> places) { return places ? roundHalfEven(value, *places) : value; }

}  // namespace

PurchaseLinePlaces purchaseLinePlaces(const BillFamily& family, bool update) {
    return storedPlaces(isReturn(family), update);
}

// Quantity, weight, rate and value are rounded to their column's places. The discount figures, the
// cost and OnId are written as they stand.
LineValues purchaseLineValues(const PurchaseLine& line, bool update) {
    const StoredPlaces places = storedPlaces(false, update);
    return {{QStringLiteral("ProductId"), line.productId},
            {QStringLiteral("Quantity"), storedAs(line.quantity, places.quantity)},
            {QStringLiteral("Weight"), storedAs(line.weight, places.weight)},
            {QStringLiteral("Rate"), storedAs(line.rate, places.rate)},
            {QStringLiteral("OnId"), line.onId},
            {QStringLiteral("DisPer"), line.disPer},
            {QStringLiteral("DisAmt"), line.disAmt},
            {QStringLiteral("Cost"), line.cost},
            {QStringLiteral("TotalValue"), storedAs(line.totalValue, places.amount)}};
}

// A return line stores only product, quantity, weight, rate and value; it has no rate basis,
// discount or cost column.
LineValues purchaseReturnLineValues(const PurchaseLine& line, bool update) {
    const StoredPlaces places = storedPlaces(true, update);
    return {{QStringLiteral("ProductId"), line.productId},
            {QStringLiteral("Quantity"), storedAs(line.quantity, places.quantity)},
            {QStringLiteral("Weight"), storedAs(line.weight, places.weight)},
            {QStringLiteral("Rate"), storedAs(line.rate, places.rate)},
            {QStringLiteral("TotalValue"), storedAs(line.totalValue, places.amount)}};
}

// The stored line's key is kept so that the grid row can be matched to its stored line.
PurchaseLine purchaseLineFrom(const StoredLine& stored) {
    PurchaseLine line;
    line.key = stored.key;
    line.productId = stored.value(QStringLiteral("ProductId")).toLongLong();
    line.quantity = stored.value(QStringLiteral("Quantity")).toDouble();
    line.weight = stored.value(QStringLiteral("Weight")).toDouble();
    line.rate = stored.value(QStringLiteral("Rate")).toDouble();
    line.onId = stored.value(QStringLiteral("OnId")).toInt();
    line.disPer = stored.value(QStringLiteral("DisPer")).toDouble();
    line.disAmt = stored.value(QStringLiteral("DisAmt")).toDouble();
    line.cost = stored.value(QStringLiteral("Cost")).toDouble();
    line.totalValue = stored.value(QStringLiteral("TotalValue")).toDouble();
    return line;
}

namespace {

// The cost a line's checked numbers give (rate times weight for basis 1, times pieces for 2, two
// places) is kept exactly by its column.
bool costStorable(const PurchaseLineInput& in, int rateBasis) {
    // Bases other than 1 and 2 cost 0, so there is nothing to overflow.
    if (rateBasis != 1 && rateBasis != 2) return true;
    const auto rate = Decimal::parse(in.rate);
    // Either text failing to parse as a decimal makes the cost unstorable.
    const auto base = Decimal::parse(rateBasis == 1 ? in.weight : in.pieces);
    return rate && base && lineValueStorable(*rate, *base);
}

}  // namespace

// The first failing check decides the message and the box that gets focus. Presence checks come
// first, then whether each text reads as a number, and last whether it survives storing.
SaveResult<PurchaseField> checkPurchaseLine(const PurchaseLineInput& in) {
    const QString title = QStringLiteral("Warning !...");
    if (in.seller == 0) return refusal(QStringLiteral("invalid seller"), PurchaseField::Seller, title, true);
    if (in.company == 0) return refusal(QStringLiteral("Invalid Company Name."), PurchaseField::Company, title, true);
    if (in.productId == 0) return refusal(QStringLiteral("Invalid Product Name."), PurchaseField::Product, title, true);
    if (emptyOrZero(in.pieces)) return refusal(QStringLiteral("Invalid Pieces."), PurchaseField::Pieces, title, true);
    if (emptyOrZero(in.rate)) return refusal(QStringLiteral("Invalid Rate."), PurchaseField::Rate, title, true);
    // The cost must be present with a non-zero leading number, the amount must read as a number,
    // and a rate type must be chosen; none of these points at one box.
    if (in.cost.isEmpty() || leadingNumber(in.cost) == 0 || !readsAsNumber(in.amount) || in.rateType == 0)
        return refusal(QStringLiteral("Invalid Entry !..."), PurchaseField::None, title, true);
    // A figure refused later is told by its box's message, as the first checks tell theirs.
    const auto invalid = [&](PurchaseField field) {
        // Each field that can fail later gets the same message its presence check gives, so the
        // user sees one wording per box.
        switch (field) {
        case PurchaseField::Pieces: return refusal(QStringLiteral("Invalid Pieces."), field, title, true);
        case PurchaseField::Rate: return refusal(QStringLiteral("Invalid Rate."), field, title, true);
        case PurchaseField::LineDisPer: return refusal(QStringLiteral("Invalid Discount %."), field, title, true);
        case PurchaseField::LineDisAmt: return refusal(QStringLiteral("Invalid Discount."), field, title, true);
        default: return refusal(QStringLiteral("Invalid Entry"), field, title, true);  // the weight's own
        }
    };
    // Weight is not required here (unlike on a return line), but if it is typed it must read as a
    // number.
    if (!readsAsNumber(in.weight)) return invalid(PurchaseField::Weight);
    if (!readsAsNumber(in.pieces)) return invalid(PurchaseField::Pieces);
    if (!readsAsNumber(in.rate)) return invalid(PurchaseField::Rate);
    // The item discount is stored as typed or not at all: an empty field is no discount.
    const auto discountReads = [](const QString& text) { return text.trimmed().isEmpty() || readsAsNumber(text); };
    // Example: an empty discount passes, "5" passes, and "5x" is refused on its own box.
    if (!discountReads(in.disPer)) return invalid(PurchaseField::LineDisPer);
    if (!discountReads(in.disAmt)) return invalid(PurchaseField::LineDisAmt);
    // Storability is judged on the rate basis chosen on the line.
    if (!costStorable(in, in.rateType)) return invalid(PurchaseField::Rate);
    const StoredPlaces places = storedPlaces(false, in.update);
    // A text that would change when rounded to its column's places is refused, not silently cut.
    if (!keptAsStored(in.pieces, places.quantity)) return invalid(PurchaseField::Pieces);
    if (!keptAsStored(in.weight, places.weight)) return invalid(PurchaseField::Weight);
    if (!keptAsStored(in.rate, places.rate)) return invalid(PurchaseField::Rate);
    if (!keptAsStored(in.amount, places.amount))
        return refusal(QStringLiteral("Invalid Entry !..."), PurchaseField::None, title, true);
    return R::done();
}

// Unlike a purchase line, a return line has no seller check, requires a non-zero weight, and its
// refusals are not critical.
SaveResult<PurchaseField> checkPurchaseReturnLine(Database& db, const PurchaseLineInput& in) {
    const QString title = QStringLiteral("Warning ...");
    if (in.company == 0) return refusal(QStringLiteral("Invalid Company Name."), PurchaseField::Company, title, false);
    if (in.productId == 0)
        return refusal(QStringLiteral("Invalid Product Name."), PurchaseField::Product, title, false);
    if (emptyOrZero(in.pieces)) return refusal(QStringLiteral("Invalid Pieces."), PurchaseField::Pieces, title, false);
    if (emptyOrZero(in.weight))
        return refusal(QStringLiteral("Invalid Quantity."), PurchaseField::Weight, title, false);
    if (emptyOrZero(in.rate)) return refusal(QStringLiteral("Invalid Rate."), PurchaseField::Rate, title, false);
    // A text that is no number never reaches the line.
    if (!readsAsNumber(in.pieces))
        return refusal(QStringLiteral("Invalid Pieces."), PurchaseField::Pieces, title, false);
    if (!readsAsNumber(in.weight))
        return refusal(QStringLiteral("Invalid Quantity."), PurchaseField::Weight, title, false);
    if (!readsAsNumber(in.rate)) return refusal(QStringLiteral("Invalid Rate."), PurchaseField::Rate, title, false);
    // A return line's rate basis comes from the product master, not from the line.
    if (!costStorable(in, purchaseReturnRateBasis(db, in.productId)))
        return refusal(QStringLiteral("Invalid Rate."), PurchaseField::Rate, title, false);
    const StoredPlaces places = storedPlaces(true, in.update);
    if (!keptAsStored(in.pieces, places.quantity))
        return refusal(QStringLiteral("Invalid Pieces."), PurchaseField::Pieces, title, false);
    if (!keptAsStored(in.weight, places.weight))
        return refusal(QStringLiteral("Invalid Quantity."), PurchaseField::Weight, title, false);
    if (!keptAsStored(in.rate, places.rate))
        return refusal(QStringLiteral("Invalid Rate."), PurchaseField::Rate, title, false);
    // The amount may have been typed over; it is stored as it reads, never cut ("1e20" is not 1).
    // An empty one is 0, as always.
    if (!in.amount.trimmed().isEmpty() && !keptAsStored(in.amount, places.amount))
        return refusal(QStringLiteral("Invalid Amount."), PurchaseField::LineAmount, title, false);
    return R::done();
}

// Only texts that passed the matching check should reach here; each figure is the leading number
// of its text. A return line gets its basis from the product and keeps no discount or cost.
PurchaseLine purchaseLineOf(Database& db, const PurchaseLineInput& in, bool purchaseReturn) {
    PurchaseLine line;
    line.productId = in.productId;
    line.quantity = leadingNumber(in.pieces);
    line.weight = leadingNumber(in.weight);
    line.rate = leadingNumber(in.rate);
    line.totalValue = leadingNumber(in.amount);
    if (purchaseReturn) {
        line.onId = purchaseReturnRateBasis(db, in.productId);
        return line;
    }
    line.onId = in.rateType;
    // A discount text that does not read as a number, empty included, becomes 0.
    line.disPer = readsAsNumber(in.disPer) ? leadingNumber(in.disPer) : 0;
    line.disAmt = readsAsNumber(in.disAmt) ? leadingNumber(in.disAmt) : 0;
    line.cost = leadingNumber(in.cost);
    return line;
}

// Product 0 or a product that cannot be loaded gives basis 0, while computePurchaseReturnLine
// falls back to rate-on-weight instead.
int purchaseReturnRateBasis(Database& db, qint64 productId) {
    if (productId == 0) return 0;
    const auto product = loadProduct(db, productId);
    return product ? productRateBasis(*product) : 0;
}

// The stock shown adds the entry's pending quantities on a purchase and subtracts them on a
// return. Example: 10 pieces in stock and 3 pending shows 13 on a purchase and 7 on a return.
QPair<double, double> purchaseStockShown(const BillEntry& entry, qint64 productId) {
    const StockOnHand stock =
        GetProductStock(entry.db(), productId, purchaseProductInfo(entry.db(), productId).rateBasis);
    const QPair<double, double> pending = entry.pendingQuantities(productId);
    const Decimal sign(isReturn(entry.family()) ? -1 : 1);
    return {roundedEven(decimalOf(stock.quantity) + sign * decimalOf(pending.first)),
            roundedEven(decimalOf(stock.weight) + sign * decimalOf(pending.second))};
}

// The rate and packing factor are filled in only when the product's unit row loads; otherwise they
// keep their defaults while found stays true.
PurchaseProductInfo purchaseProductInfo(Database& db, qint64 productId) {
    PurchaseProductInfo info;
    const auto product = loadProduct(db, productId);
    if (!product) return info;
    info.found = true;
    info.rateBasis = productRateBasis(*product);
    if (const auto unit = loadUnit(db, product->UnitType)) {
        info.rate = product->purrate;
        info.pack = unitFactor(db, product->UnitType);
        Q_UNUSED(unit);
    }
    return info;
}

// A tax class is given only for a product that already has a line, either in this entry or in any
// bill of the family's line table; otherwise the result is 0.
qint64 purchaseTaxIdOfProduct(const BillEntry& entry, qint64 productId) {
    Database& db = entry.db();
    const QList<StoredLine> own = entry.lines();
    const bool hasLine =
        std::any_of(own.begin(), own.end(),
                    [&](const StoredLine& l) { return l.value(QStringLiteral("ProductId")).toLongLong() == productId; })
        || db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ProductId = ?").arg(entry.family().lineTable),
                     {productId})
                .toLongLong()
            > 0;
    if (!hasLine) return 0;
    return db
        .scalar(
            QStringLiteral("SELECT t.TaxId FROM MastProductDetails d INNER JOIN MastProduct m ON d.ProdId = m.Prodid "
                           "INNER JOIN TaxSetUp t ON m.Taxtype = t.TaxId WHERE d.ProdId = ? LIMIT 1"),
            {productId})
        .toLongLong();
}

// A null percent reads as 0, which purchaseTotals treats as no tax.
double taxClassPercent(Database& db, qint64 taxId) {
    return db.scalar(QStringLiteral("SELECT COALESCE(TaxPercent, 0) FROM TaxSetUp WHERE TaxId = ?"), {taxId})
        .toDouble();
}

// ---- the bill ------------------------------------------------------------------------------

PurchaseTotals purchaseTotals(double linesTotal, double disAmt, double taxPercent, double otherExp, bool roundNet,
                              std::optional<double> typedTax) {
    // Tax is the class percent of cost less discount, rounded to two places. Example: (1000 - 50)
    // × 5 / 100 = 47.50. A typed tax replaces it, and percent 0 gives no tax.
    const Decimal total = decimalOf(linesTotal).rounded(2);
    const Decimal discount = decimalOf(disAmt).rounded(2);
    const Decimal tax = typedTax ? decimalOf(*typedTax).rounded(2)
        : taxPercent == 0        ? Decimal()
                                 : ((total - discount) * decimalOf(taxPercent)).divided(100, 2);
    // Other expenses are passed unrounded; purchaseNetOf rounds every part before adding.
    return purchaseNetOf(total.toDouble(), discount.toDouble(), tax.toDouble(), otherExp, roundNet);
}

PurchaseTotals purchaseNetOf(double total, double disAmt, double taxAmt, double otherExp, bool roundNet) {
    PurchaseTotals t;
    t.total = total;
    t.taxAmt = taxAmt;
    // Each part is rounded to two places first. Example: 1000 - 50 + 47.50 + 10 = 1007.50.
    t.netAmt = roundedEven(decimalOf(total).rounded(2) - decimalOf(disAmt).rounded(2) + decimalOf(taxAmt).rounded(2)
                           + decimalOf(otherExp).rounded(2));
    // When rounding, the net becomes whole units and roundOff reports the difference; otherwise
    // roundOff keeps the default of PurchaseTotals.
    if (roundNet) {
        const RoundedTotal r = roundToWholeUnits(t.netAmt);
        t.netAmt = r.net;
        t.roundOff = r.roundOff;
    }
    return t;
}

QString purchaseRoundOffText(const PurchaseTotals& totals, bool roundNet) {
    if (!roundNet) return QStringLiteral("0");
    // "0" when not rounding; a negative round off uses plainNumber, and any other value is shown
    // with two fixed places.
    return totals.roundOff < 0 ? plainNumber(totals.roundOff) : fixedNumber(totals.roundOff, 2);
}

SaveResult<PurchaseField> readPurchaseAmounts(const PurchaseAmountTexts& texts, PurchaseBill& bill) {
    // The typed tax is read into a local first, so bill.typedTax changes only when every amount
    // reads and a tax text was given.
    double typedTax = 0;
    const QString taxText = texts.typedTax.value_or(QString());
    const R read = readTypedAmounts<PurchaseField>(
        {{texts.disPer, bill.disPer, PurchaseField::DisPer, QStringLiteral("Invalid Discount %.")},
         {texts.disAmt, bill.disAmt, PurchaseField::DisAmt, QStringLiteral("Invalid Discount.")},
         {texts.otherExp, bill.otherExp, PurchaseField::OtherExp, QStringLiteral("Invalid Other Exp.")},
         {taxText, typedTax, PurchaseField::TaxAmt, QStringLiteral("Invalid Tax Amount.")}});
    if (read && texts.typedTax) bill.typedTax = typedTax;
    return read;
}

// Returns nothing when no header row has this number. A return leaves comp, type and roundOff at
// their defaults.
std::optional<PurchaseBill> loadPurchase(Database& db, const BillFamily& family, qint64 vrno) {
    Statement st = db.query(QStringLiteral("SELECT * FROM %1 WHERE Vrno = ?").arg(family.headerTable), {vrno});
    if (!st.next()) return std::nullopt;
    PurchaseBill b;
    b.vrno = st.toInt64("Vrno");
    b.billNo = st.toText("BillNo");
    b.vrDt = st.toDate("VrDt");
    b.billDt = st.toDate("BillDt");
    b.seller = st.toInt64("Seller");
    b.taxId = st.toInt64("TaxPer");
    b.disPer = st.toDouble("DisPer");
    b.disAmt = st.toDouble("DisAmt");
    b.otherExp = st.toDouble("OtherExpense");
    b.remarks = st.toText("Remarks");
    b.total = st.toDouble("Total");
    b.taxAmt = st.toDouble("TaxAmt");
    b.netAmt = st.toDouble("NetAmt");
    if (!isReturn(family)) {
        b.comp = st.toInt64("Comp");
        b.type = st.toInt("type");
        b.roundOff = st.toDouble("roundoff");
        // The round-off choice is not stored; a non-zero round off is taken to mean it was on.
        b.roundNet = b.roundOff != 0;
    }
    // Whether the tax was typed is not stored either. The tax is recomputed from the class
    // percent, and a stored tax that differs counts as typed. Example: 1000 less 50 at 5% gives
    // 47.50, so a stored 45 loads as a typed 45.
    const PurchaseTotals byClass = purchaseTotals(b.total, b.disAmt, taxClassPercent(db, b.taxId), 0, false);
    if (decimalOf(b.taxAmt).rounded(2) != decimalOf(byClass.taxAmt)) b.typedTax = b.taxAmt;
    return b;
}

QList<PurchaseLine> purchaseLines(Database& db, const BillFamily& family, qint64 vrno) {
    QList<PurchaseLine> out;
    for (const StoredLine& stored : BillLineStore(family, db).lines({vrno, 0})) out << purchaseLineFrom(stored);
    return out;
}

namespace {

// The lines of the source with their product's name, company and unit. A line whose product,
// company or unit is gone is listed all the same (the masters are keyed: a line joins one row).
QList<PurchaseGridRow> gridRowsOf(Database& db, const BillFamily& family, const LineSource& source) {
    // Five master columns follow l.*, so lineColumns counts only the line's own columns. The flag
    // p.Prodid IS NOT NULL tells a missing product apart from a product whose company is 0.
    Statement st = db.prepare(QStringLiteral("SELECT l.*, p.ProductName, c.CompName, u.unitname, p.compid, "
                                             "p.Prodid IS NOT NULL FROM %1 l "
                                             "LEFT JOIN MastProduct p ON p.Prodid = l.ProductId "
                                             "LEFT JOIN CompanyInstall c ON c.CompNo = p.compid "
                                             "LEFT JOIN UnitInstall u ON u.unitid = p.UnitType ORDER BY l.%2")
                                  .arg(source.table, family.lineKey));
    st.bindAll(source.params);
    // This count relies on the five joined columns coming last in the select.
    const int lineColumns = st.columnCount() - 5;
    QList<PurchaseGridRow> out;
    while (st.next()) {
        StoredLine stored;
        for (int c = 0; c < lineColumns; ++c) stored.values.insert(st.columnName(c), st.value(c));
        stored.key = stored.value(family.lineKey).toLongLong();
        PurchaseGridRow row;
        row.line = purchaseLineFrom(stored);
        row.product = st.toText(lineColumns);
        row.company = st.toText(lineColumns + 1);
        row.unit = st.toText(lineColumns + 2);
        // productCompany is set only when the product row exists.
        if (st.toInt64(lineColumns + 4) != 0) row.productCompany = qint32(st.toInt64(lineColumns + 3));
        out << row;
    }
    return out;
}

}  // namespace

// The grid of a stored bill, read from the bill's stored lines.
QList<PurchaseGridRow> purchaseGridRows(Database& db, const BillFamily& family, qint64 vrno) {
    return gridRowsOf(db, family, BillLineStore(family, db).source({vrno, 0}));
}

// The grid of an entry being edited, read from the entry's own line source.
QList<PurchaseGridRow> purchaseGridRows(const BillEntry& entry) {
    return gridRowsOf(entry.db(), entry.family(), entry.source());
}

QString purchaseNarration(const QString& billNo, const QDate& date) {
    // The bill number is shown as the number it starts with, followed by the voucher date as
    // dd/MM/yy.
    return QStringLiteral("B.No : ") + plainNumber(leadingNumber(billNo.trimmed())) + QStringLiteral("  Date : ")
        + date.toString(QStringLiteral("dd/MM/yy"));
}

// False when there is no company database, the date is invalid, or the run's year slot has no
// FinID. Both ends of the year count as inside it.
bool inRunFinancialYear(const QDate& date) {
    if (!CompInfoDb || !date.isValid()) return false;
    const QVariant finId =
        CompInfoDb->scalar(QStringLiteral("SELECT FinID FROM finyear WHERE slno = ?"), {FinYearSlno});
    if (!finId.isValid() || finId.isNull()) return false;
    const int year = int(leadingNumber(finId.toString()));
    return date >= finYearStart(year) && date <= finYearEnd(year);
}

namespace {

// The lines a save counts: the entry's, or the stored bill's when there is no entry.
int lineCount(Database& db, const BillFamily& family, qint64 vrno, BillEntry* entry) {
    // With an entry, its own count includes lines not yet moved into the bill.
    return entry ? entry->count() : BillLineStore(family, db).count({vrno, 0});
}

// With an entry, the bill number always comes from the entry. The checks run in order: dates,
// year, number and lines, tax, seller, company.
R savePurchaseWith(Database& db, PurchaseBill& bill, BillEntry* entry) {
    if (entry) bill.vrno = entry->bill().number;
    const QString title = QStringLiteral("Warning ...");
    if (!bill.vrDt.isValid()) return refusal(QStringLiteral("Invalid Date."), PurchaseField::VrDate, title, false);
    if (!bill.billDt.isValid())
        return refusal(QStringLiteral("Invalid Bill Date."), PurchaseField::BillDate, title, false);
    if (!inRunFinancialYear(bill.vrDt))
        return refusal(QStringLiteral("Invalid Vr. Date"), PurchaseField::VrDate, title, false);
    if (bill.vrno < 1 || lineCount(db, purchaseBillFamily(), bill.vrno, entry) == 0)
        return refusal(QStringLiteral("Invalid Purchase."), PurchaseField::Lines, title, true);
    if (bill.taxId == 0) return refusal(QStringLiteral("invalid Tax"), PurchaseField::Tax, title, true);
    if (bill.seller == 0) return refusal(QStringLiteral("fill the seller"), PurchaseField::Seller, title, true);
    if (bill.comp == 0) return refusal(QStringLiteral("fill the company"), PurchaseField::Company, title, true);
    return saveChecked(db, purchaseBillFamily(), bill, entry);
}

// A return checks the seller before the tax, and its number and lines last.
R savePurchaseReturnWith(Database& db, PurchaseBill& ret, BillEntry* entry) {
    if (entry) ret.vrno = entry->bill().number;
    const QString title = QStringLiteral("Warning ...");
    if (!ret.vrDt.isValid()) return refusal(QStringLiteral("Invalid Date."), PurchaseField::VrDate, title, false);
    if (!ret.billDt.isValid())
        return refusal(QStringLiteral("Invalid Bill Date."), PurchaseField::BillDate, title, false);
    if (!inRunFinancialYear(ret.vrDt))
        return refusal(QStringLiteral("Invalid Vr. Date"), PurchaseField::VrDate, title, false);
    if (ret.seller == 0)
        return refusal(QStringLiteral("Invalid Seller"), PurchaseField::Seller, QStringLiteral("warning..."), true);
    if (ret.taxId == 0)
        return refusal(QStringLiteral("Invalid Tax."), PurchaseField::Tax, QStringLiteral("warning...."), true);
    if (ret.vrno < 1 || lineCount(db, purchaseReturnFamily(), ret.vrno, entry) == 0)
        return refusal(QStringLiteral("Invalid Purchasereturn."), PurchaseField::Lines, title, true);
    // A return has no company or round off, whatever the caller set.
    ret.comp = 0;
    ret.roundNet = false;
    return saveChecked(db, purchaseReturnFamily(), ret, entry);
}

}  // namespace

// With an entry the save may create a bill; without one it can only update a stored bill.
SaveResult<PurchaseField> savePurchase(Database& db, PurchaseBill& bill, BillEntry& entry) {
    return savePurchaseWith(db, bill, &entry);
}
SaveResult<PurchaseField> savePurchase(Database& db, PurchaseBill& bill) { return savePurchaseWith(db, bill, nullptr); }
SaveResult<PurchaseField> savePurchaseReturn(Database& db, PurchaseBill& ret, BillEntry& entry) {
    return savePurchaseReturnWith(db, ret, &entry);
}
SaveResult<PurchaseField> savePurchaseReturn(Database& db, PurchaseBill& ret) {
    return savePurchaseReturnWith(db, ret, nullptr);
}

// The revision the user was shown goes with the delete, so that deleteBillChecked can compare it
// with the stored bill.
SaveResult<> deletePurchase(Database& db, const BillFamily& family, qint64 vrno, const QByteArray& shownRevision) {
    return deleteBillChecked(db, family, {vrno, 0}, shownRevision);
}

}  // namespace bahi
