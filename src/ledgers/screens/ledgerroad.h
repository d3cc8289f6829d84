#pragma once
// The road from the ledger menu to the ledger of one head: the list of heads with their closing
// balances, then the month-wise balances of the chosen head, from whose months the head's
// ledger opens. Leaving the month-wise screen goes back to a new list of heads (or, when a trial
// balance opened it, to a new trial balance). The road runs as a loop here, so that going back
// and forth never piles up screens waiting beneath each other.

#include <QString>

class QWidget;

namespace bahi {

// What follows when the month-wise screen closes.
enum class AfterMonths { Nothing, HeadList, TrialBalance };

// The ledger menu's "&Individual Group": the list of heads, and whatever the user opens from it,
// until the list is left.
void runHeadListRoad(QWidget* parent);
// The same road entered at the month-wise balances of a head chosen in a list already closed.
void runHeadListRoadFrom(QWidget* parent, qint64 headCode, const QString& name, const QString& station);

// The month-wise balances of MonthlyHeadCode (the opener sets MonthlyHeadCode and
// MonthlyFromTrial first), then what follows it: a new list of heads (and on from there), or,
// with MonthlyFromTrial set and Esc pressed, a new "TrialBalance" shown modally.
void showMonthlyBalances(QWidget* parent);

}  // namespace bahi
