/*
 * Writes the market-area prints line by line into a PagedText: the party ledger from TmpTrail with
 * page totals, a bazaar's pending-bill summary and the continuous ledger of a group's party heads.
 * The two paged writers install page callbacks with setPaging that capture their own locals by
 * reference, and clear them with setPaging({}) before returning. The continuous ledger refills
 * TmpTrail for each head and marks its lines with a sale type through markSaleTypes before reading
 * them back with a TrailCursor. The ...Lines functions run the same writers through printedLines.
 */
#include "ledgers/bazaarprint.h"

#include "common/lookups.h"
#include "common/money.h"
#include "common/runstate.h"
#include "ledgers/ledgerprint.h"
#include "platform/dates.h"
#include "platform/db.h"
#include "platform/numbers.h"
#include "print/pagedtext.h"
#include "print/textreport.h"

namespace bahi {

using namespace pagedtext;

namespace {

const QString kBlank = QStringLiteral(" ");

// An empty line, then the page number at the right.
void pageHeader(PagedText& out, int pageNo) {
    out.end();
    out.line(blanks(65) + QStringLiteral("Page No :") + QString::number(pageNo));
}

void writeBazaarLedger(PagedText& out, const BazaarPrintHeader& header, const NextTrailLine& next) {
    const QString rule = dashes(80);
    // The first page's heading shifts the account five places and labels it "Bazaar"; later pages,
    // written through the paging callback, show the station label instead.
    const auto heading = [&header, rule](PagedText& t, bool first) {
        pageHeader(t, t.page());
        t.line(blanks(15) + QStringLiteral("LEDGER From :") + dmyText(header.from) + QStringLiteral(" To :")
               + dmyText(header.to));
        t.line(QStringLiteral("  Account Head : ") + (first ? blanks(5) : QString()) + header.account.toUpper()
               + QStringLiteral(" -  ") + (first ? QStringLiteral("Bazaar") : header.station));
        t.line(rule);
        t.line(QStringLiteral("Type   Vr.No  Date      Particulars           Debit      Credit     Balance").toUpper());
        t.line(rule);
    };
    const QString total = QStringLiteral("  Total :") + blanks(25);
    // A page holds 41 lines and closes with their totals.
    DebitCreditTotals page;
    // The foot prints the sums of the lines since the last break and then clears them, so each
    // page carries only its own totals.
    out.setPaging({.linesPerPage = 41,
                   .restartAt = 0,
                   .foot =
                       [&](PagedText& t) {
                           totalBetweenRules(
                               t, rule, total + amountRight(page.debit, 14) + kBlank + amountRight(page.credit, 13));
                           t.emptyLines(8);
                           page = {};
                       },
                   .heading = [&](PagedText& t) { heading(t, false); }});

    heading(out, true);
    TmpTrailLine line;
    while (next(line)) {
        const LineAmounts amounts = lineAmounts(line);
        page.add(amounts);
        out.end();
        // Fixed columns: type 2, number 4 (blank when the line has none), date 10, trimmed
        // particulars 15, debit and credit 12 each, balance 13; a balance of 0 or less is labelled
        // CR.
        out.write(blanks(2) + textLeft(line.vrtype, 2) + kBlank
                  + textLeft(line.vrno ? QString::number(*line.vrno) : QString(), 4) + kBlank
                  + textLeft(pagedtext::dateText(line.vrdate), 10) + kBlank + textLeft(trimBlanks(line.particulars), 15)
                  + kBlank + amountRight(amounts.debit, 12) + kBlank + amountRight(amounts.credit, 12) + kBlank
                  + amountRight(amounts.balance, 13) + kBlank
                  + (amounts.balance > 0 ? QStringLiteral("DR.") : QStringLiteral("CR.")));
        out.count();
        out.breakPageIfFull();
    }
    // The foot cleared page at each break, so this last total holds only the lines after the last
    // break, in fields of 15 and 13 with no blank between them.
    totalBetweenRules(out, rule, total + amountRight(page.debit, 15) + amountRight(page.credit, 13));
    // The callbacks refer to page, header and rule of this call, so they must not be left on out
    // after it returns.
    out.setPaging({});  // the foot adds up this print's page totals
}

// The sale type of the lines of TmpTrail after its opening line: "VAT" from a line of sale type
// 1 on, "RET" from a line of another sale type on (a line of none, or of 0, keeps the one
// before it); Null before the first such line.
void markSaleTypes(Database& db, qint64 openingSeq) {
    // run counts the rows with a nonzero book type up to each row, so every run starts at such a
    // row and FIRST_VALUE hands its mark on to the rows of 0 or Null after it. Example: book types
    // 0, 1, 0, 3, Null give runs 0, 1, 1, 2, 2 and marks Null, VAT, VAT, RET, RET. Rows up to
    // openingSeq keep their comp.
    db.run(QStringLiteral("UPDATE temp.TmpTrail SET comp = marks.comp FROM ("
                          "SELECT seq, FIRST_VALUE(mark) OVER (PARTITION BY run ORDER BY seq) AS comp FROM ("
                          "SELECT seq, CASE WHEN booktype = 1 THEN 'VAT' WHEN booktype <> 0 THEN 'RET' END AS mark, "
                          "COUNT(CASE WHEN booktype <> 0 THEN 1 END) OVER (ORDER BY seq) AS run "
                          "FROM temp.TmpTrail WHERE seq > ?)) AS marks WHERE TmpTrail.seq = marks.seq"),
           {openingSeq});
}

}  // namespace

// ---- the party ledger ----------------------------------------------------------------------

QStringList bazaarLedgerTextLines(const BazaarPrintHeader& header, const QList<TmpTrailLine>& trail) {
    // The same writer as the TmpTrail print, fed from the given list, with its output collected as
    // lines.
    return printedLines([&](PagedText& out) { writeBazaarLedger(out, header, listRows(trail)); });
}

void writeBazaarLedgerText(PagedText& out, Database& db, const BazaarPrintHeader& header) {
    // The cursor reads TmpTrail only as the writer asks for its next line.
    TrailCursor trail(db);
    writeBazaarLedger(out, header, [&](TmpTrailLine& line) { return trail.next(line); });
}

// ---- the summary of pending bills ----------------------------------------------------------

void writeBazaarSummary(PagedText& out, Database& db, qint64 bazaarId, const QString& bazaarText, const QDate& from,
                        const QDate& to) {
    const QString rule = dashes(78);
    out.emptyLines(2);
    // The summary installs no paging of its own; its heading always says page 1.
    pageHeader(out, 1);
    out.end();
    out.line(QStringLiteral(" BAZAAR WISE SUMMARY FROM :") + dmyText(from) + QStringLiteral("  TO : ") + dmyText(to));
    out.line(QStringLiteral(" BAZAAR : ") + bazaarText);
    out.line(rule);
    out.line(QStringLiteral("      PARTY NAME   / Pending Bill No                           BALANCE     "));
    out.line(rule);

    // A party comes in through a Ledger sale line (Vrtype 5) with Tag Null or 0, but its bills are
    // read from Sale.Tag, and a party with no pending Sale row is skipped below. from and to
    // appear only in the heading; neither query takes a date.
    Statement parties = db.query(QStringLiteral("SELECT h.HeadCode, h.HeadName FROM (AccountHeads h INNER JOIN "
                                                "PartyDetails p ON p.PartyCode = h.HeadCode) "
                                                "INNER JOIN Ledger l ON l.HeadCode = h.HeadCode "
                                                "WHERE p.Bazaar = ? AND l.Vrtype = 5 AND COALESCE(l.Tag, 0) = 0 "
                                                "GROUP BY h.HeadCode, h.HeadName ORDER BY h.HeadName, h.HeadCode"),
                                 {bazaarId});
    // A party's own pending bills, each with the party's Ledger rows of that bill.
    Statement bills = db.prepare(QStringLiteral("SELECT l.VrDate, l.VrNo, ") + moneySumSql(QStringLiteral("l.Amount"))
                                 + QStringLiteral(" FROM Sale s INNER JOIN Ledger l "
                                                  "ON l.VrNo = s.Vrno AND l.BookType = s.saletype "
                                                  "AND l.HeadCode = s.AccountOf "
                                                  "WHERE l.Vrtype = 5 AND s.AccountOf = ? AND s.Tag = 0 "
                                                  "GROUP BY l.VrDate, l.VrNo, s.saletype "
                                                  "ORDER BY l.VrDate, l.VrNo, s.saletype"));
    Money total = 0;
    while (parties.next()) {
        const qint64 head = parties.toInt64(0);
        // The bills statement is prepared once, then reset and rebound for each party, with bind
        // taking a 1-based index. Each bill gives one "date-amount ," pair, its amount the Money
        // sum of the party's Ledger rows of that number and sale type.
        bills.reset();
        bills.bind(1, head);
        QString pairs;
        bool any = false;
        while (bills.next()) {
            any = true;
            pairs += pagedtext::dateText(bills.toDate(0)) + QStringLiteral("-")
                + plainNumber(fromMoney(bills.toInt64(2))) + QStringLiteral(" ,");
        }
        out.end();
        if (!any) continue;
        // The total is summed as Money; the line shows the balance rounded half to even to two
        // places, and the total is rounded to rupees only when printed.
        const double balance = GetHeadBalance(db, head);
        total += toMoney(balance);
        out.line(kBlank + textLeft(parties.toText(1), 45) + blanks(17)
                 + fieldRight(plainNumber(roundHalfEven(balance, 2)), 12));
        // The pair list is printed in condensed type, switched off again after its closing
        // bracket.
        out.write(control(kCondensedOn) + kBlank + QStringLiteral("      (") + pairs + QStringLiteral(")")
                  + control(kCondensedOff));
    }
    totalBetweenRules(out, rule, blanks(25) + QStringLiteral("Total :") + amountText(roundedToRupees(total)));
}

QStringList bazaarSummaryLines(Database& db, qint64 bazaarId, const QString& bazaarText, const QDate& from,
                               const QDate& to) {
    return printedLines([&](PagedText& out) { writeBazaarSummary(out, db, bazaarId, bazaarText, from, to); });
}

// ---- the continuous ledger of a group ------------------------------------------------------

void writeContiLedger(PagedText& out, Database& db, qint64 gpCode, const QDate& from, const QDate& to,
                      const QString& companyName) {
    // Only heads with a PartyDetails row are listed; the GROUP BY folds repeated rows with the
    // same station and TIN, but a head with differing ones is printed once for each.
    Statement heads =
        db.query(QStringLiteral("SELECT h.HeadCode, h.HeadName, s.Descr, p.EccCode, h.OpnBalance, h.GpCode "
                                "FROM (AccountHeads h INNER JOIN PartyDetails p ON h.HeadCode = p.PartyCode) "
                                "LEFT JOIN MastStation s ON p.StationId = s.Id WHERE h.GpCode = ? "
                                "GROUP BY h.HeadCode, h.HeadName, s.Descr, p.EccCode, h.OpnBalance, h.GpCode "
                                "ORDER BY h.HeadName, h.HeadCode"),
                 {gpCode});
    const QString rule = dashes(79);
    const QString columnHeads = ledgerColumnHeads();
    QString name;  // of the head being printed
    QString tin;
    // Under the account line of a page: the TIN, the page number and the column heads.
    const auto pageTop = [&](PagedText& t) {
        for (const QString& text :
             {QStringLiteral("  TIN     : ") + tin, ledgerPageNoLine(t.page()), rule, columnHeads, rule}) {
            t.end();
            t.write(text);
            t.count();
        }
    };
    // Pages of 60 lines, counted from 1 on the first; a head runs on over them.
    out.setPaging({.linesPerPage = 60,
                   .restartAt = 0,
                   .foot = ruleFoot(rule, 8),
                   .heading =
                       [&](PagedText& t) {
                           t.end();
                           t.write(QStringLiteral("  Account  :: ") + name);
                           t.count();
                           pageTop(t);
                       }});
    out.count();

    bool first = true;
    while (heads.next()) {
        name = heads.toText(1);
        tin = heads.toText(3);
        // TmpTrail is rebuilt for this head before it is read; only its lines after the opening
        // line get sale-type marks, and a head with no opening line is not marked here.
        fillHeadTrail(db, heads.toInt64(5), heads.toInt64(0), from, to, heads.toDouble(4), TrailParticulars::Joined);
        if (const std::optional<TrailOpening> opening = trailOpening(db)) markSaleTypes(db, opening->seq);

        out.end();
        out.count();
        // The company line and the [ LEDGER ] title appear once, above the first head; every later
        // head opens with its period and account lines only.
        if (first) {
            out.end();
            out.line(ledgerCompanyLine(companyName));
            out.write(blanks(33) + QStringLiteral("[ LEDGER ]"));
            out.count(2);
            first = false;
        }
        out.end();
        out.write(blanks(25) + QStringLiteral("From ") + dmyText(from) + QStringLiteral(" to ") + dmyText(to));
        out.end();
        out.write(QStringLiteral("  Account : ") + name + kBlank + heads.toText(2));
        out.count(2);
        pageTop(out);

        DebitCreditTotals headTotals;
        TrailCursor trail(db);
        TmpTrailLine line;
        while (trail.next(line)) {
            const LineAmounts amounts = lineAmounts(line);
            headTotals.add(amounts);
            // A two-digit year: the eight-character column holds the whole date.
            out.end();
            // The balance is printed without its sign, its side given by DR. or CR.; a zero
            // balance is labelled CR.
            out.write(
                kBlank
                + textLeft(line.vrdate.isValid() ? formatDate(line.vrdate, QStringLiteral("dd/mm/yy")) : QString(), 8)
                + control(kCondensedOn) + kBlank + textLeft(trimBlanks(line.particulars), 42) + control(kCondensedOff)
                + kBlank + amountRight(amounts.debit, 13) + kBlank + amountRight(amounts.credit, 13)
                + amountRight(qAbs(amounts.balance), 13) + kBlank
                + (amounts.balance > 0 ? QStringLiteral("DR.") : QStringLiteral("CR.")));
            out.count();
            out.breakPageIfFull();
        }
        // The head's total sits under a rule of 80, one wider than the page rule, and is counted
        // as three lines toward the 60.
        totalBetweenRules(out, dashes(80),
                          QStringLiteral("  Total :") + blanks(26) + amountRight(headTotals.debit, 14)
                              + amountRight(headTotals.credit, 14));
        out.count(3);
    }
    // The callbacks capture name, tin, rule and columnHeads of this call; clearing them keeps a
    // later print from calling into them.
    out.setPaging({});  // the page callbacks name this print's heads
}

QStringList contiLedgerLines(Database& db, qint64 gpCode, const QDate& from, const QDate& to,
                             const QString& companyName) {
    return printedLines([&](PagedText& out) { writeContiLedger(out, db, gpCode, from, to, companyName); });
}

// Each GroupEntry takes the group name first, then its code.
QList<GroupEntry> contiGroups(Database& db) {
    QList<GroupEntry> out;
    Statement q = db.query(QStringLiteral("SELECT GpName, GpCode FROM AccountGps ORDER BY GpName"));
    while (q.next()) out.append({q.toText(0), q.toInt64(1)});
    return out;
}

}  // namespace bahi
