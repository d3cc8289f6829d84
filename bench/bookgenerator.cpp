#include "bookgenerator.h"

#include "bills/billfamily.h"
#include "bills/billlines.h"
#include "common/databasefiles.h"
#include "common/runstate.h"
#include "data/install.h"
#include "masters/heads/picker.h"
#include "platform/db.h"
#include "platform/numbers.h"
#include "platform/programfolder.h"
#include "purchases/purchasebills.h"
#include "sales/salebills.h"
#include "support/fixturerun.h"
#include "vouchers/cashvouchers.h"
#include "vouchers/journal.h"
#include "vouchers/receipts.h"
#include "yearend/pagecache.h"

#include <QHash>

#include <algorithm>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <stdexcept>

namespace bahi::bench {

namespace {

// A small generator of its own (xorshift), so that the book is the same on every platform.
std::uint32_t next(std::uint32_t& s) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
}
int pick(std::uint32_t& s, int n) { return int(next(s) % std::uint32_t(n)); }

constexpr int kCashHead = 1;       // cash of the bills and the cash receipts (group 3)
constexpr int kCashBookGroup = 1;  // the cash books the cash voucher screen offers
constexpr int kPartyGroup = 7;

// Products are numbered 1..products from firstProduct on; product p belongs to company
// firstCompany + p % kCompanies and to the 4% class unless p is a multiple of three, so that
// products p, p + 30, p + 60, ... share both company and class.
constexpr int kCompanies = 10;
constexpr int kProductCycle = 30;

struct Masters {
    int firstProduct = 0;
    int products = 0;
    int firstCompany = 0;
    int class4 = 0;
    int class12 = 0;
    int cashBook = 0;
};
Masters g_masters;

void refused(const QString& what, const QString& message) {
    throw std::runtime_error((what + QStringLiteral(" refused: ") + message).toStdString());
}

int newHead(const QString& name, int group, int bazaar, int vatType) {
    NewHeadEntry e;
    e.name = name;
    e.group = group;
    e.bazaarId = bazaar;
    e.vatType = vatType;
    const auto r = createHead(dataFile(), e);
    if (!r) refused(QStringLiteral("head"), r.message);
    return int(r.key);
}

QDate randomDate(std::uint32_t& s) { return QDate(2007, 4, 1).addDays(pick(s, 365)); }

// Parties have codes partiesFrom..partiesTo; the odd ones are VAT parties (VatType 1), the even
// ones retail (2). A few parties draw most of the bills, as in a real firm.
int randomParty(std::uint32_t& s, const BookFacts& f, int saleType) {
    const int n = f.partiesTo - f.partiesFrom + 1;
    int i = pick(s, 8) == 0 ? pick(s, 20) : pick(s, n);
    int code = f.partiesFrom + i;
    if ((code - f.partiesFrom) % 2 != saleType - 1) code = code == f.partiesTo ? code - 1 : code + 1;
    return code;
}

}  // namespace

void openNewProgramFolder(const QString& folder) {
    InstallOptions options;
    options.folder = folder;
    options.adminPassword = QStringLiteral("bench-Secret1");
    options.finId = 2007;
    installProgramFolder(options);
    openProgramFolder(folder);
}

void openProgramFolder(const QString& folder) { test::openFixtureRun(folder); }

BookFacts attachToBook() {
    Database& db = dataFile();
    auto number = [&db](const char* sql) { return db.scalar(QString::fromLatin1(sql)).toInt(); };
    g_masters.firstProduct = number("SELECT MIN(Prodid) FROM MastProduct WHERE ProductName LIKE 'PRODUCT %'");
    g_masters.products = number("SELECT count(*) FROM MastProduct WHERE ProductName LIKE 'PRODUCT %'");
    g_masters.firstCompany = number("SELECT MIN(CompNo) FROM CompanyInstall WHERE CompName LIKE 'COMPANY %'");
    g_masters.class4 = number("SELECT MAX(TaxId) FROM TaxSetUp WHERE TaxDesc = 'VAT 4%'");
    g_masters.class12 = number("SELECT MAX(TaxId) FROM TaxSetUp WHERE TaxDesc = 'VAT 12.5%'");
    g_masters.cashBook = number("SELECT MAX(HeadCode) FROM AccountHeads WHERE HeadName = 'CASH BOOK'");
    BookFacts f;
    f.partiesFrom = number("SELECT MIN(HeadCode) FROM AccountHeads WHERE GpCode = 7 AND HeadName LIKE 'PARTY %'");
    f.partiesTo = number("SELECT MAX(HeadCode) FROM AccountHeads WHERE GpCode = 7 AND HeadName LIKE 'PARTY %'");
    if (g_masters.products == 0 || f.partiesTo == 0)
        throw std::runtime_error("the open data file holds no generated book");
    return f;
}

SavedBill saveOneSaleBill(std::uint32_t& s, const BookFacts& f, const QDate& date, int lines) {
    const int saleType = 1 + pick(s, 2);
    BillEntry entry(saleBillFamily(), DataDb);
    entry.beginNew(saleType, QString());
    for (int k = 0; k < lines; ++k) {
        const int product = g_masters.firstProduct + pick(s, g_masters.products);
        const double quantity = 1 + pick(s, 20);
        const double weight = quantity * (5 + pick(s, 46));
        const double rate = (1000 + pick(s, 9000)) / 100.0;
        const double taxPer = productTaxPercent(dataFile(), product).value_or(0);
        entry.storeLine(saleLineValues(computeSaleLine(product, quantity, weight, rate, taxPer, 1)));
    }
    Sale sale;
    sale.vrno = entry.bill().number;
    sale.saleType = saleType;
    sale.vrDt = date;
    sale.paymode = pick(s, 3) == 0 ? 1 : 2;
    sale.billNo = QString::number(sale.vrno);
    sale.accountOf = randomParty(s, f, saleType);
    sale.grDate = date;
    sale.freight = pick(s, 4) == 0 ? 50 : 0;
    const auto saved = saveSale(dataFile(), sale, entry);
    if (!saved) {
        entry.abandon();
        refused(QStringLiteral("sale bill"), saved.message);
    }
    entry.finish();
    return {sale.vrno, saleType};
}

namespace {

// A purchase bill of one to five lines from one seller, of products of one company and one tax
// class, each line on either rate basis, saved as the purchase screen saves it: the lines
// stored one by one, then the bill.
void saveOnePurchaseBill(std::uint32_t& s, const BookFacts& f, const QDate& date) {
    const int lines = 1 + pick(s, 5);
    const int n = g_masters.products;
    const int first = 1 + pick(s, n);
    const int residue = (first - 1) % kProductCycle + 1;
    const int sameClass = (n - residue) / kProductCycle + 1;
    BillEntry entry(purchaseBillFamily(), DataDb);
    entry.beginNew(0, QString());
    double total = 0;
    for (int k = 0; k < lines; ++k) {
        const int p = k == 0 ? first : residue + kProductCycle * pick(s, sameClass);
        const int onId = 1 + pick(s, 2);
        const double quantity = 1 + pick(s, 40);
        const double weight = quantity * (5 + pick(s, 46));
        const double rate = onId == 1 ? (500 + pick(s, 4500)) / 100.0 : (5000 + pick(s, 95000)) / 100.0;
        const double disPer = pick(s, 4) == 0 ? 2 : 0;
        const PurchaseLine line =
            computePurchaseLine(g_masters.firstProduct + p - 1, quantity, weight, rate, onId, disPer);
        total += line.totalValue;
        entry.storeLine(purchaseLineValues(line, false));
    }
    PurchaseBill bill;
    bill.vrno = entry.bill().number;
    bill.billNo = QString::number(1000 + pick(s, 90000));
    bill.vrDt = date;
    bill.billDt = date.addDays(-pick(s, 4));
    bill.seller = randomParty(s, f, 1 + pick(s, 2));
    bill.comp = g_masters.firstCompany + first % kCompanies;
    bill.taxId = first % 3 ? g_masters.class4 : g_masters.class12;
    bill.type = pick(s, 4) == 0 ? PurchaseCash : PurchaseCredit;
    bill.roundNet = pick(s, 2) == 0;
    if (pick(s, 5) == 0) {
        bill.disPer = 1;
        bill.disAmt = roundHalfEven(total / 100, 2);
    }
    bill.otherExp = pick(s, 4) == 0 ? 25 * (1 + pick(s, 8)) : 0;
    const auto saved = savePurchase(dataFile(), bill, entry);
    if (!saved) {
        entry.abandon();
        refused(QStringLiteral("purchase bill"), saved.message);
    }
    entry.finish();
}

// A journal voucher of two to four lines on the date: one to three heads debited (parties and
// expense heads), the total credited to a party, each line saved as the journal screen saves
// it. Returns the number of lines.
int saveOneJournalVoucher(std::uint32_t& s, const BookFacts& f, const QDate& date, qint64 vrNo) {
    static constexpr int kExpenseHeads[] = {2, 9, 10};  // freight, general expenses, labour
    Database& db = *DataDb;
    const int debits = 1 + pick(s, 3);
    JournalLineEntry e;
    e.date = date;
    e.vrNoText = QString::number(vrNo);
    e.particulars = QStringLiteral("BEING AMOUNT ADJUSTED");
    double total = 0;
    auto save = [&](qint64 head, double amount, int side) {
        e.headCode = head;
        e.amountText = plainNumber(amount);
        e.side = side;
        const auto r = saveJournalLine(db, e);
        if (!r) refused(QStringLiteral("journal line"), r.message);
    };
    for (int k = 0; k < debits; ++k) {
        const qint64 head = pick(s, 3) == 0 ? kExpenseHeads[pick(s, 3)] : randomParty(s, f, 1 + pick(s, 2));
        const double amount = 100 + pick(s, 20000);
        total += amount;
        save(head, amount, kJournalDebit);
    }
    save(randomParty(s, f, 1 + pick(s, 2)), total, kJournalCredit);
    return debits + 1;
}

}  // namespace

BookGenerator::BookGenerator(const BookInput& input) : input_(input), state_(input.seed * 2654435761u + 0x9e3779b9u) {
    std::uint32_t& s = state_;
    if (s == 0) s = 1;
    BookFacts& f = facts_;
    Database& db = *DataDb;
    Transaction tx(db);
    // Market areas beyond those the install brings.
    const int have = db.scalar(QStringLiteral("SELECT count(*) FROM MastBazaar")).toInt();
    for (int b = have + 1; b <= input.areas; ++b)
        db.run(QStringLiteral("INSERT INTO MastBazaar (BazaarId, BazaarName, ShortName) VALUES (?, ?, ?)"),
               {b, QStringLiteral("AREA %1").arg(b), QStringLiteral("A%1").arg(b)});
    // Two tax classes, each posting to its own sales, purchases and VAT heads.
    const int sales4 = newHead(QStringLiteral("SALES 4%"), 18, 0, 3);
    const int purchases4 = newHead(QStringLiteral("PURCHASES 4%"), 18, 0, 3);
    const int vat4 = newHead(QStringLiteral("VAT 4%"), 5, 0, 3);
    const int sales12 = newHead(QStringLiteral("SALES 12.5%"), 18, 0, 3);
    const int purchases12 = newHead(QStringLiteral("PURCHASES 12.5%"), 18, 0, 3);
    const int vat12 = newHead(QStringLiteral("VAT 12.5%"), 5, 0, 3);
    const QString tax = QStringLiteral(
        "INSERT INTO TaxSetUp (TaxDesc, TaxPercent, TaxPosting, SalePosting, PurPosting, Outside) "
        "VALUES (?, ?, ?, ?, ?, 0)");
    db.run(tax, {QStringLiteral("VAT 4%"), 4.0, vat4, sales4, purchases4});
    g_masters.class4 = int(db.lastInsertId());
    db.run(tax, {QStringLiteral("VAT 12.5%"), 12.5, vat12, sales12, purchases12});
    g_masters.class12 = int(db.lastInsertId());
    // The cash book of the cash vouchers.
    g_masters.cashBook = newHead(QStringLiteral("CASH BOOK"), kCashBookGroup, 0, 3);
    // The product companies.
    const int companies = db.scalar(QStringLiteral("SELECT COALESCE(MAX(CompNo), 0) FROM CompanyInstall")).toInt();
    g_masters.firstCompany = companies + 1;
    for (int c = 0; c < kCompanies; ++c)
        db.run(QStringLiteral("INSERT INTO CompanyInstall (CompNo, CompName) VALUES (?, ?)"),
               {companies + 1 + c, QStringLiteral("COMPANY %1").arg(c + 1, 2, 10, QLatin1Char('0'))});
    db.run(QStringLiteral("INSERT INTO UnitInstall (unitname) VALUES ('BAG')"));
    const QVariant unit = db.lastInsertId();
    for (int p = 1; p <= input.products; ++p) {
        db.run(QStringLiteral("INSERT INTO MastProduct (ProductName, compid, Taxtype, UnitType, opqty, wt, purrate, "
                              "CalcOn) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
               {QStringLiteral("PRODUCT %1").arg(p, 4, 10, QLatin1Char('0')), g_masters.firstCompany + p % kCompanies,
                p % 3 ? g_masters.class4 : g_masters.class12, unit, pick(s, 500), pick(s, 5000),
                (1000 + pick(s, 9000)) / 100.0, 1 + p % 2});
        if (p == 1) g_masters.firstProduct = int(db.lastInsertId());
    }
    g_masters.products = input.products;
    for (int p = 0; p < input.parties; ++p) {
        const int code = newHead(QStringLiteral("PARTY %1").arg(p + 1, 5, 10, QLatin1Char('0')), kPartyGroup,
                                 1 + p % input.areas, 1 + p % 2);
        if (p == 0) f.partiesFrom = code;
        f.partiesTo = code;
    }
    tx.commit();
}

// The vouchers, fifty thousand to a transaction, each on a random day of the year: 55% sale
// bills, 13% purchase bills, 20% cash vouchers, 9% receipts and 3% journal vouchers.
void BookGenerator::writeVouchers(int upto) {
    constexpr int kChunk = 50000;
    std::uint32_t& s = state_;
    BookFacts& f = facts_;
    Database& db = *DataDb;
    upto = std::min(upto, input_.vouchers);
    {
        // The Ledger's indexes of a large book are far larger than the program's own cache; the rows
        // written are the same with either.
        const LargerPageCache cache(db, 1024);
        while (written_ < upto) {
            Transaction tx(db);
            const int chunkEnd = std::min(upto, (written_ / kChunk + 1) * kChunk);
            for (; written_ < chunkEnd; ++written_) {
                const int kind = pick(s, 100);
                const QDate date = randomDate(s);
                if (kind < 55) {
                    saveOneSaleBill(s, f, date, 1 + pick(s, 5));
                    ++f.saleBills;
                } else if (kind < 68) {
                    saveOnePurchaseBill(s, f, date);
                    ++f.purchaseBills;
                } else if (kind < 88) {
                    CashVoucherEntry e;
                    e.vrNo = cashNumbers_.next(date, [&] { return nextCashVoucherNo(db, date); });
                    e.date = date;
                    e.cashBook = g_masters.cashBook;
                    e.headCode = randomParty(s, f, 1 + pick(s, 2));
                    e.amountText = plainNumber((100 + pick(s, 20000)) / 1.0);
                    e.amountType = pick(s, 2) ? kCashReceipt : kCashPayment;
                    e.particulars = QStringLiteral("CASH");
                    const auto r = saveCashVoucher(db, e, true);
                    if (!r) refused(QStringLiteral("cash voucher"), r.message);
                    ++f.cashVouchers;
                } else if (kind < 97) {
                    ReceiptEntry e;
                    e.rcptVrNo = makeNewRcptNo(db);
                    e.date = date;
                    e.rcptNoText = QString::number(e.rcptVrNo);
                    e.type = kReceiptCash;
                    e.party = randomParty(s, f, 1 + pick(s, 2));
                    e.account = kCashHead;
                    e.amountText = plainNumber((500 + pick(s, 50000)) / 1.0);
                    e.narration = QStringLiteral("CASH PAYMENT RECIEVED.");
                    const auto r = saveReceipt(db, e, true, finIdYear());
                    if (!r) refused(QStringLiteral("receipt"), r.message);
                    ++f.receipts;
                } else {
                    f.journalLines += saveOneJournalVoucher(
                        s, f, date, journalNumbers_.next(date, [&] { return nextJournalVrNo(db, date); }));
                    ++f.journalVouchers;
                }
            }
            tx.commit();
        }
    }
#ifdef __GLIBC__
    // The pages the cache let go are handed back, so that the reports' memory is measured from
    // what the program itself holds.
    malloc_trim(0);
#endif
}

qint64 NumbersByDate::next(const QDate& date, const std::function<qint64()>& stored) {
    const auto found = next_.find(date);
    const qint64 number = found == next_.end() ? stored() : found->second;
    next_[date] = number + 1;
    return number;
}

BookFacts BookGenerator::facts() const {
    BookFacts f = facts_;
    f.busiestParty = DataDb
                         ->scalar(QStringLiteral("SELECT HeadCode FROM Ledger WHERE HeadCode BETWEEN ? AND ? "
                                                 "GROUP BY HeadCode ORDER BY count(*) DESC, HeadCode LIMIT 1"),
                                  {f.partiesFrom, f.partiesTo})
                         .toInt();
    return f;
}

BookFacts generateBook(const BookInput& input) {
    BookGenerator gen(input);
    gen.writeVouchers(input.vouchers);
    return gen.facts();
}

}  // namespace bahi::bench
