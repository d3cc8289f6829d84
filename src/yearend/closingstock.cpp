/*
 * Builds the closing-stock lines in one transaction. Stock heads with a non-zero weight total up
 * to the date are staged in tmpProcess. They are read back in the order they were put in, which is
 * HeadCode order. They are then written to ClosingStock, numbered from 1, with the rate and amount
 * that RateType remembers for each name.
 */
#include "yearend/closingstock.h"

#include "yearend/exactsum.h"

namespace bahi {

namespace {

// Heads of this group are the ones read as stock heads.
constexpr int kStockGroup = 18;

}  // namespace

void processClosingStock(Database& db, const QDate& asOn) {
    Transaction tx(db);
    // Emptied first, so staged rows of an earlier run never mix with this one's.
    db.run(QStringLiteral("DELETE FROM tmpProcess"));
    {
        // Quantities are summed as exactly as money: in ten-thousandths.
        Statement heads =
            db.query(QStringLiteral("SELECT h.HeadName, COALESCE(h.OpnBalance, 0), "
                                    "(SELECT %1 FROM Ledger l WHERE l.HeadCode = h.HeadCode AND l.VrDate <= ?) "
                                    "FROM AccountHeads h WHERE h.GpCode = ? ORDER BY h.HeadCode")
                         .arg(exactMoneySum(QStringLiteral("l.Weight"))),
                     {asOn, kStockGroup});
        Statement insert = db.prepare(QStringLiteral("INSERT INTO tmpProcess (particulars, balance) VALUES (?, ?)"));
        while (heads.next()) {
            // A head with no Ledger rows up to the date gives Null, which counts as 0. Weights of
            // 1.25 and -1.25 also give 0, and the head is skipped even when it has an opening
            // balance.
            const double total = moneyFromSum(heads.value(2));
            if (total == 0) continue;
            // With an opening balance of 10 and weights totalling 2.5, the line gets 12.5.
            insert.bindAll({heads.toText(0), heads.toDouble(1) + total});
            insert.exec();
            // The reset lets the prepared insert take the next head's values.
            insert.reset();
        }
    }
    struct Line {
        QString item;
        double balance;
    };
    QList<Line> lines;
    {
        Statement q = db.query(QStringLiteral("SELECT particulars, balance FROM tmpProcess ORDER BY rowid"));
        while (q.next()) lines.append({q.toText(0), q.toDouble(1)});
    }
    // The old lines are deleted only when there is at least one new line to replace them.
    if (!lines.isEmpty()) {
        db.run(QStringLiteral("DELETE FROM ClosingStock"));
        int slno = 1;
        for (const Line& line : lines) {
            double rate = 0, amount = 0;
            Statement remembered =
                db.query(QStringLiteral("SELECT rate, amount FROM RateType WHERE particulars = ?"), {line.item});
            const bool known = remembered.next();
            if (known) {
                rate = remembered.toDouble(0);
                amount = remembered.toDouble(1);
            }
            db.run(QStringLiteral("INSERT INTO ClosingStock (Slno, particulars, weight, rate, amount) "
                                  "VALUES (?, ?, ?, ?, ?)"),
                   {slno++, line.item, line.balance, rate, amount});
            // The new name is added after its line is written, so a later line with the same name
            // finds this row and takes rate 0 and amount 0.
            if (!known)
                db.run(QStringLiteral("INSERT INTO RateType (particulars, rate, amount) VALUES (?, 0, 0)"),
                       {line.item});
        }
    }
    tx.commit();
}

}  // namespace bahi
