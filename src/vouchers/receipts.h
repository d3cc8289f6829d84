#pragma once
// Receipts: money received from a party in cash (into a head of group 3) or by cheque or draft
// (into a bank head of group 2). One Receipts row per RcptVrNo and two Ledger rows (VrType 13)
// under one TrNo: the party credited with RevEntry -1, the cash or bank head debited with
// RevEntry 0, both for the net amount (the amount rounded to the paisa). A save writes the row
// and its rows in one unit of work; a delete removes both.

#include "common/result.h"
#include "platform/db.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace bahi {

inline constexpr int kReceiptVrType = 13;
inline constexpr int kReceiptCash = 1;
inline constexpr int kReceiptBank = 2;

// The field a refusal puts the focus on; None leaves the focus where it is.
enum class ReceiptField { None, RcptNumber, Date, Type, From, Debit, Amount, ChqDD, Bank, PayableAt };

// What the screen's boxes hold when the receipt is saved. A box with nothing chosen is nullopt.
struct ReceiptEntry {
    qint64 rcptVrNo = 0;            // rcptno
    QDate date;                     // invalid when the picker holds no date
    QString rcptNoText;             // rcptnumber, the receipt's serial as typed
    std::optional<int> type;        // 1 Cash, 2 Bank
    std::optional<qint64> party;    // Rcptfrom's item data
    std::optional<qint64> account;  // ACDebit's item data
    QString amountText;
    QString narration;
    QString chqDDNo;
    QString chqDDDate;
    QString bank;
    QString payableAt;
    QByteArray revision;  // an edit: receiptRevision when the screen showed the receipt
};

// A stored receipt; a Null column reads as nothing.
struct Receipt {
    qint64 rcptVrNo = 0;
    std::optional<QDate> date;
    std::optional<double> rcptNo;
    std::optional<int> type;
    std::optional<qint64> party;
    std::optional<qint64> account;
    std::optional<double> amount;
    QString narration;
    std::optional<QString> chqDDNo;
    std::optional<QString> chqDDDate;
    QString bank;
    QString payableAt;
    std::optional<double> billAmount;
    std::optional<double> discount;
    std::optional<double> expenses;
    std::optional<double> netAmount;
};

// Max(RcptVrNo) + 1, 1 when there is none.
qint64 makeNewRcptNo(Database& db);

// The net amount of an amount text: its leading number rounded half to even to the paisa.
double receiptNetAmount(const QString& amountText);
// "Receipts :", the serial as a plain number, " / " and the date as dd/mm/yy.
QString receiptParticulars(double rcptNo, const QDate& date);

// The narration as one line: every line end (pasted text) becomes a blank.
QString oneLineNarration(const QString& text);

// The checks before a save, in their order (finId: the year the financial year begins).
SaveResult<ReceiptField> checkReceipt(const ReceiptEntry& entry, int finId);

// Saves a new receipt (isNew) or the stored receipt that Edit opened, and posts its two Ledger
// rows under a new TrNo in place of its old ones; all or nothing. An edit needs the edit right
// and a stored receipt of that number, still as the screen showed it (entry.revision); a party or account that names no
// head is refused. The narration is stored on one line (oneLineNarration).
SaveResult<ReceiptField> saveReceipt(Database& db, const ReceiptEntry& entry, bool isNew, int finId);

// Whether the user may open a stored receipt for change.
SaveResult<ReceiptField> mayEditReceipt();
// Deletes the receipt and its Ledger rows (needs the delete right); with shownRevision, refused
// when the receipt is no longer as the screen showed it. key = 0 when there was none.
SaveResult<ReceiptField> deleteReceipt(Database& db, qint64 rcptVrNo, const QByteArray& shownRevision = {});

std::optional<Receipt> loadReceipt(Database& db, qint64 rcptVrNo);
// What the stored receipt is, as a digest an edit or delete compares with (empty: not stored).
QByteArray receiptRevision(Database& db, qint64 rcptVrNo);
bool receiptStored(Database& db, qint64 rcptVrNo);

// Browsing by RcptVrNo; nothing when there is no such receipt.
std::optional<qint64> firstReceiptNo(Database& db);
std::optional<qint64> lastReceiptNo(Database& db);
std::optional<qint64> receiptNoBefore(Database& db, qint64 rcptVrNo);
std::optional<qint64> receiptNoAfter(Database& db, qint64 rcptVrNo);

// The heads of a group (3 for Cash, 2 for Bank) offered as the debit account.
struct ReceiptAccount {
    QString name;
    qint64 code = 0;
};
QList<ReceiptAccount> receiptAccounts(Database& db, int group);

}  // namespace bahi
