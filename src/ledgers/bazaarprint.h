#pragma once
// The text prints of the market-area ledger and of a group's ledgers:
//   - the party ledger as paged text with page totals (ledger.log, from TmpTrail);
//   - the summary of a bazaar's pending sale bills (ledger.log);
//   - the continuous ledger of every party head of a group (ledger.txt).
// Each is written into a PagedText, reading its rows as it goes, so that the screen hands its
// pages to the file as they complete; the ...Lines functions give the same print as its lines.
// Amounts never lose digits: a longer amount makes its line longer.

#include "ledgers/periodledger.h"
#include "ledgers/tmptrail.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace bahi {

class Database;
class PagedText;

inline const QString kBazaarLedgerFile = QStringLiteral("ledger.log");
inline const QString kContiLedgerFile = QStringLiteral("ledger.txt");

struct BazaarPrintHeader {
    QDate from;
    QDate to;
    QString account;                              // the chosen party's list text
    QString station = QStringLiteral("Station");  // the (hidden) station label
};

// The party ledger of TmpTrail: 41 body lines a page, page totals at each break, the final
// total.
void writeBazaarLedgerText(PagedText& out, Database& db, const BazaarPrintHeader& header);
QStringList bazaarLedgerTextLines(const BazaarPrintHeader& header, const QList<TmpTrailLine>& lines);

// The pending-bill summary of one bazaar. A party's bills are its own pending sale bills
// (Sale.Tag 0), each with the amount of the party's Ledger rows of that bill (same number and
// sale type). Throws DbError.
void writeBazaarSummary(PagedText& out, Database& db, qint64 bazaarId, const QString& bazaarText, const QDate& from,
                        const QDate& to);
QStringList bazaarSummaryLines(Database& db, qint64 bazaarId, const QString& bazaarText, const QDate& from,
                               const QDate& to);

// The ledgers of the heads of the group that have party details, in name order, one after the
// other; TmpTrail is refilled for each head and holds the last one afterwards. Nothing is
// written when the group has no such head. Throws DbError.
void writeContiLedger(PagedText& out, Database& db, qint64 gpCode, const QDate& from, const QDate& to,
                      const QString& companyName);
QStringList contiLedgerLines(Database& db, qint64 gpCode, const QDate& from, const QDate& to,
                             const QString& companyName);

// Every account group in the order of its name (the continuous ledger's group list).
QList<GroupEntry> contiGroups(Database& db);

}  // namespace bahi
