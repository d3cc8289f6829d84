/*
 * The balance-sheet statement gives the shared statement dialog only its row build and report
 * setup; with an empty heading it gets no heading label.
 */
#include "finals/screens/frmbalancesheet.h"

#include "common/databasefiles.h"
#include "common/runstate.h"
#include "finals/screens/finalskit.h"
#include "finals/statements.h"
#include "shell/screens/screenregistry.h"

#include <QDateEdit>

namespace bahi {

frmBalanceSheet::frmBalanceSheet(QWidget* parent)
    : StatementScreen(parent, QStringLiteral("frmBalanceSheet"), QString(), QStringLiteral("&Ok"),
                      QStringLiteral("&Cancel")) {}

void frmBalanceSheet::createqry() {
    // The rows are built first, then the report control is set up, both as on the picked date.
    buildBalanceSheet(dataFile(), mDate->date());
    setUpReport(cr, QString::fromLatin1(kBalSheetTemplate), statementFormulas(mDate->date(), CompanyName));
}

}  // namespace bahi

BAHI_REGISTER_SCREEN("frmBalanceSheet", bahi::frmBalanceSheet)
