/*
 * Produces the two prints of one head's ledger. writeLedger lays out the paged text from a line
 * source, which is either a given list (ledgerTextLines) or TmpTrail read through TrailCursor
 * (writeLedgerText). For each purchase or sale bill it looks up the bill's party with billParty.
 * fillLedgerReportRows refills the connection's temp table Ledger_Query from a HeadLedger inside a
 * transaction, taking one only when none is already open. ledgerReportFormulas gives the named
 * values the report template is handed alongside those rows.
 */
#include "ledgers/ledgertext.h"

#include "common/lookups.h"
#include "common/money.h"
#include "ledgers/ledgerlines.h"
#include "ledgers/ledgerprint.h"
#include "platform/dates.h"
#include "platform/db.h"
#include "print/pagedtext.h"
#include "print/textreport.h"

#include <cmath>

namespace bahi {

using namespace pagedtext;

namespace {

struct Party {
    QString name;
    QString station;
};

// The party of a purchase or sale bill of that number, with its station (a party without
// party details or without a station is not found).
std::optional<Party> billParty(Database& db, const TmpTrailLine& line) {
    // Without a voucher number there is nothing to match, so no query is run.
    if (!line.vrno) return std::nullopt;
    Statement st = [&] {
        // Any book other than "PB" takes the sale query; the caller only asks for "PB" and "SB".
        if (line.vrtype == QLatin1String("PB"))
            return db.query(QStringLiteral("SELECT AccountHeads.HeadName, MastStation.Descr FROM ((Purchase "
                                           "INNER JOIN AccountHeads ON Purchase.Seller = AccountHeads.HeadCode) "
                                           "INNER JOIN PartyDetails ON PartyDetails.PartyCode = AccountHeads.HeadCode) "
                                           "INNER JOIN MastStation ON PartyDetails.StationId = MastStation.Id "
                                           "WHERE Purchase.Vrno = ? GROUP BY AccountHeads.HeadName, MastStation.Descr "
                                           "ORDER BY AccountHeads.HeadName, MastStation.Descr"),
                            {*line.vrno});
        // A line with a Null BookType is matched against sale type 1.
        return db.query(QStringLiteral("SELECT AccountHeads.HeadName, MastStation.Descr FROM ((Sale "
                                       "INNER JOIN AccountHeads ON Sale.AccountOf = AccountHeads.HeadCode) "
                                       "INNER JOIN PartyDetails ON PartyDetails.PartyCode = AccountHeads.HeadCode) "
                                       "INNER JOIN MastStation ON PartyDetails.StationId = MastStation.Id "
                                       "WHERE Sale.Vrno = ? AND Sale.saletype = ? "
                                       "GROUP BY AccountHeads.HeadName, MastStation.Descr "
                                       "ORDER BY AccountHeads.HeadName, MastStation.Descr"),
                        {*line.vrno, line.booktype.value_or(1)});
    }();
    // When several party and station pairs match, the grouping and ordering make the
    // alphabetically first one win.
    if (!st.next()) return std::nullopt;
    return Party{st.toText(0), st.toText(1)};
}

void writeLedger(PagedText& out, Database& db, const LedgerTextHeader& header, const NextTrailLine& next) {
    // The 79-dash rule is shared by the page foot, the page heading, the first header and the
    // totals block.
    const QString rule = dashes(79);
    const QString columnHeads = ledgerColumnHeads();
    // A full page closes with a rule and empty lines; the next opens with the account, its
    // number and the column heads, its rule left open for the first entry to close.
    out.setPaging({.linesPerPage = 78,
                   .restartAt = 0,
                   .foot =
                       [rule](PagedText& t) {
                           // The open entry line is closed before the rule, so the foot never runs
                           // on into it.
                           t.end();
                           t.write(rule);
                           t.emptyLines(10);
                       },
                   .heading =
                       [rule, columnHeads, account = header.account](PagedText& t) {
                           t.line(QStringLiteral("  Account  : ") + account);
                           t.end();
                           t.line(ledgerPageNoLine(t.page()));
                           t.line(rule);
                           t.line(columnHeads);
                           // write rather than line leaves the rule open; the next entry's end
                           // calls close it.
                           t.write(rule);
                       }});

    // Closes anything left open in `out` before the first header starts.
    out.end();
    out.line(ledgerCompanyLine(header.companyName));
    out.line(blanks(20) + QStringLiteral(" LEDGER ") + QStringLiteral("From ") + dmyText(header.from)
             + QStringLiteral(" to ") + dmyText(header.to));
    out.line(ledgerPageNoLine(1));
    out.line(QStringLiteral("  Account : ") + header.account + u' ' + header.station);
    out.line(rule);
    out.line(columnHeads);
    out.line(rule);
    // The first page's header is counted explicitly, so the page-full test includes it.
    out.count(9);  // the first page's count starts at 1

    int entries = 0;  // entries that did not end a page, over the whole print
    DebitCreditTotals totals;
    TmpTrailLine line;
    while (next(line)) {
        const LineAmounts amounts = lineAmounts(line);
        // Every line's debit and credit are added before it is written, including an opening line
        // if the trail holds one.
        totals.add(amounts);
        out.end();
        out.end();
        // Fixed-width layout: book in 2 places, number in 3 (empty when Null), date in 10, then
        // Debit, Credit and the unsigned balance in 13 each. The balance is followed by "DR." when
        // positive, otherwise "CR.", so a balance of 0 prints as CR.
        out.line(blanks(2) + textLeft(line.vrtype, 2) + blanks(2)
                 + textLeft(line.vrno ? QString::number(*line.vrno) : QString(), 3) + blanks(1)
                 + textLeft(pagedtext::dateText(line.vrdate), 10) + blanks(12) + amountRight(amounts.debit, 13)
                 + blanks(2) + amountRight(amounts.credit, 13) + blanks(2) + amountRight(qAbs(amounts.balance), 13)
                 + blanks(1) + textRight(amounts.balance > 0 ? QStringLiteral("DR.") : QStringLiteral("CR."), 3));
        // The particulars line is written but left open, so the next entry's end calls close it,
        // and it is counted together with the entry line.
        out.write(blanks(2) + u'[' + textLeft(trimBlanks(line.particulars), 65));
        out.count(3);

        if (line.vrtype == QLatin1String("PB") || line.vrtype == QLatin1String("SB")) {
            const std::optional<Party> party = billParty(db, line);
            // The comparison is with the trimmed party name, so a bill of the shown account itself
            // adds no party line.
            if (party && trimBlanks(party->name) != header.account) {
                out.end();
                out.write(blanks(2) + u'[' + trimBlanks(party->name) + blanks(2) + trimBlanks(party->station));
                out.count();
            }
        }

        // An entry is tallied only when it did not trigger a page break; such a break starts the
        // next page through the foot and heading above.
        if (!out.breakPageIfFull()) {
            out.count();
            ++entries;
        }
    }

    totalBetweenRules(out, rule,
                      blanks(2) + QStringLiteral("Total :") + blanks(22) + amountRight(totals.debit, 14) + blanks(1)
                          + amountRight(totals.credit, 14));
    // The trailing empty lines are the tally less 38: 40 tallied entries give 2.
    out.emptyLines(entries - 38);
}

}  // namespace

QStringList ledgerTextLines(Database& db, const LedgerTextHeader& header, const QList<TmpTrailLine>& trail) {
    // listRows turns the list into the same line source the cursor gives, so both prints share one
    // layout.
    return printedLines([&](PagedText& out) { writeLedger(out, db, header, listRows(trail)); });
}

void writeLedgerText(PagedText& out, Database& db, const LedgerTextHeader& header) {
    TrailCursor trail(db);
    writeLedger(out, db, header, [&](TmpTrailLine& line) { return trail.next(line); });
}

void fillLedgerReportRows(Database& db, const HeadLedger& ledger) {
    db.execScript(QStringLiteral(
        "CREATE TEMP TABLE IF NOT EXISTS Ledger_Query (LineNo INTEGER, HeadCode INTEGER, GpCode INTEGER, "
        "VrNo INTEGER, VrDate TEXT, Amount REAL, Particulars TEXT, Vrtype INTEGER, Book TEXT, "
        "HeadName TEXT COLLATE NOCASE, Debit REAL, Credit REAL, Balance REAL, DrCr TEXT)"));
    // A transaction is opened only when none is under way; otherwise the caller's transaction
    // holds these writes.
    const bool own = !db.inTransaction();
    if (own) db.execScript(QStringLiteral("BEGIN"));
    try {
        // The table is emptied on every call, so it holds exactly one head's ledger at a time.
        db.run(QStringLiteral("DELETE FROM temp.Ledger_Query"));
        const QString headName =
            db.scalar(QStringLiteral("SELECT HeadName FROM AccountHeads WHERE HeadCode = ?"), {ledger.headCode})
                .toString();
        Statement insert = db.prepare(QStringLiteral(
            "INSERT INTO temp.Ledger_Query (LineNo, HeadCode, GpCode, VrNo, VrDate, Amount, Particulars, Vrtype, "
            "Book, HeadName, Debit, Credit, Balance, DrCr) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        // Only the sign decides the side: 0 counts as "Cr.".
        const auto side = [](double balance) { return balance > 0 ? QStringLiteral("Dr.") : QStringLiteral("Cr."); };
        const double o = ledger.opening();
        // The opening row has LineNo 0 with Null VrNo, VrDate and Vrtype and an empty Book. For o
        // = -1500.25 it gets Debit 0, Credit 1500.25, Balance 1500.25 and "Cr."; the + 0.0 turns
        // -0.0 into 0.0 when o is 0.
        insert.bindAll({0, ledger.headCode, ledger.gpCode, QVariant(), QVariant(), o, QStringLiteral("Opening Balance"),
                        QVariant(), QString(), headName, o > 0 ? o : 0.0, o > 0 ? 0.0 : -o + 0.0, std::fabs(o),
                        side(o)});
        insert.exec();
        qint64 lineNo = 0;
        for (const HeadLedgerRow& row : ledger.rows) {
            insert.reset();
            // Rows are numbered from 1 in the ledger's order. Unlike the opening row, a running
            // balance of exactly 0 gets an empty DrCr.
            insert.bindAll({++lineNo, ledger.headCode, ledger.gpCode, row.vrNo, row.vrDate, row.amount, row.particulars,
                            row.vrType, GetBookPrefix(row.vrType), headName, row.debit(), row.credit(),
                            std::fabs(row.balance), row.balance == 0 ? QString() : side(row.balance)});
            insert.exec();
        }
        if (own) db.execScript(QStringLiteral("COMMIT"));
    } catch (...) {
        if (own) {
            try {
                db.execScript(QStringLiteral("ROLLBACK"));
            } catch (const DbError&) {}
        }
        throw;
    }
}

ReportFormulas ledgerReportFormulas(const QDate& from, const QDate& to, const QString& account,
                                    const QString& companyName, const QString& address, const QString& station) {
    return {{QStringLiteral("Dtfro"), dmyText(from)},
            {QStringLiteral("dtto"), dmyText(to)},
            {QStringLiteral("pname"), account},
            {QStringLiteral("CompName"), companyName},
            {QStringLiteral("vill"), address},
            {QStringLiteral("station"), station},
            {QStringLiteral("cst"), QString(QStringLiteral(""))}};
}

}  // namespace bahi
