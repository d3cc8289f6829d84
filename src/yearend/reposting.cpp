#include "yearend/reposting.h"

#include "common/lookups.h"
#include "common/posting.h"
#include "common/rights.h"
#include "platform/dates.h"
#include "purchases/purchasebills.h"
#include "sales/salebills.h"
#include "vouchers/cashvouchers.h"
#include "vouchers/journal.h"
#include "yearend/pagecache.h"
#include "yearend/yearendlock.h"

#include <QSet>

namespace bahi {

namespace {

constexpr int kCashBook = 1, kJournalBook = 3, kPurchaseBook = 4, kSaleBook = 5;
constexpr int kRepostingCacheMiB = 256;

// One posting of a book's range: a name for a refusal, the voucher it belongs to (a journal
// voucher posts line by line) and its posting.
struct RangeVoucher {
    QString name;
    std::function<SaveResult<>()> post;
    QString voucher = {};  // empty: a voucher of its own
};

QString dmy(const QDate& date) { return date.toString(QStringLiteral("dd/MM/yyyy")); }

// Removes the book's rows dated in the range.
void deleteRangeRows(Database& db, int vrType, const QDate& from, const QDate& to) {
    db.run(QStringLiteral("DELETE FROM Ledger WHERE VrType = ? AND VrDate BETWEEN ? AND ?"), {vrType, from, to});
}

QList<RangeVoucher> cashVouchers(Database& db, const QDate& from, const QDate& to) {
    QList<RangeVoucher> out;
    Statement q = db.query(QStringLiteral("SELECT VrNo, VoucherDate, HeadCode, Particulars, Amount, AmountType, "
                                          "CashBookcode FROM Cash_Vouchers WHERE VoucherDate BETWEEN ? AND ? "
                                          "ORDER BY VoucherDate, VrNo"),
                           {from, to});
    while (q.next()) {
        CashVoucher v{q.toInt64(0), q.toDate(1), q.toInt64(2), q.toText(3), q.toDouble(4), q.toInt(5), q.toInt64(6)};
        // A voucher that is neither a payment nor a receipt posts no row, as on its screen.
        if (v.amountType != kCashPayment && v.amountType != kCashReceipt) continue;
        out.append({QStringLiteral("cash voucher %1 of %2").arg(v.vrNo).arg(dmy(v.date)),
                    [&db, v] { return postVoucher(db, cashVoucherPosting(v)); }});
    }
    return out;
}

QList<RangeVoucher> journalVouchers(Database& db, const QDate& from, const QDate& to) {
    QList<RangeVoucher> out;
    for (const JournalLine& l : journalLinesBetween(db, from, to))
        out.append({QStringLiteral("journal voucher %1 of %2 (line %3)").arg(l.vrNo).arg(dmy(l.date)).arg(l.serial),
                    [&db, l] {
                        return postVoucher(db, journalLinePosting(l),
                                           l.serial ? findJournalTrNo(db, l.serial) : qint64(0));
                    },
                    QStringLiteral("%1/%2").arg(isoText(l.date)).arg(l.vrNo)});
    return out;
}

QList<RangeVoucher> saleVouchers(Database& db, const QDate& from, const QDate& to) {
    QList<RangeVoucher> out;
    Statement q = db.query(QStringLiteral("SELECT Vrno, saletype FROM Sale WHERE VrDt BETWEEN ? AND ? "
                                          "ORDER BY VrDt, saletype, Vrno"),
                           {from, to});
    while (q.next()) {
        const BillRef bill{q.toInt64(0), q.toInt(1)};
        out.append({QStringLiteral("sale bill %1 (sale type %2)").arg(bill.number).arg(bill.type), [&db, bill] {
                        const std::optional<Sale> sale = loadSale(db, bill);
                        if (!sale) return SaveResult<>::refused(QStringLiteral("it is no longer stored."));
                        return SaveResult<>::from(postSale(db, *sale));
                    }});
    }
    return out;
}

QList<RangeVoucher> purchaseVouchers(Database& db, const QDate& from, const QDate& to) {
    QList<RangeVoucher> out;
    Statement q = db.query(QStringLiteral("SELECT Vrno FROM Purchase WHERE VrDt BETWEEN ? AND ? ORDER BY VrDt, Vrno"),
                           {from, to});
    while (q.next()) {
        const qint64 vrno = q.toInt64(0);
        out.append({QStringLiteral("purchase bill %1").arg(vrno), [&db, vrno] {
                        std::optional<PurchaseBill> bill = loadPurchase(db, purchaseBillFamily(), vrno);
                        if (!bill) return SaveResult<>::refused(QStringLiteral("it is no longer stored."));
                        return SaveResult<>::from(savePurchase(db, *bill));
                    }});
    }
    return out;
}

// The vouchers of a book's range, in the order they are posted again; whether the book's rows
// of the range are deleted first (the sale book only when it holds a bill in the range).
struct BookRange {
    QList<RangeVoucher> vouchers;
    bool deleteRange = true;
};

BookRange bookRange(Database& db, int vrType, const QDate& from, const QDate& to) {
    switch (vrType) {
    case kCashBook: return {cashVouchers(db, from, to)};
    case kJournalBook: return {journalVouchers(db, from, to)};
    case kSaleBook: {
        BookRange r{saleVouchers(db, from, to)};
        r.deleteRange = !r.vouchers.isEmpty();
        return r;
    }
    // A purchase bill's old rows go with the bill (by its TrNo), whatever their date.
    case kPurchaseBook: return {purchaseVouchers(db, from, to), false};
    // The sale-return book (VrType 6) joins here, with its bills posted by the sale-return save.
    default: return {{}, false};
    }
}

SaveResult<> refusal(const QString& text) {
    SaveResult<> refused = SaveResult<>::refused(text);
    refused.title = kRepostingTitle;
    refused.critical = true;
    return refused;
}

// The book's range in one unit of work: its rows deleted and its vouchers posted again, or,
// when a voucher cannot be posted, nothing changed and the refusal naming it.
SaveResult<> repostRange(Database& db, int vrType, const QDate& from, const QDate& to,
                         const RepostingProgress& progress) {
    // A year's rows and their indexes are rewritten in one unit of work.
    const LargerPageCache cache(db, kRepostingCacheMiB);
    Transaction tx(db);
    BookRange book = bookRange(db, vrType, from, to);
    if (progress.start) progress.start(qMax(1, int(book.vouchers.size())));
    if (book.deleteRange) deleteRangeRows(db, vrType, from, to);
    int posted = 0;
    QSet<QString> vouchers;
    for (const RangeVoucher& voucher : book.vouchers) {
        if (progress.value) progress.value(posted + 1);
        const SaveResult<> result = voucher.post();
        if (!result)
            return refusal(
                QStringLiteral("The %1 cannot be posted: %2\nNothing was reposted.").arg(voucher.name, result.message));
        ++posted;
        vouchers.insert(voucher.voucher.isEmpty() ? QString::number(posted) : voucher.voucher);
    }
    tx.commit();
    return SaveResult<>::done(vouchers.size());
}

}  // namespace

QList<RepostingBook> repostingBooks(int userId) {
    const QList<int> excluded = userId == 1 ? QList<int>{2, 6, 7, 8, 9, 10, 11, 12} : QList<int>{2, 6, 7, 10, 11};
    QList<RepostingBook> books;
    for (int type = 1; type <= 13; ++type)
        if (!excluded.contains(type)) books.append({type, GetVrTypeName(type)});
    return books;
}

bool bookReposts(int vrType) {
    return vrType == kCashBook || vrType == kJournalBook || vrType == kPurchaseBook || vrType == kSaleBook;
}

SaveResult<> repostBook(Database& db, int vrType, const QDate& from, const QDate& to,
                        const RepostingProgress& progress) {
    if (SaveResult<> right = requireEditAndDeleteRights(kNoRepostingRight); !right) return right;
    if (!bookReposts(vrType)) return SaveResult<>::done(0);
    const YearEndLock lock(YearEndStep::Reposting);
    if (!lock.held()) return lock.refusal(kRepostingTitle);
    try {
        return repostRange(db, vrType, from, to, progress);
    } catch (const DbError& e) {
        // The unit of work is undone by now: its transaction could not start, or ended unfinished.
        return refusal(QStringLiteral("The %1 book could not be reposted: %2\nNothing was reposted.")
                           .arg(GetVrTypeName(vrType), e.message()));
    }
}

QString repostedText(int vrType, qint64 vouchers) {
    if (!bookReposts(vrType)) return QStringLiteral("This book has no reposting: nothing was changed.");
    const QString book = GetVrTypeName(vrType);
    if (vouchers == 0) return QStringLiteral("%1: no voucher of the range was reposted.").arg(book);
    if (vouchers == 1) return QStringLiteral("%1: 1 voucher was reposted.").arg(book);
    return QStringLiteral("%1: %2 vouchers were reposted.").arg(book).arg(vouchers);
}

}  // namespace bahi
