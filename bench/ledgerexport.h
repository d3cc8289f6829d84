#pragma once
// The book as a plain-text journal for ledger-cli, so that a general accounting tool can be
// timed on the same book as the program: one transaction per voucher (the rows of a TrNo; a
// journal voucher's rows share its number and date instead), each Ledger row a posting to the
// account "G<group>:H<head>" with its exact amount (debit positive), and the opening balances as
// one transaction on the first day of the year.
//
//   const LedgerJournal j = writeLedgerJournal(*DataDb, folder + "/book.ledger", yearStart);

#include <QDate>
#include <QString>

namespace bahi {
class Database;
}

namespace bahi::bench {

struct LedgerJournal {
    qint64 transactions = 0;
    qint64 postings = 0;
};

// Writes the journal to path; throws std::runtime_error when the file cannot be written.
LedgerJournal writeLedgerJournal(Database& db, const QString& path, const QDate& yearStart);

// The account of a head under a group in the journal, as ledger-cli names it.
QString ledgerAccount(qint64 gpCode, qint64 headCode);

}  // namespace bahi::bench
