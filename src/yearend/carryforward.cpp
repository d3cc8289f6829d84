#include "yearend/carryforward.h"

#include "common/databasefiles.h"
#include "common/money.h"
#include "common/rights.h"
#include "common/runstate.h"
#include "common/writecause.h"
#include "data/filecheck.h"
#include "platform/checkednumbers.h"
#include "platform/dates.h"
#include "platform/db.h"
#include "platform/numbers.h"
#include "platform/programfolder.h"
#include "stock/productstocks.h"
#include "yearend/yearendlock.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <cerrno>
#include <cmath>

namespace bahi {

namespace {

// The balance-sheet section of the groups.
constexpr int kBalanceSheet = 3;

struct NextYearMissing {};

// The next year's data file, opened; NextYearMissing when there is none (also for year 0), a
// DbError when it is there but not a data file of ours, or cannot be opened. An opening that
// fails leaves nothing beside the file.
DbPtr openNextYear(int nextYear) {
    if (nextYear < 1000 || nextYear > 9999) throw NextYearMissing{};
    const QString path = programFile(dataFileNameFor(Company_id, QString::number(nextYear)));
    if (!QFileInfo(path).isFile()) throw NextYearMissing{};
    const MadeBeside made(path);
    try {
        DbPtr db = Database::open(path);
        if (const QString problem = fileProblem(*db, BookFile::DataFile, false); !problem.isEmpty())
            throw DbError(problem);
        return db;
    } catch (const DbError&) {
        made.removeMade();
        throw;
    }
}

// A transfer's failure to write for want of room, told so naming the program folder; empty for
// any other failure.
QString diskFullText(const QString& what, const DbError& e) {
    const QString folder = programFolder();
    if (!failedForRoom(e, folder)) return {};
    return QStringLiteral("The %1 could not be carried into the next year in the folder %2: %3.")
        .arg(what, QDir::toNativeSeparators(folder), folderCause(ENOSPC));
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
    struct Closing {
        QVariant head;
        Money balance;
    };
    QList<Closing> closing;
    {
        Statement q = db.query(QStringLiteral("SELECT h.HeadCode, h.OpnBalance, (SELECT %1 FROM Ledger l WHERE "
                                              "l.HeadCode = h.HeadCode) FROM AccountHeads h "
                                              "WHERE h.GpCode IN (SELECT GpCode FROM AccountGps WHERE GpCat = ?)")
                                   .arg(moneySumSql(QStringLiteral("l.Amount"))),
                               {kBalanceSheet});
        while (q.next()) closing.append({q.value(0), toMoney(q.toDouble(1)) + q.toInt64(2)});
    }
    for (const Closing& c : closing)
        db.run(QStringLiteral("UPDATE AccountHeads SET CurBalance = ? WHERE HeadCode = ?"),
               {fromMoney(c.balance), c.head});
    tx.commit();
}

// A batch of the run's file, with whether it is its product's only batch.
struct Batch {
    qint64 id = 0;
    int product = 0;
    double packing = 0;
    bool onlyOneOfProduct = false;
};

QList<Batch> runBatches(Database& db) {
    QList<Batch> out;
    Statement q =
        db.query(QStringLiteral("SELECT b.BatchId, b.ProdId, COALESCE(b.Packing, 0), "
                                "(SELECT COUNT(*) FROM MastProductDetails o WHERE o.ProdId = b.ProdId) "
                                "FROM MastProductDetails b ORDER BY b.BatchId"));
    while (q.next()) out.append({q.toInt64(0), q.toInt(1), q.toDouble(2), !q.isNull(1) && q.toInt64(3) == 1});
    return out;
}

// The closing stock of a batch: its product's closing quantity, in full cases of its packing and
// the loose pieces left over (all pieces without a packing), each to two places.
struct BatchStock {
    double quantity = 0, cases = 0, pieces = 0;
};
BatchStock batchStock(double quantity, double packing) {
    BatchStock stock;
    stock.quantity = roundHalfEven(quantity, 2);
    const std::optional<Decimal> closing = decimalFromDouble(quantity), pack = decimalFromDouble(packing);
    if (packing > 0 && closing && pack) {
        const Decimal cases = wholeCases(*closing, *pack);
        stock.cases = cases.toDouble();
        stock.pieces = (*closing - *pack * cases).rounded(2).toDouble();
    } else {
        stock.pieces = stock.quantity;
    }
    return stock;
}

void announce(const TransferProgress& progress, int maximum) {
    if (progress.start) progress.start(maximum);
}
void advance(const TransferProgress& progress) {
    if (progress.step) progress.step();
}

// A head named otherwise in the next year: its trimmed name in each year.
struct NameMismatch {
    QString current, next;
};

// The balance transfer under its lock; the heads named otherwise in the next year are gathered
// into mismatches, in the heads' order, also when a later step fails.
SaveResult<> carryBalances(Database& run, const TransferProgress& progress, QList<NameMismatch>& mismatches) {
    const YearEndLock lock(YearEndStep::BalanceCarryForward);
    if (!lock.held()) return lock.refusal(kTransferTitle);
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
                if (nextName != head.name.trimmed()) mismatches.append({head.name.trimmed(), nextName});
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
        const QString full = diskFullText(QStringLiteral("balances"), e);
        return message(
            (full.isEmpty()
                 ? QStringLiteral("The balances could not be carried into the next year: %1").arg(e.message())
                 : full)
                + QStringLiteral("\nThe next year's file is as it was."),
            true, QString());
    }
    return SaveResult<>::done();
}

}  // namespace

TransferYears transferYears() {
    if (!rereadFinId()) return {};
    const int year = finIdYear();
    return {year, year ? year + 1 : 0};
}

QString yearSpan(int year) { return QStringLiteral("%1 - %2").arg(year).arg(year + 1); }

SaveResult<> transferBalances(Database& run, const TransferProgress& progress) {
    if (SaveResult<> right = requireDeleteRight(kNoBalanceTransferRight); !right) return right;
    QList<NameMismatch> mismatches;
    const SaveResult<> outcome = carryBalances(run, progress, mismatches);
    // Told only now, with the next year's file and the step's lock free again: a box waiting for
    // its OK holds up no other copy.
    if (progress.nameMismatch)
        for (const NameMismatch& m : mismatches) progress.nameMismatch(m.current, m.next);
    return outcome;
}

SaveResult<> transferStock(Database& run, const TransferProgress& progress, StockCarried* carried) {
    if (SaveResult<> right = requireDeleteRight(kNoStockTransferRight); !right) return right;
    const YearEndLock lock(YearEndStep::StockCarryForward);
    if (!lock.held()) return lock.refusal(kTransferTitle);
    StockCarried done;
    try {
        const TransferYears years = transferYears();
        // Without the run's year in the register there is no next year either: openNextYear refuses.
        const QList<ProductClosing> products =
            closingStockAsOn(run, years.current ? finYearEnd(years.current) : QDate());
        const QList<Batch> batches = runBatches(run);
        announce(progress, int(products.size() + batches.size()) + 1);
        if (!products.isEmpty() || !batches.isEmpty()) {
            const DbPtr next = openNextYear(years.next);
            QHash<int, double> closingQuantity;
            Transaction tx(*next);
            for (const ProductClosing& product : products) {
                closingQuantity.insert(product.prodid, product.quantity);
                if (next->run(QStringLiteral("UPDATE MastProduct SET opqty = ?, wt = ? WHERE Prodid = ?"),
                              {product.quantity, product.weight, product.prodid})
                    > 0)
                    ++done.products;
                advance(progress);
            }
            for (const Batch& batch : batches) {
                if (next->scalar(QStringLiteral("SELECT 1 FROM MastProductDetails WHERE BatchId = ?"), {batch.id})
                        .isValid()) {
                    if (batch.onlyOneOfProduct && closingQuantity.contains(batch.product)) {
                        const BatchStock stock = batchStock(closingQuantity.value(batch.product), batch.packing);
                        next->run(QStringLiteral("UPDATE MastProductDetails SET Cases = ?, Pieces = ?, opnqty = ? "
                                                 "WHERE BatchId = ?"),
                                  {stock.cases, stock.pieces, stock.quantity, batch.id});
                        ++done.batches;
                    } else {
                        done.batchesLeft << QString::number(batch.id);
                    }
                }
                advance(progress);
            }
            tx.commit();
        }
    } catch (const NextYearMissing&) {
        return message(QStringLiteral("The next year's data file is not there.\r") + kInvalidYear, false, QString());
    } catch (const DbError& e) {
        // A full disk is no invalid year.
        if (const QString full = diskFullText(QStringLiteral("stock"), e); !full.isEmpty())
            return message(full + QStringLiteral("\nThe next year's file is as it was."), false, QString());
        return message(e.message() + QStringLiteral("\r") + kInvalidYear, false, QString());
    }
    if (carried) *carried = done;
    return SaveResult<>::done();
}

QString batchesLeftText(const QStringList& batches) {
    return QStringLiteral(
               "The batches %1 share their product with other batches: their opening stock in the next "
               "year was left as it was.")
        .arg(batches.join(QStringLiteral(", ")));
}

}  // namespace bahi
