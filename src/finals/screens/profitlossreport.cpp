/*
 * The profit and loss statement, with a bold heading, gives the shared statement dialog only its
 * row build and report setup.
 */
#include "finals/screens/profitlossreport.h"

#include "common/databasefiles.h"
#include "common/runstate.h"
#include "finals/screens/finalskit.h"
#include "finals/statements.h"
#include "shell/screens/screenregistry.h"

#include <QDateEdit>

namespace bahi {

ProfitLossReport::ProfitLossReport(QWidget* parent)
    : StatementScreen(parent, QStringLiteral("ProfitLossReport"), QStringLiteral("Profit And Loss Report"),
                      QStringLiteral("&Ok"), QStringLiteral("&Cancel")) {}

void ProfitLossReport::createqry() {
    // The rows are built first, then the template and formulas are set for the same date.
    buildProfitLoss(dataFile(), mDate->date());
    setUpReport(cr, QString::fromLatin1(kProfitActTemplate), statementFormulas(mDate->date(), CompanyName));
}

}  // namespace bahi

BAHI_REGISTER_SCREEN("ProfitLossReport", bahi::ProfitLossReport)
