#include "support/yearendbuilders.h"

#include "common/databasefiles.h"
#include "common/runstate.h"
#include "platform/programfolder.h"

namespace bahi::test {

qint64 addBatch(int productId, double packing, double opnqty, qint64 id) {
    DataDb->run(QStringLiteral("INSERT INTO MastProductDetails (ID, ProdId, Packing, opnqty) VALUES (?, ?, ?, ?)"),
                {id ? QVariant(id) : QVariant(productId), productId, packing, opnqty});
    return DataDb->lastInsertId();
}

DbPtr openYearFile(int finId) {
    return Database::open(programFile(dataFileNameFor(Company_id, QString::number(finId))));
}

QList<QPair<qint64, double>> openingBalances(Database& db) {
    QList<QPair<qint64, double>> out;
    Statement q =
        db.query(QStringLiteral("SELECT HeadCode, COALESCE(OpnBalance, 0) FROM AccountHeads ORDER BY HeadCode"));
    while (q.next()) out.append({q.toInt64(0), q.toDouble(1)});
    return out;
}

}  // namespace bahi::test

namespace bahi::test {
void grantRights() {
    EditRight = 1;
    DeleteRight = true;
}
}  // namespace bahi::test
