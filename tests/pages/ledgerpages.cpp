// The paged prints of the ledgers.

#include "common/databasefiles.h"
#include "common/runstate.h"
#include "ledgers/bazaarprint.h"
#include "ledgers/ledgerprint.h"
#include "ledgers/ledgertext.h"
#include "ledgers/periodledger.h"
#include "pagecases.h"
#include "platform/db.h"
#include "print/nextrow.h"
#include "print/pagedtext.h"
#include "print/textreport.h"
#include "support/vatbuilders.h"

namespace bahi::test {

namespace {

using pagedtext::blanks;
using pagedtext::control;
using pagedtext::dashes;

const QString kFirm = QStringLiteral("FIRM");
const QString kColumnHeads =
    QStringLiteral(" DATE         PARTICULARS                DEBIT        CREDIT         BALANCE");

// A ledger line of 10.00 debit, its particulars the row's mark.
TmpTrailLine trailLine(int n, const QString& vrtype = QStringLiteral("JB"), qint64 vrno = 0) {
    TmpTrailLine line;
    line.seq = n;
    line.vrtype = vrtype;
    line.vrno = vrno ? vrno : n;
    line.vrdate = QDate(2007, 5, 1);
    line.particulars = rowMark(n);
    line.debit = 10;
    line.balance = 10.0 * n;
    line.booktype = 1;
    return line;
}

// The ledger of one head: the heading counts 9 lines; an entry 3 before its check and 1 after
// it, and a line more for the party of a sale bill that is not the account's.
PagedPrint ledgerText() {
    FreshFolder folder;
    auto lines = std::make_shared<QList<TmpTrailLine>>();
    auto bill = std::make_shared<qint64>(0);
    const LedgerTextHeader header{kFirm, kFrom, kTo, QStringLiteral("SALES"), QStringLiteral("KOTA")};
    PagedPrint p;
    p.pageLength = 78;
    p.fresh = [folder, lines, bill]() mutable {
        folder.renew();
        lines->clear();
        const int rice = addVatProduct(QStringLiteral("RICE"), addVatTaxClass(QStringLiteral("VAT 4%"), 4, 2));
        *bill = addVatSale(
            {.party = addVatParty(QStringLiteral("RAM TRADERS"), QStringLiteral("T-1"), QStringLiteral("AMBALA")),
             .lines = {{rice, 100, 4}}});
    };
    const auto entry = [lines](int n) { lines->append(trailLine(n)); };
    p.first = {9 + 3, entry};
    p.steps = {{1 + 3, entry},
               {1 + 4, [lines, bill](int n) { lines->append(trailLine(n, QStringLiteral("SB"), *bill)); }}};
    p.print = [lines, header] { return crlfText(ledgerTextLines(dataFile(), header, *lines)); };
    const QString rule = dashes(79);
    p.pageBreak = lineEnds(1) + rule + lineEnds(10) + QStringLiteral("  Account  : SALES") + lineEnds(2) + blanks(60)
        + QStringLiteral("PAGE NO.: 2") + lineEnds(1) + rule + lineEnds(1) + kColumnHeads + lineEnds(1) + rule;
    return p;
}

// The period ledger: after the opening line, the check after a row finds the rows of the page
// before it; a block of rules and running totals closes the page.
PagedPrint periodLedger() {
    auto lines = std::make_shared<QList<TmpTrailLine>>();
    PagedPrint p;
    p.pageLength = 40;
    p.fresh = [lines] {
        lines->clear();
        TmpTrailLine opening;
        opening.particulars = QStringLiteral("Opening Balance");
        lines->append(opening);
    };
    const auto add = [lines](int n) { lines->append(trailLine(n)); };
    p.first = {0, add};
    p.steps = {{1, add}};
    p.print = [lines] {
        const PeriodTextHeader header{kFirm, QStringLiteral("01/04/07"), QStringLiteral("31/03/08"),
                                      QStringLiteral("SALES")};
        return crlfText(printedLines([&](PagedText& out) { writePeriodLedgerText(out, header, 0, listRows(*lines)); }));
    };
    // The 41 rows of the page add up to 410.00 debit; a row after a block stands after two
    // empty lines.
    const QString rule = dashes(96);
    p.pageBreak = rule + lineEnds(1) + blanks(5) + QStringLiteral("Total") + blanks(44) + QStringLiteral("    410.00")
        + blanks(5) + QStringLiteral("       .00") + lineEnds(1) + rule + lineEnds(3);
    p.linesAfterMark = 1;
    return p;
}

// The market-area ledger: the check after a line finds the lines of the page before it; the
// page closes with its totals.
PagedPrint bazaarLedger() {
    auto lines = std::make_shared<QList<TmpTrailLine>>();
    PagedPrint p;
    p.pageLength = 40;
    p.fresh = [lines] { lines->clear(); };
    const auto add = [lines](int n) { lines->append(trailLine(n)); };
    p.first = {0, add};
    p.steps = {{1, add}};
    p.print = [lines] { return crlfText(bazaarLedgerTextLines({kFrom, kTo, QStringLiteral("ram traders")}, *lines)); };
    const QString rule = dashes(80);
    p.pageBreak = lineEnds(1) + rule + lineEnds(1) + QStringLiteral("  Total :") + blanks(25)
        + QStringLiteral("        410.00") + blanks(1) + QStringLiteral("         0.00") + lineEnds(1) + rule
        + lineEnds(10) + blanks(65) + QStringLiteral("Page No :2") + lineEnds(1) + blanks(15)
        + QStringLiteral("LEDGER From :01/04/2007 To :31/03/2008") + lineEnds(1)
        + QStringLiteral("  Account Head : RAM TRADERS -  Station") + lineEnds(1) + rule + lineEnds(1);
    return p;
}

// The continuous ledger of a group: the count starts at 1; the first head's block counts 10
// lines before its opening line, each ledger line 1.
PagedPrint contiLedger() {
    FreshFolder folder;
    auto head = std::make_shared<int>(0);
    PagedPrint p;
    p.pageLength = 60;
    p.fresh = [folder, head]() mutable {
        folder.renew();
        *head = addHead(QStringLiteral("RAM TRADERS"), 7);
        addParty(*head, addStation(QStringLiteral("AMBALA")));
        DataDb->run(QStringLiteral("UPDATE PartyDetails SET EccCode = 'TIN-1' WHERE PartyCode = ?"), {*head});
    };
    const auto add = [head](int n) {
        DataDb->run(QStringLiteral("INSERT INTO Ledger (TrNo, VrNo, VrDate, Amount, HeadCode, GpCode, VrType, "
                                   "Particulars) VALUES (?, ?, ?, 10, ?, 7, 3, ?)"),
                    {n, n, QDate(2007, 5, 1), *head, rowMark(n)});
    };
    p.first = {1 + 1 + 2 + 1 + 1 + 1 + 1 + 3 + 1, [](int) {}};  // the opening line: its row adds nothing
    p.steps = {{1, add}};
    p.print = [] { return crlfText(contiLedgerLines(dataFile(), 7, kFrom, kTo, kFirm)); };
    const QString rule = dashes(79);
    p.pageBreak = lineEnds(1) + rule + lineEnds(10) + QStringLiteral("  Account  :: RAM TRADERS") + lineEnds(1)
        + QStringLiteral("  TIN     : TIN-1") + lineEnds(1) + blanks(60) + QStringLiteral("PAGE NO.: 2") + lineEnds(1)
        + rule + lineEnds(1) + kColumnHeads + lineEnds(1) + rule + lineEnds(1);
    return p;
}

}  // namespace

QList<PageCase> ledgerPages() {
    return {
        {"ledger text", ledgerText},
        {"period ledger", periodLedger},
        {"bazaar ledger", bazaarLedger},
        {"continuous ledger", contiLedger},
    };
}

}  // namespace bahi::test
