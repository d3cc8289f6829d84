#pragma once
// The ledger reposting timed on the generated book: each book that has a reposting (cash,
// journal, purchase, sale) rebuilt for the whole year in one unit of work, with the vouchers
// reposted per second, and the book's Ledger rows afterwards checked equal, row for row (TrNo
// aside), to the rows the vouchers' own saves wrote.

#include "platform/db.h"

#include <QDate>
#include <QJsonArray>
#include <QString>

#include <vector>

namespace bahi::bench {

struct RepostingMeasure {
    QString book;
    int vouchers = 0;
    double ms = 0;
    QString mismatch;  // empty when the reposted rows equal the saved ones
    double perSecond() const { return ms > 0 ? 1000.0 * vouchers / ms : 0; }
};

// Reposts every book once for the range. Sets the rights the reposting needs.
std::vector<RepostingMeasure> measureReposting(Database& db, const QDate& from, const QDate& to);
void printReposting(const std::vector<RepostingMeasure>& measures);
QJsonArray repostingJson(const std::vector<RepostingMeasure>& measures);

}  // namespace bahi::bench
