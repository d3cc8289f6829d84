/*
 * Builds the cash book of one head for a period from Ledger rows and renders it as grid cells, as
 * rows of the cashreport work table and as a paged text book. CashBookReader streams the period's
 * rows with their contra party, the running balance and the receipt and payment sums.
 * buildCashBook keeps every line in memory, while fillCashBook hands each line straight to
 * CashReportWriter inside refillWorkTable. The print totals and the text book only read
 * cashreport, through CashReportReader or a list fed to a NextRow callback, so cashreport must be
 * filled first. writeCashBook takes that callback, so it runs the same on either source.
 */
#include "registers/cashbook.h"

#include "platform/dates.h"
#include "platform/db.h"
#include "platform/numbers.h"
#include "platform/repeateddate.h"
#include "print/nextrow.h"
#include "print/pagedtext.h"
#include "print/reportdata.h"
#include "print/textreport.h"
#include "print/booktext.h"

#include <QVariant>

#include <cstdlib>
#include <functional>

namespace bahi {

namespace {

using namespace pagedtext;

const QString kCashReport = QStringLiteral("cashreport");
// A single blank marks an empty amount cell in cashreport, and printTotals skips cells equal to
// it.
const QString kBlank = QStringLiteral(" ");

// Every kept cell is written with one blank appended, and cashReportCells strips exactly one blank
// back, so an empty particulars becomes " " in the table and reads back as "".
QString withBlank(const QString& text) { return text + u' '; }

// The value of a cashreport amount: the number its text starts with.
Money valueOf(const QString& text) { return toMoney(leadingNumber(text)); }

// The totals handed to the report formulas use the same moneyText pattern as the running balance,
// not the ungrouped cashAmountText.
QString grouped(Money amount) { return moneyText(amount); }

// The page heading of the text cash book.
void writeHeading(PagedText& out, const QString& companyName, const QDate& from, const QDate& to) {
    const QString wide = control(kWideOn);
    const QString condensed = control(kCondensedOn);
    const QString condensedOff = control(kCondensedOff);
    out.end();
    // The company name is indented by 40 minus its length, so a 12-character name starts after 28
    // blanks.
    out.line(blanks(40 - int(companyName.size())) + wide + companyName);
    out.line(blanks(31) + wide + QStringLiteral("CASH BOOK"));
    out.line(blanks(20) + wide + condensed + QStringLiteral("From : ") + textLeft(dmyText(from), 10) + wide + condensed
             + QStringLiteral("To : ") + textLeft(dmyText(to), 10) + condensedOff);
    // The page number comes from out at the time the heading is written, so the heading written by
    // the paging callback shows the page it heads.
    out.line(condensed + wide + blanks(55) + QStringLiteral("Page No :") + QString::number(out.page()) + condensedOff);
    out.line(dashes(79));
    out.line(QStringLiteral(" VRNO            PARTICULARS                      RECEIPTS         PAYMENTS"));
    out.line(dashes(79));
}

// The cash in hand in the receipts column (13) or the payments column (26), never cut.
QString handField(Money hand, bool receiptsSide) { return amountRight(hand, receiptsSide ? 13 : 26); }

}  // namespace

// Gives an empty list when the group has no heads.
QList<BookHead> bookHeads(Database& db, qint64 gpCode) {
    Statement q = db.query(
        QStringLiteral("SELECT GpCode, HeadCode, HeadName FROM AccountHeads WHERE GpCode = ? ORDER BY rowid"), {gpCode});
    QList<BookHead> heads;
    while (q.next()) heads.append({q.toInt64(0), q.toInt64(1), q.toText(2)});
    return heads;
}

Money bookOpening(Database& db, qint64 gpCode, qint64 headCode, const QDate& start) {
    const QVariant opening = db.scalar(
        QStringLiteral("SELECT OpnBalance FROM AccountHeads WHERE GpCode = ? AND HeadCode = ?"), {gpCode, headCode});
    // Rows dated strictly before start count here, and the reader takes rows from start on, so a
    // row on the start date is counted only once, in the period.
    const QVariant before = db.scalar(QStringLiteral("SELECT %1 FROM Ledger WHERE GpCode = ? AND HeadCode = ? AND VrDate < ?")
                                          .arg(moneySumSql(QStringLiteral("Amount"))),
                                      {gpCode, headCode, isoText(start)});
    Money sum = evenPaise(toMoney(opening.toDouble()));
    addToSum(sum, before.toLongLong());
    return sum;
}

namespace {

// The rows of a book for a period one at a time, each with its contra party and the running
// balance after it, and the period's receipts and payments so far.
class CashBookReader {
public:
    // running_ is initialised from opening, which works only because opening is declared before
    // running_ and members initialise in declaration order. The rows come ordered by date, then by
    // Ledger rowid, so a day's rows keep their posting order.
    CashBookReader(Database& db, qint64 gpCode, qint64 headCode, const QDate& from, const QDate& to)
        : opening(bookOpening(db, gpCode, headCode, from)),
          // The contra party of a row is the party of its voucher, looked up in the one table its
          // type names: a cash voucher (VrType 1) found by number, date and cash book, a purchase
          // (4) by number, a sale (5) by number and sale type, a receipt (13) by number; the
          // party's name and station in capitals, empty when the voucher is not found. A found
          // voucher gives its party code, 0 standing for none, so that "found" and "no party"
          // stay apart.
          q_(db.query(
              QStringLiteral(
                  "SELECT p.VrNo, p.VrDate, p.Particulars, p.Amount, p.GpCode, p.HeadCode, p.VrType, p.BookType, "
                  "p.party IS NOT NULL, ph.HeadName, st.Descr FROM (SELECT l.rowid AS id, l.*, CASE l.VrType "
                  "WHEN 1 THEN (SELECT COALESCE(HeadCode, 0) FROM Cash_Vouchers WHERE VrNo = l.VrNo "
                  "AND VoucherDate = l.VrDate AND CashBookcode = l.HeadCode ORDER BY rowid LIMIT 1) "
                  "WHEN 4 THEN (SELECT COALESCE(Seller, 0) FROM Purchase WHERE Vrno = l.VrNo ORDER BY rowid LIMIT 1) "
                  "WHEN 5 THEN (SELECT COALESCE(AccountOf, 0) FROM Sale WHERE Vrno = l.VrNo "
                  "AND saletype = l.BookType ORDER BY rowid LIMIT 1) "
                  "WHEN 13 THEN (SELECT COALESCE(CrHeadCode, 0) FROM Receipts WHERE RcptVrNo = l.VrNo "
                  "ORDER BY rowid LIMIT 1) END AS party "
                  "FROM Ledger l WHERE l.GpCode = ? AND l.HeadCode = ? AND l.VrDate >= ? AND l.VrDate <= ?) p "
                  "LEFT JOIN AccountHeads ph ON ph.HeadCode = p.party "
                  "LEFT JOIN PartyDetails pd ON pd.PartyCode = ph.HeadCode "
                  "LEFT JOIN MastStation st ON st.Id = pd.StationId "
                  "ORDER BY p.VrDate, p.id"),
              {gpCode, headCode, isoText(from), isoText(to)})),
          running_(opening) {}

    bool next(CashBookLine& line) {
        if (!q_.next()) return false;
        // The caller reuses one line object, so it is reset first and a row without a book type or
        // party does not keep the previous row's values.
        line = CashBookLine();
        line.vrNo = q_.toInt64(0);
        line.date = day_.read(q_, 1);  // rows come by date
        line.particulars = q_.toText(2);
        // The amount is cut to whole paise before it enters the running balance, so the balance
        // always equals the opening plus the amounts shown.
        line.amount = toPaise(toMoney(q_.toDouble(3)));
        line.gpCode = q_.toInt64(4);
        line.headCode = q_.toInt64(5);
        line.vrType = q_.toInt(6);
        if (!q_.isNull(7)) line.bookType = q_.toInt(7);
        if (q_.toBool(8)) line.party = (q_.toText(9) + u' ' + q_.toText(10)).toUpper();
        // Debits take only amounts above 0, and credits take the absolute value of the rest. From
        // an opening of 1000, amounts +500 and -200 give balances 1500 and 1300, debits 500 and
        // credits 200.
        addToSum(running_, line.amount);
        line.balance = running_;
        addToSum(line.amount > 0 ? debits : credits, std::abs(line.amount));
        return true;
    }

    const Money opening;
    Money debits = 0;
    Money credits = 0;

private:
    Statement q_;
    Money running_;
    RepeatedDate day_;
};

}  // namespace

// Holds every line of the period in memory. fillCashBook is the streaming counterpart.
CashBookBuild buildCashBook(Database& db, qint64 gpCode, qint64 headCode, const QDate& from, const QDate& to) {
    CashBookReader reader(db, gpCode, headCode, from, to);
    CashBookBuild build;
    build.opening = reader.opening;
    CashBookLine line;
    while (reader.next(line)) build.lines.append(line);
    build.debits = reader.debits;
    build.credits = reader.credits;
    return build;
}

QString cashAmountText(Money amount) { return plainMoneyText(amount); }

QString cashBalanceText(Money balance) {
    // A zero balance prints as padded "Nil", and any other balance prints as its absolute value
    // with " Dr" above 0 or " Cr" below. For example, -1500 prints as the amount 1500 with " Cr".
    if (balance == 0) return QStringLiteral("       Nil");
    return moneyText(balance < 0 ? -balance : balance) + (balance < 0 ? QStringLiteral(" Cr") : QStringLiteral(" Dr"));
}

QStringList cashOpeningCells(Money opening) {
    QStringList cells(kCashBookColumns);
    cells[3] = QStringLiteral("Opening Balance");
    // Unlike cashBalanceText, there is no Nil case here, so an opening of 0 shows as a zero amount
    // with " Cr".
    cells[6] = cashAmountText(opening < 0 ? -opening : opening) +
               (opening > 0 ? QStringLiteral(" Dr") : QStringLiteral(" Cr"));
    return cells;
}

QStringList cashLineCells(const CashBookLine& line) {
    QStringList cells(kCashBookColumns);
    cells[1] = QString::number(line.vrNo);
    cells[2] = dmyText(line.date);
    cells[3] = line.party;
    // A zero amount lands in the payments column (cell 5) as a zero amount. Cell 0 stays empty.
    if (line.amount > 0)
        cells[4] = cashAmountText(line.amount);
    else
        cells[5] = cashAmountText(-line.amount);
    cells[6] = cashBalanceText(line.balance);
    cells[7] = QString::number(line.gpCode);
    cells[8] = QString::number(line.headCode);
    cells[9] = line.particulars;
    return cells;
}

namespace {

// Writes the rows of cashreport: the opening row, then a row per line with the cells of
// cashLineCells that the table keeps, each with its blank; a date made into text once for the
// lines of its day.
class CashReportWriter {
public:
    // One prepared insert is reused for the opening row and for every line.
    explicit CashReportWriter(Database& db)
        : db_(db),
          insert_(db.prepare(QStringLiteral("INSERT INTO cashreport (vrdate, vrno, acchead, particulars, dr, cr, "
                                            "balance) VALUES (?, ?, ?, ?, ?, ?, ?)"))) {}
    // Returns the opening row's rowid.
    qint64 opening(Money opening) {
        // A positive opening goes under dr and a zero or negative one under cr as its absolute
        // value, so -750 is stored as cr "750". vrdate is bound as null, so the readers that order
        // by vrdate put this row first, since SQLite sorts NULL first ascending. The opening row's
        // cells get no appended blank.
        const QString text = plainNumber(fromMoney(opening > 0 ? opening : -opening));
        insert_.bindAll({QVariant(), QVariant(), QStringLiteral("Opening"), QString(),
                         opening > 0 ? QVariant(text) : QVariant(), opening > 0 ? QVariant() : QVariant(text),
                         QString()});
        insert_.exec();
        return db_.lastInsertId();
    }
    void line(const CashBookLine& line) {
        // The ISO date text is made again only when the day changes. The validity check covers a
        // first line whose date is null, which would otherwise equal the default lastDate_.
        if (line.date != lastDate_ || !dateValue_.isValid()) {
            lastDate_ = line.date;
            dateValue_ = isoText(line.date);
        }
        // Resets the statement left from the previous exec before rebinding. The bind indexes
        // start at 1.
        insert_.reset();
        insert_.bind(1, dateValue_);
        insert_.bind(2, line.vrNo);
        insert_.bind(3, withBlank(line.party));
        insert_.bind(4, withBlank(line.particulars));
        // Exactly one of dr and cr carries the amount with its blank, and the other gets the lone
        // blank. A zero amount goes to cr as a zero amount.
        insert_.bind(5, line.amount > 0 ? withBlank(cashAmountText(line.amount)) : kBlank);
        insert_.bind(6, line.amount > 0 ? kBlank : withBlank(cashAmountText(-line.amount)));
        insert_.bind(7, withBlank(cashBalanceText(line.balance)));
        insert_.exec();
    }

private:
    Database& db_;
    Statement insert_;
    QDate lastDate_;
    QVariant dateValue_;
};

}  // namespace

void fillCashReport(Database& db, const CashBookBuild& build) {
    refillWorkTable(db, kCashReport, [&](Database& work) {
        CashReportWriter writer(work);
        writer.opening(build.opening);
        for (const CashBookLine& line : build.lines) writer.line(line);
    });
}

// The reader and the writer share the work connection, so Ledger is read while cashreport is
// written. With no lines, closing stays at the opening. lastBookType follows the last line only
// and is empty if that line has none.
CashBookTotals fillCashBook(Database& db, qint64 gpCode, qint64 headCode, const QDate& from, const QDate& to) {
    CashBookTotals totals;
    refillWorkTable(db, kCashReport, [&](Database& work) {
        CashBookReader reader(work, gpCode, headCode, from, to);
        CashReportWriter writer(work);
        totals.opening = reader.opening;
        totals.closing = reader.opening;
        totals.openingRow = writer.opening(reader.opening);
        CashBookLine line;
        while (reader.next(line)) {
            writer.line(line);
            ++totals.lines;
            totals.closing = line.balance;
            totals.lastBookType = line.bookType;
        }
        totals.debits = reader.debits;
        totals.credits = reader.credits;
    });
    return totals;
}

// Pages by rowid: the caller binds the last rowid it saw and a row count. SQLite rowids are
// positive, so binding 0 starts at the first row, which is the opening row written first.
QString cashReportWindowSql() {
    return QStringLiteral(
        "SELECT rowid, vrdate, vrno, acchead, particulars, dr, cr, balance FROM cashreport "
        "WHERE rowid > ? ORDER BY rowid LIMIT ?");
}

// The column numbers follow cashReportWindowSql: 1 vrdate, 2 vrno, 3 acchead, 4 particulars, 5 dr,
// 6 cr, 7 balance. On the opening row the date and number are null, and "Opening" has no blank to
// strip.
QStringList cashReportCells(const Statement& row, qint64 gpCode, qint64 headCode) {
    // A kept cell without the blank the table adds; a lone blank is an empty cell.
    const auto kept = [&row](int column) {
        const QString text = row.toText(column);
        return text.endsWith(u' ') ? text.chopped(1) : text;
    };
    QStringList cells(kCashBookColumns);
    cells[1] = row.toText(2);
    cells[2] = dmyText(row.toDate(1));
    cells[3] = kept(3);
    cells[4] = kept(5);
    cells[5] = kept(6);
    cells[6] = kept(7);
    cells[7] = QString::number(gpCode);
    cells[8] = QString::number(headCode);
    cells[9] = kept(4);
    return cells;
}

namespace {

// cashreport's rows by date and number, the opening row first, one at a time.
class CashReportReader {
public:
    // Within a day the rows come by voucher number, not in posting order as the window query gives
    // them.
    explicit CashReportReader(Database& db)
        : q_(db.query(QStringLiteral("SELECT vrdate, vrno, acchead, particulars, dr, cr, balance FROM cashreport "
                                     "ORDER BY vrdate, vrno, rowid"))) {}
    bool next(CashReportRow& row) {
        if (!q_.next()) return false;
        row = {q_.toDate(0), q_.toText(1), q_.toText(2), q_.toText(3), q_.toText(4), q_.toText(5), q_.toText(6)};
        return true;
    }

private:
    Statement q_;
};

// Returns none only when there is no row at all. The opening row's dr or cr counts like any other,
// so an opening stored as cr "750" adds 750 to payments. valueOf reads "1250.00 " as 1250.00.
std::optional<CashPrintTotals> printTotals(const NextRow<CashReportRow>& next) {
    CashReportRow row;
    if (!next(row)) return std::nullopt;
    CashPrintTotals totals;
    do {
        if (!row.cr.isEmpty() && row.cr != kBlank) totals.payments += valueOf(row.cr);
        if (!row.dr.isEmpty() && row.dr != kBlank) totals.receipts += valueOf(row.dr);
    } while (next(row));
    return totals;
}

void writeCashBook(PagedText& out, const QString& companyName, const QDate& from, const QDate& to,
                   const NextRow<CashReportRow>& next);

}  // namespace

QList<CashReportRow> readCashReport(Database& db) {
    CashReportReader reader(db);
    QList<CashReportRow> rows;
    for (CashReportRow row; reader.next(row);) rows.append(row);
    return rows;
}

std::optional<CashPrintTotals> cashPrintTotals(Database& db) {
    CashReportReader reader(db);
    return printTotals([&reader](CashReportRow& row) { return reader.next(row); });
}

std::optional<CashPrintTotals> cashPrintTotals(const QList<CashReportRow>& rows) { return printTotals(listRows(rows)); }

ReportFormulas cashBookFormulas(const QDate& from, const QDate& to, const QString& openingCell,
                                const QString& bookName, const CashPrintTotals& totals, const QString& companyName) {
    // totcr takes the payments and totdb the receipts.
    return {{QStringLiteral("frdt"), dmyText(from)},
            {QStringLiteral("todt"), dmyText(to)},
            {QStringLiteral("opbal"), openingCell},
            {QStringLiteral("bname"), bookName},
            {QStringLiteral("totcr"), grouped(totals.payments)},
            {QStringLiteral("totdb"), grouped(totals.receipts)},
            {QStringLiteral("compname"), companyName}};
}

QStringList cashBookTextLines(const QString& companyName, const QDate& from, const QDate& to,
                              const QList<CashReportRow>& rows) {
    PagedText out;
    writeCashBook(out, companyName, from, to, listRows(rows));
    return bookTextOf(out).lines;
}

void writeCashBookText(PagedText& out, Database& db, const QString& companyName, const QDate& from, const QDate& to) {
    CashReportReader reader(db);
    writeCashBook(out, companyName, from, to, [&reader](CashReportRow& row) { return reader.next(row); });
}

// The whole text is built in out before the sink sees the first line.
void writeCashBookText(Database& db, const QString& companyName, const QDate& from, const QDate& to,
                       const std::function<void(const QString&)>& sink) {
    PagedText out;
    writeCashBookText(out, db, companyName, from, to);
    for (const QString& line : bookTextOf(out).lines) sink(line);
}

namespace {

// The heading of page 1, then day by day: the date and the cash in hand it opens with, two
// lines per row, and the cash in hand it closes with; the final cash in hand, the sub total and
// the total of the cash in hand carried. A row counts two lines and a day's opening three; at
// 31 (page 1 counting from 0, a later page from 1) the page closes with nine line ends.
void writeCashBook(PagedText& out, const QString& companyName, const QDate& from, const QDate& to,
                   const NextRow<CashReportRow>& next) {
    // The foot writes nine empty lines, and the heading callback writes the heading of each later
    // page.
    out.setPaging({.linesPerPage = 31,
                   .restartAt = 1,
                   .foot = [](PagedText& t) { t.emptyLines(9); },
                   .heading = [&](PagedText& t) { writeHeading(t, companyName, from, to); }});
    // Page 1's heading is written here. With no rows, nothing follows it.
    writeHeading(out, companyName, from, to);
    CashReportRow row;
    if (!next(row)) return;

    bool dayOpen = false;
    QString previous;
    Money receipts = 0, payments = 0;          // RS and PS, never reset
    Money receiptsHand = 0, paymentsHand = 0;  // RC and PC
    // The first row is the opening row, since both sources give it first. Its dr minus its cr is
    // the signed opening: a cr of "750" gives -750, shown as 750 in the payments column. That
    // row's invalid date gives an empty day equal to the initial previous, so no "AS ON" block
    // opens before it.
    const Money openingBalance = valueOf(row.dr) - valueOf(row.cr);
    Money hand = openingBalance < 0 ? -openingBalance : openingBalance;
    bool handReceipts = openingBalance >= 0;

    do {
        const QString day = row.date.isValid() ? dmyText(row.date) : QString();
        out.end();
        out.count();
        // A day is closed only after one has been opened and while the sums are not both 0. With
        // receipts 1000 and payments 400, hand is 600. It closes the day under payments (column
        // 26), opens the next day under receipts (column 13), and adds 600 to paymentsHand.
        if (dayOpen && day != previous && (receipts != 0 || payments != 0)) {
            out.end();
            const Money formerPayments = payments, formerReceipts = receipts;
            if (payments > receipts) {
                hand = payments - receipts;
                handReceipts = false;
                out.line(blanks(34) + QStringLiteral("CASH IN HAND :") + handField(hand, true));
                payments += hand;
                receipts = formerPayments;
                receiptsHand += hand;
            } else {
                hand = receipts - payments;
                handReceipts = true;
                out.line(blanks(34) + QStringLiteral("CASH IN HAND :") + handField(hand, false));
                receipts += hand;
                payments = formerReceipts;
                paymentsHand += hand;
            }
            out.end();
        }
        if (day != previous) {
            dayOpen = true;
            out.end();
            out.line(dashes(79));
            out.end();
            out.count();
            out.line(control(kWideOn) + control(kCondensedOn) + blanks(25) + QStringLiteral("AS ON :")
                     + textLeft(day, 10) + control(kCondensedOff));
            out.count();
            out.end();
            out.line(blanks(30) + QStringLiteral("CASH IN HAND  :") + handField(hand, handReceipts));
            out.count();
        }
        const Money dr = valueOf(row.dr);
        const Money cr = valueOf(row.cr);
        // The particulars go out with write, which leaves the line open until the end() at the
        // loop's top or after the loop closes it.
        out.line(blanks(2) + fieldLeft(row.vrNo, 3) + u' ' + textLeft(row.accHead, 40) + u' ' + amountRight(dr, 13)
                 + u' ' + amountRight(cr < 0 ? -cr : cr, 13));
        out.count();
        out.write(blanks(17) + textLeft(row.particulars, 25));
        previous = day;
        out.breakPageIfFull();
        // The row is added to the sums after printing, so a day's close only covers rows already
        // shown. cr is taken as its absolute value.
        receipts += dr;
        payments += cr < 0 ? -cr : cr;
    } while (next(row));

    if (receipts != 0 || payments != 0) {
        out.end();
        // The last close balances the sums: the smaller side is set to the larger. With receipts
        // 1000 and payments 400, hand is 600 under payments, and the Sub Total reads 1000 and
        // 1000.
        if (payments > receipts) {
            hand = payments - receipts;
            out.line(blanks(31) + QStringLiteral("CASH IN HAND:") + handField(hand, true));
            receipts = payments;
            receiptsHand += hand;
        } else {
            hand = receipts - payments;
            out.line(blanks(31) + QStringLiteral("CASH IN HAND:") + handField(hand, false));
            payments = receipts;
            paymentsHand += hand;
        }
        out.line(blanks(37) + QStringLiteral("Sub Total :") + amountRight(receipts, 13) + u' '
                 + amountRight(payments < 0 ? -payments : payments, 13));
    }
    out.end();
    out.line(dashes(79));
    // The totals of every cash in hand carried. receiptsHand comes from the closes where payments
    // exceeded receipts, and paymentsHand from the others.
    out.line(blanks(37) + QStringLiteral("Total    : ") + amountRight(receiptsHand, 13) + u' '
             + amountRight(paymentsHand < 0 ? -paymentsHand : paymentsHand, 13));
    out.line(dashes(79));
    out.end();
}

}  // namespace

}  // namespace bahi
