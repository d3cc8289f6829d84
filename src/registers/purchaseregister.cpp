/*
 * Writes the plain-text purchase register of a period into a PagedText. purchaseRegister picks the
 * PurchaseLayout of the requested kind and sets the paging from it. It then writes the page
 * header, reads the bills through purchaseRows and sums their tax and net amounts into the run.
 * Finally it writes the caption, the column heads, one call of the layout's bill printer per bill,
 * and the totals. Apart from the caption, every difference between kinds lives in the layout
 * table. The two list functions supply the selection lists for the Party and Company kinds.
 */
#include "registers/purchaseregister.h"

#include "platform/dates.h"
#include "platform/db.h"
#include "print/pagedtext.h"
#include "print/textreport.h"
#include "registers/saleregister.h"

#include <QVariant>

namespace bahi {

namespace {

using namespace pagedtext;

// Date and Party Wise: a new page after 17 bills, then after every 16.
constexpr int kPurchaseBillsPerPage = 16;

// Used by the Tax and Company printers, so an empty party or station prints as "0".
QString orZero(const QString& text) { return text.isEmpty() ? QStringLiteral("0") : text; }
// A missing or unreadable VrDt prints as "0" in the Tax and Company kinds.
QString dateOrZero(const QDate& date) { return date.isValid() ? dmyText(date) : QStringLiteral("0"); }

// These heads are used on every continuation page of both paged kinds, not each kind's own heads.
const QString kContinuationHeads =
    QStringLiteral("VRNO    BILL NO    DATE     PARTY NAME             TAX AMOUNT        AMOUNT ");

struct PurchaseRow {
    qint64 vrNo = 0;
    QDate date;
    QString party;
    Money tax = 0;
    Money net = 0;
    QString billNo;
    QString station;
    QString company;
    QString tin;
    QString taxDesc;
};

// One row per bill of the period that has lines of products with a product company and a tax
// class that exists, by bill number.
QList<PurchaseRow> purchaseRows(Database& db, const PurchaseRegisterRequest& r) {
    // The extra condition is added only for Party, Tax and Company. The key is then bound third,
    // after the two dates, matching the placeholder order.
    QString condition;
    QVariantList values{isoText(r.from), isoText(r.to)};
    if (r.kind == PurchaseRegisterKind::Party) condition = QStringLiteral(" AND h.HeadCode = ?");
    if (r.kind == PurchaseRegisterKind::Tax) condition = QStringLiteral(" AND t.TaxId = ?");
    if (r.kind == PurchaseRegisterKind::Company) condition = QStringLiteral(" AND c.CompNo = ?");
    if (!condition.isEmpty()) values.append(r.key);
    // The inner joins through PurchasePart, MastProduct and CompanyInstall keep only bills with at
    // least one line whose product has an existing company. Grouping by the bill's own columns
    // folds the lines into one row, and MIN(c.CompName) takes the alphabetically first company
    // name among them.
    Statement q = db.prepare(
        QStringLiteral("SELECT p.Vrno, p.VrDt, h.HeadName, p.TaxAmt, p.NetAmt, p.BillNo, st.Descr, MIN(c.CompName), "
                       "pd.EccCode, t.TaxDesc FROM Purchase p "
                       "INNER JOIN AccountHeads h ON h.HeadCode = p.Seller "
                       "INNER JOIN TaxSetUp t ON t.TaxId = p.TaxPer "
                       "LEFT JOIN PartyDetails pd ON pd.PartyCode = h.HeadCode "
                       "LEFT JOIN MastStation st ON st.Id = pd.StationId "
                       "INNER JOIN PurchasePart pp ON pp.Vrno = p.Vrno "
                       "INNER JOIN MastProduct m ON m.Prodid = pp.ProductId "
                       "INNER JOIN CompanyInstall c ON c.CompNo = m.compid "
                       "WHERE p.VrDt >= ? AND p.VrDt <= ?%1 "
                       "GROUP BY p.Vrno, p.VrDt, h.HeadName, p.TaxAmt, p.NetAmt, p.BillNo, st.Descr, pd.EccCode, "
                       "t.TaxDesc ORDER BY p.Vrno, p.VrDt, h.HeadName")
            .arg(condition));
    q.bindAll(values);
    QList<PurchaseRow> rows;
    // A null BillNo becomes "0". TaxAmt and NetAmt are read as doubles and converted to Money.
    while (q.next())
        rows.append({q.toInt64(0), q.toDate(1), q.toText(2), toMoney(q.toDouble(3)), toMoney(q.toDouble(4)),
                     q.isNull(5) ? QStringLiteral("0") : q.toText(5), q.toText(6), q.toText(7), q.toText(8),
                     q.toText(9)});
    return rows;
}

QString periodText(const QDate& from, const QDate& to) {
    return QStringLiteral("PURCHASE REPORT   FROM ") + dmyText(from) + QStringLiteral("  TO ") + dmyText(to);
}

// Writes a leading empty line, then an empty line and the TIN line only when a firm profile
// exists. Then come the company name at column 25, an empty line, and the period text after 16
// spaces.
void header(PagedText& out, const std::optional<FirmProfile>& firm, const QString& companyName, const QDate& from,
            const QDate& to) {
    out.end();
    if (firm) {
        out.end();
        out.line(QStringLiteral("TIN  : ") + firm->tin);
    }
    out.line(blanks(25) + companyName);
    out.end();
    out.line(blanks(15) + u' ' + periodText(from, to));
}

// Date and Party Wise print today's date for an invalid bill date, whereas Tax and Company Wise
// print "0".
QDate dateOrToday(const QDate& date) { return date.isValid() ? date : QDate::currentDate(); }

// The lines of one bill, by kind.
void dateBill(PagedText& out, const PurchaseRow& row) {
    out.line(u' ' + numberLeft(row.vrNo, 4) + blanks(5) + fieldLeft(row.billNo, 4) + u' ' + textLeft(row.party, 23)
             + u' ' + textLeft(row.station, 10) + u' ' + textLeft(row.taxDesc, 8) + u' ' + amountRight(row.tax, 7)
             + u' ' + amountRight(row.net, 9));
    out.line(u' ' + textLeft(formatDate(dateOrToday(row.date), QStringLiteral("dd/mm/yy")), 8) + blanks(6)
             + QStringLiteral("TIN : ") + textLeft(row.tin, 11));
}
void partyBill(PagedText& out, const PurchaseRow& row) {
    out.line(u' ' + fieldRight(QString::number(row.vrNo), 4) + u' ' + textLeft(dmyText(dateOrToday(row.date)), 10)
             + u' ' + fieldLeft(row.billNo, 5) + u' ' + textLeft(row.company, 25) + u' ' + textLeft(row.taxDesc, 8)
             + u' ' + amountRight(row.tax, 8) + u' ' + amountRight(row.net, 10));
}
void taxBill(PagedText& out, const PurchaseRow& row) {
    out.line(u' ' + numberLeft(row.vrNo, 5) + u' ' + textLeft(dateOrZero(row.date), 8) + u' ' + fieldLeft(row.billNo, 4)
             + u' ' + textLeft(orZero(row.party), 25) + u' ' + textLeft(orZero(row.station), 10) + u' '
             + amountRight(row.tax, 10) + u' ' + amountRight(row.net, 10));
}
void companyBill(PagedText& out, const PurchaseRow& row) {
    out.line(u' ' + numberLeft(row.vrNo, 4) + u' ' + textLeft(dateOrZero(row.date), 10) + u' '
             + fieldLeft(row.billNo, 5) + u' ' + textLeft(orZero(row.party), 23) + u' ' + textRight(row.station, 10)
             + u' ' + amountRight(row.tax, 8) + u' ' + amountRight(row.net, 10));
}

// What the kinds differ in. Date and Party Wise are paged: an empty line before each bill, a
// new page after 17 bills, then after every 16, under a continuation heading of their own, and
// no totals without bills. Tax and Company Wise are one page between empty lines, their totals
// ending open.
struct PurchaseLayout {
    // Tax and Company Wise use 79. The totals and the continuation heads always use 78.
    int ruleWidth = 78;  // of the rules around the column heads
    QString heads;
    // Every layout in purchaseLayout sets this, so purchaseRegister calls it without a check.
    void (*bill)(PagedText&, const PurchaseRow&) = nullptr;
    bool paged = false;
    // continuationEmptyLines feeds the page foot, and the two indents feed the continuation
    // heading.
    int continuationEmptyLines = 0, companyIndent = 0, periodIndent = 0;
    bool emptyLineAfterPeriod = false;
    QString taxCaption = {};   // of a paged kind's totals
    bool closingRule = false;  // after a one-page kind's totals
};

// The four layouts are built once, on the first call. Company, and any value the switch does not
// match, returns the company layout.
const PurchaseLayout& purchaseLayout(PurchaseRegisterKind kind) {
    static const PurchaseLayout date{
        .heads = QStringLiteral("VRNO/DATE  BILLNo    PARTY NAME                    ---- TAX----      AMOUNT "),
        .bill = dateBill,
        .paged = true,
        .continuationEmptyLines = 8,
        .companyIndent = 20,
        .periodIndent = 15,
        .taxCaption = QStringLiteral("Tax   AMOUNT :"),
    };
    static const PurchaseLayout party{
        .heads = QStringLiteral("VRNO    DATE   BILLNo  COMPANY                  -----TAX-----        AMOUNT "),
        .bill = partyBill,
        .paged = true,
        .continuationEmptyLines = 9,
        .companyIndent = 38,
        .periodIndent = 22,
        .emptyLineAfterPeriod = true,
        .taxCaption = QStringLiteral("TAX    AMOUNT :"),
    };
    static const PurchaseLayout tax{
        .ruleWidth = 79,
        .heads = QStringLiteral("VRNO  DATE     BILL NO.   PARTY NAME                          TAX        AMOUNT  "),
        .bill = taxBill,
        .closingRule = true,
    };
    static const PurchaseLayout company{
        .ruleWidth = 79,
        .heads = QStringLiteral("VRNO  DATE  BILL NO.   PARTY NAME                           TAX      AMOUNT  "),
        .bill = companyBill,
    };
    switch (kind) {
    case PurchaseRegisterKind::Date: return date;
    case PurchaseRegisterKind::Party: return party;
    case PurchaseRegisterKind::Tax: return tax;
    case PurchaseRegisterKind::Company: break;
    }
    return company;
}

// The line above the column heads: none for Date Wise, the supplier of the first bill (none
// without bills, and then nothing follows the page header), the chosen tax class or company.
std::optional<QString> caption(PurchaseRegisterKind kind, const QList<PurchaseRow>& rows,
                               const PurchaseRegisterRequest& r) {
    // An empty string means no caption line but still the heads. Nullopt, given only for Party
    // Wise without bills, means nothing follows the header.
    switch (kind) {
    case PurchaseRegisterKind::Date: return QString();
    case PurchaseRegisterKind::Party:
        if (rows.isEmpty()) return std::nullopt;
        return u' ' + QStringLiteral(" Party: ") + textLeft(rows.constFirst().party, 28)
            + textLeft(rows.constFirst().station, 10);
    case PurchaseRegisterKind::Tax: return QStringLiteral("TAXWISE FOR:") + r.itemText;
    case PurchaseRegisterKind::Company: break;
    }
    return blanks(5) + QStringLiteral("COMPANYWISE FOR :- ") + r.itemText.toUpper();
}

void columnHeads(PagedText& out, const QString& heads, int ruleWidth) {
    out.line(dashes(ruleWidth));
    out.line(heads);
    out.line(dashes(ruleWidth));
}

// Paged kinds close with a rule-framed block whose amounts are right-aligned in 12 columns. The
// one-page kinds leave the value line open with write. When closingRule is set, that line is ended
// first and the rule is also left open.
void totals(PagedText& out, const PurchaseLayout& layout, const PurchaseRegisterRun& run) {
    if (layout.paged) {
        out.end();
        out.line(dashes(78));
        out.line(blanks(10) + layout.taxCaption + amountRight(run.tax, 12));
        out.line(blanks(10) + QStringLiteral("TOTAL AMOUNT :") + amountRight(run.amount, 12));
        out.line(dashes(78));
        return;
    }
    out.line(dashes(78));
    out.line(QStringLiteral("   TOTAL VAT : ") + blanks(2) + amountText(run.tax));
    out.write(QStringLiteral("   TOTAL VALUE   : ") + blanks(2) + amountText(run.amount));
    if (layout.closingRule) {
        out.end();
        out.write(dashes(78));
    }
}

}  // namespace

BookText purchaseRegisterHeader(const std::optional<FirmProfile>& firm, const QString& companyName, const QDate& from,
                                const QDate& to) {
    // The same header purchaseRegister begins with, written into a fresh PagedText.
    PagedText out;
    header(out, firm, companyName, from, to);
    return bookTextOf(out);
}

PurchaseRegisterRun purchaseRegister(Database& db, const std::optional<FirmProfile>& firm, const QString& companyName,
                                     const PurchaseRegisterRequest& r) {
    const PurchaseLayout& layout = purchaseLayout(r.kind);
    PagedText out;
    // Only paged kinds get a page length of 16; the others get 0. The foot and heading lambdas
    // capture layout, companyName and r by reference, and all of these outlive the local out.
    out.setPaging({.linesPerPage = layout.paged ? kPurchaseBillsPerPage : 0,
                   .restartAt = 1,
                   .foot = [&](PagedText& t) { t.emptyLines(layout.continuationEmptyLines); },
                   .heading =
                       [&](PagedText& t) {
                           t.line(blanks(layout.companyIndent) + companyName);
                           t.end();
                           t.line(blanks(layout.periodIndent) + periodText(r.from, r.to));
                           if (layout.emptyLineAfterPeriod) t.end();
                           columnHeads(t, kContinuationHeads, 78);
                           t.end();
                       }});
    PurchaseRegisterRun run;
    // The header is written before the query runs, so it appears even when no bills are found.
    header(out, firm, companyName, r.from, r.to);
    const QList<PurchaseRow> rows = purchaseRows(db, r);
    // Totals are summed over all rows up front and printed only after the last bill.
    for (const PurchaseRow& row : rows) {
        run.tax += row.tax;
        run.amount += row.net;
    }
    run.bills = int(rows.size());
    // For Party Wise without bills the output stops after the header, and run.bills stays 0.
    if (const std::optional<QString> above = caption(r.kind, rows, r)) {
        if (!layout.paged) out.end();
        if (!above->isEmpty()) out.line(*above);
        columnHeads(out, layout.heads, layout.ruleWidth);
        if (!layout.paged) out.end();
        // A paged kind without bills gets its heads but no bills and no totals. A one-page kind
        // always prints totals, which are zero when there are no bills.
        if (!layout.paged || !rows.isEmpty()) {
            for (const PurchaseRow& row : rows) {
                // Paged kinds put an empty line before each bill.
                if (layout.paged) out.end();
                layout.bill(out, row);
                // count runs only when breakPageIfFull reports that no page break happened.
                if (!out.breakPageIfFull()) out.count();
            }
            totals(out, layout, run);
        }
    }
    run.text = bookTextOf(out);
    return run;
}

ListEntries purchaseRegisterParties(Database& db) {
    // Heads of groups 3 and 4. Grouping by station as well lists a head once per distinct station
    // of its PartyDetails rows.
    Statement q =
        db.query(QStringLiteral("SELECT h.HeadCode, h.HeadName, st.Descr FROM AccountHeads h "
                                "LEFT JOIN PartyDetails p ON p.PartyCode = h.HeadCode "
                                "LEFT JOIN MastStation st ON st.Id = p.StationId "
                                "WHERE h.GpCode = 3 OR h.GpCode = 4 "
                                "GROUP BY h.HeadName, h.HeadCode, st.Descr ORDER BY h.HeadName"));
    ListEntries list;
    while (q.next()) list.append({q.toText(1) + u' ' + q.toText(2), q.toInt64(0)});
    return list;
}

ListEntries purchaseCompanyChoices(Database& db) {
    // Grouping also by CompAlias and CompNo keeps companies that share a name as separate entries.
    Statement q =
        db.query(QStringLiteral("SELECT CompNo, CompName FROM CompanyInstall "
                                "GROUP BY CompName, CompAlias, CompNo ORDER BY CompName"));
    ListEntries list;
    while (q.next()) list.append({q.toText(1), q.toInt64(0)});
    return list;
}

}  // namespace bahi
