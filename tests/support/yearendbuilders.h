#pragma once
// Builders of the year-end tests: a product batch, and another year's data file of the run's
// company opened beside the run's own.

#include "platform/db.h"

#include <QStringList>

namespace bahi::test {

// A MastProductDetails row of the product; returns its BatchId.
qint64 addBatch(int productId, double packing = 0, double opnqty = 0, qint64 id = 0);
// The data file of the run's company for the year beginning in finId, opened (DbError when absent).
DbPtr openYearFile(int finId);
// Every head's (HeadCode, OpnBalance) of a data file, by code.
QList<QPair<qint64, double>> openingBalances(Database& db);

}  // namespace bahi::test

namespace bahi::test {

// A small book of every voucher family the reposting rebuilds, saved through their own saves in
// April 2007: two sale bills (credit with other expenses, cash), two purchase bills (credit with
// discount and other expenses, cash with its net rounded), a cash payment and receipt, and a
// balanced two-line journal.
struct VoucherBook {
    int party = 0, seller = 0, cashBook = 0;
};
VoucherBook buildRepostingBook();

// The run's year with the next one created: the head PARTY (group 7, opening 10), named "PARTY
// NEW" in the run's year only, and the product RICE (41 in stock, none in the next year's
// opening), with edit and delete rights granted.
struct RenamedHeadBook {
    int party = 0, rice = 0;
};
RenamedHeadBook buildRenamedHeadBook();

// Every Ledger row as text, TrNo left out, in a fixed order: what a reposting must reproduce.
QStringList ledgerRowsWithoutTrNo(Database& db);

}  // namespace bahi::test

