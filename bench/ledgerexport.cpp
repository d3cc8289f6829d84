/*
 * Writes the book as a ledger-cli journal. Amounts are read already scaled to whole
 * ten-thousandths and rounded in SQL, so every sum stays an exact integer. writeLedgerJournal
 * writes the opening balances first, then the Ledger rows grouped into transactions. Text builds
 * up in one buffer that is written to the file in pieces of about four mebibytes.
 */
#include "ledgerexport.h"

#include "platform/db.h"

#include <QFile>

#include <cstdlib>
#include <stdexcept>

namespace bahi::bench {

namespace {

// Whole ten-thousandths as the shortest exact decimal ("-1363", "12.5", "0.0025").
QByteArray exactAmount(qint64 tenThousandths) {
    // The sign is written apart so that the digits come from the absolute value; -13630000 gives
    // "-1363".
    QByteArray text = tenThousandths < 0 ? QByteArrayLiteral("-") : QByteArray();
    const qint64 whole = std::llabs(tenThousandths);
    text += QByteArray::number(whole / 10000);
    if (qint64 fraction = whole % 10000) {
        // The fraction is padded to four digits and its trailing zeros dropped: 125000 gives whole
        // 12 and fraction 5000, so "12.5"; 25 gives "0025", so "0.0025".
        QByteArray digits = QByteArray::number(fraction).rightJustified(4, '0');
        while (digits.endsWith('0')) digits.chop(1);
        text += '.' + digits;
    }
    return text;
}

QByteArray ledgerDate(const QDate& d) { return d.toString(QStringLiteral("yyyy/MM/dd")).toLatin1(); }

}  // namespace

QString ledgerAccount(qint64 gpCode, qint64 headCode) { return QStringLiteral("G%1:H%2").arg(gpCode).arg(headCode); }

LedgerJournal writeLedgerJournal(Database& db, const QString& path, const QDate& yearStart) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error(("cannot write " + path + ": " + file.errorString()).toStdString());
    LedgerJournal out;
    QByteArray text;
    // The buffer is reserved once at the size at which it is flushed, and flush clears it for
    // reuse.
    text.reserve(1 << 22);
    auto flush = [&file, &text] {
        if (file.write(text) != text.size()) throw std::runtime_error(file.errorString().toStdString());
        text.clear();
    };
    auto posting = [&text, &out](qint64 gp, qint64 head, qint64 amount) {
        text += "    " + ledgerAccount(gp, head).toLatin1() + "  " + exactAmount(amount) + '\n';
        ++out.postings;
    };

    // The opening balances; a book whose openings do not come to zero has the rest on "Difference".
    {
        Statement q = db.query(
            QStringLiteral("SELECT GpCode, HeadCode, CAST(round(OpnBalance * 10000) AS INTEGER) FROM AccountHeads "
                           "WHERE COALESCE(OpnBalance, 0) <> 0 ORDER BY HeadCode"));
        // rest is the negated sum of the openings, so the Difference posting makes the transaction
        // balance; openings of 500 and -300 leave a rest of -200.
        qint64 rest = 0;
        bool any = false;
        while (q.next()) {
            // The header is written only on the first row, so a book without openings gets no
            // empty transaction.
            if (!any) text += ledgerDate(yearStart) + " Opening balances\n";
            any = true;
            posting(q.toInt64(0), q.toInt64(1), q.toInt64(2));
            rest -= q.toInt64(2);
        }
        if (rest != 0) text += "    Difference  " + exactAmount(rest) + '\n';
        if (any) {
            text += '\n';
            ++out.transactions;
        }
    }

    // The vouchers in the order of their dates; a voucher is a TrNo, a journal voucher the rows
    // of one number and date (each of its lines has a TrNo of its own).
    Statement q = db.query(QStringLiteral(
        "SELECT VrDate, VrType, VrNo, TrNo, GpCode, HeadCode, CAST(round(Amount * 10000) AS INTEGER) FROM Ledger "
        "ORDER BY VrDate, VrType, CASE WHEN VrType = 3 THEN VrNo ELSE TrNo END, TrNo"));
    QString lastKey;
    while (q.next()) {
        const int vrType = q.toInt(1);
        // Journal rows are keyed by number and date, others by TrNo; the ORDER BY puts the rows of
        // one key next to each other.
        const QString key = vrType == 3 ? QStringLiteral("J%1/%2").arg(q.toInt64(2)).arg(q.toText(0))
                                        : QStringLiteral("T%1").arg(q.toInt64(3));
        if (key != lastKey) {
            if (!lastKey.isEmpty()) text += '\n';
            lastKey = key;
            text += ledgerDate(q.toDate(0)) + " V" + QByteArray::number(vrType) + '/' + QByteArray::number(q.toInt64(2))
                + '\n';
            ++out.transactions;
            // Flushing happens only at a transaction's start, so a long transaction can run past
            // the reserved size.
            if (text.size() > (1 << 22) - 4096) flush();
        }
        posting(q.toInt64(4), q.toInt64(5), q.toInt64(6));
    }
    text += '\n';
    flush();
    // This pushes out QFile's own buffer, so a late write error throws here.
    if (!file.flush()) throw std::runtime_error(file.errorString().toStdString());
    return out;
}

}  // namespace bahi::bench
