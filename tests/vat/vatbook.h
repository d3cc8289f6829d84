#pragma once
// The small book of the VAT tests: VAT and retail sales at 4 %, 12.5 % and 5 %, two lines of
// equal amount on one bill, a tax-free party, one value over ten lakh, purchases within and
// outside the state, a sale return, and bills outside April 2007 that no statement of April
// may count.

#include "vat/vattext.h"

#include <QDate>

namespace bahi::test {

struct VatBook {
    int vat4 = 0, vat125 = 0, vat5 = 0, exempt = 0, outside4 = 0;
    int ram = 0, shyam = 0, free = 0;
    int gupta = 0, big = 0, delhi = 0;
    int rice = 0, oil = 0, soap = 0, salt = 0;
    VatBook();
};

// The run over April 2007 with the book's company, as the screen would make it.
VatRun aprilRun();

}  // namespace bahi::test
