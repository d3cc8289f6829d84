/*
 * Handles sale returns: checking and pricing item lines, loading a return, saving it with its
 * ledger posting, deleting it and writing its printed text. A save goes through saveWith, which
 * checks the header and then, inside one transaction, checks whether the return is new or stored,
 * moves the entry's lines into the bill and recomputes the totals from the stored lines. It then
 * checks the figures, inserts or updates the header row and posts the voucher. The transaction is
 * committed only after the posting succeeds, and the entry is finished only after that commit. The
 * printed text is made of 15-item pages separated by form feeds.
 */
#include "salereturns/salereturns.h"

#include "bills/billtotals.h"
#include "common/lookups.h"
#include "common/money.h"
#include "common/posting.h"
#include "common/rights.h"
#include "common/runstate.h"
#include "masters/heads/expenseslots.h"
#include "masters/products/productrecords.h"
#include "platform/checkednumbers.h"
#include "platform/dates.h"
#include "platform/numbers.h"
#include "print/textreport.h"

#include <QHash>

namespace bahi {

namespace {

// The cash head every cash return is credited to, in the cash group.
constexpr qint64 kReturnCashHead = 6;
// The group code goes only with the cash head on a cash return's first posting line; a credit
// return's party line carries no group.
constexpr int kCashGroup = 3;
using R = SaveResult<SaleReturnField>;

// Wraps a refusal and marks it critical when asked; only the missing number-or-lines refusal asks
// for that.
R refusal(const QString& text, SaleReturnField field, bool critical = false) {
    R r = R::refused(text, field);
    r.critical = critical;
    return r;
}

// Returns false when the financial id cannot be reread or its year is 0. Otherwise the date must
// fall within the year's start and end, both included.
bool inRunYear(const QDate& date) {
    if (!rereadFinId() || finIdYear() == 0) return false;
    return date >= finYearStart(finIdYear()) && date <= finYearEnd(finIdYear());
}

// The amount is rounded half-even from its decimal value, and the head is looked up from the
// expense slot.
PostingLine slotLine(Database& db, int slot, double amount, int revEntry, const QString& what) {
    PostingLine line;
    line.amount = roundedEven(decimalOf(amount));
    line.headCode = expenseSlotHead(db, slot);
    line.revEntry = revEntry;
    line.what = what;
    return line;
}

// One debit row per posting head (headColumn of TaxSetUp) of the lines' tax classes, carrying
// the sum of valueColumn of the lines posted there; a line whose product or class is missing
// gives a row without a head, which the posting refuses.
void appendClassRows(Database& db, const BillFamily& family, const BillRef& ret, const QString& headColumn,
                     const QString& valueColumn, const QString& whatFormat, std::vector<PostingLine>& out) {
    // Products without a tax class, and classes without a head, fall under head 0. ORDER BY 1
    // gives the rows in ascending head order, so head 0 comes first. MIN picks one description
    // when several classes share a head.
    Statement st = db.prepare(
        QStringLiteral("SELECT COALESCE(t.%1, 0), %2, MIN(COALESCE(t.TaxDesc, '')) FROM %3 p "
                       "LEFT JOIN MastProduct m ON p.ProductId = m.Prodid LEFT JOIN TaxSetUp t ON m.Taxtype = t.TaxId "
                       "WHERE p.%4 = ? AND p.%5 = ? GROUP BY COALESCE(t.%1, 0) ORDER BY 1")
            .arg(headColumn, moneySumSql(QStringLiteral("p.") + valueColumn), family.lineTable, family.numberColumn,
                 family.typeColumn));
    st.bindAll({ret.number, ret.type});
    while (st.next()) {
        PostingLine line;
        // The sum comes back as a whole count of 10^-4 units, so 1234500 reads as 123.45 before
        // rounding.
        line.amount = roundedEven(decimalOfUnits(st.toInt64(1), 4));
        line.headCode = st.toInt64(0);
        const QString descr = st.toText(2);
        line.what = whatFormat.arg(descr.isEmpty() ? QStringLiteral("a product without a tax class")
                                                   : QStringLiteral("tax class ") + descr);
        out.push_back(line);
    }
}

// The tax class carrying the largest value of the return's lines, the lowest class where exact
// sums tie (0.10 + 0.20 ties with 0.30); 0 when none has one.
qint64 linesTaxClass(Database& db, const BillRef& ret) {
    // Lines without a known product or class are left out. When no row is left, the empty result
    // converts to 0.
    return db
        .scalar(QStringLiteral("SELECT m.Taxtype FROM SaleReturnPart p INNER JOIN MastProduct m ON p.ProductId = "
                               "m.Prodid WHERE p.Vrno = ? AND p.saletype = ? AND m.Taxtype IS NOT NULL "
                               "GROUP BY m.Taxtype ORDER BY %1 DESC, m.Taxtype LIMIT 1")
                    .arg(moneySumSql(QStringLiteral("p.Amount"))),
                {ret.number, ret.type})
        .toLongLong();
}

// "", "  " and "0" count as zero; "0.0" does not.
bool isZeroText(const QString& text) { return text.trimmed().isEmpty() || text.trimmed() == QLatin1String("0"); }

}  // namespace

// ---- item lines ----------------------------------------------------------------------------

int saleReturnRateBasis(Database& db, qint64 productId) {
    const std::optional<ProductRecord> product = loadProduct(db, productId);
    // A product that cannot be loaded is priced on weight.
    return product ? productRateBasis(*product) : kRateOnWeight;
}

SaleReturnLine computeSaleReturnLine(Database& db, qint64 productId, double quantity, double weight, double rate,
                                     double taxPer) {
    SaleReturnLine line;
    line.productId = productId;
    line.quantity = quantity;
    line.weight = weight;
    line.rate = rate;
    line.taxPer = taxPer;
    // The priced base is the quantity for a product rated on quantity, otherwise the weight. For
    // example, rate 10 on weight 2.5 gives 25, which splitInclusive splits into net, tax and
    // gross.
    const double base = saleReturnRateBasis(db, productId) == kRateOnQuantity ? quantity : weight;
    const InclusiveSplit split = splitInclusive(decimalOf(rate) * decimalOf(base), decimalOf(taxPer));
    line.amount = split.net;
    line.taxAmount = split.tax;
    line.total = split.gross;
    return line;
}

SaveResult<SaleLineField> checkSaleReturnLine(Database& db, const SaleReturnLineInput& in, SaleReturnLine& line) {
    using F = SaleLineField;
    using LineResult = SaveResult<SaleLineField>;
    auto refusal = [](const QString& text, F field) { return LineResult::refused(text, field); };
    // The checks run in this order, and the first failure is returned with the control it
    // concerns.
    if (in.party == 0) return refusal(QStringLiteral("Invalid Account of."), F::Party);
    if (in.productId == 0) return refusal(QStringLiteral("Invalid Product Name."), F::Product);
    if (isZeroText(in.quantity) || !readsAsNumber(in.quantity))
        return refusal(QStringLiteral("Invalid Qunitity."), F::Quantity);
    // Weight only has to read as a number, so "0" passes, unlike quantity and rate.
    if (!readsAsNumber(in.weight)) return refusal(QStringLiteral("Invalid Weight."), F::Weight);
    if (isZeroText(in.rate) || !readsAsNumber(in.rate)) return refusal(QStringLiteral("Invalid Rate."), F::Rate);
    // A tax % that does not read as a number counts as 0 rather than being refused.
    const double taxPer = readsAsNumber(in.taxPer) ? leadingNumber(in.taxPer) : 0;
    // This refusal points at no control.
    if (saleLineNumberRefused(
            in, saleReturnRateBasis(db, in.productId) == kRateOnQuantity ? PricedOn::Quantity : PricedOn::Weight))
        return refusal(QStringLiteral("Invalid Amount."), F::None);
    line = computeSaleReturnLine(db, in.productId, leadingNumber(in.quantity), leadingNumber(in.weight),
                                 leadingNumber(in.rate), taxPer);
    return LineResult::done();
}

QList<SaleReturnLine> saleReturnLines(Database& db, const BillRef& ret) {
    return saleLikeLines(db, saleReturnFamily(), ret);
}

bool partyAddressMissing(Database& db, qint64 headCode) {
    const QVariant address = db.scalar(
        QStringLiteral("SELECT TRIM(COALESCE(Address1, '')) FROM PartyDetails WHERE PartyCode = ?"), {headCode});
    // True only when the party has a PartyDetails row whose trimmed Address1 is empty or null; a
    // party with no row gives false.
    return address.isValid() && address.toString().isEmpty();
}

// ---- the return ----------------------------------------------------------------------------

std::optional<SaleReturn> loadSaleReturn(Database& db, const BillRef& ret) {
    Statement st = db.query(QStringLiteral("SELECT * FROM SaleReturn WHERE Vrno = ? AND saletype = ?"),
                                  {ret.number, ret.type});
    if (!st.next()) return std::nullopt;
    SaleReturn r;
    // The common header columns are read by readSaleLikeHeader, and only TaxId is read here.
    readSaleLikeHeader(st, r);
    r.taxId = st.toInt64("TaxId");
    return r;
}

bool saleReturnPrinted(Database& db, const BillRef& ret) {
    // Printed means a stored row with a non-zero PrintTag; a missing return counts as not printed.
    return db.scalar(QStringLiteral("SELECT 1 FROM SaleReturn WHERE Vrno = ? AND saletype = ? AND PrintTag <> 0"),
                {ret.number, ret.type})
        .isValid();
}

void markSaleReturnPrinted(Database& db, const BillRef& ret) {
    db.run(QStringLiteral("UPDATE SaleReturn SET PrintTag = 1 WHERE Vrno = ? AND saletype = ?"),
                 {ret.number, ret.type});
}

// Each input is rounded to 2 places before the sum, so cost 100.004, tax 4.996, discount 2 and
// other 1 give 100.00 − 2 + 1 + 5.00 = 104.00.
SaleReturnTotals saleReturnTotals(double cost, double taxAmount, double discAmt, double otherExp) {
    SaleReturnTotals t;
    const Decimal exactCost = decimalOf(cost).rounded(2);
    const Decimal exactTax = decimalOf(taxAmount).rounded(2);
    t.cost = exactCost.toDouble();
    t.taxAmount = exactTax.toDouble();
    t.netAmt = roundedEven(exactCost - decimalOf(discAmt).rounded(2) + decimalOf(otherExp).rounded(2) + exactTax);
    return t;
}

SaveResult<SaleReturnField> readSaleReturnGrNo(const QString& text, qint64& grNo) {
    const QString typed = text.trimmed();
    // An empty text is not refused. A typed value must be a whole number, so "12" passes and
    // "12.5" is refused because it differs from its truncation.
    if (!typed.isEmpty() && !(readsAsNumber(typed) && leadingNumber(typed) == qint64(leadingNumber(typed))))
        return refusal(QStringLiteral("Invalid Gr. No."), SaleReturnField::GrNo);
    grNo = qint64(leadingNumber(typed));
    return R::done();
}

SaveResult<SaleReturnField> readSaleReturnAmounts(const QString& discAmt, const QString& otherExp, SaleReturn& ret) {
    return readTypedAmounts<SaleReturnField>(
        {{discAmt, ret.discAmt, SaleReturnField::DiscountAmount, QStringLiteral("Invalid Discount.")},
         {otherExp, ret.otherExp, SaleReturnField::OtherExpenses, QStringLiteral("Invalid Other Exp.")}});
}

SaveResult<SaleReturnField> postSaleReturn(Database& db, const SaleReturn& ret) {
    const BillFamily& family = saleReturnFamily();
    VoucherPosting v;
    v.vrNo = ret.vrno;
    v.vrDate = ret.vrDt;
    v.vrType = family.vrType;
    v.bookType = ret.saleType;
    v.particulars = saleNarration(ret.billNo, ret.vrDt);

    PostingLine first;
    // The net amount is negated and carries reverse entry −1. It goes to cash head 6 in group 3
    // for a cash return, otherwise to the party account.
    first.amount = -roundHalfEven(ret.netAmt, 2);
    first.revEntry = -1;
    if (ret.paymode == ReturnCash) {
        first.headCode = kReturnCashHead;
        first.gpCode = kCashGroup;
        first.what = QStringLiteral("cash (head 6)");
    } else {
        first.headCode = ret.accountOf;
        first.what = QStringLiteral("the party");
    }
    v.lines.push_back(first);
    // The lines follow in a fixed order: VAT rows per TaxPosting head, the negated discount, the
    // other expenses, then sales rows per SalePosting head.
    appendClassRows(db, family, ret.ref(), QStringLiteral("TaxPosting"), QStringLiteral("TaxAmount"),
                    QStringLiteral("the VAT of %1"), v.lines);
    v.lines.push_back(
        slotLine(db, SlotCashDiscount, -ret.discAmt, -1, QStringLiteral("the cash discount (expense slot 2)")));
    v.lines.push_back(
        slotLine(db, SlotOtherExpenses, ret.otherExp, 0, QStringLiteral("other expenses (expense slot 3)")));
    appendClassRows(db, family, ret.ref(), QStringLiteral("SalePosting"), QStringLiteral("Amount"),
                    QStringLiteral("the sales of %1"), v.lines);
    // The voucher is posted under the bill's transaction number.
    return R::from(postVoucher(db, v, billTrNo(db, family, ret.ref())));
}

namespace {

SaveResult<SaleReturnField> saveWith(Database& db, SaleReturn& ret, BillEntry* entry) {
    using F = SaleReturnField;
    // Without an entry, the save is always treated as an edit: it needs the edit right and a
    // stored return.
    const bool isNew = entry && entry->isNew();
    if (entry) {
        ret.vrno = entry->bill().number;
        ret.saleType = entry->bill().type;
    }
    if (!ret.vrDt.isValid() || !inRunYear(ret.vrDt)) return refusal(QStringLiteral("Invalid Date."), F::Date);
    if (ret.paymode != ReturnCash && ret.paymode != ReturnCredit)
        return refusal(QStringLiteral("Invalid Pay Mode."), F::PayMode);
    // An absent discount % is refused; zero is not.
    if (!ret.discPer) return refusal(QStringLiteral("Invalid Discount %."), F::DiscountPercent);
    // Lines are counted from the entry when there is one, otherwise from the stored lines.
    const int lines = entry ? entry->count() : BillLineStore(saleReturnFamily(), db).count(ret.ref());
    if (ret.vrno < 1 || lines == 0)
        return refusal(QStringLiteral("Invalid SaleReturn."), F::Lines, true);
    if (!headExists(db, ret.accountOf)) return refusal(QStringLiteral("Invalid Account of."), F::Party);
    if (!isNew) {
        if (SaveResult<> right = requireEditRight(); !right) return R::from(right);
    }

    // The stored check and the writes run in one transaction, and any return before commit leaves
    // it uncommitted.
    Transaction tx(db);
    const bool stored = billStored(db, saleReturnFamily(), ret.ref());
    if (isNew && stored)
        return refusal(QStringLiteral("Return No. %1 is already saved. Nothing was saved.").arg(ret.vrno), F::Number);
    if (!isNew && !stored)
        return refusal(QStringLiteral("Return No. %1 is no longer stored. Nothing was saved.").arg(ret.vrno),
                       F::Number);

    // The typed figures are rounded to 2 places before they are checked and stored.
    ret.discPer = roundHalfEven(*ret.discPer, 2);
    ret.discAmt = roundHalfEven(ret.discAmt, 2);
    ret.otherExp = roundHalfEven(ret.otherExp, 2);
    // The lines are moved into the bill first, so the totals below are summed from the lines as
    // stored.
    if (SaveResult<> moved = entry ? entry->moveLinesIntoBill(db) : SaveResult<>::done(); !moved)
        return R::from(moved, F::Number);
    const QList<double> sums =
        BillLineStore(saleReturnFamily(), db).sums(ret.ref(), {QStringLiteral("Amount"), QStringLiteral("TaxAmount")});
    // A missing sum reads as 0.
    const SaleReturnTotals t = saleReturnTotals(sums.value(0), sums.value(1), ret.discAmt, ret.otherExp);
    ret.cost = t.cost;
    ret.taxAmount = t.taxAmount;
    ret.netAmt = t.netAmt;
    // The stored class is the one carrying the largest line value, so it changes when the lines
    // change.
    ret.taxId = linesTaxClass(db, ret.ref());
    using Figure = StoredFigure<SaleReturnField>;
    if (R checked = checkStoredFigures<SaleReturnField>(
            {Figure{ret.cost, QStringLiteral("the cost")}, Figure{ret.taxAmount, QStringLiteral("the VAT")},
             Figure{*ret.discPer, QStringLiteral("the discount %"), F::DiscountPercent},
             Figure{ret.discAmt, QStringLiteral("the discount"), F::DiscountAmount},
             Figure{ret.otherExp, QStringLiteral("other expenses"), F::OtherExpenses},
             Figure{ret.netAmt, QStringLiteral("the net amount")}});
        !checked)
        return checked;

    // An invalid GR date is stored as null.
    const QVariant grDate = ret.grDate.isValid() ? QVariant(ret.grDate) : QVariant();
    if (isNew) {
        // A new row gets Salemancode 0 and PrintTag 0. The update leaves both as they are, so an
        // edited return keeps its printed mark.
        db.run(QStringLiteral("INSERT INTO SaleReturn (Vrno, VrDt, Paymode, BillNo, Salemancode, AccountOf, GRNo, "
                              "GRdate, TaxId, Taxamount, Otherexp, Through, Cost, Discper, Discamt, NetAmt, saletype, "
                              "PrintTag) VALUES (?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
               {ret.vrno, ret.vrDt, ret.paymode, ret.billNo, ret.accountOf, ret.grNo, grDate, ret.taxId, ret.taxAmount,
                ret.otherExp, ret.through, ret.cost, *ret.discPer, ret.discAmt, ret.netAmt, ret.saleType});
    } else {
        db.run(QStringLiteral("UPDATE SaleReturn SET VrDt = ?, Paymode = ?, BillNo = ?, AccountOf = ?, GRNo = ?, "
                              "GRdate = ?, Discper = ?, Discamt = ?, Taxamount = ?, Otherexp = ?, Through = ?, "
                              "NetAmt = ?, Cost = ?, TaxId = ? WHERE Vrno = ? AND saletype = ?"),
               {ret.vrDt, ret.paymode, ret.billNo, ret.accountOf, ret.grNo, grDate, *ret.discPer, ret.discAmt,
                ret.taxAmount, ret.otherExp, ret.through, ret.netAmt, ret.cost, ret.taxId, ret.vrno, ret.saleType});
    }
    // The posting runs inside the same transaction; a failed posting returns before commit.
    R posted = postSaleReturn(db, ret);
    if (!posted) return posted;
    tx.commit();
    if (entry) entry->finish();
    return posted;
}

}  // namespace

SaveResult<SaleReturnField> saveSaleReturn(Database& db, SaleReturn& ret, BillEntry& entry) {
    return saveWith(db, ret, &entry);
}
SaveResult<SaleReturnField> saveSaleReturn(Database& db, SaleReturn& ret) { return saveWith(db, ret, nullptr); }

SaveResult<> deleteSaleReturn(Database& db, const BillRef& ret) {
    return deleteBillChecked(db, saleReturnFamily(), ret);
}

// ---- the printed return --------------------------------------------------------------------

namespace {

constexpr int kItemsPerPage = 15;
const QString kCrLf = QStringLiteral("\r\n");

QString spaces(int n) { return QString(n, QLatin1Char(' ')); }

struct PrintedItem {
    QString name, unit;
    double quantity = 0, rate = 0, total = 0;
};

// One page: the title (when the party was found), the heading, the party block (when the return
// was found) and up to 15 items with the remark.
QString billPage(const QString& titleLine, const QString& partyBlock, const QList<PrintedItem>& items) {
    const QString ss = QStringLiteral(" ");
    QString text = titleLine;
    const QString rule = QString(79, QLatin1Char('-')) + kCrLf;
    text += rule;
    text += QStringLiteral(" Qty    ") + QStringLiteral("     Item Name        ") + QStringLiteral("    Vat %    ")
        + QStringLiteral(" Weight  ") + QStringLiteral(" Rate        ") + QStringLiteral("     Amount    ") + kCrLf;
    text += rule;
    text += partyBlock;
    // A page with no items gets only one line break and no remark.
    if (items.isEmpty()) {
        text += kCrLf;
    } else {
        for (const PrintedItem& item : items) {
            // An amount wider than 12 characters is written unpadded, which pushes the line past
            // its column.
            const QString amount = groupedNumber(item.total, 2);
            text += kCrLf + PadRight(item.name, 18, ss) + PadRight(item.unit, 5, ss) + ss
                + PadLeft(plainNumber(item.quantity), 6, ss) + ss + PadLeft(groupedNumber(item.rate, 2), 5, ss)
                + spaces(9) + (amount.size() > 12 ? amount : PadLeft(amount, 12, ss));
        }
        // Short pages are padded so the remark always lands in the same place: 4 items give 15 − 4
        // + 1 = 12 line breaks.
        text += kCrLf.repeated(kItemsPerPage - int(items.size()) + 1);
        text += QStringLiteral(" (No Replacement Only By Co.Person Sign.)") + kCrLf.repeated(3);
    }
    // Eight line breaks close every page.
    text += kCrLf.repeated(8);
    return text;
}

}  // namespace

QString saleReturnBillText(Database& db, const BillRef& ret, qint64 party) {
    // Party 0 gives an empty text.
    if (party == 0) return {};
    const QString ss = QStringLiteral(" ");

    QString titleLine;
    // The result is valid only when the party's head exists and some return of this type has this
    // party, not necessarily this return. Without it, no title line is written.
    const QVariant vatType = db.scalar(
        QStringLiteral("SELECT COALESCE(VatType, 0) FROM AccountHeads WHERE HeadCode = ? AND EXISTS "
                       "(SELECT 1 FROM SaleReturn WHERE AccountOf = ? AND saletype = ?)"),
        {party, party, ret.type});
    if (vatType.isValid()) {
        // The TIN stays blank without the company database or its profile row, and becomes "0"
        // when the stored value is empty.
        QString tin = spaces(11);
        if (CompInfoDb) {
            const QVariant v =
                CompInfoDb->scalar(QStringLiteral("SELECT COALESCE(vrntrn, '') FROM CompanyProfile WHERE Company_id = ?"),
                                   {Company_id});
            if (v.isValid()) tin = v.toString().isEmpty() ? QStringLiteral("0") : v.toString();
        }
        // VatType 1 replaces the title with 11 spaces; every other value prints "RETAIL INVOICE".
        const QString title = vatType.toInt() == 1 ? spaces(11) : QStringLiteral("RETAIL INVOICE");
        titleLine = spaces(45) + QChar(kWideOn) + QChar(kCondensedOn) + title + ss + QStringLiteral("TIN:")
            + PadRight(tin, 11, ss) + QChar(kCondensedOff) + kCrLf + kCrLf;
    }

    // The party block: only for a return with a stored line whose party has its details and a
    // station that exists.
    QString partyBlock;
    // The inner joins drop the party block when PartyDetails or MastStation has no row; a missing
    // account head only blanks the name.
    Statement head = db.query(
        QStringLiteral("SELECT r.Vrno, r.VrDt, COALESCE(h.HeadName, ''), COALESCE(d.Address1, ''), "
                       "COALESCE(NULLIF(d.EccCode, ''), '0'), COALESCE(s.Descr, '') FROM SaleReturn r "
                       "LEFT JOIN AccountHeads h ON r.AccountOf = h.HeadCode "
                       "JOIN PartyDetails d ON d.PartyCode = r.AccountOf JOIN MastStation s ON s.Id = "
                       "d.StationId WHERE r.Vrno = ? AND r.saletype = ? AND EXISTS (SELECT 1 FROM SaleReturnPart p "
                       "WHERE p.Vrno = r.Vrno AND p.saletype = r.saletype)"),
        {ret.number, ret.type});
    if (head.next()) {
        partyBlock = spaces(47) + PadRight(head.toText(2), 25, ss) + kCrLf;
        partyBlock += spaces(47) + PadRight(head.toText(3), 20, ss) + spaces(2) + PadRight(head.toText(5), 25, ss) + kCrLf;
        partyBlock += spaces(47) + QStringLiteral("TIN :") + PadRight(head.toText(4), 25, ss) + kCrLf;
        partyBlock += spaces(50) + PadRight(QString::number(head.toInt64(0)), 13, ss) + spaces(11)
            + PadRight(dmyText(head.toDate(1)), 10, ss);
    }

    QList<PrintedItem> items;
    Statement st = db.query(QStringLiteral("SELECT COALESCE(m.ProductName, ''), COALESCE(u.unitname, ''), p.Quantity, "
                                           "p.Rate, p.Total FROM SaleReturnPart p LEFT JOIN MastProduct m ON "
                                           "p.ProductId = m.Prodid LEFT JOIN UnitInstall u ON m.UnitType = u.unitid "
                                           "WHERE p.Vrno = ? AND p.saletype = ? ORDER BY p.SaleReturn_Id"),
                            {ret.number, ret.type});
    while (st.next()) items << PrintedItem{st.toText(0), st.toText(1), st.toDouble(2), st.toDouble(3), st.toDouble(4)};

    // The first page is always built, so a return without lines still gives one page. Each further
    // page is preceded by a form feed, so 31 items give pages of 15, 15 and 1.
    QString text = billPage(titleLine, partyBlock, items.mid(0, kItemsPerPage));
    for (qsizetype from = kItemsPerPage; from < items.size(); from += kItemsPerPage)
        text += QStringLiteral("\f") + billPage(titleLine, partyBlock, items.mid(from, kItemsPerPage));
    return text;
}

}  // namespace bahi
