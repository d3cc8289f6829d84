#pragma once
// A large book generated through the program's own save services, for the benchmarks and for
// the test that checks the generated book: parties in market areas, products in two tax
// classes, and a year of sale bills (VAT and retail, cash and credit, one to five lines), cash
// vouchers and receipts. The same seed gives the same book.
//
//   openNewProgramFolder(folder);          // the real install, opened as the run's company/year
//   const BookFacts facts = generateBook({.vouchers = 1000, .seed = 7});

#include <QDate>
#include <QString>

#include <cstdint>

namespace bahi::bench {

struct BookSpec {
    int vouchers = 100000;
    std::uint32_t seed = 1;
    int parties = 2000;
    int areas = 20;
    int products = 500;
};

struct BookFacts {
    int saleBills = 0;
    int cashVouchers = 0;
    int receipts = 0;
    int busiestParty = 0;  // the party head with the most Ledger rows
    int partiesFrom = 0;   // the party heads' codes, both included
    int partiesTo = 0;
};

// Installs a program folder into `folder` (which must exist and be empty) with FinID 2007 and
// opens it as the run's company 1 and year 2007-2008 (DataDb). Throws on failure.
void openNewProgramFolder(const QString& folder);

// Writes the masters and the vouchers into the open data file, in large transactions.
// Throws std::runtime_error when a save is refused.
BookFacts generateBook(const BookSpec& spec);

// Saves one more sale bill of `lines` lines on the date through the sale bill save (its own
// transaction), as the bill screen does; the generator's parties and products are used.
void saveOneSaleBill(std::uint32_t& state, const BookFacts& facts, const QDate& date, int lines);

}  // namespace bahi::bench
