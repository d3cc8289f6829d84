/*
 * Builds two VAT measures for the year. Each pairs a program report with a plain grouped query,
 * and both sides are reduced to a row count, a value total and a tax total. Both measures use one
 * VatRun covering the year, with a company marked found and named BENCH. In each block a State
 * behind a shared_ptr is captured by the program, plain and compare lambdas. compare reads what
 * the other two left, so it gives a meaningful result only after both have run.
 */
#include "vatmeasures.h"

#include "platform/db.h"
#include "vat/purchasesummary.h"
#include "vat/salesummary.h"

#include <cmath>
#include <memory>

namespace bahi::bench {

namespace {

// Per-group figures of a plain query: rows, and the value and tax summed.
struct Figures {
    int rows = 0;
    double value = 0;
    double tax = 0;
};

QString differs(const QString& what, const Figures& program, const Figures& plain) {
    if (program.rows == plain.rows && std::fabs(program.value - plain.value) < 0.005
        && std::fabs(program.tax - plain.tax) < 0.005)
        return {};
    return QStringLiteral("%1: %2 rows value %3 tax %4, plain %5 rows value %6 tax %7")
        .arg(what)
        .arg(program.rows)
        .arg(program.value, 0, 'f', 2)
        .arg(program.tax, 0, 'f', 2)
        .arg(plain.rows)
        .arg(plain.value, 0, 'f', 2)
        .arg(plain.tax, 0, 'f', 2);
}

// Each result row of the query is one group, so the number of rows is what gets compared with the
// program's row count. Columns 0 and 1 are summed, and the query must take exactly two parameters,
// from and then to.
Figures plainFigures(Database& db, const QString& sql, const QDate& from, const QDate& to) {
    Figures f;
    Statement q = db.query(sql, {from, to});
    while (q.next()) {
        ++f.rows;
        f.value += q.toDouble(0);
        f.tax += q.toDouble(1);
    }
    return f;
}

}  // namespace

std::vector<BookMeasure> vatMeasures(Database& db, const QDate& yearStart, const QDate& yearEnd) {
    std::vector<BookMeasure> out;
    // Each lambda captures run by value, so every measure keeps its own copy of these settings.
    VatRun run;
    run.from = yearStart;
    run.to = yearEnd;
    run.company.found = true;
    run.company.name = QStringLiteral("BENCH");
    run.today = yearEnd;

    {
        struct State {
            Figures program, plain;
            QString text;
        };
        auto st = std::make_shared<State>();
        BookMeasure m;
        m.name = QStringLiteral("VAT-23 customer-wise summary of the year");
        m.target = 1.5;
        // The counts come from the totals writeSaleSummaryForm23 returns rather than from the
        // text, since every page goes to a sink that drops it.
        m.program = [&db, run, st] {
            // As the screen writes it: page by page, no page kept.
            PagedText out;
            // The empty sink takes each finished page and keeps nothing, so the timing covers
            // formatting and writing without gathering output.
            out.setPageSink([](const QByteArray&) {});
            const CustomerSaleTotals totals = writeSaleSummaryForm23(db, run, out);
            out.flush();
            st->program = {int(totals.rows), fromMoney(totals.value), fromMoney(totals.tax)};
        };
        // Only saletype 1 bills in the range count. Grouping by customer name, station, code, tax
        // and sp.Amount makes each distinct line amount within a customer and tax its own row, and
        // the program's row count must match that grouping.
        m.plain = [&db, run, st] {
            st->plain = plainFigures(
                db,
                QStringLiteral("SELECT SUM(sp.Amount), SUM(sp.TaxAmount) FROM SalePart AS sp"
                               " JOIN Sale AS s ON s.Vrno = sp.Vrno AND s.saletype = sp.saletype"
                               " JOIN AccountHeads AS h ON h.HeadCode = s.AccountOf"
                               " LEFT JOIN PartyDetails AS pd ON pd.PartyCode = h.HeadCode"
                               " LEFT JOIN MastStation AS st ON st.Id = pd.StationId"
                               " JOIN MastProduct AS p ON p.Prodid = sp.ProductId"
                               " JOIN TaxSetUp AS t ON t.TaxId = p.Taxtype"
                               " WHERE s.VrDt >= ? AND s.VrDt <= ? AND s.saletype = 1"
                               " GROUP BY h.HeadName, st.Descr, pd.CstCode, t.TaxId, sp.Amount"),
                run.from, run.to);
        };
        m.compare = [st] { return differs(QStringLiteral("the VAT-23 summary"), st->program, st->plain); };
        out.push_back(std::move(m));
    }
    {
        struct State {
            Figures program, plain;
            QString text;
        };
        auto st = std::make_shared<State>();
        BookMeasure m;
        m.name = QStringLiteral("VAT-24 total summary of the year");
        m.target = 3;  // a work table is filled
        m.program = [&db, run, st] {
            // The work table must be filled before supplierPurchaseRows reads it. The summary text
            // is also built, so its cost falls inside the timing, though only the sums are
            // compared.
            fillPurchaseWorkTable(db, run);
            const QList<SupplierPurchaseRow> rows = supplierPurchaseRows(db, false);
            st->text = purchaseTotalSummaryText(run, rows);
            // Reset so that a repeated timing run starts from zero instead of adding to the
            // previous run's sums.
            st->program = {};
            for (const SupplierPurchaseRow& r : rows) {
                ++st->program.rows;
                st->program.value += fromMoney(r.cost);
                st->program.tax += fromMoney(r.tax);
            }
        };
        m.plain = [&db, run, st] {
            // Purchases whose tax setup has Outside = 1 are left out. Grouping by code, name and
            // station gives the rows whose count is set against the program's rows.
            st->plain = plainFigures(db,
                                     QStringLiteral("SELECT SUM(b.Total), SUM(b.TaxAmt) FROM Purchase AS b"
                                                    " JOIN AccountHeads AS h ON h.HeadCode = b.Seller"
                                                    " LEFT JOIN PartyDetails AS pd ON pd.PartyCode = h.HeadCode"
                                                    " LEFT JOIN MastStation AS st ON st.Id = pd.StationId"
                                                    " JOIN TaxSetUp AS t ON t.TaxId = b.TaxPer"
                                                    " WHERE t.Outside <> 1 AND b.VrDt >= ? AND b.VrDt <= ?"
                                                    " GROUP BY pd.CstCode, h.HeadName, st.Descr"),
                                     run.from, run.to);
        };
        m.compare = [st] { return differs(QStringLiteral("the VAT-24 total summary"), st->program, st->plain); };
        out.push_back(std::move(m));
    }
    return out;
}

}  // namespace bahi::bench
