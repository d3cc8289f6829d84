// The paged statements of the VAT report screen and its older lists, for a company whose
// register row is found (its lines count where the statement counts them).

#include "common/runstate.h"
#include "pagecases.h"
#include "platform/db.h"
#include "print/pagedtext.h"
#include "print/textreport.h"
#include "support/vatbuilders.h"
#include "vat/olderlists.h"
#include "vat/purchasedetails.h"
#include "vat/purchasesummary.h"
#include "vat/saledetails.h"
#include "vat/salesummary.h"

namespace bahi::test {

namespace {

using pagedtext::blanks;
using pagedtext::control;
using pagedtext::dashes;

const QString kWide = control(kWideOn);
const QString kCondensed = control(kCondensedOn);
const QString kOff = control(kCondensedOff);
const QString kWideFirm = blanks(20) + kWide + QStringLiteral("FIRM") + kOff;
const QString kCity = QStringLiteral("AMBALA    ");
const QString kPeriod = QStringLiteral(" FROM  :01/04/2007") + blanks(2) + QStringLiteral(" TO  :31/03/2008");
const QString kFormTitle = blanks(25) + QStringLiteral("FORM VAT - 24 (See Rule 42)") + lineEnds(1) + blanks(32)
    + QStringLiteral("LIST OF PURCHASES");
const QString kWithinState = blanks(15) + QStringLiteral("SUPPLIER  WISE SUMMARY OF PURCHASE (WITH IN STATE)");
const QString kContinuedColumns =
    QStringLiteral(" SRNO                 NAME                      VAT      VAT AMOUNT      AMOUNT");

// The register's TIN line: the TIN after `blanksBeforeTin`, "DL No. :" after `blanksBeforeDl`.
QString tinText(int blanksBeforeDl, int blanksBeforeTin = 1) {
    return QStringLiteral(" TIN :") + blanks(blanksBeforeTin) + QStringLiteral("V-111") + blanks(20)
        + blanks(blanksBeforeDl) + QStringLiteral("DL No. :DL-9");
}

VatCompany vatCompany() {
    return {.found = true,
            .name = QStringLiteral("FIRM"),
            .address = QStringLiteral("MAIN ROAD"),
            .city = QStringLiteral("AMBALA"),
            .vrntrn = QStringLiteral("V-111"),
            .cstno = QStringLiteral("DL-9")};
}

VatRun yearRun() {
    return {.from = kFrom, .to = kTo, .switches = {}, .company = vatCompany(), .today = QDate(2008, 4, 2)};
}

// The row's mark: its bill's date, a day of the year after the first.
QDate billDate(int n) { return kFrom.addDays(n); }
QString dateMark(int n) { return pagedtext::dateText(billDate(n)); }

// The data of the statements: the company's register row, a class within the state and one
// outside it, a product of the first; bills of the party under way.
struct VatData {
    FreshFolder folder;
    int within = 0, outside = 0, product = 0;
    int party = 0;

    void renew() {
        folder.renew();
        setVatCompany(QStringLiteral("FIRM"), QStringLiteral("MAIN ROAD"), QStringLiteral("AMBALA"),
                      QStringLiteral("V-111"), QStringLiteral("DL-9"));
        within = addVatTaxClass(QStringLiteral("VAT 4%"), 4, 2);
        outside = addVatTaxClass(QStringLiteral("CST 4%"), 4, 1);
        product = addVatProduct(QStringLiteral("RICE"), within);
        party = 0;
    }
    // A party of its own for row n, named so that the parties sort as their rows come.
    void newParty(int n) {
        party = addVatParty(QStringLiteral("P%1").arg(n, 3, 10, QLatin1Char('0')), QStringLiteral("TIN-%1").arg(n),
                            QStringLiteral("AMBALA"));
    }
    void sale(int n, int saleType = 1) {
        addVatSale({.saleType = saleType, .party = party, .date = billDate(n), .lines = {{product, 100, 4}}});
    }
    void purchase(int n, int taxId) {
        addVatPurchase(
            {.seller = party, .taxId = taxId, .date = billDate(n), .total = 1000, .taxAmt = 40, .billNo = rowMark(n)});
    }
};

using Data = std::shared_ptr<VatData>;

PagedPrint vatPrint(const Data& data, const std::function<QString(Database&, const VatRun&)>& statement) {
    PagedPrint p;
    p.fresh = [data] { data->renew(); };
    p.print = [statement] {
        VatRun run = yearRun();
        run.company = readVatCompany(*CompInfoDb);
        return statement(*DataDb, run);
    };
    return p;
}

// FORM VAT-24 purchase details: the heading counts 13 lines with the register's; a bill 1, and
// a supplier after the first 4 more for the subtotal of the one before.
PagedPrint purchaseDetails() {
    auto data = std::make_shared<VatData>();
    PagedPrint p = vatPrint(data, PurchaseDetailsForm24);
    p.pageLength = 52;
    const auto bill = [data](int n) { data->purchase(n, data->within); };
    const auto supplier = [data, bill](int n) {
        data->newParty(n);
        bill(n);
    };
    p.first = {13 + 1, supplier};
    p.steps = {{1, bill}, {4 + 1, supplier}};
    p.mark = dateMark;
    const QString rule = dashes(79);
    p.pageBreak = lineEnds(1) + rule + lineEnds(7) + tinText(10) + lineEnds(1) + kWideFirm + lineEnds(1) + blanks(31)
        + kCity + lineEnds(2) + kFormTitle + lineEnds(1) + blanks(15) + QStringLiteral("          ") + kPeriod
        + lineEnds(1) + kWithinState + lineEnds(1) + rule + lineEnds(1)
        + QStringLiteral(" SRNO    VRNO     DATE          COST         VAT              VAT_AMOUNT") + lineEnds(1)
        + rule;
    return p;
}

// FORM VAT-19: bills counted from 1, two lines each; a full page is filled to 70 lines.
PagedPrint outsidePurchases() {
    auto data = std::make_shared<VatData>();
    PagedPrint p = vatPrint(data, OutsidePurchaseForm19);
    p.pageLength = 50;
    p.first = {1, [data](int n) {
                   data->newParty(n);
                   data->purchase(n, data->outside);
               }};
    p.steps = {{1, [data](int n) { data->purchase(n, data->outside); }}};
    p.linesAfterMark = 1;  // the TIN's line under the bill's
    // 70 lines less the 50 bills and the first page's 12 heading lines.
    p.pageBreak = lineEnds(1) + dashes(79) + lineEnds(1 + 8) + kOff + lineEnds(1);
    return p;
}

// FORM VAT-23 sale details and the retail details: the heading counts 8 lines with the
// register's; a bill 1, a party's heading 1 (2 with the retail rule under it), and a party after
// the first 3 more for the subtotal of the one before.
PagedPrint saleDetails(int saleType) {
    auto data = std::make_shared<VatData>();
    PagedPrint p = vatPrint(data, saleType == 1 ? SaleDetailsForm23 : RetailSaleDetails);
    p.pageLength = 59;
    const int heading = saleType == 1 ? 1 : 2;
    const auto bill = [data, saleType](int n) { data->sale(n, saleType); };
    const auto party = [data, bill](int n) {
        data->newParty(n);
        bill(n);
    };
    p.first = {8 + heading + 1, party};
    p.steps = {{1, bill}, {3 + heading + 1, party}};
    p.mark = dateMark;
    p.linesAfterMark = 1;
    const QString rule = dashes(79);
    p.pageBreak = lineEnds(1) + rule + lineEnds(8) + kWideFirm + lineEnds(1) + blanks(25) + QStringLiteral("MAIN ROAD")
        + blanks(16) + lineEnds(1) + blanks(31) + kCity + lineEnds(1) + tinText(15, 0) + lineEnds(2) + blanks(15)
        + (saleType == 1 ? QStringLiteral("SALE RETURN") : QStringLiteral("RETAIL SALE ")) + kPeriod + lineEnds(1)
        + rule + lineEnds(1) + kContinuedColumns + lineEnds(1) + rule + lineEnds(1);
    return p;
}

// FORM VAT-23 sale summary and the retail summary: a customer's row counts 1.
PagedPrint saleSummary(int saleType) {
    auto data = std::make_shared<VatData>();
    PagedPrint p = vatPrint(data, saleType == 1 ? SaleSummaryForm23 : RetailSaleSummary);
    p.pageLength = 50;
    const auto customer = [data, saleType](int n) {
        data->party = addVatParty(rowMark(n), QStringLiteral("TIN-%1").arg(n), QStringLiteral("AMBALA"));
        data->sale(n, saleType);
    };
    p.first = {1, customer};
    p.steps = {{1, customer}};
    const QString rule = dashes(saleType == 1 ? 120 : 79);
    const QString city = saleType == 1 ? blanks(30) + kCondensed + blanks(1) + kCity : blanks(31) + kCity;
    p.pageBreak = lineEnds(1) + rule + lineEnds(7) + tinText(5, 5) + lineEnds(2) + kWideFirm + lineEnds(1) + city
        + lineEnds(1) + blanks(15) + (saleType == 1 ? QStringLiteral("VAT SALE ") : QStringLiteral("RETAIL SALE "))
        + kPeriod + lineEnds(1) + rule + lineEnds(1) + kContinuedColumns + lineEnds(1) + rule;
    return p;
}

// The heading of a continued page of the purchase summaries, down to the caption.
QString purchaseFormHeading() {
    return kFormTitle + lineEnds(2) + tinText(20) + lineEnds(1) + kWideFirm + lineEnds(1) + blanks(30) + kCity
        + lineEnds(1) + blanks(15) + kCondensed + QStringLiteral("          ") + kPeriod + lineEnds(1) + kWithinState
        + lineEnds(1);
}

// FORM VAT-24 purchase summary: the count starts at 1, a supplier's row counts 1.
PagedPrint purchaseSummary() {
    auto data = std::make_shared<VatData>();
    PagedPrint p = vatPrint(data, PurchaseSummaryForm24);
    p.pageLength = 50;
    const auto supplier = [data](int n) {
        data->party = addVatParty(rowMark(n), QStringLiteral("TIN-%1").arg(n), QStringLiteral("AMBALA"));
        data->purchase(n, data->within);
    };
    p.first = {1 + 1, supplier};
    p.steps = {{1, supplier}};
    p.pageBreak = lineEnds(1) + dashes(137) + lineEnds(6) + purchaseFormHeading() + dashes(137) + lineEnds(1);
    return p;
}

// FORM VAT-24 total summary, from its supplier rows: the count starts at 1, a row counts 1.
PagedPrint purchaseTotalSummary() {
    auto rows = std::make_shared<QList<SupplierPurchaseRow>>();
    PagedPrint p;
    p.pageLength = 50;
    p.fresh = [rows] { rows->clear(); };
    const auto supplier = [rows](int n) {
        rows->append({QStringLiteral("TIN-%1").arg(n), rowMark(n), QStringLiteral("AMBALA"), QVariant(), toMoney(1000),
                      toMoney(40)});
    };
    p.first = {1 + 1, supplier};
    p.steps = {{1, supplier}};
    p.print = [rows] { return purchaseTotalSummaryText(yearRun(), *rows); };
    p.linesAfterMark = 1;
    p.pageBreak = dashes(110) + lineEnds(6) + purchaseFormHeading() + dashes(110) + lineEnds(1);
    return p;
}

// The older VAT-24 purchase list: rows counted from 1; a full page is filled to 70 lines with
// its heading's 11.
PagedPrint purchaseList() {
    auto data = std::make_shared<VatData>();
    PagedPrint p = vatPrint(data, PurchaseListForm24);
    p.pageLength = 50;
    p.first = {1, [data](int n) {
                   data->newParty(n);
                   data->purchase(n, data->within);
               }};
    p.steps = {{1, [data](int n) { data->purchase(n, data->within); }}};
    p.pageBreak = lineEnds(1) + dashes(135) + lineEnds(1 + 9) + kOff + lineEnds(1) + kFormTitle + lineEnds(2)
        + tinText(20) + lineEnds(1) + kWideFirm + lineEnds(1) + blanks(31) + kCity + lineEnds(1) + blanks(15)
        + QStringLiteral("TAX PERIOD") + kPeriod + lineEnds(1) + kWithinState + kWide + kCondensed + lineEnds(1)
        + dashes(135) + lineEnds(1);
    return p;
}

// The older lists of sale bills: the check after a bill finds the bills of the page before it.
PagedPrint saleList(bool vatForm) {
    auto data = std::make_shared<VatData>();
    PagedPrint p = vatPrint(data, vatForm ? VatSaleListForm23 : SaleBillList);
    p.pageLength = vatForm ? 55 : 40;
    p.first = {0, [data](int n) {
                   data->newParty(n);
                   data->sale(n);
               }};
    p.steps = {{1, [data](int n) { data->sale(n); }}};
    p.mark = dateMark;
    const QString wide = dashes(135);
    if (vatForm)
        p.pageBreak = lineEnds(1) + wide + lineEnds(1) + kOff + lineEnds(6) + blanks(25) + QStringLiteral("FORM 23")
            + lineEnds(3) + tinText(20) + lineEnds(2) + kWideFirm + lineEnds(1) + blanks(31) + kCity + lineEnds(1)
            + blanks(15) + QStringLiteral("VAT SALE") + kPeriod + lineEnds(1) + kWide + kCondensed + lineEnds(1) + wide
            + lineEnds(1);
    else
        p.pageBreak = lineEnds(1) + wide + lineEnds(14) + tinText(25) + lineEnds(2) + kWideFirm + lineEnds(1)
            + blanks(31) + kCity + lineEnds(1) + blanks(15) + QStringLiteral("SALE") + kPeriod + lineEnds(2) + wide
            + lineEnds(1);
    return p;
}

}  // namespace

QList<PageCase> vatPages() {
    return {
        {"VAT-24 purchase details", purchaseDetails},
        {"VAT-19 outside purchases", outsidePurchases},
        {"VAT-23 sale details", [] { return saleDetails(1); }},
        {"retail sale details", [] { return saleDetails(2); }},
        {"VAT-23 sale summary", [] { return saleSummary(1); }},
        {"retail sale summary", [] { return saleSummary(2); }},
        {"VAT-24 purchase summary", purchaseSummary},
        {"VAT-24 total summary", purchaseTotalSummary},
        {"older VAT-24 purchase list", purchaseList},
        {"older bill-wise sale list", [] { return saleList(false); }},
        {"older FORM 23 sale list", [] { return saleList(true); }},
    };
}

}  // namespace bahi::test
