#include "registers/receiptregister.h"

#include "ledgers/textlines.h"
#include "platform/dates.h"
#include "platform/db.h"
#include "platform/numbers.h"
#include "print/textreport.h"

namespace bahi {

namespace {

using textprint::blanks;
using textprint::rule;

QString orZero(const Statement& q, int column) {
    return q.isNull(column) || q.toText(column).isEmpty() ? QStringLiteral("0") : q.toText(column);
}

void heading(textprint::TextLines& out, const QString& companyName, const QDate& from, const QDate& to, int page) {
    out.end();
    out.end();
    out.write(blanks(32) + companyName);
    out.end();
    out.end();
    out.write(blanks(25) + QStringLiteral("RECEIPTS FROM ") + dmyText(from) + QStringLiteral("  TO ") + dmyText(to));
    out.end();
    if (page > 1) out.end();
    out.write(blanks(65) + QStringLiteral("Page :") + QString::number(page));
    out.end();
    out.write(rule(79));
    out.end();
    out.write(QStringLiteral("  Vrno    Date   ReceiptNo      Party                                  Amount "));
    out.end();
    out.write(rule(79));
    out.end();
    if (page > 1) out.end();
}

void total(textprint::TextLines& out, Money sum) {
    out.write(rule(78));
    out.end();
    out.write(blanks(56) + QStringLiteral("TOTAL :") + moneyField(sum, 15));
    out.end();
    out.write(rule(78));
    out.end();
}

}  // namespace

QStringList receiptRegisterColumns() {
    return {QStringLiteral("RcptVrNo"),   QStringLiteral("RcptDate"), QStringLiteral("RcptNo"),
            QStringLiteral("TYPE"),       QStringLiteral("HeadName"), QStringLiteral("stationname"),
            QStringLiteral("BazaarName"), QStringLiteral("Amount"),   QStringLiteral("NetAmount"),
            QStringLiteral("ChqDDNo"),    QStringLiteral("ChqDDDate"), QStringLiteral("PayableAt")};
}

QList<ReceiptRegisterRow> receiptRegisterRows(Database& db, const QDate& from, const QDate& to) {
    Statement q = db.query(
        QStringLiteral("SELECT r.RcptVrNo, r.RcptDate, r.RcptNo, CASE WHEN r.RcptType = 1 THEN 'CASH' ELSE 'BANK' END, "
                       "h.HeadName, st.Descr, b.BazaarName, r.Amount, r.NetAmount, r.ChqDDNo, r.ChqDDDate, r.PayableAt, "
                       "r.Narration FROM Receipts r INNER JOIN AccountHeads h ON h.HeadCode = r.CrHeadCode "
                       "LEFT JOIN PartyDetails p ON p.PartyCode = h.HeadCode "
                       "LEFT JOIN MastStation st ON st.Id = p.StationId "
                       "LEFT JOIN MastBazaar b ON b.BazaarId = p.Bazaar "
                       "WHERE r.RcptDate >= ? AND r.RcptDate <= ? ORDER BY r.RcptVrNo"),
        {isoText(from), isoText(to)});
    QList<ReceiptRegisterRow> rows;
    while (q.next()) {
        ReceiptRegisterRow row;
        row.amount = toMoney(q.toDouble(7));
        row.netAmount = toMoney(q.toDouble(8));
        for (int c = 0; c < 12; ++c) {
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
        rows.append(std::move(row));
    }
    return rows;
}

Money receiptRegisterTotal(const QList<ReceiptRegisterRow>& rows) {
    Money sum = 0;
    for (const ReceiptRegisterRow& r : rows) sum += r.amount;
    return sum;
}

QStringList receiptRegisterText(const QString& companyName, const QDate& from, const QDate& to,
                                const QList<ReceiptRegisterRow>& rows) {
    const QString blank = QStringLiteral(" ");
    textprint::TextLines out;
    int page = 1;
    heading(out, companyName, from, to, page);
    if (rows.isEmpty()) return out.take();
    int counter = 0;
    Money sum = 0;
    for (const ReceiptRegisterRow& r : rows) {
        out.write(u' ' + r.vrNo.leftJustified(5, u' ', false) + u' ' + PadRight(r.date, 10, blank) + u' ' +
                  r.receiptNo.leftJustified(6, u' ', false) + u' ' + PadRight(r.party, 35, blank) + u' ' +
                  moneyField(r.netAmount, 18));
        out.end();
        out.write(blanks(22) + PadRight(r.bazaar, 20, blank) + u'-' + blanks(2) + PadRight(r.station, 10, blank));
        out.end();
        out.write(blanks(19) + QStringLiteral("RMK :") + PadRight(r.narration, 20, blank));
        out.end();
        sum += r.amount;
        if (counter >= 15) {
            out.end();
            total(out, sum);
            for (int i = 0; i < 8; ++i) out.end();
            heading(out, companyName, from, to, ++page);
            counter = 1;
        } else {
            out.end();
            out.end();
            ++counter;
        }
    }
    total(out, sum);
    return out.take();
}

}  // namespace bahi
