#include "vat/salesummary.h"

#include "common/linetext.h"
#include "common/money.h"
#include "common/nocaseorder.h"
#include "platform/db.h"
#include "print/textreport.h"

#include <QHash>

#include <algorithm>
#include <functional>
#include <limits>
#include <vector>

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

// The customers in the order the summary lists them: every head with each of its party details
// rows (none: one row), by name, station and TIN. Rows whose three compare equal (the names and
// stations as their NOCASE columns compare, the TIN exactly, Null only with Null) share a rank.
struct CustomerRanks {
    QHash<QPair<qint64, qint64>, int> rankOf;  // by head code and details row (kNoDetails)
    QList<CustomerSaleRow> customers;          // by rank: the first row's name, station, TIN
    static constexpr qint64 kNoDetails = std::numeric_limits<qint64>::min();
};

// A text column's value with its Null kept apart from an empty text.
struct NullableText {
    bool isNull = true;
    QString text;
    bool sameNoCase(const NullableText& o) const { return isNull == o.isNull && equalNoCase(text, o.text); }
    bool sameExactly(const NullableText& o) const { return isNull == o.isNull && text == o.text; }
};

CustomerRanks customerRanks(Database& data) {
    Statement q = data.query(QStringLiteral(
        "SELECT h.HeadCode, pd.rowid, h.HeadName, st.Descr, pd.CstCode FROM AccountHeads AS h"
        " LEFT JOIN PartyDetails AS pd ON pd.PartyCode = h.HeadCode LEFT JOIN MastStation AS st ON st.Id = pd.StationId"
        " ORDER BY h.HeadName, st.Descr, pd.CstCode"));
    CustomerRanks ranks;
    NullableText name, station, cst;
    const auto read = [&q](int column) { return NullableText{q.isNull(column), q.toText(column)}; };
    while (q.next()) {
        NullableText n = read(2), s = read(3), c = read(4);
        if (ranks.customers.isEmpty() || !n.sameNoCase(name) || !s.sameNoCase(station) || !c.sameExactly(cst)) {
            CustomerSaleRow r;
            r.headName = n.text;
            r.station = s.text;
            r.cstCode = c.text;
            ranks.customers.append(r);
            name = std::move(n);
            station = std::move(s);
            cst = std::move(c);
        }
        const qint64 details = q.isNull(1) ? CustomerRanks::kNoDetails : q.toInt64(1);
        ranks.rankOf.insert({q.toInt64(0), details}, int(ranks.customers.size() - 1));
    }
    return ranks;
}

// One sale line (once per party details row of its customer): its own amount as the grouping
// orders it (Null first, then numbers by value, then texts, kept aside by their index), and its
// amount and tax in whole ten-thousandths as an exact sum adds them, when not Null. Kept small:
// a year of a large book holds a great many.
struct SaleLine {
    enum AmountKind : qint8 { NullAmount, NumberAmount, TextAmount };
    int rank = 0;
    int taxId = 0;
    double amount = 0;
    int amountText = 0;
    AmountKind amountKind = NullAmount;
    bool hasValue = false, hasTax = false;
    qint64 value = 0, tax = 0;
};

// The exact sum of a group's lines as moneySumSql reads it back (0 when every line is Null).
// Throws DbError when the sum leaves 64 bits, as the engine's SUM does.
struct ExactSum {
    Money total = 0;
    void add(bool has, qint64 v) {
        if (has) addToSum(total, v);
    }
    // The sum as it is: whole ten-thousandths, never through a double.
    Money money() const { return total; }
};

// Hands each row of the VAT sale summary to `take`, in its order: the period's VAT sale lines
// grouped by customer (name, station, TIN), tax class and line amount. The lines are read
// unsorted and grouped here, on the customers' ranks, rather than sorted on their names by the
// engine.
void forEachVatSaleRow(Database& data, const QDate& from, const QDate& to,
                       const std::function<void(const CustomerSaleRow&)>& take) {
    const CustomerRanks ranks = customerRanks(data);
    QHash<int, QVariant> taxPercentOf;
    std::vector<SaleLine> lines;
    std::vector<QByteArray> amountTexts;
    {
        // Each line's amount in whole ten-thousandths, as the exact sum adds it.
        Statement q = data.query(
            QStringLiteral("SELECT h.HeadCode, pd.rowid, t.TaxId, t.TaxPercent, sp.Amount, %1, %2")
                    .arg(moneyUnitsSql(QStringLiteral("sp.Amount")), moneyUnitsSql(QStringLiteral("sp.TaxAmount")))
                + kSaleLinesFrom,
            {from, to, 1});
        while (q.next()) {
            SaleLine l;
            const qint64 details = q.isNull(1) ? CustomerRanks::kNoDetails : q.toInt64(1);
            l.rank = ranks.rankOf.value({q.toInt64(0), details});
            l.taxId = q.toInt(2);
            if (!taxPercentOf.contains(l.taxId)) taxPercentOf.insert(l.taxId, q.value(3));
            const QVariant amount = q.value(4);
            if (amount.typeId() == QMetaType::Double || amount.typeId() == QMetaType::LongLong) {
                l.amountKind = SaleLine::NumberAmount;
                l.amount = amount.toDouble();
            } else if (amount.isValid() && !amount.isNull()) {
                l.amountKind = SaleLine::TextAmount;
                l.amountText = int(amountTexts.size());
                amountTexts.push_back(amount.toString().toUtf8());
            }
            l.hasValue = !q.isNull(5);
            l.value = q.toInt64(5);
            l.hasTax = !q.isNull(6);
            l.tax = q.toInt64(6);
            lines.push_back(l);
        }
    }
    const auto compareAmounts = [&amountTexts](const SaleLine& a, const SaleLine& b) {
        if (a.amountKind != b.amountKind) return a.amountKind < b.amountKind ? -1 : 1;
        if (a.amountKind == SaleLine::NumberAmount) return a.amount < b.amount ? -1 : (a.amount > b.amount ? 1 : 0);
        if (a.amountKind == SaleLine::TextAmount)
            return amountTexts[size_t(a.amountText)].compare(amountTexts[size_t(b.amountText)]);
        return 0;
    };
    const auto order = [&compareAmounts](const SaleLine& a, const SaleLine& b) {
        if (a.rank != b.rank) return a.rank < b.rank;
        if (a.taxId != b.taxId) return a.taxId < b.taxId;
        return compareAmounts(a, b) < 0;
    };
    std::sort(lines.begin(), lines.end(), order);
    CustomerSaleRow r;
    for (size_t i = 0; i < lines.size();) {
        const SaleLine& first = lines[i];
        ExactSum value, tax;
        size_t j = i;
        for (; j < lines.size() && !order(first, lines[j]); ++j) {
            value.add(lines[j].hasValue, lines[j].value);
            tax.add(lines[j].hasTax, lines[j].tax);
        }
        const CustomerSaleRow& customer = ranks.customers.at(first.rank);
        r.headName = customer.headName;
        r.station = customer.station;
        r.cstCode = customer.cstCode;
        r.taxId = first.taxId;
        r.taxPercent = taxPercentOf.value(first.taxId);
        r.value = value.money();
        r.tax = tax.money();
        r.lines = qint64(j - i);
        take(r);
        i = j;
    }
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
    QList<CustomerSaleRow> rows;
    forEachVatSaleRow(data, from, to, [&](const CustomerSaleRow& r) { rows.append(r); });
    return rows;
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
    forEachVatSaleRow(data, run.from, run.to, [&](const CustomerSaleRow& r) {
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
