#include "registerchecks.h"

#include "common/runstate.h"
#include "platform/dates.h"
#include "platform/db.h"
#include "print/pagedtext.h"
#include "registers/cashbook.h"
#include "registers/daybook.h"
#include "registers/saleregister.h"

#include <memory>

namespace bahi::bench {

namespace {

// What a book and its plain query both come to: rows and two exact sums.
struct Figures {
    qint64 rows = 0;
    Money first = 0;
    Money second = 0;
    bool operator==(const Figures&) const = default;
    QString text() const {
        return QStringLiteral("%1 rows, %2 and %3").arg(rows).arg(fromMoney(first), 0, 'f', 2).arg(fromMoney(second), 0, 'f', 2);
    }
};

// The rows of a plain query (the columns the book shows, its amounts first), counted and summed
// as exact money: the debits and the credits of its first column, its debits and all of it, or
// its first two columns.
enum class Sums { DebitsAndCredits, DebitsAndAll, TwoColumns };
Figures plainFigures(Database& db, const QString& sql, const QVariantList& values, Sums sums) {
    Statement q = db.prepare(sql);
    q.bindAll(values);
    Figures f;
    while (q.next()) {
        ++f.rows;
        const Money a = toMoney(q.toDouble(0));
        switch (sums) {
        case Sums::DebitsAndCredits: (a > 0 ? f.first : f.second) += a; break;
        case Sums::DebitsAndAll:
            if (a > 0) f.first += a;
            f.second += a;
            break;
        case Sums::TwoColumns:
            f.first += a;
            f.second += toMoney(q.toDouble(1));
            break;
        }
    }
    return f;
}

BookMeasure measure(const QString& name, double target, std::function<Figures()> program,
                    std::function<Figures()> plain) {
    auto got = std::make_shared<std::pair<Figures, Figures>>();
    BookMeasure m;
    m.name = name;
    m.target = target;
    m.program = [got, program] { got->first = program(); };
    m.plain = [got, plain] { got->second = plain(); };
    m.compare = [got]() -> QString {
        if (got->first == got->second) return {};
        return QStringLiteral("%1, plain %2").arg(got->first.text(), got->second.text());
    };
    return m;
}

}  // namespace

void addRegisterMeasures(std::vector<BookMeasure>& out, Database& db, const QDate& yearEnd) {
    const QDate yearStart = yearEnd.addDays(1).addYears(-1);

    // ---- the day book of the year's second month, through its work table and text ---------
    const QDate month = yearStart.addMonths(1);
    const QDate monthEnd = month.addMonths(1).addDays(-1);
    out.push_back(measure(
        QStringLiteral("day book of a month"), 3.0,
        [&db, month, monthEnd] {
            // As the screen prints it: the work table, then its text written page by page (here
            // to a sink that keeps nothing).
            fillTmpDayBook(db, month, monthEnd);
            PagedText text;
            text.setPageSink([](const QByteArray&) {});
            const DayBookTotals totals = writeDayBookText(text, db, CompanyName, month, monthEnd);
            text.flush();
            return Figures{totals.rows, totals.debit, totals.credit};
        },
        [&db, month, monthEnd] {
            return plainFigures(db,
                                QStringLiteral("SELECT l.Amount, l.VrType, l.VrNo, l.VrDate, h.HeadName, l.Particulars FROM Ledger l "
                                               "JOIN AccountHeads h ON h.HeadCode = l.HeadCode "
                                               "WHERE l.VrDate BETWEEN ? AND ? AND l.VrType <> 1 "
                                               "ORDER BY l.VrDate, l.VrType, l.VrNo"),
                                {isoText(month), isoText(monthEnd)}, Sums::DebitsAndCredits);
        }));

    // ---- the cash book of the year: its grid lines and cashreport ---------------------------
    const qint64 book = db.scalar(QStringLiteral("SELECT HeadCode FROM AccountHeads WHERE GpCode = 1 ORDER BY HeadCode "
                                                 "LIMIT 1"))
                            .toLongLong();
    out.push_back(measure(
        QStringLiteral("cash book of the year"), 3.0,
        [&db, book, yearStart, yearEnd] {
            // As the screen builds it: cashreport filled row by row, the grid reading it on demand.
            const CashBookTotals totals = fillCashBook(db, 1, book, yearStart, yearEnd);
            return Figures{totals.lines, totals.debits, totals.closing};
        },
        [&db, book, yearStart, yearEnd] {
            // Each row with its contra party: the party code of the one voucher table its type
            // names, then the party's name and station.
            Figures f = plainFigures(
                db,
                QStringLiteral(
                    "SELECT l.Amount, l.VrNo, l.VrDate, l.Particulars, l.GpCode, l.HeadCode, l.VrType, l.BookType, "
                    "ph.HeadName, st.Descr FROM Ledger l LEFT JOIN AccountHeads ph ON ph.HeadCode = CASE l.VrType "
                    "WHEN 1 THEN (SELECT HeadCode FROM Cash_Vouchers WHERE VrNo = l.VrNo AND VoucherDate = l.VrDate "
                    "AND CashBookcode = l.HeadCode) "
                    "WHEN 4 THEN (SELECT Seller FROM Purchase WHERE Vrno = l.VrNo) "
                    "WHEN 5 THEN (SELECT AccountOf FROM Sale WHERE Vrno = l.VrNo AND saletype = l.BookType) "
                    "WHEN 13 THEN (SELECT CrHeadCode FROM Receipts WHERE RcptVrNo = l.VrNo) END "
                    "LEFT JOIN PartyDetails pd ON pd.PartyCode = ph.HeadCode "
                    "LEFT JOIN MastStation st ON st.Id = pd.StationId "
                    "WHERE l.GpCode = 1 AND l.HeadCode = ? AND l.VrDate BETWEEN ? AND ? ORDER BY l.VrDate, l.rowid"),
                {book, isoText(yearStart), isoText(yearEnd)}, Sums::DebitsAndAll);
            f.second += bookOpening(db, 1, book, yearStart);
            return f;
        }));

    // ---- the sale register of the year, date by date -----------------------------------------
    out.push_back(measure(
        QStringLiteral("sale register of the year"), 1.5,
        [&db, yearStart, yearEnd] {
            // As the screen writes it: page by page, no page kept.
            PagedText out;
            out.setPageSink([](const QByteArray&) {});
            const SaleRegisterTotals run = writeSaleRegister(db, out, std::nullopt, CompanyName,
                                                             {SaleRegisterKind::Date, yearStart, yearEnd, 0, {}});
            out.flush();
            return Figures{run.bills, run.amount, run.tax};
        },
        [&db, yearStart, yearEnd] {
            return plainFigures(db,
                                QStringLiteral("SELECT s.NetAmt, s.Taxamount, s.Vrno, s.saletype, s.Paymode, s.VrDt, h.HeadName, s.Cost "
                                               "FROM Sale s LEFT JOIN AccountHeads h "
                                               "ON h.HeadCode = s.AccountOf WHERE s.VrDt BETWEEN ? AND ? "
                                               "ORDER BY s.VrDt, s.Vrno, h.HeadName"),
                                {isoText(yearStart), isoText(yearEnd)}, Sums::TwoColumns);
        }));
}

}  // namespace bahi::bench
