#pragma once
// A large book generated through the program's own save services, for the benchmarks and for
// the test that checks the generated book: parties in market areas, products of ten companies
// in two tax classes, and a year of sale bills (VAT and retail, cash and credit, one to five
// lines), purchase bills (cash and credit, one to five lines on either rate basis), cash
// vouchers through a cash book of group 1, cash receipts and journal vouchers. The same seed
// gives the same book.
//
//   openNewProgramFolder(folder);          // the real install, opened as the run's company/year
//   const BookFacts facts = generateBook({.vouchers = 1000, .seed = 7});
//
// or in stages, the same book as in one go:
//
//   BookGenerator gen(input);              // the masters
//   gen.writeVouchers(10000);              // the first ten thousand vouchers
//   gen.writeVouchers(input.vouchers);     // the rest
//   const BookFacts facts = gen.facts();

#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>

namespace bahi::bench {

struct BookInput {
    int vouchers = 100000;
    std::uint32_t seed = 1;
    int parties = 2000;
    int areas = 20;
    int products = 500;
};

struct BookFacts {
    int saleBills = 0;
    int purchaseBills = 0;
    int cashVouchers = 0;
    int receipts = 0;
    int journalVouchers = 0;  // each of two to four lines on one date and number
    int journalLines = 0;
    int busiestParty = 0;  // the party head with the most Ledger rows
    int partiesFrom = 0;   // the party heads' codes, both included
    int partiesTo = 0;

    int vouchers() const { return saleBills + purchaseBills + cashVouchers + receipts + journalVouchers; }
};

// Installs a program folder into `folder` (which must exist and be empty) with FinID 2007 and
// opens it as the run's company 1 and year 2007-2008 (DataDb). Throws on failure.
void openNewProgramFolder(const QString& folder);

// Opens a program folder installed as above as the run's company 1 and year 2007-2008.
void openProgramFolder(const QString& folder);

// The masters and parties of a book that another run generated in the open data file, for
// saveOneSaleBill in a copy of the program that did not generate it (the counts of vouchers
// are left at 0).
BookFacts attachToBook();

// The next number of a voucher series numbered per date, as the program's own look-up gives it
// (the highest of the date plus one): asked of the file once per date, then counted on, since
// only the generator writes the series while it runs. The look-up reads every voucher of the
// date, which in a large book is hundreds.
class NumbersByDate {
public:
    qint64 next(const QDate& date, const std::function<qint64()>& stored);

private:
    std::map<QDate, qint64> next_;
};

// Writes the book into the open data file in large transactions. Throws std::runtime_error
// when a save is refused.
class BookGenerator {
public:
    // Writes the masters: market areas, tax classes with their heads, companies, products and
    // parties.
    explicit BookGenerator(const BookInput& input);

    // Writes vouchers until `upto` of them (at most the given number) are written.
    void writeVouchers(int upto);
    int written() const { return written_; }

    // The counts so far, with the busiest party of the Ledger as it stands.
    BookFacts facts() const;

private:
    BookInput input_;
    std::uint32_t state_;
    BookFacts facts_;
    int written_ = 0;
    NumbersByDate cashNumbers_, journalNumbers_;
};

// The masters and every voucher of the given number in one go.
BookFacts generateBook(const BookInput& input);

// A sale bill as it is numbered: its number within its sale type.
struct SavedBill {
    qint64 number = 0;
    int saleType = 0;
};

// Saves one more sale bill of `lines` lines on the date through the sale bill save (its own
// transaction), as the bill screen does; the generator's parties and products are used.
SavedBill saveOneSaleBill(std::uint32_t& state, const BookFacts& facts, const QDate& date, int lines);

}  // namespace bahi::bench
