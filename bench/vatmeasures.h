#pragma once
// The VAT returns of a year over the generated book, each beside its plain query: the VAT-23
// customer-wise summary and the VAT-24 total summary of purchases within the state.

#include "bookchecks.h"

namespace bahi::bench {

std::vector<BookMeasure> vatMeasures(Database& db, const QDate& yearStart, const QDate& yearEnd);

}  // namespace bahi::bench
