/*
 * Runs the ledger road as a loop: a list of heads, then the month-wise balances of the chosen
 * head, then back to a new list. The loop ends when a list closes with nothing chosen, or when the
 * month-wise screen asks for neither a list nor a trial balance. Each screen is closed before the
 * next one opens.
 */
#include "ledgers/screens/ledgerroad.h"

#include "common/runstate.h"
#include "ledgers/screens/frmmonthlybal.h"
#include "ledgers/screens/frmshowclosing.h"
#include "platform/screens/screens.h"
#include "shell/screens/screenregistry.h"

#include <QLabel>

#include <optional>

namespace bahi {

namespace {

// The road from the month-wise balances of a chosen head: months, then back to a new list, and
// on, until a list is left without a choice.
void runRoad(QWidget* parent, std::optional<frmShowClosing::Chosen> chosen) {
    for (;;) {
        if (!chosen) {
            frmShowClosing list(parent);
            list.setGoesOnByItself(false);
            showModal(list);
            chosen = list.chosen();
        }
        if (!chosen) return;
        AfterMonths next;
        {
            MonthlyHeadCode = chosen->headCode;
            MonthlyFromTrial = false;
            frmMonthlyBal months(parent);
            months.setGoesOnByItself(false);
            months.LblName->setText(chosen->name);
            months.lblstation->setText(chosen->station);
            showModal(months);
            next = months.after();
        }
        // Clearing the choice makes the next turn show a new list.
        chosen.reset();
        if (next == AfterMonths::TrialBalance) {
            openScreen(QStringLiteral("TrialBalance"), parent);
            return;
        }
        if (next != AfterMonths::HeadList) return;
    }
}

}  // namespace

void runHeadListRoad(QWidget* parent) { runRoad(parent, std::nullopt); }

void runHeadListRoadFrom(QWidget* parent, qint64 headCode, const QString& name, const QString& station) {
    runRoad(parent, frmShowClosing::Chosen{headCode, name, station});
}

void showMonthlyBalances(QWidget* parent) {
    AfterMonths next;
    {
        frmMonthlyBal months(parent);
        months.setGoesOnByItself(false);
        showModal(months);
        next = months.after();
    }
    if (next == AfterMonths::HeadList) runHeadListRoad(parent);
    if (next == AfterMonths::TrialBalance) openScreen(QStringLiteral("TrialBalance"), parent);
}

}  // namespace bahi
