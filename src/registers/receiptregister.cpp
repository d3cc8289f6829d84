/*
 * Reads the receipts of a period and renders them as grid rows or as the paged ledger text.
 * ReceiptRegisterReader wraps one query and fills one ReceiptRegisterRow per next call.
 * receiptRegisterRows gathers every row, while writeReceiptRegisterText streams them straight into
 * the caller's PagedText. Both text paths go through writeReceiptRegister, which pulls rows
 * through a NextRow callable, so the list form and the streaming form produce the same layout.
 */
#include "registers/receiptregister.h"

#include "platform/dates.h"
#include "platform/db.h"
#include "platform/numbers.h"
#include "print/pagedtext.h"
#include "print/textreport.h"
#include "print/nextrow.h"
#include "print/booktext.h"

namespace bahi {

namespace {

using namespace pagedtext;

// Used for the printed fields. A null or empty column prints as "0".
QString orZero(const Statement& q, int column) {
    return q.isNull(column) || q.toText(column).isEmpty() ? QStringLiteral("0") : q.toText(column);
}

void heading(PagedText& out, const QString& companyName, const QDate& from, const QDate& to) {
    // Taken before anything is written. Pages after the first get an extra empty line after the
    // period and after the column heads.
    const bool later = out.page() > 1;
    out.end();
    out.end();
    out.line(blanks(32) + companyName);
    out.end();
    out.line(blanks(25) + QStringLiteral("RECEIPTS FROM ") + dmyText(from) + QStringLiteral("  TO ") + dmyText(to));
    if (later) out.end();
    out.line(blanks(65) + QStringLiteral("Page :") + QString::number(out.page()));
    out.line(dashes(79));
    out.line(QStringLiteral("  Vrno    Date   ReceiptNo      Party                                  Amount "));
    out.line(dashes(79));
    if (later) out.end();
}

void total(PagedText& out, Money sum) {
    out.line(dashes(78));
    out.line(blanks(56) + QStringLiteral("TOTAL :") + amountRight(sum, 15));
    out.line(dashes(78));
}

}  // namespace

// Same order as the twelve cells built in next, query columns 0 to 11. Narration, column 12, is
// not a grid column.
QStringList receiptRegisterColumns() {
    return {QStringLiteral("RcptVrNo"),   QStringLiteral("RcptDate"), QStringLiteral("RcptNo"),
            QStringLiteral("TYPE"),       QStringLiteral("HeadName"), QStringLiteral("stationname"),
            QStringLiteral("BazaarName"), QStringLiteral("Amount"),   QStringLiteral("NetAmount"),
            QStringLiteral("ChqDDNo"),    QStringLiteral("ChqDDDate"), QStringLiteral("PayableAt")};
}

namespace {

// The receipts of a period one at a time, by voucher number.
class ReceiptRegisterReader {
public:
    ReceiptRegisterReader(Database& db, const QDate& from, const QDate& to)
        : q_(db.query(
            QStringLiteral(
                "SELECT r.RcptVrNo, r.RcptDate, r.RcptNo, CASE WHEN r.RcptType = 1 THEN 'CASH' ELSE 'BANK' END, "
                "h.HeadName, st.Descr, b.BazaarName, r.Amount, r.NetAmount, r.ChqDDNo, r.ChqDDDate, r.PayableAt, "
                "r.Narration FROM Receipts r INNER JOIN AccountHeads h ON h.HeadCode = r.CrHeadCode "
                "LEFT JOIN PartyDetails p ON p.PartyCode = h.HeadCode "
                "LEFT JOIN MastStation st ON st.Id = p.StationId "
                "LEFT JOIN MastBazaar b ON b.BazaarId = p.Bazaar "
                "WHERE r.RcptDate >= ? AND r.RcptDate <= ? ORDER BY r.RcptVrNo"),
            {isoText(from), isoText(to)})) {}

    bool next(ReceiptRegisterRow& row) {
        if (!q_.next()) return false;
        const Statement& q = q_;
        // Cleared first so that no cell or field carries over from the previous receipt.
        row = ReceiptRegisterRow();
        row.amount = toMoney(q.toDouble(7));
        row.netAmount = toMoney(q.toDouble(8));
        for (int c = 0; c < 12; ++c) {
            // The grid cell formats the date even when it is null, whereas row.date below becomes
            // "0". A null amount gives an empty cell; otherwise it is shown with two decimals.
            if (c == 1)
                row.cells << dmyText(q.toDate(c));
            else if (c == 7 || c == 8)
                row.cells << (q.isNull(c) ? QString() : fixedNumber(q.toDouble(c), 2));
            else
                row.cells << q.toText(c);
        }
        row.vrNo = orZero(q, 0);
        row.date = q.isNull(1) ? QStringLiteral("0") : dmyText(q.toDate(1));
        row.receiptNo = orZero(q, 2);
        row.party = orZero(q, 4);
        row.station = orZero(q, 5);
        row.bazaar = orZero(q, 6);
        row.narration = q.toText(12);
        return true;
    }

private:
    Statement q_;
};

}  // namespace

QList<ReceiptRegisterRow> receiptRegisterRows(Database& db, const QDate& from, const QDate& to) {
    ReceiptRegisterReader reader(db, from, to);
    QList<ReceiptRegisterRow> rows;
    for (ReceiptRegisterRow row; reader.next(row);) rows.append(std::move(row));
    return rows;
}

Money receiptRegisterTotal(const QList<ReceiptRegisterRow>& rows) {
    Money sum = 0;
    // Sums Amount of each row. An empty list gives 0.
    for (const ReceiptRegisterRow& r : rows) sum += r.amount;
    return sum;
}

namespace {

// The heading of page 1, three lines per receipt and the closing total; the first page holds
// 16 receipts, each later one 15, and a full page closes with the running total.
void writeReceiptRegister(PagedText& out, const QString& companyName, const QDate& from, const QDate& to,
                          const NextRow<ReceiptRegisterRow>& next) {
    Money sum = 0;
    // The foot captures sum by reference, so each full page closes with the total of every receipt
    // written up to that point.
    out.setPaging({.linesPerPage = 15,
                   .restartAt = 1,
                   .foot =
                       [&sum](PagedText& t) {
                           t.end();
                           total(t, sum);
                           t.emptyLines(8);
                       },
                   .heading = [&](PagedText& t) { heading(t, companyName, from, to); }});
    // Only pages after the first get their heading from the paging callback, so page 1's heading
    // is written here.
    heading(out, companyName, from, to);
    ReceiptRegisterRow r;
    // With no receipts the text is the page-1 heading alone, with no total.
    if (!next(r)) return;
    do {
        out.line(u' ' + fieldLeft(r.vrNo, 5) + u' ' + textLeft(r.date, 10) + u' ' + fieldLeft(r.receiptNo, 6) + u' '
                 + textLeft(r.party, 35) + u' ' + amountRight(r.netAmount, 18));
        out.line(blanks(22) + textLeft(r.bazaar, 20) + u'-' + blanks(2) + textLeft(r.station, 10));
        out.line(blanks(19) + QStringLiteral("RMK :") + textLeft(r.narration, 20));
        // Added before the page check, so a foot triggered by this receipt already includes it.
        sum += r.amount;
        if (!out.breakPageIfFull()) {
            // Receipts that do not close a page are followed by two empty lines and counted
            // against the page.
            out.end();
            out.end();
            out.count();
        }
    } while (next(r));
    // The closing total after the last receipt, which is also the grand total of Amount.
    total(out, sum);
}

}  // namespace

QStringList receiptRegisterText(const QString& companyName, const QDate& from, const QDate& to,
                                const QList<ReceiptRegisterRow>& rows) {
    PagedText out;
    // listRows turns the ready list into the same row source that the streaming form reads from
    // the database.
    writeReceiptRegister(out, companyName, from, to, listRows(rows));
    return bookTextOf(out).lines;
}

void writeReceiptRegisterText(PagedText& out, Database& db, const QString& companyName, const QDate& from,
                              const QDate& to) {
    ReceiptRegisterReader reader(db, from, to);
    // The reader and its query live only for this call, and each row is written as soon as it is
    // read.
    writeReceiptRegister(out, companyName, from, to, [&reader](ReceiptRegisterRow& row) { return reader.next(row); });
}

}  // namespace bahi
