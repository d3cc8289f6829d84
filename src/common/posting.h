#pragma once
// The one posting service: turns a saved voucher into its Ledger rows under one TrNo.
//
// Every voucher family posts through postVoucher: sale and purchase bills, returns, cash
// vouchers, receipts, journal lines and the year-end reposting. A posting first removes the
// voucher's previous rows (by the TrNo the caller found with findVoucherTrNo), takes the next
// TrNo as Max(TrNo) + 1 inside the same transaction, and writes one row per line whose amount
// is not zero (every line, when the voucher says so). A row holds its line's amount rounded to
// the paisa (half to even), the amount the balance check adds up. It refuses, writing nothing, a line with an
// amount but no head (code 0 or a head that does not exist) and a voucher whose rows do not sum
// to zero; the refusal names the row. A journal line posts alone and is not balanced on its own:
// the caller says so.

#include "common/result.h"
#include "platform/db.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <vector>

namespace bahi {

// One Ledger row of a voucher.
struct PostingLine {
    double amount = 0;  // positive debit, negative credit; 0 (to the paisa) writes no row (see writesZeroRows)
    qint64 headCode = 0;
    int revEntry = 0;  // 0 or -1, the side of the row within its voucher
    double weight = 0;
    QString what;     // names the row in a refusal: "the party", "the VAT head of 12.5%"
    QVariant gpCode;  // the group written beside the head; Null: the head's own group
};

// The header values every row of the voucher carries.
struct VoucherPosting {
    qint64 vrNo = 0;
    QDate vrDate;
    int vrType = 0;
    QVariant bookType;  // sale type on sale and sale-return rows, 0 on cash rows; Null: left empty
    QString particulars;
    QVariant jurSrno;             // journal lines only
    bool mustBalance = true;      // false only for a journal line, which balances with its date
    bool writesZeroRows = false;  // every line writes its row, 0 included (a cash voucher's two rows)
    std::vector<PostingLine> lines;
};

// The TrNo of the rows a voucher posted before (the first row found), or 0 when it has none.
// bookType Null: any book type.
qint64 findVoucherTrNo(Database& db, int vrType, qint64 vrNo, const QVariant& bookType = {});
// The TrNo of the rows of one journal line, or 0.
qint64 findJournalTrNo(Database& db, qint64 jurSrno);
// Max(TrNo) + 1 of the whole Ledger, 1 when it is empty.
qint64 nextTrNo(Database& db);
// Removes every row of one transaction (nothing when trNo is 0).
void deleteLedgerTransaction(Database& db, qint64 trNo);

// The sum of the rows that would be written, rounded to the paisa.
double postingBalance(const VoucherPosting& voucher);

// Replaces the voucher's rows: removes those of oldTrNo (0: none), then writes the lines under
// a new TrNo. Runs in its own unit of work, nested in the caller's save when one is open.
// ok with key = the new TrNo (0 when no line had an amount); refused with a message naming
// the row when a line has no head, or the voucher does not balance to the paisa.
SaveResult<> postVoucher(Database& db, const VoucherPosting& voucher, qint64 oldTrNo = 0);

// The refusal texts.
QString missingHeadMessage(const QString& what);
QString tooLargeMessage(const QString& what);
QString unbalancedMessage(double difference);

}  // namespace bahi
