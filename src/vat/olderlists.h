#pragma once
// The older statements of the VAT report screen, which no report type of its list runs: they
// are shown in the text-print window instead of the screen's preview.
//   - SaleBillList: every sale bill of the period, one line a bill, with VAT and net totals;
//   - VatSaleListForm23: the VAT sale bills under "FORM 23" with a VAT summary by class;
//   - PurchaseListForm24: the purchases and other purchases within the state in date order
//     with a VAT summary by class;
//   - TaxPeriodSummary: purchases, sales and returns by class with the output and net tax.
// Every bill of the period is listed (also one whose party head is gone) and each list's
// totals are the sums of its own lines.

#include "vat/vattext.h"

#include <QString>

namespace bahi {

class Database;

QString SaleBillList(Database& data, const VatRun& run);
QString VatSaleListForm23(Database& data, const VatRun& run);
QString PurchaseListForm24(Database& data, const VatRun& run);
// printType: PrintType of the run's company in the register (0: the value net of the
// discount with the other expenses column; else the net amount less the tax).
QString TaxPeriodSummary(Database& data, const VatRun& run, int printType);
// PrintType of the run's company in the register handed in; 0 when none.
int GetPrintType(Database& reg);

}  // namespace bahi
