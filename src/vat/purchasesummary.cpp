/*
 * Builds the two supplier-wise FORM VAT-24 purchase statements as paged printer text.
 * fillPurchaseWorkTable writes the period's within-state bills into TmpPur42Summary, one row a
 * bill. supplierPurchaseRows then sums that table per supplier, and per rate for the purchase
 * summary. The writers lay those sums out under a shared heading, with a running serial number, a
 * totals line and the closing signature lines. PurchaseSummaryForm24 and
 * PurchaseTotalSummaryForm24 run the fill themselves before reading; purchaseTotalSummaryText only
 * lays out the rows it is given.
 */
#include "vat/purchasesummary.h"

#include "platform/db.h"
#include "print/reportdata.h"
#include "print/textreport.h"

namespace bahi {

using namespace pagedtext;

namespace {

// The name handed to refillWorkTable; the SQL strings below spell the same table name out, so the
// two must change together.
const QString kWorkTable = QStringLiteral("TmpPur42Summary");

// The register block of the purchase forms: an empty line, the TIN line, the name, the city.
void registerBlock(PagedText& out, const VatCompany& c, int blanksBeforeDl, int blanksBeforeCity) {
    // Without a register row the block prints nothing, not even its leading empty line, so the
    // heading comes out four lines shorter.
    if (!c.found) return;
    out.line();
    out.line(tinLine(c, blanksBeforeDl));
    out.line(blanks(20) + control(kWideOn) + c.name + control(kCondensedOff));
    out.line(blanks(blanksBeforeCity) + textLeft(c.city, 10));
}

QString periodText(const VatRun& run) {
    return QStringLiteral("           FROM  :") + dateText(run.from) + blanks(2) + QStringLiteral(" TO  :")
        + dateText(run.to);
}

const QString kWithinState = QStringLiteral("SUPPLIER  WISE SUMMARY OF PURCHASE (WITH IN STATE)");

// The heading of a page of the purchase summaries down to the caption: the titles, the register
// block and the period. A continuation page has 20 blanks before "DL No. :", the city one column
// further left and the condensed print switched on in the period line.
void formHeading(PagedText& out, const VatRun& run, bool continuation, int firstPageBlanksBeforeDl) {
    purchaseFormTitle(out);
    // The first page takes its DL spacing from the caller (15 for the purchase summary, 20 for the
    // total summary). Continuation pages always use 20, and put the city at 30 blanks instead of
    // 31.
    registerBlock(out, run.company, continuation ? 20 : firstPageBlanksBeforeDl, continuation ? 30 : 31);
    // Only a continuation page switches condensed print on here; on the first page it is switched
    // on in the rule line that follows the heading.
    out.line(blanks(15) + (continuation ? control(kCondensedOn) : QString()) + periodText(run));
    out.line(blanks(15) + kWithinState);
}

// The date and signature lines that close a purchase form; the last line has no line end.
void signatureLines(PagedText& out, const VatRun& run) {
    out.line(QStringLiteral(" Date :") + dateText(run.today));
    out.line();
    out.line(blanks(90) + QStringLiteral("SIGNATURE & SEAL"));
    // Written with write rather than line, so the form ends without a line end and with condensed
    // print switched off after the last text.
    out.write(blanks(90) + QStringLiteral("OF THE AUTHORISED PERSON") + control(kCondensedOff));
}

}  // namespace

void purchaseFormTitle(PagedText& out) {
    out.line(blanks(25) + QStringLiteral("FORM VAT - 24 (See Rule 42)"));
    out.line(blanks(32) + QStringLiteral("LIST OF PURCHASES"));
}

void fillPurchaseWorkTable(Database& data, const VatRun& run, bool billWise) {
    const bool round = run.switches.roundAmounts;
    const bool deduct = run.switches.deductDiscount;
    // Both paths share this FROM/WHERE tail. Its two date placeholders come after any placeholders
    // of the SELECT part, so the dates are bound last.
    const QString bills = QStringLiteral(
                              " FROM Purchase AS b"
                              " JOIN AccountHeads AS h ON h.HeadCode = b.Seller"
                              " LEFT JOIN PartyDetails AS pd ON pd.PartyCode = h.HeadCode"
                              " LEFT JOIN MastStation AS st ON st.Id = pd.StationId"
                              " JOIN TaxSetUp AS t ON t.TaxId = b.TaxPer"
                              " WHERE t.Outside <> 1 AND b.VrDt >= ? AND b.VrDt <= ?")
                          + (billWise ? QStringLiteral(" AND b.Total <> 0 AND b.NetAmt <> 0") : QString());
    // Only the rounding path sorts; the INSERT ... SELECT path numbers its rows with ROW_NUMBER()
    // OVER () and no order.
    const QString order = QStringLiteral("h.HeadName, b.VrDt, b.Vrno");
    // The ten columns, in the order both INSERTs bind them.
    const QString columns = QStringLiteral("Srno, tin, party, station, cost, taxamt, type, vrno, vrdate, taxdesc");
    refillWorkTable(data, kWorkTable, [&](Database& db) {
        // The bindings follow the placeholders in the order they appear: the discount switch,
        // billWise four times, then the period's two dates. A CASE without ELSE yields Null, so
        // the bill's number, date and class are filled only bill-wise, and the rate only
        // otherwise.
        if (!round) {
            // The amounts as stored: one statement.
            db.run(QStringLiteral("INSERT INTO TmpPur42Summary (%1)"
                                  " SELECT ROW_NUMBER() OVER (), COALESCE(pd.CstCode, ''),"
                                  " COALESCE(h.HeadName, ''), COALESCE(st.Descr, ''),"
                                  " COALESCE(b.Total, 0) - CASE WHEN ? THEN COALESCE(b.DisAmt, 0) ELSE 0 END,"
                                  " COALESCE(b.TaxAmt, 0), CASE WHEN ? THEN NULL ELSE t.TaxPercent END,"
                                  " CASE WHEN ? THEN b.Vrno END, CASE WHEN ? THEN b.VrDt END,"
                                  " CASE WHEN ? THEN t.TaxDesc END")
                       .arg(columns)
                       + bills,
                   {deduct, billWise, billWise, billWise, billWise, run.from, run.to});
            // Ends the fill here; the per-bill loop below runs only when rounding is on.
            return;
        }
        // Each bill's total, discount and tax rounded to whole rupees before anything is summed.
        Statement q = db.query(QStringLiteral("SELECT COALESCE(pd.CstCode, ''), COALESCE(h.HeadName, ''),"
                                              " COALESCE(st.Descr, ''), b.Total, b.DisAmt, b.TaxAmt, t.TaxPercent,"
                                              " b.Vrno, b.VrDt, t.TaxDesc")
                                   + bills + QStringLiteral(" ORDER BY ") + order,
                               {run.from, run.to});
        // Prepared once and reset before each bill's bindings, so every bill reuses the same
        // statement.
        Statement insert = db.prepare(
            QStringLiteral("INSERT INTO TmpPur42Summary (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)").arg(columns));
        // Srno numbers the bills from 1, in the query's order of supplier name, bill date and bill
        // number.
        qint64 srno = 0;
        while (q.next()) {
            // Columns 3 to 5 are Total, DisAmt and TaxAmt. Each is rounded on its own, so cost is
            // the rounded Total less the rounded DisAmt rather than the rounded difference.
            const Money total = roundedToRupees(toMoney(q.toDouble(3)));
            const Money discount = roundedToRupees(toMoney(q.toDouble(4)));
            const Money tax = roundedToRupees(toMoney(q.toDouble(5)));
            const Money cost = deduct ? total - discount : total;
            insert.reset();
            // Same column layout as the one-statement path: the rate only when not bill-wise, and
            // the bill's number, date and class only when bill-wise, Null otherwise.
            insert
                .bindAll({++srno, q.value(0), q.value(1), q.value(2), fromMoney(cost), fromMoney(tax),
                          billWise ? QVariant() : q.value(6), billWise ? q.value(7) : QVariant(),
                          billWise ? q.value(8) : QVariant(), billWise ? q.value(9) : QVariant()})
                .exec();
        }
    });
}

QList<SupplierPurchaseRow> supplierPurchaseRows(Database& data, bool byRate) {
    // Without byRate the rate column is the constant NULL, so every returned percent is Null.
    const QString rate = byRate ? QStringLiteral("type") : QStringLiteral("NULL");
    // After a fill without billWise, taxdesc is Null in every row, so grouping on it splits
    // nothing there. With byRate, type both groups and orders. The sums come from moneySumSql and
    // are read back with toInt64.
    const QString sql =
        QStringLiteral("SELECT tin, party, station, %1, %2, %3 FROM TmpPur42Summary"
                       " GROUP BY tin, party, station, taxdesc%4 ORDER BY party, tin, station%4")
            .arg(rate, moneySumSql(QStringLiteral("cost")), moneySumSql(QStringLiteral("taxamt")),
                 byRate ? QStringLiteral(", type") : QString());
    QList<SupplierPurchaseRow> rows;
    Statement q = data.query(sql);
    while (q.next())
        rows.append({q.toText(0), q.toText(1), q.toText(2), q.value(3), q.toInt64(4), q.toInt64(5)});
    return rows;
}

QString PurchaseSummaryForm24(Database& data, const VatRun& run) {
    // Refills the work table first, because supplierPurchaseRows reads nothing but that table.
    fillPurchaseWorkTable(data, run);
    const QString rule = dashes(137);
    const QString heading2 = QStringLiteral(
                                 "                          of Selling person                          "
                                 "   VAT 4%      VAT12.5%      Taxfree           Tax   ")
                                 .toUpper();
    PagedText out;
    out.line();
    formHeading(out, run, false, 15);
    out.line(control(kCondensedOn) + rule);
    out.line(blanks(1)
             + QStringLiteral("SrNo        TIN                Name                                        "
                              "        ---------Purchase Value------  Amount Of ")
                   .toUpper());
    out.line(blanks(1) + heading2);
    // The rule is left without a line end. Each row's out.end() closes the previous open line
    // before writing its own, so the first row closes this rule.
    out.write(rule);
    // From here PagedText pages the output: 50 lines a page, the count restarting at 1, a foot
    // built by ruleFoot(rule, 5) and the continuation heading. The heading lambda writes to the
    // captured out, not to its parameter.
    out.setPaging({.linesPerPage = 50, .restartAt = 1, .foot = ruleFoot(rule, 5), .heading = [&](PagedText&) {
                       formHeading(out, run, true, 15);
                       out.line(rule);
                       out.line(QStringLiteral(" SRNO        TIN                Name                                "
                                               "                ---------Purchase Value------           Amount Of ")
                                    .toUpper());
                       out.line(blanks(1) + heading2);
                       // As on the first page, the heading's last rule is left open for the next
                       // row's end().
                       out.write(rule);
                   }});

    out.count();
    qint64 serialNo = 1;
    QString previousKey;
    Money vat4 = 0, vat125 = 0, taxFree = 0, taxTotal = 0;
    const QList<SupplierPurchaseRow> rows = supplierPurchaseRows(data, true);
    for (const SupplierPurchaseRow& r : rows) {
        out.count();
        out.end();
        // The supplier's name and station are joined into one key, and the TIN is not compared.
        // For example, a supplier with a 4% row and a 12.5% row gets serial, TIN, name and station
        // on its first row, and only its station after 52 blanks on the second.
        const QString key = r.party + r.station;
        if (key != previousKey) {
            out.write(QStringLiteral("| ") + numberLeft(serialNo, 5) + QStringLiteral("|") + textLeft(r.tin, 12)
                      + QStringLiteral("| ") + textLeft(r.party, 30) + QStringLiteral("| ") + textLeft(r.station, 12));
            ++serialNo;
        } else {
            out.write(blanks(52) + QStringLiteral("| ") + textLeft(r.station, 10) + blanks(2));
        }
        previousKey = key;
        // A Null rate, and any rate other than 4 or 12.5, goes into the tax-free column, yet its
        // tax still counts in the tax total.
        const double percent = r.percent.toDouble();
        if (!r.percent.isNull() && percent == 4) {
            out.write(QStringLiteral("| ") + amountRight(r.cost, 15) + QStringLiteral("|") + blanks(12)
                      + QStringLiteral("|") + blanks(16));
            vat4 += r.cost;
        } else if (!r.percent.isNull() && percent == 12.5) {
            out.write(QStringLiteral("|") + blanks(16) + QStringLiteral("| ") + amountRight(r.cost, 11)
                      + QStringLiteral("|") + blanks(16));
            vat125 += r.cost;
        } else {
            out.write(QStringLiteral("|") + blanks(14) + QStringLiteral("|") + blanks(14) + QStringLiteral("|")
                      + blanks(5) + amountRight(r.cost, 11));
            taxFree += r.cost;
        }
        out.write(QStringLiteral("| ") + amountRight(r.tax, 12) + QStringLiteral(" |"));
        taxTotal += r.tax;
        out.breakPageIfFull();
    }
    // With rows, this closes the last row's open line and writes the closing rule open. With none,
    // the end() below closes the heading's open rule instead.
    if (!rows.isEmpty()) {
        out.end();
        out.write(rule);
    }
    out.end();
    // Each total is the sum of the figures printed in its column.
    out.line(blanks(60) + QStringLiteral("Total :  ") + amountRight(vat4, 13) + amountRight(vat125, 13) + blanks(4)
             + amountRight(taxFree, 13) + blanks(1) + amountRight(taxTotal, 14));
    out.line(rule);
    signatureLines(out, run);
    return out.text();
}

QString PurchaseTotalSummaryForm24(Database& data, const VatRun& run) {
    // A fill without billWise, read without byRate, gives one row per TIN, name and station.
    fillPurchaseWorkTable(data, run);
    return purchaseTotalSummaryText(run, supplierPurchaseRows(data, false));
}

QString purchaseTotalSummaryText(const VatRun& run, const QList<SupplierPurchaseRow>& rows) {
    const QString rule = dashes(110);
    const QString heading = blanks(1)
        + QStringLiteral(
              "SrNo        TIN                Name                          "
              "                 Purchase Value    Tax Value  ")
              .toUpper();
    PagedText out;
    out.line();
    formHeading(out, run, false, 20);
    out.line(control(kCondensedOn) + rule);
    out.line(heading);
    out.line(rule);
    // Here the foot is written inline: the rule followed by five empty lines.
    out.setPaging({.linesPerPage = 50,
                   .restartAt = 1,
                   .foot =
                       [&](PagedText&) {
                           out.line(rule);
                           out.emptyLines(5);
                       },
                   .heading =
                       [&](PagedText&) {
                           formHeading(out, run, true, 20);
                           out.line(rule);
                           out.line(heading);
                           out.line(rule);
                       }});

    out.count();
    qint64 serialNo = 1;
    QString previousName;
    // Without first, a first supplier with an empty name would equal the empty previousName and
    // print no serial.
    bool first = true;
    Money costTotal = 0, taxTotal = 0;
    for (const SupplierPurchaseRow& r : rows) {
        out.count();
        QString text;
        // Only the name is compared, so consecutive rows of one name with a different TIN or
        // station share the serial and print 79 blanks in place of the leading columns.
        if (first || r.party != previousName) {
            text = QStringLiteral("| ") + numberLeft(serialNo, 5) + QStringLiteral("|") + textLeft(r.tin, 12)
                + QStringLiteral("| ") + textLeft(r.party, 35) + QStringLiteral("| ") + textLeft(r.station, 20);
            ++serialNo;
        } else {
            text = blanks(79);
        }
        first = false;
        previousName = r.party;
        // Each row is ended at once with line(), unlike the open rows of the purchase summary.
        out.line(text + QStringLiteral("| ") + amountRight(r.cost, 11) + QStringLiteral("| ") + amountRight(r.tax, 12)
                 + QStringLiteral(" |"));
        costTotal += r.cost;
        taxTotal += r.tax;
        out.breakPageIfFull();
    }
    // With no rows the heading already ends in a rule, so no second rule is written before the
    // totals.
    if (!rows.isEmpty()) out.line(rule);
    out.line(blanks(70) + QStringLiteral("Total :  ") + amountRight(costTotal, 13) + amountRight(taxTotal, 14));
    out.line(rule);
    signatureLines(out, run);
    return out.text();
}

}  // namespace bahi
