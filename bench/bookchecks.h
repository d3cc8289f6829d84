#pragma once
// The program's reports over a generated book, each beside the plain SQLite query that yields
// the same figures on the same file, and the comparison of the two: the ledgers of cash head 1
// and of the busiest party, the closing balances of the ledger menu, the group-wise and the
// detailed trial balance, the profit and loss account and the balance sheet.
//
//   for (BookMeasure& m : bookMeasures(*DataDb, facts, QDate(2008, 3, 31)))
//       if (const QString wrong = m.check(); !wrong.isEmpty()) ...   // a fast wrong answer
//
// The benchmark times `program` and `plain` once `check` has passed; the test of the generated
// book runs the checks at a small size.

#include "bookgenerator.h"

#include <QDate>
#include <QMap>
#include <QString>

#include <functional>
#include <vector>

namespace bahi {
class Database;
}

namespace bahi::bench {

struct BookMeasure {
    QString name;
    double target = 0;              // the ratio to the plain query that must hold
    std::function<void()> program;  // the program's own build of the report
    std::function<void()> plain;    // the plain query
    // After both ran: empty when the program's figures equal the plain query's, else what differs.
    std::function<QString()> compare;

    QString check() {
        program();
        plain();
        return compare();
    }
};

// The reports of the year that ends on `yearEnd` (the book's one year).
std::vector<BookMeasure> bookMeasures(Database& db, const BookFacts& facts, const QDate& yearEnd);

// Every head's balance as on the date (opening plus Ledger rows up to it; all its rows when the
// date is not given), by the plain query.
QMap<int, double> plainHeadBalances(Database& db, const QDate& asOn = {});
// The trial balance's group totals as on the date (opening balances of the group's heads plus
// the Ledger rows carrying its code), groups that come to zero left out, by the plain query.
QMap<int, double> plainGroupTotals(Database& db, const QDate& asOn);

}  // namespace bahi::bench
