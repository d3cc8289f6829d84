/*
 * Times the reposting of each book that has one, and checks what it wrote. For every voucher type,
 * bookRows first snapshots the Ledger rows as text. repostBook then rebuilds them for the date
 * range, and a second snapshot is compared with the first by compareRows. measureReposting drives
 * these steps, and printReposting and repostingJson only format the measures it returns. The first
 * snapshot must be read before repostBook runs, because the reposting overwrites the very rows it
 * is checked against.
 */
#include "repostingmeasure.h"

#include "common/runstate.h"
#include "yearend/reposting.h"

#include <QJsonObject>
#include <QStringList>

#include <chrono>
#include <cstdio>

namespace bahi::bench {

namespace {

// The book's Ledger rows as text, TrNo left out, in a fixed order; and how many TrNo they use.
struct BookRows {
    QStringList rows;
    int transactions = 0;
};

// Each row becomes one pipe-joined string, so two snapshots compare as plain strings. The ORDER BY
// uses only the selected columns, so the order never rests on the TrNo the reposting assigns.
BookRows bookRows(Database& db, int vrType) {
    BookRows out;
    Statement q = db.query(QStringLiteral("SELECT VrDate, VrNo, HeadCode, Amount, GpCode, RevEntry, BookType, Weight, "
                                          "JurSrno, Particulars FROM Ledger WHERE VrType = ? "
                                          "ORDER BY VrDate, VrNo, BookType, JurSrno, HeadCode, Amount, RevEntry"),
                           {vrType});
    while (q.next()) {
        QStringList cells;
        // A NULL cell becomes "-" so it differs from empty text: a NULL Particulars ends the row
        // in "|-", an empty one in "|".
        for (int c = 0; c < q.columnCount(); ++c) cells << (q.isNull(c) ? QStringLiteral("-") : q.value(c).toString());
        out.rows << cells.join(QLatin1Char('|'));
    }
    // Counted on its own because TrNo is left out of the rows. Regrouping the same lines into more
    // or fewer transactions would keep equal rows but change this count.
    out.transactions =
        db.scalar(QStringLiteral("SELECT COUNT(DISTINCT TrNo) FROM Ledger WHERE VrType = ?"), {vrType}).toInt();
    return out;
}

// Checks the transaction count, then the row count, then the rows in order, and returns the first
// difference found. An empty string means the two snapshots are equal.
QString compareRows(const BookRows& saved, const BookRows& reposted) {
    if (saved.transactions != reposted.transactions)
        return QStringLiteral("%1 vouchers in the Ledger, %2 after reposting")
            .arg(saved.transactions)
            .arg(reposted.transactions);
    if (saved.rows.size() != reposted.rows.size())
        return QStringLiteral("%1 rows saved, %2 reposted").arg(saved.rows.size()).arg(reposted.rows.size());
    for (qsizetype i = 0; i < saved.rows.size(); ++i)
        if (saved.rows[i] != reposted.rows[i])
            return QStringLiteral("saved %1, reposted %2").arg(saved.rows[i], reposted.rows[i]);
    return {};
}

}  // namespace

std::vector<RepostingMeasure> measureReposting(Database& db, const QDate& from, const QDate& to) {
    // Grants the edit and delete rights before any book is reposted.
    EditRight = 1;
    DeleteRight = true;
    std::vector<RepostingMeasure> out;
    // The numbers are the VrType codes of the four books, paired with the names shown in the
    // report.
    for (const auto& [vrType, name] : {std::pair{1, "cash"}, {3, "journal"}, {4, "purchase"}, {5, "sale"}}) {
        RepostingMeasure m;
        m.book = QString::fromLatin1(name);
        const BookRows saved = bookRows(db, vrType);
        // Only the repostBook call falls between t0 and the second clock read; both snapshots lie
        // outside the timing.
        const auto t0 = std::chrono::steady_clock::now();
        const SaveResult<> r = repostBook(db, vrType, from, to);
        m.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        // r.key is taken as the count of vouchers reposted, which perSecond divides by the time.
        m.vouchers = int(r.key);
        // On a failed reposting its message stands as the mismatch, and the second snapshot is not
        // read.
        m.mismatch = r.ok() ? compareRows(saved, bookRows(db, vrType)) : r.message;
        out.push_back(m);
    }
    return out;
}

void printReposting(const std::vector<RepostingMeasure>& measures) {
    for (const RepostingMeasure& m : measures)
        std::printf("reposting the %-8s book: %6d vouchers in %9.1f ms, %8.0f vouchers/s, one transaction; %s\n",
                    qPrintable(m.book), m.vouchers, m.ms, m.perSecond(),
                    m.mismatch.isEmpty() ? "Ledger equal to the saved rows" : qPrintable(m.mismatch));
}

QJsonArray repostingJson(const std::vector<RepostingMeasure>& measures) {
    QJsonArray out;
    for (const RepostingMeasure& m : measures)
        out.append(QJsonObject{{QStringLiteral("book"), m.book},
                               {QStringLiteral("vouchers"), m.vouchers},
                               {QStringLiteral("ms"), m.ms},
                               {QStringLiteral("vouchersPerSecond"), m.perSecond()},
                               {QStringLiteral("equal"), m.mismatch.isEmpty()}});
    return out;
}

}  // namespace bahi::bench
