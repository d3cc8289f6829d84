#pragma once
// The stock summary as on 31 March and the payments due by age over a generated book, each
// beside the plain SQLite query that yields the same figures.

#include "bookchecks.h"

namespace bahi::bench {

std::vector<BookMeasure> stockMeasures(Database& db, const QDate& yearEnd);

}  // namespace bahi::bench
