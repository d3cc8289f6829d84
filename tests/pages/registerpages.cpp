// The paged prints of the books and registers.

#include "common/databasefiles.h"
#include "common/runstate.h"
#include "pagecases.h"
#include "platform/db.h"
#include "print/pagedtext.h"
#include "print/textreport.h"
#include "registers/cashbook.h"
#include "registers/daybook.h"
#include "registers/journalregister.h"
#include "registers/purchaseregister.h"
#include "registers/receiptregister.h"
#include "registers/saleregister.h"
#include "support/productbuilders.h"
#include "support/vatbuilders.h"

namespace bahi::test {

using pagedtext::blanks;
using pagedtext::control;
using pagedtext::dashes;

namespace {

const QString kFirm = QStringLiteral("FIRM");

QString bookText(const BookText& text) { return crlfText(text.lines, text.endsOpen); }

// The journal register: the table heading counts 3 lines, a date's heading 3 and a journal
// line 3; a day total (3) follows only a day with debits and credits, and these lines are all
// debits. On the first page every count is a multiple of three; the second counts from 1, so
// the page length itself is reached there.
PagedPrint journalRegister() {
    auto lines = std::make_shared<QList<JournalRegisterLine>>();
    const QDate day(2007, 5, 1);
    const auto add = [lines](int n, const QDate& date) {
        lines->append(
            {n, date, rowMark(n), QStringLiteral("KOTA"), QStringLiteral("RATE DIFFERENCE"), toMoney(100), {}});
    };
    const auto pageBreak = [](int page) {
        return lineEnds(1) + dashes(78) + lineEnds(12) + blanks(38) + kFirm + lineEnds(1) + blanks(35)
            + QStringLiteral("JOURNAL") + lineEnds(1) + blanks(20) + QStringLiteral("FROM :01/04/2007   To 31/03/2008")
            + lineEnds(2) + blanks(5) + QStringLiteral("PAGE NO :") + QString::number(page) + lineEnds(1) + dashes(78)
            + lineEnds(1);
    };
    PagedPrint p;
    p.pageLength = 55;
    p.fresh = [lines] { lines->clear(); };
    p.first = {3 + 3 + 3, [add, day](int n) { add(n, day); }};
    p.pageBreak = pageBreak(2);
    // Seventeen lines of the day fill the first page (54 after the sixteenth).
    p.laterPage = PageStart{[lines, day] {
                                lines->clear();
                                for (int i = 0; i < 17; ++i)
                                    lines->append({i + 1, day, QStringLiteral("FIRST PAGE"), {}, {}, toMoney(100), {}});
                            },
                            {1 + 3 + 3, [add, day](int n) { add(n, day); }},
                            pageBreak(3)};
    p.steps = {{3, [add, lines](int n) { add(n, lines->constLast().date); }},
               {3 + 3, [add, lines](int n) { add(n, lines->constLast().date.addDays(1)); }}};
    p.print = [lines] { return bookText(journalRegisterText(kFirm, kFrom, kTo, *lines)); };
    p.linesAfterMark = 2;  // the particulars line and the empty line after the head's
    return p;
}

// The cash book: a row counts two lines and a day's opening three more (a day's closing none);
// the opening row, 2, opens no day.
PagedPrint cashBook() {
    auto rows = std::make_shared<QList<CashReportRow>>();
    const auto add = [rows](int n, const QDate& day) {
        rows->append({day, QString::number(n), rowMark(n), QStringLiteral("CASH SALE"), QStringLiteral("10 "),
                      QStringLiteral(" "), QStringLiteral(" ")});
    };
    PagedPrint p;
    p.pageLength = 31;
    p.fresh = [rows] {
        rows->clear();
        rows->append({QDate(), QString(), QStringLiteral("Opening"), QString(), QStringLiteral("1500"),
                      QStringLiteral(" "), QStringLiteral(" ")});
    };
    p.first = {2 + 3 + 2, [add](int n) { add(n, QDate(2007, 5, 1)); }};
    p.steps = {{2, [add, rows](int n) { add(n, rows->constLast().date); }},
               {3 + 2, [add, rows](int n) { add(n, rows->constLast().date.addDays(1)); }}};
    p.print = [rows] { return crlfText(cashBookTextLines(kFirm, kFrom, kTo, *rows)); };
    p.linesAfterMark = 1;  // the particulars line
    const QString wide = control(kWideOn), condensed = control(kCondensedOn), off = control(kCondensedOff);
    p.pageBreak = lineEnds(9) + lineEnds(1) + blanks(36) + wide + kFirm + lineEnds(1) + blanks(31) + wide
        + QStringLiteral("CASH BOOK") + lineEnds(1) + blanks(20) + wide + condensed
        + QStringLiteral("From : 01/04/2007") + wide + condensed + QStringLiteral("To : 31/03/2008") + off + lineEnds(1)
        + condensed + wide + blanks(55) + QStringLiteral("Page No :2") + off + lineEnds(1) + dashes(79) + lineEnds(1);
    return p;
}

// The day book: a row counts one line; day totals count none.
PagedPrint dayBook() {
    auto rows = std::make_shared<QList<DayBookRow>>();
    PagedPrint p;
    p.pageLength = 40;
    p.fresh = [rows] { rows->clear(); };
    const auto add = [rows](int n) {
        rows->append({QStringLiteral("JB"), n, QDate(2007, 5, 1).addDays(n / 4), rowMark(n) + QStringLiteral(",P"),
                      toMoney(10), 0});
    };
    p.first = {1, add};
    p.steps = {{1, add}};
    p.print = [rows] { return crlfText(dayBookTextLines(kFirm, kFrom, kTo, *rows)); };
    p.pageBreak = lineEnds(1) + dashes(79) + lineEnds(6) + blanks(25) + kFirm + lineEnds(1) + blanks(37)
        + QStringLiteral("DAY BOOK") + lineEnds(1) + blanks(12) + QStringLiteral("FROM :01/04/2007 TO :31/03/2008")
        + lineEnds(1) + blanks(60) + QStringLiteral("PAGE NO.: 2") + lineEnds(1);
    return p;
}

// The receipt register: the check after a receipt finds the receipts of the page before it; the
// page closes with the running total, 160.00 after 16 receipts of 10.00.
PagedPrint receiptRegister() {
    auto rows = std::make_shared<QList<ReceiptRegisterRow>>();
    const auto add = [rows](int n) {
        ReceiptRegisterRow r;
        r.vrNo = QString::number(n);
        r.date = QStringLiteral("01/05/2007");
        r.receiptNo = QString::number(n);
        r.party = rowMark(n);
        r.station = QStringLiteral("KOTA");
        r.bazaar = QStringLiteral("MAIN BAZAR");
        r.narration = QStringLiteral("CASH");
        r.amount = toMoney(10);
        r.netAmount = toMoney(10);
        rows->append(r);
    };
    PagedPrint p;
    p.pageLength = 15;
    p.fresh = [rows] { rows->clear(); };
    p.first = {0, add};
    p.steps = {{1, add}};
    p.print = [rows] { return crlfText(receiptRegisterText(kFirm, kFrom, kTo, *rows)); };
    p.linesAfterMark = 3;  // the party's, the bazaar's and the remark's line
    p.pageBreak = lineEnds(1) + dashes(78) + lineEnds(1) + blanks(56) + QStringLiteral("TOTAL :") + blanks(9)
        + QStringLiteral("160.00") + lineEnds(1) + dashes(78) + lineEnds(9) + lineEnds(2) + blanks(32) + kFirm
        + lineEnds(2) + blanks(25) + QStringLiteral("RECEIPTS FROM 01/04/2007  TO 31/03/2008") + lineEnds(2)
        + blanks(65) + QStringLiteral("Page :2") + lineEnds(1);
    return p;
}

// ---- the purchase register: a bill counts once, its check counting the bills before it ----

struct PurchaseTrade {
    int supplier = 0, taxClass = 0, product = 0;
};

PurchaseTrade purchaseTrade() {
    PurchaseTrade t;
    t.supplier = addHead(QStringLiteral("KRISHNA SUPPLIERS"), 4);
    t.taxClass = addVatTaxClass(QStringLiteral("PUR VAT 4%"), 4, 2);
    t.product = addVatProduct(QStringLiteral("RICE"), t.taxClass);
    DataDb->run(QStringLiteral("UPDATE MastProduct SET compid = ? WHERE Prodid = ?"),
                {addProductCompany(QStringLiteral("ALPHA FOODS")), t.product});
    return t;
}

// The supplier's bill n, its bill number the row's mark.
void addPurchaseBill(const PurchaseTrade& t, int n) {
    DataDb->run(QStringLiteral("INSERT INTO Purchase (Vrno, BillNo, VrDt, Seller, TaxPer, TaxAmt, NetAmt) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {n, rowMark(n), QDate(2007, 5, 1).addDays(n), t.supplier, t.taxClass, 4, 104});
    DataDb->run(QStringLiteral("INSERT INTO PurchasePart (Vrno, ProductId) VALUES (?, ?)"), {n, t.product});
}

PagedPrint purchaseRegisterPages(PurchaseRegisterKind kind) {
    FreshFolder folder;
    auto trade = std::make_shared<PurchaseTrade>();
    PagedPrint p;
    p.pageLength = 16;
    p.fresh = [folder, trade]() mutable {
        folder.renew();
        *trade = purchaseTrade();
    };
    const auto add = [trade](int n) { addPurchaseBill(*trade, n); };
    p.first = {0, add};
    p.steps = {{1, add}};
    p.print = [trade, kind] {
        return bookText(purchaseRegister(dataFile(), std::nullopt, kFirm,
                                         {kind, kFrom, kTo, trade->supplier, QStringLiteral("KRISHNA SUPPLIERS")})
                            .text);
    };
    const QString heads = dashes(78) + lineEnds(1)
        + QStringLiteral("VRNO    BILL NO    DATE     PARTY NAME             TAX AMOUNT        AMOUNT ") + lineEnds(1)
        + dashes(78) + lineEnds(1);
    const QString period = QStringLiteral("PURCHASE REPORT   FROM 01/04/2007  TO 31/03/2008");
    if (kind == PurchaseRegisterKind::Date) {
        p.linesAfterMark = 2;  // a bill's two lines
        p.pageBreak = lineEnds(8) + blanks(20) + kFirm + lineEnds(2) + blanks(15) + period + lineEnds(1) + heads;
    } else {
        p.linesAfterMark = 1;
        p.pageBreak = lineEnds(9) + blanks(38) + kFirm + lineEnds(2) + blanks(22) + period + lineEnds(2) + heads;
    }
    return p;
}

// ---- the sale register: the bills of one party, the row's mark its date ----

struct SaleTrade {
    int party = 0, taxClass = 0, product = 0, company = 0;
};

PagedPrint saleRegisterPages(SaleRegisterKind kind) {
    FreshFolder folder;
    auto trade = std::make_shared<SaleTrade>();
    PagedPrint p;
    p.fresh = [folder, trade]() mutable {
        folder.renew();
        trade->party = addVatParty(QStringLiteral("RAM TRADERS"), QStringLiteral("TIN-1"), QStringLiteral("AMBALA"));
        trade->taxClass = addVatTaxClass(QStringLiteral("VAT 4%"), 4, 2);
        trade->product = addVatProduct(QStringLiteral("RICE"), trade->taxClass);
        trade->company = addProductCompany(QStringLiteral("ALPHA FOODS"));
        DataDb->run(QStringLiteral("UPDATE MastProduct SET compid = ? WHERE Prodid = ?"),
                    {trade->company, trade->product});
    };
    const auto add = [trade](int n) {
        addVatSale({.party = trade->party, .date = kFrom.addDays(n), .lines = {{trade->product, 100, 4}}});
    };
    p.mark = [](int n) { return pagedtext::dateText(kFrom.addDays(n)); };
    p.print = [trade, kind] {
        const qint64 key = kind == SaleRegisterKind::Party ? trade->party
            : kind == SaleRegisterKind::Tax                ? trade->taxClass
                                                           : trade->company;
        return bookText(
            saleRegister(dataFile(), std::nullopt, kFirm, {kind, kFrom, kTo, key, QStringLiteral("ITEM")}).text);
    };
    switch (kind) {
    case SaleRegisterKind::Date:
        // A bill counts a line before its check and one after it: the check finds 1, 3, 5 ...
        p.pageLength = 50;
        p.breaksAt = 51;
        p.first = {1, add};
        p.steps = {{2, add}};
        break;
    case SaleRegisterKind::Tax:
        p.pageLength = 45;
        p.first = {0, add};
        p.steps = {{1, add}};
        break;
    case SaleRegisterKind::Party:
    case SaleRegisterKind::Company:
        p.pageLength = 50;
        p.first = {0, add};
        p.steps = {{1, add}};
        break;
    }
    // The bill's line, ended (Tax Wise: the TIN line under it is left open).
    p.linesAfterMark = 1;
    p.pageBreak = lineEnds(1) + dashes(78) + lineEnds(10) + blanks(60) + QStringLiteral("Page No :2") + lineEnds(1)
        + dashes(78) + lineEnds(1);
    return p;
}

}  // namespace

QList<PageCase> registerPages() {
    return {
        {"journal register", journalRegister},
        {"cash book", cashBook},
        {"day book", dayBook},
        {"receipt register", receiptRegister},
        {"purchase register, date wise", [] { return purchaseRegisterPages(PurchaseRegisterKind::Date); }},
        {"purchase register, party wise", [] { return purchaseRegisterPages(PurchaseRegisterKind::Party); }},
        {"sale register, date wise", [] { return saleRegisterPages(SaleRegisterKind::Date); }},
        {"sale register, party wise", [] { return saleRegisterPages(SaleRegisterKind::Party); }},
        {"sale register, tax wise", [] { return saleRegisterPages(SaleRegisterKind::Tax); }},
        {"sale register, company wise", [] { return saleRegisterPages(SaleRegisterKind::Company); }},
    };
}

}  // namespace bahi::test
