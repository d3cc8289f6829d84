#include "vat/salesummary.h"

#include "common/linetext.h"
#include "platform/db.h"
#include "print/textreport.h"

#include <functional>

namespace bahi {

using namespace pagedtext;

const QString kSaleLinesFrom = QStringLiteral(
    " FROM SalePart AS sp"
    " JOIN Sale AS s ON s.Vrno = sp.Vrno AND s.saletype = sp.saletype"
    " JOIN AccountHeads AS h ON h.HeadCode = s.AccountOf"
    " LEFT JOIN PartyDetails AS pd ON pd.PartyCode = h.HeadCode"
    " LEFT JOIN MastStation AS st ON st.Id = pd.StationId"
    " JOIN MastProduct AS p ON p.Prodid = sp.ProductId"
    " JOIN TaxSetUp AS t ON t.TaxId = p.Taxtype"
    " WHERE s.VrDt >= ? AND s.VrDt <= ? AND s.saletype = ?");

namespace {

// Hands each row of the query to `take` as it is read; the row is reused for the next one.
void forEachCustomerRow(Database& data, const QString& sql, const QDate& from, const QDate& to, int saleType,
                        const std::function<void(const CustomerSaleRow&)>& take) {
    Statement q = data.query(sql, {from, to, saleType});
    CustomerSaleRow r;
    while (q.next()) {
        r.headName = q.toText(0);
        r.station = q.toText(1);
        r.cstCode = q.toText(2);
        r.taxPercent = q.value(3);
        r.taxId = q.toInt(4);
        r.value = q.toInt64(5);
        r.tax = q.toInt64(6);
        r.lines = q.toInt64(7);
        take(r);
    }
}

QList<CustomerSaleRow> customerRows(Database& data, const QString& sql, const QDate& from, const QDate& to,
                                    int saleType) {
    QList<CustomerSaleRow> rows;
    forEachCustomerRow(data, sql, from, to, saleType, [&](const CustomerSaleRow& r) { rows.append(r); });
    return rows;
}

QString vatSaleSummarySql() {
    // A tax class (the table's key) has one rate, so the rate needs no place in the grouping,
    // and grouping in the listed order lets one sort serve both.
    return QStringLiteral("SELECT h.HeadName, st.Descr, pd.CstCode, t.TaxPercent, t.TaxId, %1, %2, COUNT(*)")
               .arg(moneySumSql(QStringLiteral("sp.Amount")), moneySumSql(QStringLiteral("sp.TaxAmount")))
        + kSaleLinesFrom
        + QStringLiteral(
               " GROUP BY h.HeadName, st.Descr, pd.CstCode, t.TaxId, sp.Amount"
               " ORDER BY h.HeadName, st.Descr, pd.CstCode, t.TaxId, sp.Amount");
}

// True when a + b is the text c + d, without joining them.
bool sameJoined(QStringView a, QStringView b, QStringView c, QStringView d) {
    if (a.size() + b.size() != c.size() + d.size()) return false;
    if (a.size() <= c.size())
        return c.startsWith(a) && c.mid(a.size()) == b.left(c.size() - a.size()) && d == b.mid(c.size() - a.size());
    return a.startsWith(c) && a.mid(c.size()) == d.left(a.size() - c.size()) && b == d.mid(a.size() - c.size());
}

// The header lines that the summaries print from the register row.
void wideName(PagedText& out, const QString& name) {
    out.line(blanks(20) + control(kWideOn) + name + control(kCondensedOff));
}

// The heading of a continued page of the customer-wise summaries, under the register block.
void continuedHeading(PagedText& out, const QString& title, const QString& rule) {
    out.line(blanks(15) + title);
    out.line(rule);
    out.line(kContinuedColumns);
    out.write(rule);
}

}  // namespace

QList<CustomerSaleRow> vatSaleSummaryRows(Database& data, const QDate& from, const QDate& to) {
    return customerRows(data, vatSaleSummarySql(), from, to, 1);
}

QList<CustomerSaleRow> retailSaleSummaryRows(Database& data, const QDate& from, const QDate& to) {
    return customerRows(
        data,
        QStringLiteral("SELECT h.HeadName, st.Descr, pd.CstCode, NULL, 0, %1, %2, COUNT(*)")
                .arg(moneySumSql(QStringLiteral("sp.Amount")), moneySumSql(QStringLiteral("sp.TaxAmount")))
            + kSaleLinesFrom
            + QStringLiteral(" AND t.Outside = 2"
                             " GROUP BY h.HeadName, st.Descr, pd.CstCode, sp.Amount"
                             " ORDER BY h.HeadName, st.Descr, pd.CstCode, sp.Amount"),
        from, to, 2);
}

QString SaleSummaryForm23(Database& data, const VatRun& run) {
    PagedText out;
    writeSaleSummaryForm23(data, run, out);
    return out.text();
}

CustomerSaleTotals writeSaleSummaryForm23(Database& data, const VatRun& run, PagedText& out) {
    const VatCompany& c = run.company;
    const QString period =
        QStringLiteral(" FROM  :") + dateText(run.from) + blanks(2) + QStringLiteral(" TO  :") + dateText(run.to);
    out.line();
    if (c.found) {
        wideName(out, c.name);
        out.line(blanks(25) + control(kCondensedOn) + textLeft(c.address, 25));
        out.line(blanks(31) + textLeft(c.city, 10));
    }
    out.line();
    out.line(blanks(25) + QStringLiteral("FORM VAT - 23 [See Rule 42] "));
    out.line(blanks(30) + QStringLiteral("List Of Sales"));
    auto registerBlock = [&](int blanksBeforeDl) {
        if (!c.found) return;
        out.line();
        out.line(tinLine(c, blanksBeforeDl, 5));
        out.line();
        wideName(out, c.name.toUpper());
        out.line(blanks(30) + control(kCondensedOn) + blanks(1) + textLeft(c.city, 10));
    };
    registerBlock(2);
    out.line(blanks(15) + QStringLiteral("TAX PERIOD") + period);
    out.line(blanks(15) + QStringLiteral("Customer Wise Summary of Sales (Within State)"));
    out.line(dashes(120));
    out.line(blanks(1)
             + QStringLiteral("SNo |  VRN/TRN   |     NAME                                             Value of "
                              "goods                     Amount")
                   .toUpper());
    out.line(blanks(1)
             + QStringLiteral("    |            |    of purchaser                                  |  T.free    "
                              "| Vat 4 % | Vat 12.5%|     of Tax ")
                   .toUpper());
    out.write(dashes(120));
    out.setPaging({.linesPerPage = 50, .restartAt = 1, .foot = ruleFoot(dashes(120), 5), .heading = [&](PagedText&) {
                       registerBlock(5);
                       continuedHeading(out, QStringLiteral("VAT SALE ") + period, dashes(120));
                   }});

    qint64 serialNo = 1;
    QString previousName, previousStation;
    Money taxFree = 0, vat4 = 0, vat125 = 0, taxTotal = 0;
    CustomerSaleTotals totals;
    const bool round = run.switches.roundAmounts;
    const QLatin1String blank12("|            ");
    QString line;  // each row is written into one buffer kept from row to row
    // Rows are written onto the page as they are read: a customer is known by its name and
    // station joined, as the summary has always told one from the next.
    forEachCustomerRow(data, vatSaleSummarySql(), run.from, run.to, 1, [&](const CustomerSaleRow& r) {
        out.end();
        out.count();
        line.resize(0);
        if (!sameJoined(r.headName, r.station, previousName, previousStation)) {
            line += QLatin1String("| ");
            appendNumberLeft(line, serialNo, 3);
            line += QLatin1String("| ");
            appendTextLeft(line, r.cstCode, 11);
            line += QLatin1String("| ");
            appendTextLeft(line, r.headName, 35);
            line += QLatin1String("| ");
            appendTextLeft(line, r.station, 12);
            ++serialNo;
            previousName = r.headName;
            previousStation = r.station;
        } else {
            line.resize(69, u' ');
        }
        const Money value = saleLinesValue(r.value, r.lines, round);
        const Money tax = maybeRounded(r.tax, round);
        if (r.taxPercent.isValid() && !r.taxPercent.isNull()) {
            const double rate = r.taxPercent.toDouble();
            if (rate == 4) {
                line += blank12;
                line += QLatin1String("| ");
                appendAmountRight(line, value, 9);
                line += blank12;
                vat4 += value;
            } else if (rate == 12.5) {
                line += blank12;
                line += QLatin1String("|          | ");
                appendAmountRight(line, value, 11);
                vat125 += value;
            } else {
                // Every other rate stands in the tax-free column, and counts in the totals.
                line += QLatin1String("| ");
                appendAmountRight(line, value, 9);
                line += blank12;
                line += blank12;
                taxFree += value;
            }
            line += QLatin1String("| ");
            appendAmountRight(line, tax, 9);
        }
        out.write(line);
        taxTotal += tax;
        ++totals.rows;
        totals.value += r.value;
        totals.tax += r.tax;
        out.breakPageIfFull();
    });
    out.end();
    out.line(dashes(120));
    out.line(blanks(44) + QStringLiteral("  TOTAL    :             ") + amountRight(taxFree, 11) + blanks(1)
             + amountRight(vat4, 11) + blanks(2) + amountRight(vat125, 11) + blanks(2) + amountRight(taxTotal, 9));
    out.line(dashes(120) + control(kCondensedOff));
    return totals;
}

QString RetailSaleSummary(Database& data, const VatRun& run) {
    const VatCompany& c = run.company;
    const QString period =
        QStringLiteral(" FROM  :") + dateText(run.from) + blanks(2) + QStringLiteral(" TO  :") + dateText(run.to);
    PagedText out;
    out.line();
    if (c.found) {
        wideName(out, c.name);
        out.line(blanks(25) + textLeft(c.address, 25));
        out.line(blanks(31) + textLeft(c.city, 10));
    }
    out.line();
    out.line(blanks(25) + QStringLiteral("RETAIL SUMMARY"));
    out.line(blanks(30) + QStringLiteral("List Of Retail Sales"));
    auto registerBlock = [&] {
        if (!c.found) return;
        out.line();
        out.line(tinLine(c, 5, 5));
        out.line();
        wideName(out, c.name.toUpper());
        out.line(blanks(31) + textLeft(c.city, 10));
    };
    registerBlock();
    out.line(blanks(15) + QStringLiteral("TAX PERIOD") + period);
    out.line(blanks(15) + QStringLiteral("Customer Wise Summary of Sales (Within State)"));
    const QString rule = dashes(79);
    out.line(rule);
    out.line(
        blanks(1)
        + QStringLiteral("SNo |  VRN/TRN   |     NAME                          |Value of goods|   Amount").toUpper());
    out.line(
        blanks(1)
        + QStringLiteral("    |            |    of purchaser                   |              |  of Tax ").toUpper());
    out.write(rule);
    out.setPaging({.linesPerPage = 50, .restartAt = 1, .foot = ruleFoot(rule, 5), .heading = [&](PagedText&) {
                       registerBlock();
                       continuedHeading(out, QStringLiteral("RETAIL SALE ") + period, rule);
                   }});

    qint64 serialNo = 1;
    QString previousName;
    Money valueTotal = 0, taxTotal = 0;
    const bool round = run.switches.roundAmounts;
    const QList<CustomerSaleRow> rows = retailSaleSummaryRows(data, run.from, run.to);
    for (const CustomerSaleRow& r : rows) {
        out.end();
        out.count();
        if (r.headName != previousName) {
            out.write(QStringLiteral("| ") + numberLeft(serialNo, 3) + QStringLiteral("| ") + textLeft(r.cstCode, 11)
                      + QStringLiteral("| ") + textLeft(r.headName, 20));
            ++serialNo;
        } else {
            out.write(blanks(40));
        }
        previousName = r.headName;
        const Money value = saleLinesValue(r.value, r.lines, round);
        const Money tax = maybeRounded(r.tax, round);
        out.write(blanks(14) + QStringLiteral("| ") + amountRight(value, 13) + QStringLiteral("| ")
                  + amountRight(tax, 9));
        valueTotal += value;
        taxTotal += tax;
        out.breakPageIfFull();
    }
    out.end();
    out.line(rule);
    out.line(blanks(33) + QStringLiteral("  TOTAL  :               ") + amountRight(valueTotal, 11) + blanks(1)
             + amountRight(taxTotal, 9));
    out.line(rule);
    return out.text();
}

}  // namespace bahi
