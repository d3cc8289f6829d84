/*
 * Keeps the PaymentDue table of aged customer dues, and reads and prints it. rebuildPaymentDue
 * must run first: it empties the table and refills it from AccountHeads and the Ledger, numbering
 * the rows in party-name order. Every reader (dueRows, dueTotals, writePaymentDue) then works only
 * on those stored rows, ordered by that number. Balances stay in the integer units of toMoney and
 * fromMoney and become doubles only to be rounded or shown. writePaymentDue pages the
 * bazaar-filtered rows as fixed-width text, with a total at the foot of each page.
 */
#include "stock/paymentdue.h"

#include "common/money.h"
#include "common/runstate.h"
#include "platform/dates.h"
#include "platform/db.h"
#include "platform/numbers.h"
#include "print/textreport.h"

#include <array>

namespace bahi {

// Each bound is exclusive. 4 days falls in column 0, 5 to 13 in column 1, 14 to 20 in column 2,
// and 21 or more in column 3. A negative age, as when the year start lies after the as-on date,
// lands in column 0.
int ageColumn(qint64 days) {
    if (days < 5) return 0;
    if (days < 14) return 1;
    if (days < 21) return 2;
    return 3;
}

int rebuildPaymentDue(Database& db, const QDate& asOn) {
    const QString day = isoText(asOn);
    // A party with no Ledger row up to the date is aged from this start of the run's financial
    // year.
    const QDate yearStart = finYearStart(finIdYear());
    // Each party's balance and latest row are summed first, then its bazaar is looked up.
    Statement parties = db.query(
        QStringLiteral("SELECT t.HeadCode, COALESCE(t.HeadName, '') || ' - ' || COALESCE(b.BazaarName, ''),"
                       " t.opening, t.moved, t.latest FROM (SELECT h.HeadCode, h.HeadName, ")
            + moneyUnitsSql(QStringLiteral("COALESCE(h.OpnBalance, 0)")) + QStringLiteral(" AS opening, ")
            + moneySumSql(QStringLiteral("l.Amount"))
            + QStringLiteral(" AS moved, MAX(l.VrDate) AS latest FROM AccountHeads h"
                             " LEFT JOIN Ledger l ON l.HeadCode = h.HeadCode AND l.VrDate <= ?1"
                             " WHERE h.GpCode = ?2 GROUP BY h.HeadCode) t"
                             " LEFT JOIN PartyDetails d ON d.rowid = (SELECT MIN(x.rowid) FROM PartyDetails x"
                             " WHERE x.PartyCode = t.HeadCode)"
                             " LEFT JOIN MastBazaar b ON b.BazaarId = d.Bazaar ORDER BY t.HeadName, t.HeadCode"),
        {day, kCustomerGroup});
    // The rows are worked out again from the Ledger at every rebuild: their commit need not wait
    // for the disk.
    ProvisionalWrites derived(db);
    // The delete and every insert are committed together at tx.commit. The parties statement read
    // during the loop touches only AccountHeads, Ledger, PartyDetails and MastBazaar, never
    // PaymentDue.
    Transaction tx(db);
    db.run(QStringLiteral("DELETE FROM PaymentDue"));
    Statement insert = db.prepare(QStringLiteral(
        "INSERT INTO PaymentDue (id, partycode, partyname, f1, f2, f3, f4) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    // id advances only for rows written, so ids run 1 to n without gaps in the query's name order,
    // and its final value is the count returned.
    int id = 0;
    while (parties.next()) {
        // Opening and movement are added as integers and rounded to a whole number only then: a
        // sum of 150.5 gives 150, and 151.5 gives 152.
        const double balance = roundHalfEven(fromMoney(parties.toInt64(2) + parties.toInt64(3)), 0);
        // Zero and credit balances get no row.
        if (balance <= 0) continue;
        const QDate latest = parties.isNull(4) ? yearStart : parties.toDate(4);
        std::array<double, 4> columns{0, 0, 0, 0};
        // The whole balance goes into one column and the other three stay 0; a latest row 10 days
        // before the date puts it in f2.
        columns[ageColumn(latest.daysTo(asOn))] = balance;
        // The one prepared insert serves every party, so it is reset before each new binding.
        insert.reset();
        insert.bindAll({++id, parties.toInt64(0), parties.toText(1), columns[0], columns[1], columns[2], columns[3]});
        insert.exec();
    }
    tx.commit();
    return id;
}

namespace {

// The bazaar form joins each row to its party's PartyDetails and bazaar and filters on both
// prefixes; the other forms read PaymentDue alone. All forms order by id, which is the name order
// of the last rebuild.
Statement dueQuery(Database& db, const QString& findText, const QString& bazaarText, bool byBazaar) {
    const QString columns = QStringLiteral("SELECT p.partyname, p.f1, p.f2, p.f3, p.f4 FROM PaymentDue p");
    if (byBazaar)
        return db.query(columns
                            + QStringLiteral(" JOIN PartyDetails d ON d.PartyCode = p.partycode"
                                             " JOIN MastBazaar b ON b.BazaarId = d.Bazaar"
                                             " WHERE b.BazaarName LIKE ? ESCAPE '\\'"
                                             " AND p.partyname LIKE ? ESCAPE '\\' ORDER BY p.id"),
                        {likePrefix(bazaarText), likePrefix(findText)});
    if (!findText.isEmpty())
        return db.query(columns + QStringLiteral(" WHERE p.partyname LIKE ? ESCAPE '\\' ORDER BY p.id"),
                        {likePrefix(findText)});
    return db.query(columns + QStringLiteral(" ORDER BY p.id"));
}

DueRow dueRowOf(const Statement& st) {
    return {st.toText(0), st.toDouble(1), st.toDouble(2), st.toDouble(3), st.toDouble(4)};
}

}  // namespace

QList<DueRow> dueRows(Database& db, const QString& findText, const QString& bazaarText, bool byBazaar) {
    QList<DueRow> rows;
    Statement st = dueQuery(db, findText, bazaarText, byBazaar);
    while (st.next()) rows.append(dueRowOf(st));
    return rows;
}

QStringList dueTotals(Database& db) {
    Statement st =
        db.query(QStringLiteral("SELECT ") + moneySumSql(QStringLiteral("f1")) + QStringLiteral(", ")
                 + moneySumSql(QStringLiteral("f2")) + QStringLiteral(", ") + moneySumSql(QStringLiteral("f3"))
                 + QStringLiteral(", ") + moneySumSql(QStringLiteral("f4")) + QStringLiteral(" FROM PaymentDue"));
    st.next();
    QStringList totals;
    for (int c = 0; c < 4; ++c) totals << plainNumber(fromMoney(st.toInt64(c)));
    return totals;
}

QList<BazaarEntry> dueBazaars(Database& db) {
    QList<BazaarEntry> out;
    Statement st = db.query(QStringLiteral("SELECT BazaarName, BazaarId FROM MastBazaar ORDER BY BazaarName"));
    while (st.next()) out.append({st.toText(0), st.toInt(1)});
    return out;
}

namespace {

const QString kRule(78, u'-');

QString blanks(int n) { return QString(n, u' '); }

void writeTitleLines(TextReportFile& out, const QString& companyName, const QDate& asOn) {
    out.writeLine();
    out.writeLine();
    out.writeLine(blanks(15) + companyName);
    out.writeLine();
    out.writeLine(blanks(40) + QStringLiteral("Due Payments"));
    out.writeLine(blanks(13) + QStringLiteral("                      As On : ")
                  + PadRight(dmyText(asOn), 10, QStringLiteral(" ")));
    out.writeLine();
}

QString totalLine(const std::array<qint64, 4>& totals, int gap) {
    QString line = blanks(23) + QStringLiteral("TOTAL : ");
    for (int c = 0; c < 4; ++c) {
        if (c > 0) line += blanks(gap);
        line += plainNumber(roundHalfEven(fromMoney(totals[c]), 0)).rightJustified(10, u' ', false);
    }
    return line;
}

// Truncation is off, so a figure wider than 10 characters stays whole and pushes the rest of the
// line right.
QString amountField(double value) { return plainNumber(roundHalfEven(value, 2)).rightJustified(10, u' ', false); }

}  // namespace

void writePaymentDue(Database& db, TextReportFile& out, const QString& companyName, const QDate& asOn,
                     const QString& findText, const QString& bazaarText) {
    writeTitleLines(out, companyName, asOn);
    out.writeLine(QStringLiteral("   Page No : 1"));
    out.writeLine();
    out.writeLine(kRule);
    out.writeLine(QStringLiteral(" Party Name") + blanks(26) + QStringLiteral("Days5") + blanks(5)
                  + QStringLiteral("Days14") + blanks(5) + QStringLiteral("Days21") + blanks(5)
                  + QStringLiteral("Days21More"));
    out.writeLine();
    out.writeLine(kRule);
    // The print always uses the bazaar form of the query.
    Statement st = dueQuery(db, findText, bazaarText, true);
    int lineCounter = 0;
    int serial = 1;
    int page = 1;
    bool any = false;
    std::array<qint64, 4> totals{0, 0, 0, 0};
    while (st.next()) {
        any = true;
        const DueRow row = dueRowOf(st);
        const std::array<double, 4> amounts{row.f1, row.f2, row.f3, row.f4};
        // Totals are kept in integer money units, each step rounded to two places, so adding
        // doubles does not drift.
        for (int c = 0; c < 4; ++c)
            totals[c] =
                toMoney(roundHalfEven(fromMoney(totals[c] + toMoney(amounts[c])), 2));
        out.writeLine(QStringLiteral("  ") + QString::number(serial).leftJustified(3, u' ', false)
                      + PadRight(row.party, 50, QStringLiteral(" ")));
        out.writeLine(blanks(29) + QStringLiteral(" ") + amountField(row.f1) + QStringLiteral(" ") + amountField(row.f2)
                      + QStringLiteral("  ") + amountField(row.f3) + QStringLiteral("  ") + amountField(row.f4));
        out.writeLine(kRule);
        out.writeLine();
        ++serial;
        // lineCounter starts at 0, and a break follows the party seen at counter 11, so parties 1
        // to 12 fill the first page. After a break the counter restarts at 1, giving 11 parties
        // per later page. Each page's totals cover only that page and are reset after its foot, so
        // the final total covers only the parties since the last break.
        if (lineCounter > 10) {
            out.writeLine(kRule);
            out.writeLine(totalLine(totals, 3));
            out.writeLine(kRule);
            for (int i = 0; i < 10; ++i) out.writeLine();
            writeTitleLines(out, companyName, asOn);
            out.writeLine(QStringLiteral("   Page No : ") + QString::number(++page));
            out.writeLine(kRule);
            lineCounter = 1;
            totals = {0, 0, 0, 0};
        } else {
            ++lineCounter;
        }
    }
    // With no rows the print ends after the headings, with no total line.
    if (!any) return;
    out.writeLine();
    out.writeLine(kRule);
    out.writeLine(totalLine(totals, 2));
    out.writeLine(kRule);
    for (int i = 0; i < 10; ++i) out.writeLine();
}

}  // namespace bahi
