#include "bookgenerator.h"

#include "common/databasefiles.h"
#include "common/runstate.h"
#include "data/install.h"
#include "masters/heads/picker.h"
#include "platform/db.h"
#include "platform/numbers.h"
#include "platform/programfolder.h"
#include "sales/billfamily.h"
#include "sales/billlines.h"
#include "sales/salebills.h"
#include "vouchers/cashvouchers.h"
#include "vouchers/receipts.h"

#include <QHash>

#include <algorithm>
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

constexpr int kCashHead = 1;
constexpr int kPartyGroup = 7;

struct Masters {
    int firstProduct = 0;
    int products = 0;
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
    const auto r = createHead(e);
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
    resetRunState();
    setProgramFolder(folder);
    OpenCompInfo();
    Company_id = 1;
    CompanyName = QStringLiteral("DEMO TRADING COMPANY");
    FinID = QStringLiteral("2007");
    FinYr = QStringLiteral("2007-2008");
    FinYearSlno = 1;
    DataFileName = dataFileNameFor(Company_id, FinID);
    UserId = 1;
    UserCaption = QStringLiteral("     [ADMIN]");
    OpenDataFile();
}

void saveOneSaleBill(std::uint32_t& s, const BookFacts& f, const QDate& date, int lines) {
    const int saleType = 1 + pick(s, 2);
    BillEntry entry(saleBillFamily());
    entry.beginNew(saleType, QString());
    for (int k = 0; k < lines; ++k) {
        const int product = g_masters.firstProduct + pick(s, g_masters.products);
        const double quantity = 1 + pick(s, 20);
        const double weight = quantity * (5 + pick(s, 46));
        const double rate = (1000 + pick(s, 9000)) / 100.0;
        const double taxPer = productTaxPercent(product).value_or(0);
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
    const auto saved = saveSale(sale, true);
    if (!saved) {
        entry.abandon();
        refused(QStringLiteral("sale bill"), saved.message);
    }
    entry.finish();
}

BookFacts generateBook(const BookSpec& spec) {
    std::uint32_t s = spec.seed * 2654435761u + 0x9e3779b9u;
    if (s == 0) s = 1;
    BookFacts f;
    Database& db = *DataDb;
    {
        Transaction tx(db);
        // Market areas beyond those the install brings.
        const int have = db.scalar(QStringLiteral("SELECT count(*) FROM MastBazaar")).toInt();
        for (int b = have + 1; b <= spec.areas; ++b)
            db.run(QStringLiteral("INSERT INTO MastBazaar (BazaarId, BazaarName, ShortName) VALUES (?, ?, ?)"),
                   {b, QStringLiteral("AREA %1").arg(b), QStringLiteral("A%1").arg(b)});
        // Two tax classes, each posting to its own sales head and VAT head.
        const int sales4 = newHead(QStringLiteral("SALES 4%"), 18, 0, 3);
        const int vat4 = newHead(QStringLiteral("VAT OUTPUT 4%"), 5, 0, 3);
        const int sales12 = newHead(QStringLiteral("SALES 12.5%"), 18, 0, 3);
        const int vat12 = newHead(QStringLiteral("VAT OUTPUT 12.5%"), 5, 0, 3);
        const QString tax = QStringLiteral(
            "INSERT INTO TaxSetUp (TaxDesc, TaxPercent, TaxPosting, SalePosting, PurPosting, Outside) "
            "VALUES (?, ?, ?, ?, 0, 0)");
        db.run(tax, {QStringLiteral("VAT 4%"), 4.0, vat4, sales4});
        const int class4 = int(db.lastInsertId());
        db.run(tax, {QStringLiteral("VAT 12.5%"), 12.5, vat12, sales12});
        const int class12 = int(db.lastInsertId());
        db.run(QStringLiteral("INSERT INTO UnitInstall (unitname) VALUES ('BAG')"));
        const QVariant unit = db.lastInsertId();
        for (int p = 1; p <= spec.products; ++p) {
            db.run(QStringLiteral("INSERT INTO MastProduct (ProductName, Taxtype, UnitType, opqty, wt) "
                                  "VALUES (?, ?, ?, ?, ?)"),
                   {QStringLiteral("PRODUCT %1").arg(p, 4, 10, QLatin1Char('0')), p % 3 ? class4 : class12, unit,
                    pick(s, 500), pick(s, 5000)});
            if (p == 1) g_masters.firstProduct = int(db.lastInsertId());
        }
        g_masters.products = spec.products;
        for (int p = 0; p < spec.parties; ++p) {
            const int code = newHead(QStringLiteral("PARTY %1").arg(p + 1, 5, 10, QLatin1Char('0')), kPartyGroup,
                                     1 + p % spec.areas, 1 + p % 2);
            if (p == 0) f.partiesFrom = code;
            f.partiesTo = code;
        }
        tx.commit();
    }
    // The vouchers, ten thousand to a transaction: 60% sale bills, 25% cash vouchers, 15%
    // receipts, each on a random day of the year.
    constexpr int kChunk = 10000;
    for (int done = 0; done < spec.vouchers;) {
        Transaction tx(db);
        const int upto = std::min(spec.vouchers, done + kChunk);
        for (; done < upto; ++done) {
            const int kind = pick(s, 20);
            const QDate date = randomDate(s);
            if (kind < 12) {
                saveOneSaleBill(s, f, date, 1 + pick(s, 5));
                ++f.saleBills;
            } else if (kind < 17) {
                CashVoucherEntry e;
                e.vrNo = nextCashVoucherNo(db, date);
                e.date = date;
                e.cashBook = kCashHead;
                e.headCode = randomParty(s, f, 1 + pick(s, 2));
                e.amountText = plainNumber((100 + pick(s, 20000)) / 1.0);
                e.amountType = pick(s, 2) ? kCashReceipt : kCashPayment;
                e.particulars = QStringLiteral("CASH");
                const auto r = saveCashVoucher(db, e, true);
                if (!r) refused(QStringLiteral("cash voucher"), r.message);
                ++f.cashVouchers;
            } else {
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
            }
        }
        tx.commit();
    }
    f.busiestParty = db.scalar(QStringLiteral("SELECT HeadCode FROM Ledger WHERE HeadCode BETWEEN ? AND ? "
                                              "GROUP BY HeadCode ORDER BY count(*) DESC, HeadCode LIMIT 1"),
                               {f.partiesFrom, f.partiesTo})
                         .toInt();
    return f;
}

}  // namespace bahi::bench
