// The tables of the company data file beyond the account and product masters: the small
// product masters, the bills and vouchers with their lines, the Ledger, and the work tables
// of the books, ledgers, statements, stock reports, VAT returns and year-end runs.
//
// Names are spelled as the statements of the program write them; SQLite matches table and
// column names without regard to case, so `productid` and `ProductId` name one column.
// Dates are ISO text, yes/no columns 0/1. Bill, voucher and transaction numbers are taken as
// Max + 1 by the program and are plain columns, never keys: several rows share them, or the
// series runs per sale type or per date.

#include "data/billtables.h"
#include "data/schema.h"

#include <QStringList>

namespace bahi {

namespace {

const QString kKey = QStringLiteral("INTEGER PRIMARY KEY");
const QString kAutoKey = QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
const QString kInt = QStringLiteral("INTEGER");
const QString kReal = QStringLiteral("REAL");
const QString kText = QStringLiteral("TEXT");
const QString kName = QStringLiteral("TEXT COLLATE NOCASE");
const QString kDate = QStringLiteral("TEXT");  // ISO yyyy-MM-dd
const QString kYesNo = QStringLiteral("INTEGER NOT NULL DEFAULT 0");
// A settled mark that rows written without it must read as 0 (pending).
const QString kZeroInt = QStringLiteral("INTEGER DEFAULT 0");

ColumnDef col(const char* name, const QString& type) { return {QString::fromLatin1(name), type}; }

QStringList cols(std::initializer_list<const char*> names) {
    QStringList list;
    for (const char* n : names) list << QString::fromLatin1(n);
    return list;
}

// The small product masters and the batch tables of the older batch model.
QList<TableDef> productSideTables() {
    return {
        // Category names kept per product company (no live screen uses them).
        {QStringLiteral("CompanyInstallPart"),
         {col("CompId", kAutoKey), col("CompNo", kInt), col("Category", kName)},
         cols({"CompNo"})},
        // Districts; a station names its district in MastStation.DisttId.
        {QStringLiteral("MastDisit"), {col("Id_Dist", kAutoKey), col("DisitName", kName)}, {}},
        // Sub-categories of products, each under one main category.
        {QStringLiteral("MastCategory"),
         {col("Id", kAutoKey), col("Descr", kName), col("MainCate", kInt)},
         cols({"MainCate"})},
        // Main categories of products; the rows come with the file, no screen writes them.
        {QStringLiteral("MastMainCategory"), {col("Id", kKey), col("Descr", kName)}, {}},
        // Product batches: opening stock and rates per batch, matched across years by BatchId.
        {QStringLiteral("MastProductDetails"),
         {col("BatchId", kKey), col("ID", kInt), col("ProdId", kInt), col("Packing", kReal), col("Cases", kReal),
          col("Pieces", kReal), col("opnqty", kReal), col("purrate", kReal), col("salerate", kReal),
          col("CaseRate", kReal), col("MRP", kReal), col("SchPer", kReal), col("catename", kName),
          col("UnitType", kInt)},
         cols({"ID", "ProdId"})},
        // Parts of a batch's opening stock; several parts share one ID (the batch).
        {QStringLiteral("MastProductPart"),
         {col("ID", kInt), col("Cases", kReal), col("Pieces", kReal), col("opnqty", kReal), col("Packing", kReal),
          col("ProdId", kInt), col("salerate", kReal), col("vrno", kInt),
          col("BatchNo", kText)},  // read only by an older batch procedure of the sale screen
         cols({"ID", "ProdId"})},
        // The further columns of the products, units and product companies (their tables are
        // created with the masters; these columns are added to them).
        {QStringLiteral("MastProduct"),
         {col("Categoryid", kInt),  // category.Id
          col("purrate", kReal), col("salerate", kReal), col("Packing", kReal),
          col("CalcOn", kInt),  // rate basis: 1 quantity, 2 weight
          col("Qnty", kReal)},  // written by nothing; a stock report names it
         cols({"UnitType", "Categoryid"})},
        {QStringLiteral("UnitInstall"), {col("mf", kReal)}, {}},  // the unit's multi factor
        {QStringLiteral("CompanyInstall"), {col("CompAlias", kName), col("CompDis", kReal)}, {}},
    };
}

// Sale bills and sale returns, and the Ledger that every voucher posts to.
QList<TableDef> saleTables() {
    return {
        // Sale bill headers; a bill is (Vrno, saletype): each sale type numbers its own bills.
        {QStringLiteral("Sale"),
         {col("Vrno", kInt), col("VrDt", kDate), col("Paymode", kInt),             // 1 cash, 2 credit
          col("BillNo", kText), col("Salemancode", kInt), col("AccountOf", kInt),  // the party's HeadCode
          col("GRNo", kInt), col("GRdate", kDate), col("TaxId", kInt), col("Taxamount", kReal), col("Otherexp", kReal),
          col("Through", kText), col("Cost", kReal), col("Discper", kReal), col("Discamt", kReal),
          col("roundoff", kReal), col("NetAmt", kReal), col("saletype", kInt),  // 1 VAT sale, 2 retail sale
          col("VehNo", kText), col("DeleiveryAt", kText), col("Labour", kReal), col("Freight", kReal),
          col("Remarks", kText), col("PrintTag", kYesNo),
          col("Tag", kZeroInt),  // 1 settled, 0 pending; new bills start pending
          // Columns of the older bill layout that no screen writes; the older text bill
          // and the range invoice still name them.
          col("Cashper", kReal), col("Cashdis", kReal), col("Tradper", kReal), col("Tradis", kReal),
          col("AddDisAmt", kReal), col("AddDisPer", kReal), col("TotalScheme", kReal), col("TotalScheme2", kReal),
          col("Splper", kReal), col("Spldis", kReal), col("SepDiscount", kReal), col("Octfreight", kReal),
          col("Tax1", kReal), col("mtardper", kReal), col("Type", kInt), col("Buyer", kInt), col("PartyName", kName),
          col("Total", kReal), col("TaxPer", kInt),  // a TaxSetUp.TaxId
          col("Tax", kInt)},                         // a TaxSetUp.TaxId, read by the older VAT summary
         cols({"Vrno", "VrDt", "AccountOf"})},
        // Item lines of the sale bills, stored under (Vrno, saletype) before the header exists.
        {QStringLiteral("SalePart"),
         {col("Sale_Id", kAutoKey), col("Vrno", kInt), col("ProductId", kInt),                     // MastProduct.Prodid
          col("Quantity", kReal), col("Weight", kReal), col("Rate", kReal), col("Amount", kReal),  // value without VAT
          col("TaxPer", kReal), col("TaxAmount", kReal), col("Total", kReal),                      // value with VAT
          col("saletype", kInt),
          // Older layout: the batch (MastProductDetails.ID) of the line, and a scheme amount.
          col("ProdId", kInt), col("ScheAmt", kReal)},
         cols({"Vrno", "ProductId"})},
        // The posted double-entry rows of every voucher; the rows of one voucher share TrNo.
        {QStringLiteral("Ledger"),
         {col("TrNo", kInt), col("VrNo", kInt), col("VrDate", kDate),
          col("Amount", kReal),  // positive debit, negative credit
          col("Particulars", kText), col("GpCode", kInt), col("HeadCode", kInt), col("RevEntry", kInt),  // 0 or -1
          col("VrType", kInt), col("BookType", kInt),  // the sale type on sale and sale-return rows
          col("Weight", kReal), col("JurSrno", kInt),  // Journal.Srno of a journal line's row
          // Columns that no voucher writes; ledgers, the bazaar summary and the interest
          // statement read them.
          col("partyname", kName), col("Particular1", kText), col("Particular2", kText), col("Particular3", kText),
          col("bags", kReal), col("dami", kReal), col("tds", kReal), col("Tag", kZeroInt), col("DueDate", kDate)},
         cols({"TrNo", "VrNo", "VrDate", "HeadCode", "JurSrno"})},
        // Sale return headers; a return is (Vrno, saletype), numbered per sale type.
        {QStringLiteral("SaleReturn"),
         {col("Vrno", kInt), col("VrDt", kDate), col("Paymode", kInt), col("BillNo", kText), col("Salemancode", kInt),
          col("AccountOf", kInt), col("GRNo", kInt), col("GRdate", kDate), col("TaxId", kInt), col("Taxamount", kReal),
          col("Otherexp", kReal), col("Through", kText), col("Cost", kReal), col("Discper", kReal),
          col("Discamt", kReal), col("NetAmt", kReal), col("saletype", kInt), col("PrintTag", kYesNo),
          col("Tax", kInt)},  // older tax-class column, never filled
         cols({"Vrno", "VrDt", "AccountOf"})},
        // Item lines of the sale returns, stored under (Vrno, saletype).
        {QStringLiteral("SaleReturnPart"),
         {col("SaleReturn_Id", kAutoKey), col("Vrno", kInt), col("ProductId", kInt), col("Quantity", kReal),
          col("Weight", kReal), col("Rate", kReal), col("Amount", kReal), col("TaxPer", kReal), col("TaxAmount", kReal),
          col("Total", kReal), col("saletype", kInt)},
         cols({"Vrno", "ProductId"})},
    };
}

// Purchase bills and purchase returns, and the other purchases of the VAT returns.
QList<TableDef> purchaseTables() {
    return {
        // Purchase bill headers, one per Vrno.
        {QStringLiteral("Purchase"),
         {col("Vrno", kInt), col("BillNo", kText), col("VrDt", kDate), col("BillDt", kDate),
          col("Seller", kInt),  // the seller's HeadCode, cash bills too
          col("Comp", kInt),    // CompanyInstall.CompNo
          col("Total", kReal), col("DisPer", kReal), col("DisAmt", kReal),
          col("TaxPer", kInt),  // a TaxSetUp.TaxId, not a percentage
          col("TaxAmt", kReal), col("OtherExpense", kReal), col("NetAmt", kReal), col("Remarks", kText),
          col("type", kInt),  // 0 cash, 1 credit
          col("roundoff", kReal),
          // Never filled; the older tax summary names them.
          col("Addexp", kReal), col("OtherExp", kReal)},
         cols({"Vrno", "VrDt", "Seller"})},
        // Item lines of the purchase bills, stored under Vrno before the header exists.
        {QStringLiteral("PurchasePart"),
         {col("Purchase_Id", kAutoKey), col("Vrno", kInt), col("ProductId", kInt), col("Quantity", kReal),
          col("Weight", kReal), col("Rate", kReal), col("OnId", kInt),  // rate basis: 1 quantity, 2 weight
          col("DisPer", kReal), col("DisAmt", kReal), col("Cost", kReal), col("TotalValue", kReal), col("Pack", kReal),
          // Older layout, named only by uncalled batch procedures and the closing-stock
          // valuation: batch, cases and pieces of the line, and the product as ProdId.
          col("BatchNo", kText), col("No", kReal), col("Nos", kReal), col("Cases", kReal), col("Amount", kReal),
          col("CompId", kInt), col("Sale_Id", kInt), col("ProdId", kInt)},
         cols({"Vrno", "ProductId"})},
        // Purchase return headers, one per Vrno.
        {QStringLiteral("PURCHASERETURN"),
         {col("Vrno", kInt), col("BillNo", kText), col("VrDt", kDate), col("BillDt", kDate), col("Seller", kInt),
          col("Total", kReal), col("DisPer", kReal), col("DisAmt", kReal), col("TaxPer", kInt),  // a TaxSetUp.TaxId
          col("TaxAmt", kReal), col("OtherExpense", kReal), col("NetAmt", kReal), col("Remarks", kText)},
         cols({"Vrno", "VrDt", "Seller"})},
        // Item lines of the purchase returns.
        {QStringLiteral("PURCHASERETURNPart"),
         {col("Purchase_Id", kAutoKey), col("Vrno", kInt), col("ProductId", kInt), col("Quantity", kReal),
          col("Weight", kReal), col("Rate", kReal), col("TotalValue", kReal)},
         cols({"Vrno", "ProductId"})},
        // Purchases outside the bills, added to the VAT returns; no screen writes them.
        {QStringLiteral("OTHERPURCHASE"),
         {col("VRNO", kInt), col("VRDATE", kDate), col("headcode", kInt), col("vattype", kInt),  // a TaxSetUp.TaxId
          col("vatamt", kReal), col("netamt", kReal), col("cost", kReal), col("REMARK", kText)},
         cols({"VRDATE"})},
        // Expenses of commission dealings; nothing reads or writes it yet, its columns
        // arrive with the screens that use it.
        {QStringLiteral("ArhExpenses"), {col("id", kAutoKey)}, {}},
    };
}

// Cash vouchers, journal lines and receipts.
QList<TableDef> voucherTables() {
    return {
        // Cash vouchers, numbered per VoucherDate over all cash books.
        {QStringLiteral("Cash_Vouchers"),
         {col("VrNo", kInt), col("VoucherDate", kDate), col("HeadCode", kInt), col("Particulars", kText),
          col("Amount", kReal), col("AmountType", kInt),  // 0 payment, 1 receipt
          col("CashBookcode", kInt)},
         cols({"VoucherDate", "CashBookcode", "UNIQUE VrNo,VoucherDate"})},
        // Journal lines; a voucher is the lines of one (VrDate, VrNo).
        {QStringLiteral("Journal"),
         {col("Trno", kAutoKey), col("Srno", kInt),  // serial over the table; the JurSrno of the line's Ledger row
          col("VrDate", kDate), col("VrNo", kInt), col("Amount", kReal), col("AmountType", kInt),  // 0 Dr., 1 Cr.
          col("Particulars", kText), col("HeadCode", kInt), col("GpCode", kInt), col("vrslno", kInt)},
         cols({"VrDate", "Srno"})},
        // Receipts in cash or by cheque, one per RcptVrNo.
        {QStringLiteral("Receipts"),
         {col("RcptVrNo", kInt), col("RcptDate", kDate), col("RcptNo", kInt), col("RcptType", kInt),  // 1 cash, 2 bank
          col("CrHeadCode", kInt), col("DrHeadCode", kInt), col("Narration", kText), col("Amount", kReal),
          col("ChqDDNo", kText), col("ChqDDDate", kText),  // free text as typed
          col("BankId", kText),                            // the bank's name
          col("PayableAt", kText), col("BillAmount", kReal), col("Discount", kReal), col("Expenses", kReal),
          col("NetAmount", kReal)},
         cols({"RcptVrNo", "RcptDate", "CrHeadCode", "UNIQUE RcptVrNo"})},
    };
}

// Work tables of the books, registers, ledgers, trial balances and final accounts.
QList<TableDef> bookAndStatementWorkTables() {
    return {
        // Lines of the cash book built last, as the print shows them.
        {QStringLiteral("cashreport"),
         {col("vrdate", kDate), col("vrno", kInt),  // numeric, so that the print orders a day's rows by number
          col("acchead", kText), col("particulars", kText), col("dr", kText), col("cr", kText), col("balance", kText)},
         {}},
        // Day-by-day totals of the cash book summary built last.
        {QStringLiteral("CashBookSummary"),
         {col("mdate", kDate), col("opn", kReal), col("debit", kReal), col("credit", kReal), col("balance", kReal)},
         {}},
        // Lines of the day book built last, in insertion order.
        {QStringLiteral("TmpDayBook"),
         {col("mVrnoType", kText), col("mVrno", kInt), col("mVrdt", kDate), col("mPartyName", kName),
          col("mDrAmount", kReal), col("mCrAmount", kReal)},
         {}},
        // Month-by-month sale totals of each product company over the year.
        {QStringLiteral("TmpMonthCompany"),
         {col("Compid", kInt), col("comname", kName), col("Apr", kReal), col("May", kReal), col("Jun", kReal),
          col("Jul", kReal), col("Aug", kReal), col("Sep", kReal), col("Oct", kReal), col("Nov", kReal),
          col("Dec", kReal), col("Jan", kReal), col("Feb", kReal), col("Mar", kReal)},
         {}},
        // Lines of the ledger built last, opening line first, in insertion order.
        {QStringLiteral("TmpTrail"),
         {col("vrtype", kText), col("comp", kText), col("Vrno", kReal), col("Vrdate", kDate), col("particulars", kText),
          col("debit", kReal), col("credit", kReal), col("balance", kReal), col("hcode", kInt), col("hname", kName)},
         {}},
        // Rows of the trial balance built last. Head rows are inserted by position, so
        // these six columns and their order must stay exactly as they are.
        {QStringLiteral("TmpTrialBal"),
         {col("gCode", kInt), col("gName", kName), col("hName", kName), col("Debit", kReal), col("Credit", kReal),
          col("HdCode", kInt)},
         {}},
        // Rows of the trading account, profit and loss account and balance sheet built last.
        {QStringLiteral("TradeAct"),
         {col("Particular", kText), col("Amount", kReal),  // debit positive
          col("Type", kInt)},                              // 1 trading, 2 profit and loss, 3 balance sheet
         {}},
        // The rows of the last profit and loss account or balance sheet, as printed.
        {QStringLiteral("ProfitAct"), {col("Particular", kText), col("Amount", kReal), col("Type", kInt)}, {}},
        // Party balances of the annexure built last.
        {QStringLiteral("Annexture"),
         {col("partyname", kName), col("village", kText), col("cstno", kText), col("dist", kText), col("debit", kReal),
          col("credit", kReal)},
         {}},
    };
}

// Work tables of the interest and dues reports and of the closing-stock valuation.
QList<TableDef> interestAndClosingStockTables() {
    return {
        // Interest periods of the interest statement built last.
        {QStringLiteral("Interest"),
         {col("vrdt", kDate), col("dbamt", kReal), col("cramt", kReal), col("dbbal", kReal), col("crbal", kReal),
          col("frto", kText), col("days", kInt), col("intdb", kReal), col("intcr", kReal)},
         {}},
        // Movements of the head being walked by the interest statement, in slno order.
        {QStringLiteral("TmpInterest"),
         {col("slno", kAutoKey), col("vrdate", kDate), col("amount", kReal),
          col("flag", kYesNo)},  // false on insertion, true once walked
         {}},
        // Party balances by age, one row per party owing; the main form's ticker reads it.
        {QStringLiteral("PaymentDue"),
         {col("id", kReal), col("partycode", kReal), col("partyname", kName), col("f1", kReal), col("f2", kReal),
          col("f3", kReal), col("f4", kReal)},
         {}},
        // Closing-stock lines of the last valuation; particulars is the item name.
        {QStringLiteral("ClosingStock"),
         {col("Slno", kInt), col("particulars", kName), col("weight", kReal), col("rate", kReal), col("amount", kReal)},
         cols({"particulars"})},
        // The closing-stock valuation screen's own lines, in the columns of ClosingStock.
        {QStringLiteral("StockValuation"),
         {col("Slno", kInt), col("particulars", kName), col("weight", kReal), col("rate", kReal), col("amount", kReal)},
         cols({"particulars"})},
        // The remembered closing-stock rate and amount of each item name.
        {QStringLiteral("RateType"),
         {col("particulars", kName), col("rate", kReal), col("amount", kReal)},
         cols({"particulars"})},
        // Closing quantities of the items being valued.
        {QStringLiteral("tmpProcess"), {col("particulars", kName), col("balance", kReal)}, {}},
    };
}

// Work tables that the stock reports and the VAT returns drop and create on every run;
// the installed file carries them too.
QList<TableDef> stockAndVatWorkTables() {
    return {
        // Stock statement by product company, one row per product.
        {QStringLiteral("TmpStkDetails"),
         {col("SrNo", kReal), col("ProudctName", kName),  // spelled so by every reader
          col("Unit", kText), col("Opening", kReal), col("Purchase", kReal), col("Sale", kReal),
          col("PurReturn", kReal), col("SaleReturn", kReal), col("Closing", kReal), col("Case", kReal),
          col("Pcs", kReal)},
         {}},
        // Bill lines of one product, before they are grouped per bill.
        {QStringLiteral("tmpProductWise"),
         {col("SaleType", kText), col("vrno", kReal), col("vrdate", kText),  // the bill date as text
          col("PartyName", kName), col("VrType", kText), col("Pur", kReal), col("Sale", kReal)},
         {}},
        // The product-wise stock register: an opening row, then one row per bill.
        {QStringLiteral("tmpProductWiseF"),
         {col("SALETYPE", kText), col("VRNO", kReal), col("VRDATE", kText), col("PARTYNAME", kName),
          col("VrType", kText), col("Pur", kReal), col("Sale", kReal), col("Bal", kReal)},
         {}},
        // Movements of one item, one row per bill line.
        {QStringLiteral("stkitemdetail"),
         {col("vrdt", kDate), col("opstk", kReal), col("purchase", kReal), col("sale", kReal), col("clstk", kReal)},
         {}},
        // The item-wise stock register, one row per date.
        {QStringLiteral("stkitemdetail_result"),
         {col("vrdt", kDate), col("opstk", kReal), col("purchase", kReal), col("sale", kReal), col("clstk", kReal)},
         {}},
        // Stock summary of one day, one row per product.
        {QStringLiteral("stocksummary"),
         {col("category", kName), col("particulars", QStringLiteral("TEXT COLLATE NOCASE NOT NULL DEFAULT ''")),
          col("opening", kReal), col("receipt", kReal), col("issue", kReal), col("balance", kReal)},
         {}},
        // Purchases of the VAT-24 returns, one row per bill. The summary creates it without
        // vrno and vrdate, the detail list without type; this holds both sets.
        {QStringLiteral("TmpPur42Summary"),
         {col("Srno", kReal), col("vrno", kReal), col("vrdate", kDate), col("tin", kText), col("party", kName),
          col("station", kText), col("cost", kReal), col("taxdesc", kText), col("taxamt", kReal),
          col("type", kReal)},  // the tax class's percent
         {}},
        // Purchase bills of the combined VAT summary, one row per bill.
        {QStringLiteral("TmpSummary"),
         {col("TaxId", kReal), col("Taxdesc", kText), col("cost", kReal), col("taxamt", kReal),
          col("ouside", kReal)},  // TaxSetUp.Outside, spelled so
         {}},
        // Bills and other purchases of the older VAT-24 list.
        {QStringLiteral("TmpForm24"),
         {col("SRNO", kReal), col("PARTYNAME", kName), col("STATION", kText), col("TIN", kText), col("TAXDESC", kText),
          col("VATAMT", kReal), col("NETAMOUNT", kReal), col("VRDT", kDate), col("BILLNO", kText)},
         {}},
        // VAT and value per tax description of the older VAT-24 list.
        {QStringLiteral("TMPFORM24SUMMARY"), {col("TaxDesc", kText), col("TAXAMT", kReal), col("AMT", kReal)}, {}},
    };
}

// The bill entries in progress and their draft lines. An entry is registered with the number it
// fixed at Add and the running copy that owns it; its lines sit in the draft table of its
// family (the line table's columns, with the entry's id and, for a line copied from a saved
// bill, that line's key) until the bill's save moves them into the line table.
QList<TableDef> billEntryTables(const QList<TableDef>& tables) {
    QList<TableDef> out{{QStringLiteral("BillEntries"),
                         {col("EntryId", kAutoKey), col("Family", kText), col("BillType", kInt), col("Number", kInt),
                          col("IsEdit", kYesNo), col("Owner", kText)},
                         cols({"Owner"})}};
    for (const TableDef& table : tables) {
        for (const BillFamily& family : billFamilies()) {
            if (table.name != family.lineTable) continue;
            TableDef draft{draftTable(family), table.columns, cols({"EntryId"})};
            draft.columns << col("EntryId", kInt) << col("SourceKey", kInt);
            out << draft;
        }
    }
    return out;
}

}  // namespace

QList<TableDef> tradeAndReportTables() {
    QList<TableDef> tables;
    tables += productSideTables();
    tables += saleTables();
    tables += purchaseTables();
    tables += billEntryTables(tables);
    tables += voucherTables();
    tables += bookAndStatementWorkTables();
    tables += interestAndClosingStockTables();
    tables += stockAndVatWorkTables();
    return tables;
}

// One bill per number within its series: a sale bill is (saletype, Vrno).
QStringList tradeUniqueIndexes() {
    return {QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS ux_Sale_saletype_Vrno ON Sale (saletype, Vrno)")};
}

// The Ledger rows of a head for a period, and the rows of a voucher or of a journal line; the
// cash vouchers of a date.
QStringList tradeLookupIndexes() {
    return {
        QStringLiteral(
            "CREATE INDEX IF NOT EXISTS ix_Ledger_HeadCode_GpCode_VrDate ON Ledger (HeadCode, GpCode, VrDate)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS ix_Ledger_VrType_VrNo_VrDate ON Ledger (VrType, VrNo, VrDate)"),
        QStringLiteral(
            "CREATE INDEX IF NOT EXISTS ix_Ledger_JurSrno_VrDate_VrType ON Ledger (JurSrno, VrDate, VrType)"),
        // Group sums up to a date (trial balances, final accounts) read this index alone.
        QStringLiteral("CREATE INDEX IF NOT EXISTS ix_Ledger_GpCode_VrDate_Amount ON Ledger (GpCode, VrDate, Amount)"),
        // A head's sums (its balance, a ledger's opening, the heads of the trial balance and of
        // the final accounts) read this index alone, never the table.
        QStringLiteral("CREATE INDEX IF NOT EXISTS ix_Ledger_HeadCode_GpCode_VrDate_Amount "
                       "ON Ledger (HeadCode, GpCode, VrDate, Amount)"),
        // A new cash voucher's number, the highest of its date and one, is read from this index
        // alone rather than from every voucher of the date.
        QStringLiteral(
            "CREATE INDEX IF NOT EXISTS ix_Cash_Vouchers_VoucherDate_VrNo ON Cash_Vouchers (VoucherDate, VrNo)")};
}

}  // namespace bahi
