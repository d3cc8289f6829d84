#pragma once
// The books and registers over a generated book, each beside its plain query: the day book of
// a month, the cash book of the year and the sale register of the year.

#include "bookchecks.h"

namespace bahi::bench {

void addRegisterMeasures(std::vector<BookMeasure>& out, Database& db, const QDate& yearEnd);

}  // namespace bahi::bench
