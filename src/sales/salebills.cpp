/*
 * Works out sale bill lines and totals, checks typed fields, reads and marks stored bills, and
 * saves a bill with its Ledger posting. A save runs saveSaleWith: the field checks come first.
 * Then, inside one transaction, the entry's lines are moved in and saleTotals recomputes cost,
 * VAT, net and round off from the stored line sums. The header row is inserted or updated, and
 * postSale builds the voucher rows that postVoucher writes under the bill's TrNo. The screen's
 * running figures use the same saleTotals, so what it shows and what is saved agree.
 */
#include "sales/salebills.h"

#include "bills/billtotals.h"
#include "common/lookups.h"
#include "common/money.h"
#include "common/posting.h"
#include "common/rights.h"
#include "common/runstate.h"
#include "masters/heads/expenseslots.h"
#include "platform/checkednumbers.h"
#include "platform/numbers.h"

#include <QHash>

namespace bahi {

namespace {

// Builds the posting row of one expense slot; a slot with no head in the map gives head code 0.
PostingLine slotLine(const QHash<int, qint64>& heads, int slot, double amount, int revEntry, const QString& what) {
    PostingLine line;
    line.amount = amount;
    line.headCode = heads.value(slot, 0);
    line.revEntry = revEntry;
    line.what = what;
    return line;
}

// One posting row per tax posting head of the lines' tax classes: the sales heads with the
// lines' values (column "Amount"), or the VAT heads with their VAT ("TaxAmount").
void appendTaxClassRows(Database& db, const BillRef& bill, const QString& headColumn, const QString& valueColumn,
                        const QString& whatFormat, std::vector<PostingLine>& out) {
    // Lines are grouped by the tax class's posting head, so several classes sharing a head give
    // one row, and a product or class that is not found falls in head 0. MIN picks one class
    // description for the row's wording, and ORDER BY 1 gives the rows in head order.
    Statement st = db.prepare(
        QStringLiteral("SELECT COALESCE(t.%1, 0) AS head, %2 AS value, MIN(COALESCE(t.TaxDesc, '')) AS descr "
                       "FROM SalePart p LEFT JOIN MastProduct m ON p.ProductId = m.Prodid "
                       "LEFT JOIN TaxSetUp t ON m.Taxtype = t.TaxId "
                       "WHERE p.Vrno = ? AND p.saletype = ? GROUP BY COALESCE(t.%1, 0) ORDER BY 1")
            .arg(headColumn, moneySumSql(QStringLiteral("p.") + valueColumn)));
    st.bindAll({bill.number, bill.type});
    while (st.next()) {
        PostingLine line;
        // The summed value is read as an integer of four-place units and rounded half to even. The
        // sign is turned so these rows stand against the party's positive net.
        line.amount = -roundedEven(decimalOfUnits(st.toInt64(1), 4));
        line.headCode = st.toInt64(0);
        line.revEntry = -1;
        const QString descr = st.toText(2);
        // An empty description is the group of lines whose product or tax class was not found.
        line.what = descr.isEmpty() ? whatFormat.arg(QStringLiteral("a product without a tax class"))
                                    : whatFormat.arg(QStringLiteral("tax class ") + descr);
        out.push_back(line);
    }
}

}  // namespace

// ---- item lines ----------------------------------------------------------------------------

SaleLine computeSaleLine(qint64 productId, double quantity, double weight, double rate, double taxPer, int rateBasis) {
    SaleLine line;
    line.productId = productId;
    line.quantity = quantity;
    line.weight = weight;
    // The stored rate is rounded half to even to two places, but the gross below uses the rate as
    // given, so the amount can carry digits beyond the stored rate.
    line.rate = roundHalfEven(rate, 2);
    line.taxPer = taxPer;
    // Any basis but 1 or 2 returns here with amount, VAT and total left at their defaults.
    if (rateBasis != 1 && rateBasis != 2) return line;
    // Basis 1 prices by weight and basis 2 by quantity: rate 100 with weight 2.5 on basis 1 gives
    // a gross of 250, whatever the quantity.
    const Decimal base = decimalOf(rateBasis == 1 ? weight : quantity);
    const InclusiveSplit split = splitInclusive(decimalOf(rate) * base, decimalOf(taxPer));
    line.amount = split.net;
    line.taxAmount = split.tax;
    // The total is net plus VAT added as decimals, so it matches the two parts the line keeps.
    line.total = roundedEven(decimalOf(split.net) + decimalOf(split.tax));
    return line;
}

QList<SaleLine> saleLines(Database& db, const BillRef& bill) { return saleLikeLines(db, saleBillFamily(), bill); }

// Checks a typed line in a fixed order and reports only the first failure with its field, so the
// screen can focus it. Only when every check passes is `line` overwritten.
SaveResult<SaleLineField> checkSaleLine(const SaleLineInput& in, SaleLine& line) {
    using R = SaveResult<SaleLineField>;
    auto invalid = [](SaleLineField field, const QString& text = QStringLiteral("Invalid Entry!..."),
                      const QString& title = QStringLiteral("Warning ...")) {
        R r = R::refused(text, field);
        r.title = title;
        r.critical = true;
        return r;
    };
    // Texts are compared, not numbers: "0.0" or "00" is not caught here.
    auto zeroOrEmpty = [](const QString& text) { return text.isEmpty() || text == QLatin1String("0"); };
    if (in.productId == 0) return invalid(SaleLineField::Product);
    if (in.party == 0) return invalid(SaleLineField::Party);
    if (zeroOrEmpty(in.quantity)) return invalid(SaleLineField::Quantity);
    if (zeroOrEmpty(in.rate)) return invalid(SaleLineField::Rate);
    // A value that does not read as a number is refused with no field to focus.
    if (!readsAsNumber(in.amount)) return invalid(SaleLineField::None);
    if (!readsAsNumber(in.rate))
        return invalid(SaleLineField::Rate, QStringLiteral("Invalid Entry !..."), QStringLiteral("Warning !..."));
    // Further number checks, whose priced column depends on the rate basis; the field it names is
    // refused with the default message.
    if (const auto field = saleLineNumberRefused(in, saleBasisPricedOn(in.rateBasis))) return invalid(*field);
    // The rate is stored to two places: 99999999999.995 would be stored as 10^11.
    if (!storable(Decimal::parse(in.rate)->rounded(2))) return invalid(SaleLineField::Rate);
    // The leading number of each text is used, so the checks above decide what is accepted before
    // any arithmetic.
    line = computeSaleLine(in.productId, leadingNumber(in.quantity), leadingNumber(in.weight),
                           leadingNumber(in.rate), leadingNumber(in.taxPer), in.rateBasis);
    return R::done();
}

// ---- the bill ------------------------------------------------------------------------------

namespace {

// Reads the header by number and sale type together, since VAT and retail bills number apart;
// nothing when no row matches.
std::optional<Sale> readSale(Database& db, const BillRef& bill, bool nullTextsAsZero) {
    Statement st =
        db.query(QStringLiteral("SELECT * FROM Sale WHERE Vrno = ? AND saletype = ?"), {bill.number, bill.type});
    if (!st.next()) return std::nullopt;
    // With nullTextsAsZero set, only the vehicle, delivery and remarks columns read a Null as "0";
    // every other column reads as stored.
    auto text = [&](const char* column) {
        return nullTextsAsZero && st.isNull(column) ? QStringLiteral("0") : st.toText(column);
    };
    Sale s;
    readSaleLikeHeader(st, s);
    s.vehNo = text("VehNo");
    s.deliveryAt = text("DeleiveryAt");
    s.remarks = text("Remarks");
    s.freight = st.toDouble("Freight");
    s.labour = st.toDouble("Labour");
    s.roundOff = st.toDouble("roundoff");
    s.tag = st.toInt("Tag");
    return s;
}

}  // namespace

std::optional<Sale> loadSale(Database& db, const BillRef& bill) { return readSale(db, bill, false); }
std::optional<Sale> loadSaleAsShown(Database& db, const BillRef& bill) { return readSale(db, bill, true); }

bool salePrinted(Database& db, const BillRef& bill) {
    // isValid holds only when a row matched, so a bill that is not saved reads as not printed,
    // just as one whose PrintTag is 0.
    return db
        .scalar(QStringLiteral("SELECT 1 FROM Sale WHERE Vrno = ? AND saletype = ? AND PrintTag <> 0"),
                {bill.number, bill.type})
        .isValid();
}

void markSalePrinted(Database& db, const BillRef& bill) {
    // Matches nothing when the bill is not saved; Tag and the other columns stay as they are.
    db.run(QStringLiteral("UPDATE Sale SET PrintTag = 1 WHERE Vrno = ? AND saletype = ?"), {bill.number, bill.type});
}

namespace {

// The refusal text of each amount field; a field not listed gets the general "Invalid Entry".
QString saleAmountMessage(SaleField field) {
    switch (field) {
    case SaleField::DiscountAmount: return QStringLiteral("Invalid Discount.");
    case SaleField::OtherExpenses: return QStringLiteral("Invalid Other Exp.");
    case SaleField::Freight: return QStringLiteral("Invalid Freight.");
    case SaleField::Labour: return QStringLiteral("Invalid Labour.");
    default: return QStringLiteral("Invalid Entry");
    }
}

AmountField<SaleField> saleAmount(const QString& text, double& value, SaleField field) {
    return {text, value, field, saleAmountMessage(field)};
}

}  // namespace

// The four amounts are read in this order, and readTypedAmounts stops at the first that does not
// read, so the refusal names that field.
SaveResult<SaleField> readSaleAmounts(const SaleAmountTexts& texts, Sale& sale) {
    return readTypedAmounts<SaleField>({saleAmount(texts.discAmt, sale.discAmt, SaleField::DiscountAmount),
                                        saleAmount(texts.otherExp, sale.otherExp, SaleField::OtherExpenses),
                                        saleAmount(texts.freight, sale.freight, SaleField::Freight),
                                        saleAmount(texts.labour, sale.labour, SaleField::Labour)});
}

// Runs the same reading as the save on one field and throws the value away; only the outcome
// matters for the field's Enter.
SaveResult<SaleField> checkSaleAmount(SaleField field, const QString& text) {
    double value = 0;
    return readTypedAmount(saleAmount(text, value, field));
}

// Each input is taken to two places as a Decimal before it is added, so binary fractions of the
// doubles do not carry into the total. Example: cost 1000, VAT 40, discount 10, other expenses 5,
// freight 20 and labour 0 give a total of 1055 before whole-unit rounding.
SaleTotals saleTotals(double cost, double taxAmount, double discAmt, double otherExp, double freight, double labour) {
    SaleTotals t;
    const Decimal exactCost = decimalOf(cost).rounded(2);
    const Decimal exactTax = decimalOf(taxAmount).rounded(2);
    t.cost = exactCost.toDouble();
    t.taxAmount = exactTax.toDouble();
    const Decimal total = exactCost - decimalOf(discAmt).rounded(2) + decimalOf(otherExp).rounded(2) + exactTax
        + decimalOf(freight).rounded(2) + decimalOf(labour).rounded(2);
    t.total = total.toDouble();
    // The net and round off come from the double total; roundToWholeUnits decides the direction.
    const RoundedTotal r = roundToWholeUnits(t.total);
    t.netAmt = r.net;
    t.roundOff = r.roundOff;
    return t;
}

QString saleRoundOffText(const SaleTotals& totals) {
    // A net above the floor of the total means it was rounded up. Example: a total of 1055.75
    // gives a net of 1056 and a round off of -0.25, printed plainly. A total of 1055.40 gives a
    // net of 1055 and "0.40".
    return totals.netAmt > intFloor(totals.total) ? plainNumber(totals.roundOff) : fixedNumber(totals.roundOff, 2);
}

// True only when the head given for the round-off slot exists.
bool roundOffSlotSetUp(Database& db) { return headExists(db, expenseSlotHead(db, SlotRoundOff)); }

// Rows are added in a fixed order: the party or cash at the net, the sales by tax head, discount,
// other expenses, freight, labour, VAT by tax head, then round off. Since the round off is total
// minus net, the rows come to zero when the tax-head sums match the saved cost and VAT.
SaveResult<SaleField> postSale(Database& db, const Sale& sale) {
    const BillRef bill = sale.ref();
    VoucherPosting v;
    v.vrNo = sale.vrno;
    v.vrDate = sale.vrDt;
    v.vrType = saleBillFamily().vrType;
    v.bookType = sale.saleType;
    v.particulars = saleNarration(sale.billNo, sale.vrDt);

    PostingLine first;
    first.amount = sale.netAmt;
    // Any paymode but cash posts to the party's head; the save itself refuses modes other than
    // cash and credit.
    if (sale.paymode == PayCash) {
        first.headCode = 1;  // the cash head, always in group 3
        first.gpCode = 3;
        first.what = QStringLiteral("cash (head 1)");
    } else {
        first.headCode = sale.accountOf;
        first.what = QStringLiteral("the party");
    }
    v.lines.push_back(first);
    const QHash<int, qint64> slotHeads = expenseSlotHeads(db);
    appendTaxClassRows(db, bill, QStringLiteral("SalePosting"), QStringLiteral("Amount"),
                       QStringLiteral("the sales of %1"), v.lines);
    // The discount keeps the sign of the net with revEntry 0, like the round off, while the
    // charges below are turned and marked -1, like the sales rows.
    v.lines.push_back(
        slotLine(slotHeads, SlotCashDiscount, sale.discAmt, 0, QStringLiteral("the discount (expense slot 2)")));
    v.lines.push_back(
        slotLine(slotHeads, SlotOtherExpenses, -sale.otherExp, -1, QStringLiteral("other expenses (expense slot 3)")));
    v.lines.push_back(slotLine(slotHeads, SlotFreight, -sale.freight, -1, QStringLiteral("freight (expense slot 1)")));
    v.lines.push_back(slotLine(slotHeads, SlotLabour, -sale.labour, -1, QStringLiteral("labour (expense slot 8)")));
    appendTaxClassRows(db, bill, QStringLiteral("TaxPosting"), QStringLiteral("TaxAmount"),
                       QStringLiteral("the VAT of %1"), v.lines);
    // The round off is taken again to two places half to even before it is posted.
    v.lines.push_back(slotLine(slotHeads, SlotRoundOff, roundHalfEven(sale.roundOff, 2), 0,
                               QStringLiteral("the round off (expense slot 6)")));

    // billTrNo supplies the bill's transaction number, under which postVoucher replaces the bill's
    // rows, so a re-save does not add a second set.
    const SaveResult<> posted = postVoucher(db, v, billTrNo(db, saleBillFamily(), bill));
    return SaveResult<SaleField>::from(posted);
}

namespace {

// entry is null for a re-save of a stored bill with its saved lines; the bill then keeps the
// number and type already in `sale`.
SaveResult<SaleField> saveSaleWith(Database& db, Sale& sale, BillEntry* entry) {
    using R = SaveResult<SaleField>;
    // Only an entry can make a new bill; without one the save is always an edit and needs the edit
    // right.
    const bool isNew = entry && entry->isNew();
    if (entry) {
        sale.vrno = entry->bill().number;
        sale.saleType = entry->bill().type;
    }
    if (!sale.vrDt.isValid()) return R::refused(QStringLiteral("Invalid Date."), SaleField::Date);
    if (sale.paymode != PayCash && sale.paymode != PayCredit)
        return R::refused(QStringLiteral("Invalid Pay Mode."), SaleField::PayMode);
    // discPer is optional: a bill without a discount percent is refused, while a percent of 0
    // passes.
    if (!sale.discPer) return R::refused(QStringLiteral("Invalid Discount %."), SaleField::DiscountPercent);
    // The line count comes from the entry when there is one, else from the bill's stored lines.
    const int lines = entry ? entry->count() : BillLineStore(saleBillFamily(), db).count(sale.ref());
    if (sale.vrno < 1 || lines == 0) {
        R r = R::refused(QStringLiteral("Invalid Sale."), SaleField::Lines);
        r.critical = true;
        return r;
    }
    if (!headExists(db, sale.accountOf)) return R::refused(QStringLiteral("Invalid Party."), SaleField::Party);
    if (!isNew) {
        if (SaveResult<> right = requireEditRight(); !right) return R::from(right);
    }

    // The stored check is made inside the transaction, so a bill saved or deleted by then is seen
    // before anything is written.
    Transaction tx(db);
    const bool stored = billStored(db, saleBillFamily(), sale.ref());
    if (isNew && stored)
        return R::refused(QStringLiteral("Bill No. %1 is already saved. Nothing was saved.").arg(sale.vrno),
                          SaleField::Number);
    if (!isNew && !stored)
        return R::refused(QStringLiteral("Bill No. %1 is no longer stored. Nothing was saved.").arg(sale.vrno),
                          SaleField::Number);

    // The typed figures are taken to two places before the totals, so the header and the Ledger
    // rows use the same values.
    sale.discPer = roundHalfEven(*sale.discPer, 2);
    sale.discAmt = roundHalfEven(sale.discAmt, 2);
    sale.otherExp = roundHalfEven(sale.otherExp, 2);
    sale.freight = roundHalfEven(sale.freight, 2);
    sale.labour = roundHalfEven(sale.labour, 2);
    // The entry's lines must reach the stored bill first, because the sums just below are read
    // from the stored lines, not from the entry.
    if (SaveResult<> moved = entry ? entry->moveLinesIntoBill(db) : SaveResult<>::done(); !moved)
        return R::from(moved, SaleField::Number);
    // A sum that does not come back reads as 0 through value().
    const QList<double> sums =
        BillLineStore(saleBillFamily(), db).sums(sale.ref(), {QStringLiteral("Amount"), QStringLiteral("TaxAmount")});
    const SaleTotals t =
        saleTotals(sums.value(0), sums.value(1), sale.discAmt, sale.otherExp, sale.freight, sale.labour);
    sale.cost = t.cost;
    sale.taxAmount = t.taxAmount;
    sale.netAmt = t.netAmt;
    sale.roundOff = t.roundOff;
    using F = StoredFigure<SaleField>;
    // Every figure written to the header goes through checkStoredFigures before the write. Figures
    // the user typed name their field; the worked-out ones carry none.
    if (R checked = checkStoredFigures<SaleField>(
            {F{sale.cost, QStringLiteral("the cost")}, F{sale.taxAmount, QStringLiteral("the VAT")},
             F{*sale.discPer, QStringLiteral("the discount %"), SaleField::DiscountPercent},
             F{sale.discAmt, QStringLiteral("the discount"), SaleField::DiscountAmount},
             F{sale.otherExp, QStringLiteral("other expenses"), SaleField::OtherExpenses},
             F{sale.freight, QStringLiteral("freight"), SaleField::Freight},
             F{sale.labour, QStringLiteral("labour"), SaleField::Labour},
             F{sale.roundOff, QStringLiteral("the round off")}, F{sale.netAmt, QStringLiteral("the net amount")}});
        !checked)
        return checked;

    // An invalid GR date is written as Null rather than as an invalid date.
    const QVariant grDate = sale.grDate.isValid() ? QVariant(sale.grDate) : QVariant();
    if (isNew) {
        // A new bill starts with salesman, tax id, PrintTag and Tag at 0.
        db.run(
            QStringLiteral("INSERT INTO Sale (Vrno, VrDt, Paymode, BillNo, Salemancode, AccountOf, GRNo, GRdate, "
                           "TaxId, Taxamount, Otherexp, Through, Cost, Discper, Discamt, roundoff, NetAmt, "
                           "saletype, VehNo, DeleiveryAt, Labour, Freight, Remarks, PrintTag, Tag) "
                           "VALUES (?, ?, ?, ?, 0, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0)"),
            {sale.vrno,      sale.vrDt,     sale.paymode, sale.billNo,     sale.accountOf, sale.grNo,    grDate,
             sale.taxAmount, sale.otherExp, sale.through, sale.cost,       *sale.discPer,  sale.discAmt, sale.roundOff,
             sale.netAmt,    sale.saleType, sale.vehNo,   sale.deliveryAt, sale.labour,    sale.freight, sale.remarks});
    } else {
        // An edit leaves PrintTag and Tag as they are, so a printed bill stays marked printed.
        db.run(
            QStringLiteral("UPDATE Sale SET VrDt = ?, Paymode = ?, BillNo = ?, AccountOf = ?, GRNo = ?, "
                           "GRdate = ?, Discper = ?, Discamt = ?, roundoff = ?, Taxamount = ?, Otherexp = ?, "
                           "Through = ?, NetAmt = ?, Cost = ?, VehNo = ?, DeleiveryAt = ?, Labour = ?, "
                           "Freight = ?, Remarks = ? WHERE Vrno = ? AND saletype = ?"),
            {sale.vrDt,    sale.paymode,    sale.billNo,    sale.accountOf, sale.grNo,    grDate,      *sale.discPer,
             sale.discAmt, sale.roundOff,   sale.taxAmount, sale.otherExp,  sale.through, sale.netAmt, sale.cost,
             sale.vehNo,   sale.deliveryAt, sale.labour,    sale.freight,   sale.remarks, sale.vrno,   sale.saleType});
    }
    // A refused posting returns before the commit, so neither the header nor the moved lines are
    // committed.
    R posted = postSale(db, sale);
    if (!posted) return posted;
    tx.commit();
    // The entry is finished only after the commit, so a refused save leaves it open for another
    // try.
    if (entry) entry->finish();
    return posted;
}

}  // namespace

// With an entry, the bill's number and type are taken from the entry.
SaveResult<SaleField> saveSale(Database& db, Sale& sale, BillEntry& entry) { return saveSaleWith(db, sale, &entry); }
SaveResult<SaleField> saveSale(Database& db, Sale& sale) { return saveSaleWith(db, sale, nullptr); }

SaveResult<> deleteSale(Database& db, const BillRef& bill) { return deleteBillChecked(db, saleBillFamily(), bill); }

}  // namespace bahi
