#pragma once
// Cash vouchers: one payment to, or one receipt from, an account head through a cash book (a
// head of group 1). Vouchers are numbered per date over all cash books; a voucher is the pair
// (VrNo, VoucherDate). Saving writes the Cash_Vouchers row and its two Ledger rows (VrType 1,
// BookType 0; a voucher of 0.00 posts them too) in one unit of work: the party row first with RevEntry 0, then the
// cash-book row under group 1 with RevEntry -1, whatever the direction.
//
// The cash screen gathers its fields into a CashVoucherEntry and calls saveCashVoucher; the
// deletes and the figures it shows (grid rows, day totals, balances, the dates to browse) are
// read here too.

#include "common/posting.h"
#include "common/result.h"
#include "platform/db.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace bahi {

// Cash_Vouchers.AmountType
inline constexpr int kCashPayment = 0;
inline constexpr int kCashReceipt = 1;
inline constexpr int kCashVrType = 1;
// The group of the heads that are cash books.
inline constexpr int kCashBookGpCode = 1;

// The field a refusal puts the focus on.
enum class CashField { None, CashBook, AccountHead, Amount, AmountType, AddButton };

// What the entry panel holds when OK is pressed. A box with nothing chosen is nullopt.
struct CashVoucherEntry {
    qint64 vrNo = 0;                 // the number box; 0 is no voucher
    QDate date;                      // the shown date
    std::optional<qint64> cashBook;  // the cash-book box's item data
    std::optional<qint64> headCode;  // the account box's item data
    QString amountText;
    std::optional<int> amountType;  // 0 payment, 1 receipt
    QString particulars;
    QByteArray revision = {};  // an edit: cashVoucherRevision when Edit opened the voucher
};

// A stored voucher.
struct CashVoucher {
    qint64 vrNo = 0;
    QDate date;
    qint64 headCode = 0;
    QString particulars;
    double amount = 0;
    int amountType = 0;
    qint64 cashBook = 0;
};

// The Ledger rows of a stored voucher as its save posts them (VrType 1, BookType 0): the party
// row first with RevEntry 0, then the cash-book row under group 1 with RevEntry -1. The save and
// the reposting of the cash book both post through it.
VoucherPosting cashVoucherPosting(const CashVoucher& voucher);

// The messages of the checks on OK (title "Warning ...", critical).
inline const QString kInvalidCashBook = QStringLiteral("Invalid Cash Book.");
inline const QString kInvalidAccountHead = QStringLiteral("Invalid Account Head.");
inline const QString kInvalidAmount = QStringLiteral("Invalid Amount.");
inline const QString kInvalidAmountType = QStringLiteral("Invalid Amount Type.");
inline const QString kInvalidTransaction =
    QStringLiteral("Invalid Transaction. Click On add and begin new transaction");
// A save through a head that is not a cash book (%1: the head's name).
inline const QString kCashBookNotInGroup =
    QStringLiteral("%1 is not a cash book: a cash book must be a head of group 1. Nothing was saved.");

// Max(VrNo) + 1 of the date over all cash books; 1 for a date without vouchers.
qint64 nextCashVoucherNo(Database& db, const QDate& date);

// The checks on OK in their order; ok when the entry may be saved.
SaveResult<CashField> checkCashVoucher(const CashVoucherEntry& entry);

// Saves a new voucher (isNew) or the stored voucher (vrNo, date) that Edit loaded, and posts
// its two Ledger rows under a new TrNo, replacing its old ones; all or nothing. A cash book that
// names no head, or a head outside group 1, is refused before anything is written. A new voucher
// whose number is already taken on its date, and an edit whose voucher is not stored on that
// date or no longer as Edit opened it (entry.revision), are refused; an edit needs the edit
// right. key = the voucher number.
SaveResult<CashField> saveCashVoucher(Database& db, const CashVoucherEntry& entry, bool isNew);

// The stored voucher, or nothing.
std::optional<CashVoucher> loadCashVoucher(Database& db, qint64 vrNo, const QDate& date);
// What the stored voucher is, and what the vouchers of a date are (every cash book), as
// digests an edit or delete compares with (empty: none is stored).
QByteArray cashVoucherRevision(Database& db, qint64 vrNo, const QDate& date);
// cashVoucherRevision of every voucher of the date, in one pass.
QHash<qint64, QByteArray> cashVoucherRevisions(Database& db, const QDate& date);
QByteArray cashDateRevision(Database& db, const QDate& date);
// Whether the user may open a stored voucher for change (the edit right).
SaveResult<CashField> mayEditCashVoucher();

// "No Record Found" (title "Warning...") for a number with no voucher on the date.
inline const QString kCashNoRecord = QStringLiteral("No Record Found");
// Deletes one voucher with its Ledger rows (needs the delete right); with shownRevision, refused
// when the voucher is no longer as the screen showed it.
SaveResult<CashField> deleteCashVoucher(Database& db, qint64 vrNo, const QDate& date,
                                        const QByteArray& shownRevision = {});
// Deletes every voucher of the date, of all cash books, with their Ledger rows (needs the
// delete right); with shownRevision (cashDateRevision when the screen showed the date), refused
// when another copy changed the date's vouchers since. key = the number of vouchers deleted.
SaveResult<CashField> deleteCashDate(Database& db, const QDate& date, const QByteArray& shownRevision = {});
bool cashDateHasVouchers(Database& db, const QDate& date);
// Whether the date holds vouchers of that cash book.
bool cashBookHasVouchers(Database& db, const QDate& date, qint64 cashBook);

// ---- what the cash screen shows ------------------------------------------------
struct CashGridRow {
    qint64 vrNo = 0;
    QString party;  // the head's name
    QString narration;
    int amountType = 0;
    QString type;  // "RECEIPT" or "PAYMENT"
    double amount = 0;
    qint64 cashBook = 0;
    QString station;
};
// The date's vouchers of one cash book by number; a voucher whose head is gone is not listed.
QList<CashGridRow> cashGridRows(Database& db, const QDate& date, qint64 cashBook);

struct CashDayTotals {
    double payments = 0;  // absolute values of the sums over every cash book of the date
    double receipts = 0;
};
CashDayTotals cashDayTotals(Database& db, const QDate& date);

// The cash book's opening balance plus its Ledger rows up to and including the date.
double cashBalanceOnDate(Database& db, qint64 cashBook, const QDate& date);

// The cash books: heads of group 1, name in capitals, code.
struct CashBookItem {
    QString name;
    qint64 code = 0;
};
QList<CashBookItem> cashBooks(Database& db);

// Where the screen opens and where it goes after a date is deleted: the latest date of the
// first cash book that has vouchers (lowest code first), or nothing when there are none.
struct CashStart {
    QDate date;
    qint64 cashBook = 0;
};
std::optional<CashStart> cashStartPoint(Database& db);
// Cancel: the cash book and number of the first voucher of the date (lowest cash book, then
// number), or nothing when the date has none.
std::optional<CashVoucher> firstCashVoucherOf(Database& db, const QDate& date);

// Browsing dates over every cash book; nothing when there is no such date.
enum class DateStep { First, Previous, Next, Last };
std::optional<QDate> cashBrowseDate(Database& db, DateStep step, const QDate& from);

}  // namespace bahi
