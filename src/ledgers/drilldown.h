#pragma once
// The voucher drill-down from a ledger line. The ledger sets the hand-over values of the run
// (FromLedger, LedgerVrNo, SaleType in common/runstate.h, and the two below), opens the voucher
// screen of the line's book by its registered name, and builds the ledger again when that
// screen closes. A voucher screen that finds FromLedger set on arrival:
//   - shows the voucher LedgerVrNo (a sale bill of sale type SaleType);
//   - enters its save-only editing state only when LedgerViewOnly is false; when it is true
//     (the user lacks the edit right) it shows the voucher without letting it be changed
//     (no field open, no save), and the user closes it;
//   - asks the printed-bill password as it does on every other path that shows a printed bill.
// The ledger clears FromLedger, LedgerViewOnly and LedgerVrDate again after the screen closes.

#include <QDate>
#include <QString>

#include <optional>

namespace bahi {

// True while a ledger line's voucher is open for looking only: the user does not hold the edit
// right. Set by the ledger before the voucher screen is shown, false otherwise.
extern bool LedgerViewOnly;
// The date of the ledger line whose voucher is open (a voucher number counts within a date for
// cash vouchers and journals); invalid when no drill-down is under way.
extern QDate LedgerVrDate;

// What a ledger line opens.
struct DrillTarget {
    QString screen;              // the registered name of the voucher screen
    bool handsVrNo = false;      // LedgerVrNo is set to the line's voucher number
    bool handsSaleType = false;  // SaleType is set to the line's BookType
};

// Which ledger opens: the ledger of one head opens cash vouchers ("CB", CashTransNew),
// journals ("JB", frmJournal1), purchase bills ("PB", frmpurentry), sale bills ("SB",
// frmsaleentry), receipts ("RC", frmReceipts) and sale returns ("SR", frmSaleReturnEntry, of the
// line's sale type); the period ledger opens purchase and sale
// bills only. Any other text (the header, the opening line, other books) opens nothing.
enum class DrillScope { HeadLedger, PeriodLedger };
std::optional<DrillTarget> drillTarget(const QString& bookCode, DrillScope scope);

// The hand-over of one line: sets FromLedger, and, as the target asks, LedgerVrNo (the number
// as the line shows it) and SaleType (the line's BookType read as a whole number; 0 when it is
// no number); LedgerVrDate = the line's date; LedgerViewOnly = the user lacks the edit right.
void beginDrillDown(const std::optional<DrillTarget>& target, const QString& vrNo, const QString& bookType,
                    const QDate& vrDate);
// After the voucher screen has closed (or at once when none opened): FromLedger, LedgerViewOnly
// and LedgerVrDate are cleared.
void endDrillDown();

}  // namespace bahi
