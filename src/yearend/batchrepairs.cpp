/*
 * Runs the two batch repairs, each checked against the delete right and done in one transaction.
 * Each first reads all its rows into a list, then writes them back with one update per row, and
 * commits only after the last update.
 */
#include "yearend/batchrepairs.h"

#include "common/rights.h"
#include "platform/numbers.h"

namespace bahi {

SaveResult<> repairOpeningQuantities(Database& db) {
    // Refused before the transaction opens, so nothing is written.
    if (SaveResult<> right = requireDeleteRight(kNoBatchRepairRight); !right) return right;
    Transaction tx(db);
    struct Part {
        QVariant id;
        double quantity;
    };
    QList<Part> parts;
    {
        Statement q =
            db.query(QStringLiteral("SELECT COALESCE(d.ID, 0), COALESCE(d.Packing, 0), COALESCE(p.Cases, 0), "
                                    "COALESCE(p.Pieces, 0) FROM MastProductDetails d "
                                    "INNER JOIN MastProductPart p ON d.ID = p.ID ORDER BY d.rowid, p.rowid"));
        while (q.next()) parts.append({q.value(0), roundHalfEven(q.toDouble(2) * q.toDouble(1), 2) + q.toDouble(3)});
    }
    for (const Part& part : parts)
        db.run(QStringLiteral("UPDATE MastProductPart SET opnqty = ? WHERE ID = ?"), {part.quantity, part.id});
    tx.commit();
    return SaveResult<>::done();
}

SaveResult<> repairPackings(Database& db) {
    if (SaveResult<> right = requireDeleteRight(kNoBatchRepairRight); !right) return right;
    Transaction tx(db);
    struct Last {
        QVariant line, product;
    };
    QList<Last> lasts;
    {
        Statement q =
            db.query(QStringLiteral("SELECT COALESCE(MAX(Purchase_Id), 0), COALESCE(ProductId, 0) "
                                    "FROM PurchasePart GROUP BY ProductId"));
        while (q.next()) lasts.append({q.value(0), q.value(1)});
    }
    for (const Last& last : lasts) {
        Statement pack =
            db.query(QStringLiteral("SELECT COALESCE(Pack, 0) FROM PurchasePart WHERE Purchase_Id = ?"), {last.line});
        // When no row is found, that batch's packing stays as it was.
        if (!pack.next()) continue;
        db.run(QStringLiteral("UPDATE MastProductDetails SET Packing = ? WHERE ID = ?"),
               {pack.toDouble(0), last.product});
    }
    tx.commit();
    return SaveResult<>::done();
}

}  // namespace bahi
