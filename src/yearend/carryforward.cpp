#include "yearend/carryforward.h"

#include "common/databasefiles.h"
#include "common/productstock.h"
#include "common/rights.h"
#include "common/runstate.h"
#include "data/filecheck.h"
#include "platform/db.h"
#include "platform/numbers.h"
#include "platform/programfolder.h"
#include "yearend/exactsum.h"

#include <QFileInfo>

#include <cmath>

namespace bahi {

namespace {

// The balance-sheet section of the groups.
constexpr int kBalanceSheet = 3;

struct NextYearMissing {};

// The next year's data file, opened; NextYearMissing when there is none (also for year 0), a
// DbError when it is there but not a data file of ours.
DbPtr openNextYear(int nextYear) {
    if (nextYear < 1000 || nextYear > 9999) throw NextYearMissing{};
    const QString path = programFile(dataFileNameFor(Company_id, QString::number(nextYear)));
    if (!QFileInfo(path).isFile()) throw NextYearMissing{};
    DbPtr db = Database::open(path);
    if (const QString problem = fileProblem(*db, BookFile::DataFile, false); !problem.isEmpty()) throw DbError(problem);
    return db;
}

SaveResult<> message(const QString& text, bool critical = false, const QString& title = kTransferTitle) {
    SaveResult<> r = SaveResult<>::refused(text);
    r.title = title;
    r.critical = critical;
    return r;
}

// The run's balance-sheet heads get their closing balance in CurBalance, every other head 0.
void storeClosingBalances(Database& db) {
    Transaction tx(db);
    db.run(QStringLiteral("UPDATE AccountHeads SET CurBalance = 0"));
    db.run(QStringLiteral("UPDATE AccountHeads SET CurBalance = (CAST(ROUND(COALESCE(OpnBalance, 0) * 10000) AS "
                          "INTEGER) + COALESCE((SELECT %1 FROM Ledger l WHERE l.HeadCode = AccountHeads.HeadCode), "
                          "0)) / 10000.0 WHERE GpCode IN (SELECT GpCode FROM AccountGps WHERE GpCat = ?)")
               .arg(exactMoneySum(QStringLiteral("l.Amount"))),
           {kBalanceSheet});
    tx.commit();
}

void announce(const TransferProgress& progress, int maximum) {
    if (progress.start) progress.start(maximum);
}
void advance(const TransferProgress& progress) {
    if (progress.step) progress.step();
}

}  // namespace

TransferYears transferYears() {
    if (!rereadFinId()) return {};
    const int year = finIdYear();
    return {year, year ? year + 1 : 0};
}

QString yearSpan(int year) { return QStringLiteral("%1 - %2").arg(year).arg(year + 1); }

SaveResult<> transferBalances(const TransferProgress& progress) {
    if (SaveResult<> right = requireDeleteRight(); !right) return right;
    Database& run = dataFile();
    try {
        storeClosingBalances(run);
        const int nextYear = transferYears().next;
        struct Head {
            QVariant code, group;
            QString name;
            double balance;
        };
        QList<Head> heads;
        {
            Statement q = run.query(
                QStringLiteral("SELECT HeadCode, GpCode, HeadName, CurBalance FROM AccountHeads ORDER BY HeadCode"));
            while (q.next()) heads.append({q.value(0), q.value(1), q.toText(2), q.toDouble(3)});
        }
        announce(progress, int(heads.size()) + 1);
        const DbPtr next = openNextYear(nextYear);
        Transaction tx(*next);
        for (const Head& head : heads) {
            Statement found =
                next->query(QStringLiteral("SELECT HeadName FROM AccountHeads WHERE HeadCode = ?"), {head.code});
            if (found.next()) {
                const QString nextName = found.toText(0).trimmed();
                if (nextName != head.name.trimmed() && progress.nameMismatch)
                    progress.nameMismatch(head.name.trimmed(), nextName);
                next->run(QStringLiteral("UPDATE AccountHeads SET OpnBalance = ? WHERE HeadCode = ?"),
                          {head.balance, head.code});
            } else if (head.balance != 0) {
                next->run(QStringLiteral("INSERT INTO AccountHeads (HeadCode, GpCode, HeadName, OpnBalance, "
                                         "CurBalance) VALUES (?, ?, ?, ?, 0)"),
                          {head.code.isNull() ? QVariant(0) : head.code, head.group.isNull() ? QVariant(0) : head.group,
                           head.name, head.balance});
            }
            advance(progress);
        }
        tx.commit();
    } catch (const NextYearMissing&) {
        return message(kNextYearMissing, true, QString());
    } catch (const DbError& e) {
        return message(QStringLiteral("The balances could not be carried into the next year: %1\nThe next year's "
                                      "file is as it was.")
                           .arg(e.message()),
                       true, QString());
    }
    return SaveResult<>::done();
}

BatchStock batchClosingStock(qint64 batchId) {
    Database& db = dataFile();
    Statement q = db.query(QStringLiteral("SELECT b.ProdId, COALESCE(b.Packing, 0), "
                                          "(SELECT COUNT(*) FROM MastProductDetails o WHERE o.ProdId = b.ProdId) "
                                          "FROM MastProductDetails b WHERE b.BatchId = ?"),
                           {batchId});
    if (!q.next() || q.isNull(0) || q.toInt64(2) != 1) return {};
    const QVariant product = q.value(0);
    const double packing = q.toDouble(1);
    const int basis = RateBasis;
    RateBasis = 1;
    GetProductStock(product);
    RateBasis = basis;
    BatchStock stock;
    stock.known = true;
    stock.quantity = StockQty;
    if (packing > 0) {
        stock.cases = roundHalfEven(std::trunc(StockQty / packing), 2);
        stock.pieces = roundHalfEven(StockQty - stock.cases * packing, 2);
    } else {
        stock.pieces = StockQty;
    }
    return stock;
}

SaveResult<> transferStock(const TransferProgress& progress, QStringList* batchesLeft) {
    if (SaveResult<> right = requireDeleteRight(); !right) return right;
    QStringList leftAlone;
    try {
        const int nextYear = transferYears().next;
        QList<qint64> batches;
        {
            Statement q = dataFile().query(QStringLiteral("SELECT BatchId FROM MastProductDetails ORDER BY BatchId"));
            while (q.next()) batches.append(q.toInt64(0));
        }
        announce(progress, int(batches.size()) + 1);
        const DbPtr next = openNextYear(nextYear);
        Transaction tx(*next);
        for (const qint64 batch : batches) {
            if (next->scalar(QStringLiteral("SELECT 1 FROM MastProductDetails WHERE BatchId = ?"), {batch}).isValid()) {
                const BatchStock stock = batchClosingStock(batch);
                if (stock.known)
                    next->run(QStringLiteral("UPDATE MastProductDetails SET Cases = ?, Pieces = ?, opnqty = ? "
                                             "WHERE BatchId = ?"),
                              {stock.cases, stock.pieces, stock.quantity, batch});
                else
                    leftAlone << QString::number(batch);
            }
            advance(progress);
        }
        tx.commit();
    } catch (const NextYearMissing&) {
        return message(QStringLiteral("The next year's data file is not there.\r") + kInvalidYear, false, QString());
    } catch (const DbError& e) {
        return message(e.message() + QStringLiteral("\r") + kInvalidYear, false, QString());
    }
    if (batchesLeft) *batchesLeft = leftAlone;
    return SaveResult<>::done();
}

QString batchesLeftText(const QStringList& batches) {
    return QStringLiteral(
               "The batches %1 share their product with other batches: their opening stock in the next "
               "year was left as it was.")
        .arg(batches.join(QStringLiteral(", ")));
}

}  // namespace bahi
