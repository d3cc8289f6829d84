#pragma once
// Button modes and field modes of the record screens, written once per screen family as data.
//
// A screen's `button_status(mode)` looks its mode up in its family's ModeTable and applies the
// outcome to its toolbar: each toolbar role is switched on, off, by the user's right, or kept,
// and the Add and Edit captions are set or kept. Some modes depend on the data (a stored record
// with the shown number, any record in the table, the voucher's totals agreeing): the row then
// carries two outcomes and the screen answers the condition. `txtStatus(mode)` reads the family's
// numbering of FieldMode (the bills count 1 as shut, the vouchers and the company profile 1 as open).
//
// RecordScreen (recordscreen.h) applies these tables; this file holds no widget code, so the
// tables can be read and tested on their own.

#include "common/rights.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace bahi {

// ButtonMode values passed to `button_status`.
enum ButtonMode : int {
    ModeEntering = 1,
    ModeBrowsing = 2,
    ModeEmpty = 3,
    ModeAllOff = 4,
    ModeAfterLoad = 5,
    ModeAfterShow = 6,
    ModeSaveOnly = 7,
    ModeExitOnly = 8,
};

enum class FieldMode { Open, Shut };

// How a family numbers the argument of `txtStatus`.
enum class FieldNumbering {
    ShutIsOne,  // bills: 1 FieldsShut, 2 FieldsOpen
    OpenIsOne,  // cash voucher, receipt, journal, company profile: 1 FieldsOpen, 2 FieldsShut
    None,       // the screen has no field procedure
};
// The FieldMode a number stands for; nothing for a number that is neither 1 nor 2.
std::optional<FieldMode> fieldModeOf(FieldNumbering numbering, int mode);
// The number that stands for the FieldMode (0 when the family has none).
int fieldModeNumber(FieldNumbering numbering, FieldMode mode);

// The parts of a record screen's toolbar that the modes switch. A role may hold several
// widgets (Browse: first, previous, next and last).
enum class ToolRole { Add, Edit, Delete, Find, Exit, Print, Browse, LineOk, Product, View };
inline constexpr int kToolRoleCount = 10;

// What a mode does to one role's Enabled state.
enum class Switch : quint8 {
    Keep,  // left as it is
    On,
    Off,
    ByRight,  // Edit: as EditRight read as a boolean; Delete: as DeleteRight
};

// What a mode row's outcome depends on, answered by the screen.
enum class ModeCondition {
    None,
    ShownRecordStored,  // a stored record has the number on screen
    TableHasRecord,     // the screen's table holds any record
    TotalsAgree,        // the voucher's debit and credit totals agree
};

// What an outcome does to the fields besides the toolbar.
enum class FieldsEffect {
    None,
    ShutFieldsAndGrid,  // FieldsShut and the item grid disabled
    OpenFields,         // FieldsOpen
};

// One outcome of a mode: captions (a null text keeps the caption) and one Switch per role.
struct ToolbarLook {
    QString addCaption;
    QString editCaption;
    std::array<Switch, kToolRoleCount> enabled{};  // Keep unless set
    FieldsEffect fields = FieldsEffect::None;

    Switch at(ToolRole role) const { return enabled[static_cast<int>(role)]; }
};

struct ModeRow {
    int mode = 0;
    ModeCondition condition = ModeCondition::None;
    ToolbarLook look;       // the outcome, or the outcome when the condition holds
    ToolbarLook otherwise;  // the outcome when the condition does not hold
};

struct ModeTable {
    QString screen;  // the screen class the table was written for
    FieldNumbering numbering = FieldNumbering::None;
    bool usesRights = false;  // Edit and Delete follow the user's rights somewhere
    QList<ModeRow> rows;
    // A voucher or bill screen: its Edit and Delete are refused without the user's edit and
    // delete rights on every path, also where its buttons do not follow the rights (receipts).
    bool guardsRights = false;

    const ModeRow* row(int mode) const;
    bool hasMode(int mode) const { return row(mode) != nullptr; }
};

enum class ScreenFamily {
    SaleBill,        // frmsaleentry
    SaleReturn,      // frmSaleReturnEntry
    PurchaseBill,    // frmpurentry
    PurchaseReturn,  // frmpurchasereturnentry
    CashVoucher,     // CashTransNew
    Receipt,         // frmReceipts
    Journal,         // frmJournal1 (`btnstatus`: 1 by the totals, 2 all off)
    CompanyProfile,  // EditCompanyprofile
    GroupMaster,     // accountgroup (`Veh_butt_stat`)
    ExpenseSlots,    // frmsetupexp
    District,        // frmDistt
};

const ModeTable& modeTable(ScreenFamily family);

// The outcome of one mode for the screen's rights and data, ready to apply.
struct ToolbarState {
    QString addCaption;                                       // null: keep
    QString editCaption;                                      // null: keep
    std::array<std::optional<bool>, kToolRoleCount> enabled;  // nothing: keep
    FieldsEffect fields = FieldsEffect::None;

    std::optional<bool> at(ToolRole role) const { return enabled[static_cast<int>(role)]; }
};

// Resolves a mode; nothing when the table has no such mode (which then changes nothing).
// The condition is asked only for a row that has one.
std::optional<ToolbarState> resolveMode(const ModeTable& table, int mode, bool editRight, bool deleteRight,
                                        const std::function<bool(ModeCondition)>& condition = {});

}  // namespace bahi
