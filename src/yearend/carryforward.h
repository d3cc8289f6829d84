#pragma once
// Carrying the run's year into the next year's data file, which the new-year step made: the
// balance transfer (each balance-sheet head opens the next year with its closing balance, every
// other head with 0, missing balance-sheet heads are created there) and the stock transfer (each
// product batch opens the next year with its closing stock).
//
// The next year is the register's year of the run + 1, its file found by the data-file naming
// rule. Each transfer writes the next year's file in one unit of work: a failure leaves it as it
// was and reports its cause.

#include "common/result.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace bahi {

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

// What the screens follow while a transfer runs.
struct TransferProgress {
    std::function<void(int maximum)> start;  // the bar's maximum, once the rows are counted
    std::function<void()> step;              // after each head or batch
    // A head whose trimmed names differ between the years (compared with the case).
    std::function<void(const QString& currentName, const QString& nextName)> nameMismatch;
};

// The closing balance of every balance-sheet head of the run's file (opening balance plus all
// its Ledger rows by head code, summed exactly) into AccountHeads.CurBalance, 0 for every other
// head; then the next year's heads set from it. Needs the delete right. ok with the message
// kBalanceTransferred; refused with kNextYearMissing (critical) when the next year's file is not
// there, or with the cause of a failed step.
SaveResult<> transferBalances(const TransferProgress& progress = {});

// The closing stock of one batch at the end of the run's year.
struct BatchStock {
    bool known = false;  // false: the data does not say how much of its product's stock it holds
    double quantity = 0, cases = 0, pieces = 0;
};
// A batch holds the closing stock of its product (GetProductStock) when it is the product's only
// batch: full cases of its packing and the loose pieces left over (all pieces when it has no
// packing), each to two places. The stock of a product with several batches is not split
// between them by anything the data holds, so none of them is known.
BatchStock batchClosingStock(qint64 batchId);

// Each batch of the run's file that the next year's file holds (by BatchId) gets its closing
// stock as Cases, Pieces and opnqty there; nothing else changes. Needs the delete right. ok when
// done, with the BatchIds whose stock is not known (left as they were) in batchesLeft; refused
// with the cause, a carriage return and kInvalidYear.
SaveResult<> transferStock(const TransferProgress& progress = {}, QStringList* batchesLeft = nullptr);
// The line shown with kStockTransferred when batches were left as they were.
QString batchesLeftText(const QStringList& batches);

}  // namespace bahi
