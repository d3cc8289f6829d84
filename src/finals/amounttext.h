#pragma once
// Amount texts for the reports that write many of them.

#include <QString>

namespace bahi {

// The text plainNumber gives for the value. An amount of at most four decimals (the double
// nearest to it, as every balance the ledger holds) is written straight from its
// ten-thousandths, with no decimal arithmetic; any other value goes to plainNumber.
QString plainAmountText(double value);

}  // namespace bahi
