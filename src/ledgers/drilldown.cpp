/*
 * Maps a ledger line's book code to the voucher screen it opens, and sets or clears the run-wide
 * values that screen reads on arrival. A ledger calls drillTarget, then beginDrillDown before
 * showing the screen, then endDrillDown after it closes.
 */
#include "ledgers/drilldown.h"

#include "common/rights.h"
#include "common/runstate.h"
#include "platform/numbers.h"

namespace bahi {

bool LedgerViewOnly = false;
QDate LedgerVrDate;

std::optional<DrillTarget> drillTarget(const QString& bookCode, DrillScope scope) {
    if (bookCode == QLatin1String("PB")) return DrillTarget{QStringLiteral("frmpurentry"), true, false};
    if (bookCode == QLatin1String("SB")) return DrillTarget{QStringLiteral("frmsaleentry"), true, true};
    // Purchase and sale bills are tested before the scope, so the period ledger still opens them
    // while every later book is refused.
    if (scope == DrillScope::PeriodLedger) return std::nullopt;
    if (bookCode == QLatin1String("CB")) return DrillTarget{QStringLiteral("CashTransNew"), true, false};
    if (bookCode == QLatin1String("JB")) return DrillTarget{QStringLiteral("frmJournal1"), false, false};
    if (bookCode == QLatin1String("RC")) return DrillTarget{QStringLiteral("frmReceipts"), true, false};
    if (bookCode == QLatin1String("SR")) return DrillTarget{QStringLiteral("frmSaleReturnEntry"), true, true};
    return std::nullopt;
}

void beginDrillDown(const std::optional<DrillTarget>& target, const QString& vrNo, const QString& bookType,
                    const QDate& vrDate) {
    FromLedger = true;
    LedgerViewOnly = !editRightGranted();
    LedgerVrDate = vrDate;
    // FromLedger, LedgerViewOnly and LedgerVrDate are set even when the line opens nothing, so
    // endDrillDown is still needed to clear them.
    if (!target) return;
    if (target->handsVrNo) LedgerVrNo = vrNo;
    if (target->handsSaleType) SaleType = int(leadingNumber(bookType));
}

void endDrillDown() {
    FromLedger = false;
    LedgerViewOnly = false;
    LedgerVrDate = QDate();
}

}  // namespace bahi
