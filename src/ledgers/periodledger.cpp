/*
 * Reads the group and head lists behind the period ledger screen and writes that ledger as
 * 96-column paged text. ledgerGroups and periodHeads query AccountGps and AccountHeads, with
 * optional filters appended to the SQL. writePeriodLedgerText pulls trail lines one at a time
 * through a NextTrailLine callback and lays them out on a PagedText whose paging foot prints
 * running debit and credit totals. periodLedgerTextLines turns a built HeadLedger into such lines
 * and collects the printed output as strings.
 */
#include "ledgers/periodledger.h"

#include "common/findtext.h"
#include "common/lookups.h"
#include "ledgers/ledgerprint.h"
#include "platform/dates.h"
#include "platform/db.h"
#include "platform/numbers.h"
#include "print/pagedtext.h"

namespace bahi {

using namespace pagedtext;

QList<GroupEntry> ledgerGroups(Database& db) {
    QList<GroupEntry> groups;
    Statement st = db.query(QStringLiteral("SELECT GpName, GpCode FROM AccountGps ORDER BY GpName, GpCode"));
    while (st.next()) {
        // The "All Group" entry is added only when the first group row arrives, so an empty
        // AccountGps gives an empty list rather than one holding "All Group" alone.
        if (groups.isEmpty()) groups.append({kAllGroups, kAllGroupsCode});
        groups.append({st.toText(0), st.toInt64(1)});
    }
    return groups;
}

QList<PeriodHead> periodHeads(Database& db, qint64 group, const QString& findText) {
    // The correlated subquery gives the party's Destination, or Null when the head has no
    // PartyDetails row; WHERE 1 = 1 lets each optional filter be appended as a plain AND clause.
    QString sql = QStringLiteral(
        "SELECT AccountHeads.HeadCode, AccountHeads.GpCode, AccountHeads.OpnBalance, "
        "(SELECT PartyDetails.Destination FROM PartyDetails WHERE PartyDetails.PartyCode = AccountHeads.HeadCode) "
        "AS destination, AccountHeads.HeadName FROM AccountHeads WHERE 1 = 1");
    QVariantList params;
    if (group != kAllGroupsCode) {
        sql += QStringLiteral(" AND AccountHeads.GpCode = ?");
        // Each parameter is appended right after its clause, so the order of params always matches
        // the order of the ? placeholders.
        params << group;
    }
    if (!findText.isEmpty()) {
        // The ESCAPE clause makes a backslash in the pattern from likePrefix escape the next
        // character, so an escaped % or _ matches itself.
        sql += QStringLiteral(" AND AccountHeads.HeadName LIKE ? ESCAPE '\\'");
        params << likePrefix(findText);
    }
    sql += QStringLiteral(" ORDER BY AccountHeads.HeadName, AccountHeads.HeadCode");
    Statement st = db.prepare(sql);
    st.bindAll(params);
    QList<PeriodHead> heads;
    // The select returns HeadCode, GpCode, OpnBalance, destination and HeadName in that order, so
    // the indexes are reordered to fill text, gpCode, headCode and opnBalance; with no destination
    // the text ends in " , ".
    while (st.next())
        heads.append(
            {st.toText(4) + QStringLiteral(" , ") + st.toText(3), st.toInt64(1), st.toInt64(0), st.toDouble(2)});
    return heads;
}

// Drops only the zero before the point: "0.50" becomes ".50" and "-0.50" becomes "-.50" (the
// character after the sign is removed); "12.50" is left as amountText gives it.
QString subtotalNumber(Money value) {
    QString text = amountText(value);
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    else if (text.startsWith(QLatin1String("-0.")))
        text.remove(1, 1);
    return text;
}

void writePeriodLedgerText(PagedText& out, const PeriodTextHeader& header, double yearOpening,
                           const NextTrailLine& next) {
    // Ninety-six dashes, the full width of the print.
    const QString rule = dashes(96);
    out.emptyLines(2);
    out.line(blanks(38) + header.companyName);
    out.end();
    out.line(blanks(50) + QStringLiteral("Ledger"));
    out.line(blanks(13) + QStringLiteral("                      From : ") + textLeft(header.fromText, 10)
             + QStringLiteral("   To : ") + textLeft(header.toText, 10));
    out.emptyLines(2);
    out.line(QStringLiteral("  Account Head : ") + header.account);
    out.end();
    out.line(rule);
    out.line(
        QStringLiteral("Type  Vr.No  Date      Particulars                       Debit          Credit      Balance"));
    out.end();
    out.line(rule);

    // The running totals in a block of rules after every 41st row and at the end.
    DebitCreditTotals totals;
    // The block captures totals by reference, so each time it runs it prints the sums of every row
    // so far, not those of one page.
    const auto block = [&](PagedText& t) {
        t.line(rule);
        t.line(blanks(5) + QStringLiteral("Total") + blanks(44) + fieldRight(subtotalNumber(totals.debit), 10)
               + QStringLiteral("     ") + fieldRight(subtotalNumber(totals.credit), 10));
        t.line(rule);
    };
    // Forty-one counted rows make a page, and block is the foot written when a page fills.
    out.setPaging({.linesPerPage = 41, .restartAt = 0, .foot = block, .heading = {}});

    TmpTrailLine line;
    // The first line from `next` is not a row: only its balance is used, printed as its absolute
    // value in the Credit column with Cr. when zero or below, else in the Debit column with Dr.;
    // the year's opening follows with the same sign rule, so 0 shows Cr.
    if (next && next(line)) {
        const Money opening = toMoney(line.balance);
        out.line(QStringLiteral("Opening Balance :                          ")
                 + (opening <= 0 ? blanks(30) + amountText(qAbs(opening)) + QStringLiteral(" Cr.")
                                 : amountText(opening) + QStringLiteral(" Dr."))
                 + blanks(3) + plainNumber(yearOpening) + u' '
                 + (yearOpening <= 0 ? QStringLiteral(" Cr.") : QStringLiteral(" Dr.")));
        while (next(line)) {
            out.end();
            if (out.page() > 1 && out.counted() == 0) out.end();  // the first row after a block
            const LineAmounts amounts = lineAmounts(line);
            // The row is added to the totals before it is written, so a block printed when this
            // row fills the page already includes it.
            totals.add(amounts);
            QString text = blanks(2) + textLeft(line.vrtype, 2) + blanks(2)
                + textLeft(line.vrno ? QString::number(*line.vrno) : QString(), 5) + blanks(2)
                + textLeft(pagedtext::dateText(line.vrdate), 10) + blanks(2) + textLeft(line.particulars, 30);
            // A positive debit fills the Debit column; otherwise the credit is moved 14 blanks
            // right into the Credit column, and a row with neither amount still prints its zero
            // there.
            if (amounts.debit > 0)
                text += amountRight(amounts.debit, 9);
            else
                text += blanks(14) + amountRight(amounts.credit, 9);
            text += blanks(4);
            // Debit rows add 14 blanks before the balance to match the 14 that credit rows put
            // before their amount, so the balance lands in one column on both kinds of row.
            if (amounts.debit > 0) text += blanks(14);
            text += amountRight(qAbs(amounts.balance), 9);
            // A zero balance gets neither Dr. nor Cr.
            if (amounts.balance > 0) text += QStringLiteral(" Dr.");
            if (amounts.balance < 0) text += QStringLiteral(" Cr.");
            out.line(text);
            out.count();
            out.breakPageIfFull();
        }
    }
    // The final block prints the grand totals; it is also written when `next` gives no line,
    // leaving the header and a block of zero totals.
    block(out);
    // Clearing the paging leaves `out` with no foot that refers to totals and rule, locals that
    // end with this call.
    out.setPaging({});  // the foot adds up this print's totals
}

QStringList periodLedgerTextLines(const PeriodTextHeader& header, const HeadLedger* ledger) {
    // With no ledger, an empty NextTrailLine and a year opening of 0 yield only the header and the
    // closing block.
    if (!ledger) return printedLines([&](PagedText& out) { writePeriodLedgerText(out, header, 0, {}); });
    const QList<TmpTrailLine> lines = tmpTrailLines(*ledger, TrailParticulars::ParticularsOnly);
    return printedLines(
        [&](PagedText& out) { writePeriodLedgerText(out, header, ledger->openingBalance, listRows(lines)); });
}

}  // namespace bahi
