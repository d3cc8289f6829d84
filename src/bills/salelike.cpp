/*
 * Backs the item lines and header of sale-like bills: it maps lines to and from their stored
 * columns, looks up products with their tax class and unit, checks a typed line's numbers and
 * stock before the line is accepted, and reads the shared header columns. saleLineValues and
 * saleLineFrom use the same eight column names, so a line written and read back keeps every field.
 * The checks return SaveResult values that carry the field to focus, and the stock refusals share
 * one warning title.
 */
#include "bills/salelike.h"

#include "bills/billtotals.h"
#include "common/rights.h"
#include "masters/products/productrecords.h"
#include "masters/products/units.h"
#include "platform/checkednumbers.h"
#include "platform/numbers.h"

namespace bahi {

namespace {

using LineResult = SaveResult<SaleLineField>;

// The title the stock refusals share; checkLineDelete sets its own title text.
const QString kWarning = QStringLiteral("Warning ...");

// A quantity or weight above what is in stock.
LineResult aboveStock(const QString& typed, double stock, SaleLineField field) {
    // Only the leading number of the typed text is compared, and a figure equal to the stock
    // passes: 5 against a stock of 5 is done, while 5.001 is refused.
    if (leadingNumber(typed) <= stock) return LineResult::done();
    LineResult r = LineResult::refused(QStringLiteral("Negative stock not allowed"), field);
    r.title = kWarning;
    return r;
}

}  // namespace

// ---- item lines ----------------------------------------------------------------------------

LineValues saleLineValues(SaleLine line, bool update) {
    if (update) {
        // Three places, half to even, which is the rounding saleLineNumberRefused applies when it
        // checks quantity and weight against the column bound.
        line.quantity = roundHalfEven(line.quantity, 3);
        line.weight = roundHalfEven(line.weight, 3);
    }
    return {{QStringLiteral("ProductId"), line.productId}, {QStringLiteral("Quantity"), line.quantity},
            {QStringLiteral("Weight"), line.weight},       {QStringLiteral("Rate"), line.rate},
            {QStringLiteral("Amount"), line.amount},       {QStringLiteral("TaxPer"), line.taxPer},
            {QStringLiteral("TaxAmount"), line.taxAmount}, {QStringLiteral("Total"), line.total}};
}

SaleLine saleLineFrom(const StoredLine& stored) {
    SaleLine line;
    line.key = stored.key;
    line.productId = stored.value(QStringLiteral("ProductId")).toLongLong();
    line.quantity = stored.value(QStringLiteral("Quantity")).toDouble();
    line.weight = stored.value(QStringLiteral("Weight")).toDouble();
    line.rate = stored.value(QStringLiteral("Rate")).toDouble();
    line.amount = stored.value(QStringLiteral("Amount")).toDouble();
    line.taxPer = stored.value(QStringLiteral("TaxPer")).toDouble();
    line.taxAmount = stored.value(QStringLiteral("TaxAmount")).toDouble();
    line.total = stored.value(QStringLiteral("Total")).toDouble();
    return line;
}

QList<SaleLine> saleLikeLines(Database& db, const BillFamily& family, const BillRef& bill) {
    QList<SaleLine> out;
    for (const StoredLine& stored : BillLineStore(family, db).lines(bill)) out << saleLineFrom(stored);
    return out;
}

std::optional<double> productTaxPercent(Database& db, qint64 productId) {
    // COALESCE turns a Null percent into 0; the inner join needs both the product and its tax
    // class row, and an invalid result is taken as nothing found.
    const QVariant p = db.scalar(QStringLiteral("SELECT COALESCE(t.TaxPercent, 0) FROM MastProduct m "
                                                "INNER JOIN TaxSetUp t ON m.Taxtype = t.TaxId WHERE m.Prodid = ?"),
                                 {productId});
    if (!p.isValid()) return std::nullopt;
    return p.toDouble();
}

SaleProductInfo saleProductInfo(Database& db, qint64 productId) {
    SaleProductInfo info;
    const std::optional<ProductRecord> product = loadProduct(db, productId);
    // A missing product, tax class row or unit each return the default info: found false, rate 0,
    // tax 0, packing 1.
    if (!product) return info;
    const QVariant percent =
        db.scalar(QStringLiteral("SELECT COALESCE(TaxPercent, 0) FROM TaxSetUp WHERE TaxId = ?"), {product->Taxtype});
    const std::optional<UnitRow> unit = loadUnit(db, product->UnitType);
    if (!percent.isValid() || !unit) return info;
    info.found = true;
    info.saleRate = product->salerate;
    info.taxPercent = percent.toDouble();
    // The packing comes from unitFactor for the unit type, not from the loaded unit row.
    info.packing = unitFactor(db, product->UnitType);
    return info;
}

QList<SaleProductItem> saleProductItems(Database& db) {
    // The inner joins list only products whose tax class and unit both exist, sorted by name and
    // then by id so that equal names keep a fixed order.
    Statement st = db.query(
        QStringLiteral("SELECT m.Prodid, m.ProductName, u.unitname FROM MastProduct m "
                       "INNER JOIN TaxSetUp t ON m.Taxtype = t.TaxId INNER JOIN UnitInstall u ON m.UnitType = u.unitid "
                       "ORDER BY m.ProductName, m.Prodid"));
    QList<SaleProductItem> out;
    while (st.next()) {
        // A Null name or unit name shows as "0" in the item text.
        const QString name = st.isNull(1) ? QStringLiteral("0") : st.toText(1);
        const QString unit = st.isNull(2) ? QStringLiteral("0") : st.toText(2);
        out << SaleProductItem{st.toInt64(0), name + QStringLiteral(" ") + unit};
    }
    return out;
}

std::optional<SaleLineField> saleLineNumberRefused(const TypedSaleLine& in, PricedOn pricedOn) {
    // A line written back keeps its quantity and weight to three places (saleLineValues), so
    // each is checked as that stores it: 99999999999.9996 would be stored as 10^11.
    const std::optional<Decimal> quantity = Decimal::parse(in.quantity);
    // Fields are checked in order (quantity, weight, rate, then the value), and the first one that
    // fails is returned.
    if (!quantity || !storable(quantity->rounded(3))) return SaleLineField::Quantity;
    const std::optional<Decimal> weight = Decimal::parse(in.weight);
    if (!weight || !storable(weight->rounded(3))) return SaleLineField::Weight;
    const std::optional<Decimal> rate = Decimal::parse(in.rate);
    // The rate only has to parse here; its size is judged through the line value below.
    if (!rate) return SaleLineField::Rate;
    if (pricedOn == PricedOn::Nothing) return std::nullopt;  // no value is worked out
    // Example: rate 18.37 priced on a quantity of 2.5 gives 45.925, which rounds to 45.92 before
    // the bound check; a failure here is reported as SaleLineField::None, meaning the value
    // itself.
    if (!lineValueStorable(*rate, pricedOn == PricedOn::Weight ? *weight : *quantity)) return SaleLineField::None;
    return std::nullopt;
}

PricedOn saleBasisPricedOn(int rateBasis) {
    return rateBasis == 1 ? PricedOn::Weight : rateBasis == 2 ? PricedOn::Quantity : PricedOn::Nothing;
}

SaveResult<SaleLineField> checkProductStock(double stockWeight) {
    // Only strictly positive stock passes; 0 or below refuses the product field and marks the
    // refusal critical.
    if (stockWeight > 0) return LineResult::done();
    LineResult r = LineResult::refused(QStringLiteral("Negative Stock Not allowed "), SaleLineField::Product);
    r.title = kWarning;
    r.critical = true;
    return r;
}

SaveResult<SaleLineField> checkQuantityStock(const QString& quantity, double stockQuantity) {
    return aboveStock(quantity, stockQuantity, SaleLineField::Quantity);
}

SaveResult<SaleLineField> checkWeightStock(const QString& weight, double stockWeight) {
    return aboveStock(weight, stockWeight, SaleLineField::Weight);
}

SaveResult<> checkLineDelete(qint64 key, bool storedBillNeedsRight) {
    // Key 0 means the grid row holds no stored line, and that refusal comes before any right
    // check.
    if (key == 0) {
        SaveResult<> r = SaveResult<>::refused(QStringLiteral("No Record Found"));
        r.title = QStringLiteral("Warning...");
        return r;
    }
    return storedBillNeedsRight ? requireDeleteRight() : SaveResult<>::done();
}

// ---- the header ----------------------------------------------------------------------------

void readSaleLikeHeader(const Statement& row, SaleLikeHeader& h) {
    h.vrno = row.toInt64("Vrno");
    h.saleType = row.toInt("saletype");
    h.vrDt = row.toDate("VrDt");
    h.paymode = row.toInt("Paymode");
    h.billNo = row.isNull("BillNo") ? QStringLiteral("0") : row.toText("BillNo");
    h.accountOf = row.toInt64("AccountOf");
    h.grNo = row.toInt64("GRNo");
    h.grDate = row.toDate("GRdate");
    h.through = row.toText("Through");
    h.discPer = row.toDouble("Discper");
    h.discAmt = row.toDouble("Discamt");
    h.otherExp = row.toDouble("Otherexp");
    h.cost = row.toDouble("Cost");
    h.taxAmount = row.toDouble("Taxamount");
    h.netAmt = row.toDouble("NetAmt");
    h.printTag = row.toBool("PrintTag");
}

QString partyTin(Database& db, qint64 headCode) {
    const QVariant tin =
        db.scalar(QStringLiteral("SELECT COALESCE(EccCode, '0') FROM PartyDetails WHERE PartyCode = ?"), {headCode});
    // An invalid result gives an empty text, while a details row without an EccCode gives "0"
    // through COALESCE.
    return tin.isValid() ? tin.toString() : QString();
}

QString saleNarration(const QString& billNo, const QDate& date) {
    // leadingNumber takes the reference's leading figure and plainNumber writes it back as text,
    // which drops leading zeros and turns a reference without a leading number into 0.
    return QStringLiteral("B.No. :") + plainNumber(leadingNumber(billNo)) + QStringLiteral("   Date : ")
        + date.toString(QStringLiteral("dd/MM/yy"));
}

}  // namespace bahi
