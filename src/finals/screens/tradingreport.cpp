/*
 * Rebuilds the trading account for the picked date in the TradeAct work table. It then points the
 * report control at the trading template, passing the date and the company name.
 */
#include "finals/screens/tradingreport.h"

#include "common/databasefiles.h"
#include "common/runstate.h"
#include "finals/screens/finalskit.h"
#include "finals/statements.h"
#include "shell/screens/screenregistry.h"

#include <QDateEdit>

namespace bahi {

TradingReport::TradingReport(QWidget* parent)
    : StatementScreen(parent, QStringLiteral("TradingReport"), QStringLiteral("Trading  Report"), QStringLiteral("&Ok"),
                      QStringLiteral("&Cancel")) {}

void TradingReport::createqry() {
    // Each run clears TradeAct first, so only this date's rows remain.
    buildTradingAccount(dataFile(), mDate->date());
    setUpReport(cr, QString::fromLatin1(kTradeActTemplate), statementFormulas(mDate->date(), CompanyName));
}

}  // namespace bahi

BAHI_REGISTER_SCREEN("TradingReport", bahi::TradingReport)
