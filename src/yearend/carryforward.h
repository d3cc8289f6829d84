#pragma once
// Carrying the run's year into the next year's data file, which the new-year step made: the
// balance transfer (each balance-sheet head opens the next year with its closing balance, every
// other head with 0, missing balance-sheet heads are created there) and the stock transfer (each
// product, and each product batch, opens the next year with its closing stock).
//
// The next year is the register's year of the run + 1, its file found by the data-file naming
// rule. Each transfer writes the next year's file in one unit of work: a failure leaves it as it
// was, and nothing beside it that the transfer's opening of it made, and reports its cause; a
// failure for want of room says the disk is full, naming the program folder. Each runs under its
// lock of the run's company: while another copy runs the same transfer, it is refused with a
// message that says so, and nothing is written.

#include "common/result.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace bahi {

class Database;

// The run's year read again from the register (FinID is put back into the run state) and the
// next one; 0 for both when the register has no row for the run's year.
struct TransferYears {
    int current = 0;
    int next = 0;
};
TransferYears transferYears();
// "2007 - 2008": a year and the one after it, as the year labels show them.
QString yearSpan(int year);

// The messages of the transfer screens.
inline const QString kTransferTitle = QStringLiteral("Warning ...");
inline const QString kBalanceTransferred = QStringLiteral("Balance Transfered.");
inline const QString kNextYearMissing = QStringLiteral("Next year does not exits.");  // critical, the program's title
inline const QString kAccountNameMismatch = QStringLiteral("Account Name does not match.");
inline const QString kStockTransferred = QStringLiteral("Stock Transfered.");
inline const QString kInvalidYear = QStringLiteral("Invalid Year.");
inline const QString kNothingToCarry = QStringLiteral(
    "There was no stock to carry: the next year's data file holds none of this year's products or batches.");
inline const QString kNoBalanceTransferRight = QStringLiteral("You have no right to carry the balances forward.");
inline const QString kNoStockTransferRight = QStringLiteral("You have no right to carry the stock forward.");

// What the screens follow while a transfer runs. start and step are called while it holds the
// next year's file: they only follow it and never wait for the user.
struct TransferProgress {
    std::function<void(int maximum)> start;  // the bar's maximum, once the rows are counted
    std::function<void()> step;              // after each head or batch
    // A head whose trimmed names differ between the years (compared with the case): told once per
    // such head, in the heads' order, after the transfer has ended (done or refused) and before it
    // returns, when neither the next year's file nor the step's lock is held any more, so that a
    // box shown for it holds up no other copy.
    std::function<void(const QString& currentName, const QString& nextName)> nameMismatch;
};

// The closing balance of every balance-sheet head of the run's file (opening balance plus all
// its Ledger rows by head code, summed exactly) into AccountHeads.CurBalance, 0 for every other
// head; then the next year's heads set from it. Needs the delete right. ok when done; refused
// with kNextYearMissing (critical) when the next year's file is not there, or with the cause of a
// failed step.
SaveResult<> transferBalances(Database& db, const TransferProgress& progress = {});

// What a stock transfer carried into the next year's file.
struct StockCarried {
    int products = 0;         // products whose opening stock was set
    int batches = 0;          // batches whose opening stock was set
    QStringList batchesLeft;  // BatchIds whose stock is not known, left as they were
    bool anything() const { return products + batches > 0; }
};

// Each product of the run's file that the next year's file holds (by Prodid) opens the next year
// with its closing quantity and weight at the end of the run's year (closingStockAsOn), as its
// opqty and wt there. Each batch that the next year's file holds (by BatchId) gets, when it is its
// product's only batch, that closing quantity as opnqty, in full cases of its packing (Cases) and
// the loose pieces left over (Pieces; all pieces without a packing), each to two places; the
// stock of a product with several batches is not split between them by anything the data holds,
// so those batches are left as they were. Nothing else changes. Needs the delete right. ok when
// done, with what was carried; refused with the cause, a carriage return and kInvalidYear, or,
// where the disk is full, with that alone.
SaveResult<> transferStock(Database& db, const TransferProgress& progress = {}, StockCarried* carried = nullptr);
// The line shown with kStockTransferred when batches were left as they were.
QString batchesLeftText(const QStringList& batches);

}  // namespace bahi
