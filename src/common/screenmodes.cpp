/*
 * Holds the toolbar tables of the record screens. For each screen family, a numbered mode maps to
 * a look: captions, one On, Off, Keep or ByRight switch per tool role, and an effect on the
 * fields, or to one of two looks chosen by a condition. The helpers look, plain and either build
 * rows from short cell lists. modeTable builds each family's table once and hands back a
 * reference, and resolveMode turns a table, a mode number, the user's two rights and a condition
 * callback into a concrete ToolbarState. fieldModeOf and fieldModeNumber translate the field-mode
 * numbers, whose meaning is reversed between screens.
 */
#include "common/screenmodes.h"

#include "common/runstate.h"

#include <utility>

namespace bahi {

// The same number means opposite things: with ShutIsOne, 1 shuts and 2 opens; with OpenIsOne, 1
// opens and 2 shuts. Any other number, or the None numbering, gives no mode.
std::optional<FieldMode> fieldModeOf(FieldNumbering numbering, int mode) {
    switch (numbering) {
    case FieldNumbering::ShutIsOne:
        if (mode == 1) return FieldMode::Shut;
        if (mode == 2) return FieldMode::Open;
        break;
    case FieldNumbering::OpenIsOne:
        if (mode == 1) return FieldMode::Open;
        if (mode == 2) return FieldMode::Shut;
        break;
    case FieldNumbering::None: break;
    }
    return std::nullopt;
}

// The inverse of fieldModeOf for the two numberings. None gives 0, which fieldModeOf maps back to
// no mode.
int fieldModeNumber(FieldNumbering numbering, FieldMode mode) {
    switch (numbering) {
    case FieldNumbering::ShutIsOne: return mode == FieldMode::Shut ? 1 : 2;
    case FieldNumbering::OpenIsOne: return mode == FieldMode::Open ? 1 : 2;
    case FieldNumbering::None: break;
    }
    return 0;
}

// A linear search in which the first row with that number wins; a number with no row gives null.
const ModeRow* ModeTable::row(int mode) const {
    for (const ModeRow& r : rows)
        if (r.mode == mode) return &r;
    return nullptr;
}

namespace {

using R = ToolRole;
using S = Switch;
using Cells = std::initializer_list<std::pair<ToolRole, Switch>>;

// Captions: a null QString keeps the caption.
const QString kKeep;

// Only the roles listed in cells are written into enabled, and a role listed twice takes its last
// switch. Every other role keeps what a default-built ToolbarLook holds, and captions passed as
// kKeep are null.
ToolbarLook look(const QString& addCaption, const QString& editCaption, Cells cells,
                 FieldsEffect fields = FieldsEffect::None) {
    ToolbarLook l;
    l.addCaption = addCaption;
    l.editCaption = editCaption;
    for (const auto& [role, sw] : cells) l.enabled[static_cast<int>(role)] = sw;
    l.fields = fields;
    return l;
}

// A row with no condition: its otherwise look stays default-built and is never read, because
// resolveMode's holds stays true.
ModeRow plain(int mode, ToolbarLook l) { return ModeRow{mode, ModeCondition::None, std::move(l), {}}; }

// whenTrue is used when the condition holds; whenFalse is used when it does not hold or when
// resolveMode gets no callback.
ModeRow either(int mode, ModeCondition condition, ToolbarLook whenTrue, ToolbarLook whenFalse) {
    return ModeRow{mode, condition, std::move(whenTrue), std::move(whenFalse)};
}

// Sale bill: toolbar btnadd, btnedit, btnfind, btndel, btnprn, Btnexit and the line OK btnok.
ModeTable saleBill() {
    // ByRight on Edit and Delete lets resolveMode follow the user's rights; Add, Find, Print and
    // Exit are plainly on.
    const Cells browsing = {{R::Add, S::On},         {R::Edit, S::ByRight}, {R::Find, S::On},
                            {R::Delete, S::ByRight}, {R::Print, S::On},     {R::Exit, S::On}};
    // Only Add and Exit are on; Edit, Find, Delete and Print are off.
    const Cells empty = {{R::Add, S::On},     {R::Edit, S::Off},  {R::Find, S::Off},
                         {R::Delete, S::Off}, {R::Print, S::Off}, {R::Exit, S::On}};
    ToolbarLook mode2 = look("&ADD", "&EDIT", browsing);
    // LineOk is named in neither cell list, so modes 2 and 3 switch it off here. Mode 6's looks do
    // not name it and leave it at the default-built switch.
    mode2.enabled[static_cast<int>(R::LineOk)] = S::Off;
    // Mode 3 keeps the Edit caption (kKeep) and uses the empty cells.
    ToolbarLook mode3 = look("&ADD", kKeep, empty);
    mode3.enabled[static_cast<int>(R::LineOk)] = S::Off;
    // Mode 6 ends by shutting the fields and disabling the item grid, whether the bill exists or not.
    return ModeTable{"frmsaleentry",
                     FieldNumbering::ShutIsOne,
                     true,
                     {
                         plain(1,
                               look("UPDATE", "CANCEL",
                                    {{R::Add, S::On},
                                     {R::Edit, S::On},
                                     {R::Find, S::Off},
                                     {R::Delete, S::Off},
                                     {R::Print, S::Off},
                                     {R::Exit, S::Off},
                                     {R::LineOk, S::On}})),
                         plain(2, mode2),
                         plain(3, mode3),
                         either(6, ModeCondition::ShownRecordStored,
                                look("&ADD", "&EDIT", browsing, FieldsEffect::ShutFieldsAndGrid),
                                look("&ADD", "&EDIT", empty, FieldsEffect::ShutFieldsAndGrid)),
                         plain(7,
                               look("UPDATE", kKeep,
                                    {{R::Add, S::On},
                                     {R::Edit, S::Off},
                                     {R::Find, S::Off},
                                     {R::Delete, S::Off},
                                     {R::Print, S::Off},
                                     {R::Exit, S::Off}})),
                         plain(8,
                               look(kKeep, kKeep,
                                    {{R::Add, S::Off},
                                     {R::Edit, S::Off},
                                     {R::Find, S::Off},
                                     {R::Delete, S::Off},
                                     {R::Print, S::Off},
                                     {R::Exit, S::On}})),
                     }};
}

// Sale return: the sale bill's toolbar without the line OK.
ModeTable saleReturn() {
    const Cells browsing = {{R::Add, S::On},         {R::Edit, S::ByRight}, {R::Find, S::On},
                            {R::Delete, S::ByRight}, {R::Print, S::On},     {R::Exit, S::On}};
    const Cells empty = {{R::Add, S::On},     {R::Edit, S::Off},  {R::Find, S::Off},
                         {R::Delete, S::Off}, {R::Print, S::Off}, {R::Exit, S::On}};
    // All six roles are off; saveOnly and exitOnly start from this list and switch one button back
    // on.
    const Cells none = {{R::Add, S::Off},    {R::Edit, S::Off},  {R::Find, S::Off},
                        {R::Delete, S::Off}, {R::Print, S::Off}, {R::Exit, S::Off}};
    // Mode 7: Add, captioned UPDATE, is the only button on.
    ToolbarLook saveOnly = look("UPDATE", kKeep, none);
    saveOnly.enabled[static_cast<int>(R::Add)] = S::On;
    // Mode 8: only Exit is on and both captions are kept.
    ToolbarLook exitOnly = look(kKeep, kKeep, none);
    exitOnly.enabled[static_cast<int>(R::Exit)] = S::On;
    // Unlike the sale bill, the return's mode 6 shuts the fields and grid only when the shown
    // record is not stored; a stored record gets the browsing buttons with no field effect.
    return ModeTable{"frmSaleReturnEntry",
                     FieldNumbering::ShutIsOne,
                     true,
                     {
                         plain(1,
                               look("UPDATE", "CANCEL",
                                    {{R::Add, S::On},
                                     {R::Edit, S::On},
                                     {R::Find, S::Off},
                                     {R::Delete, S::Off},
                                     {R::Print, S::Off},
                                     {R::Exit, S::Off}})),
                         plain(2, look("&ADD", "&EDIT", browsing)),
                         plain(3, look("&ADD", kKeep, empty)),
                         either(6, ModeCondition::ShownRecordStored, look("&ADD", "&EDIT", browsing),
                                look("&ADD", "&EDIT", empty, FieldsEffect::ShutFieldsAndGrid)),
                         plain(7, saveOnly),
                         plain(8, exitOnly),
                     }};
}

// Purchase bill and return: toolbar btnadd, btnedit, the four browse buttons, btnfind, btndel,
// Btnexit, and the extra button (cmdProduct on the bill, the line OK on the return).
ModeTable purchase(const QString& screen, ToolRole extra, Switch extraEntering, Switch extraSaveOnly) {
    // Writes the six common roles plus the screen's extra button in a fixed argument order (add,
    // edit, find, delete, exit, browse, extra); Print is never written.
    auto cells = [extra](Switch add, Switch edit, Switch find, Switch del, Switch exit, Switch browse,
                         Switch ex) -> ToolbarLook {
        ToolbarLook l;
        l.enabled[static_cast<int>(R::Add)] = add;
        l.enabled[static_cast<int>(R::Edit)] = edit;
        l.enabled[static_cast<int>(R::Find)] = find;
        l.enabled[static_cast<int>(R::Delete)] = del;
        l.enabled[static_cast<int>(R::Exit)] = exit;
        l.enabled[static_cast<int>(R::Browse)] = browse;
        l.enabled[static_cast<int>(extra)] = ex;
        return l;
    };
    // Works on a copy: it sets both captions and also the field effect, which falls back to None
    // unless one is given.
    auto captioned = [](ToolbarLook l, const QString& add, const QString& edit,
                        FieldsEffect fields = FieldsEffect::None) {
        l.addCaption = add;
        l.editCaption = edit;
        l.fields = fields;
        return l;
    };
    // Edit and Delete follow the rights, and the extra button is left as Keep.
    const ToolbarLook browsing = cells(S::On, S::ByRight, S::On, S::ByRight, S::On, S::On, S::Keep);
    // Only Add and Exit are on; Edit, Find, Delete and Browse are off, and the extra button is
    // kept.
    const ToolbarLook empty = cells(S::On, S::Off, S::Off, S::Off, S::On, S::Off, S::Keep);
    ToolbarLook mode2 = browsing;
    // Modes 2 and 3 switch the extra button off, whereas modes 5 and 6 reuse browsing or empty and
    // leave it as Keep.
    mode2.enabled[static_cast<int>(extra)] = S::Off;
    ToolbarLook mode3 = empty;
    mode3.enabled[static_cast<int>(extra)] = S::Off;
    // Mode 4 turns every written role off. Mode 5 picks browsing when the table has a record and
    // empty otherwise, without calling captioned. Modes 1 and 7 set the extra button to the switch
    // the caller passes.
    return ModeTable{
        screen,
        FieldNumbering::ShutIsOne,
        true,
        {
            plain(1, captioned(cells(S::On, S::On, S::Off, S::Off, S::Off, S::Off, extraEntering), "Update", "Cancel")),
            plain(2, captioned(mode2, "&Add", "&Edit")),
            plain(3, captioned(mode3, "&Add", kKeep)),
            plain(4, cells(S::Off, S::Off, S::Off, S::Off, S::Off, S::Off, S::Keep)),
            either(5, ModeCondition::TableHasRecord, browsing, empty),
            either(6, ModeCondition::ShownRecordStored, captioned(browsing, "&Add", "&Edit"),
                   captioned(empty, "&Add", "&Edit", FieldsEffect::ShutFieldsAndGrid)),
            plain(7, captioned(cells(S::On, S::Off, S::Off, S::Off, S::Off, S::Off, extraSaveOnly), "Update", kKeep)),
        }};
}

// Uses OpenIsOne numbering and has only modes 1 and 2; Print is never named, so it stays at its
// default-built switch.
ModeTable cashVoucher() {
    return ModeTable{"CashTransNew",
                     FieldNumbering::OpenIsOne,
                     true,
                     {
                         plain(1,
                               look("&Update", "Cancel",
                                    {{R::Add, S::On},
                                     {R::Edit, S::On},
                                     {R::Browse, S::Off},
                                     {R::Find, S::Off},
                                     {R::Delete, S::Off},
                                     {R::Exit, S::Off}})),
                         plain(2,
                               look("ADD", "EDIT",
                                    {{R::Add, S::On},
                                     {R::Edit, S::ByRight},
                                     {R::Browse, S::On},
                                     {R::Find, S::On},
                                     {R::Delete, S::ByRight},
                                     {R::Exit, S::On}})),
                     }};
}

// Receipts: the buttons do not follow the rights; Add is never disabled.
ModeTable receipt() {
    // Add is named only in mode 7, where it is On; modes 1 and 2 leave it at its default-built
    // switch, and Find is never named.
    return ModeTable{
        "frmReceipts",
        FieldNumbering::OpenIsOne,
        false,
        {
            plain(1,
                  look("Update", "Cancel",
                       {{R::Edit, S::On},
                        {R::Delete, S::Off},
                        {R::Browse, S::Off},
                        {R::Exit, S::Off},
                        {R::Print, S::Off}})),
            plain(2,
                  look("Add", "Edit", {{R::Delete, S::On}, {R::Browse, S::On}, {R::Exit, S::On}, {R::Print, S::On}})),
            plain(
                7,
                look(
                    "UPDATE", kKeep,
                    {{R::Add, S::On}, {R::Edit, S::Off}, {R::Delete, S::Off}, {R::Browse, S::Off}, {R::Exit, S::Off}})),
        }};
}

// Journal (`btnstatus`): 1 by the totals, 2 all off. The date field rides with the day buttons
// under Browse.
ModeTable journal() {
    // In mode 1, agreeing totals turn on Add, Exit, Find and Browse, with Delete by right.
    // Disagreeing totals turn all five off and open the fields. Mode 2 leaves Browse unnamed, and
    // Edit is named in neither mode.
    return ModeTable{
        "frmJournal1",
        FieldNumbering::OpenIsOne,
        true,
        {
            either(
                1, ModeCondition::TotalsAgree,
                look(
                    kKeep, kKeep,
                    {{R::Add, S::On}, {R::Exit, S::On}, {R::Find, S::On}, {R::Browse, S::On}, {R::Delete, S::ByRight}}),
                look(kKeep, kKeep,
                     {{R::Add, S::Off}, {R::Delete, S::Off}, {R::Exit, S::Off}, {R::Find, S::Off}, {R::Browse, S::Off}},
                     FieldsEffect::OpenFields)),
            plain(2, look(kKeep, kKeep, {{R::Delete, S::Off}, {R::Add, S::Off}, {R::Exit, S::Off}, {R::Find, S::Off}})),
        }};
}

// Company profile: one button btnadd ("Edit"/"Update") and Btnexit.
ModeTable companyProfile() {
    // Only Add (captioned Update or Edit) and Exit are named. Modes 1 and 2 leave Add at its
    // default-built switch, mode 3 turns it off and mode 4 turns it on; Exit is on in every mode.
    return ModeTable{"EditCompanyprofile",
                     FieldNumbering::OpenIsOne,
                     false,
                     {
                         plain(1, look("Update", kKeep, {{R::Exit, S::On}})),
                         plain(2, look("Edit", kKeep, {{R::Exit, S::On}})),
                         plain(3, look("Edit", kKeep, {{R::Add, S::Off}, {R::Exit, S::On}})),
                         plain(4, look("Edit", kKeep, {{R::Add, S::On}, {R::Exit, S::On}})),
                     }};
}

// Group master (`Veh_butt_stat`): nine buttons, the four browse buttons, Add, Edit, Delete,
// View and Exit.
ModeTable groupMaster() {
    // Every role but Find and Print is on.
    const Cells allOn = {{R::Add, S::On},    {R::Edit, S::On}, {R::Delete, S::On},
                         {R::Browse, S::On}, {R::View, S::On}, {R::Exit, S::On}};
    // Mode 1 relabels Add and Edit as Update and Cancel and does not name Add. Mode 3 shows allOn
    // when the table has a record, otherwise only Add and Exit. Mode 5 turns all six on and keeps
    // the captions. Because the numbering is None, fieldModeOf gives no field mode for this
    // screen.
    return ModeTable{
        "accountgroup",
        FieldNumbering::None,
        false,
        {
            plain(1,
                  look("Update", "Cancel",
                       {{R::Edit, S::On},
                        {R::Delete, S::Off},
                        {R::Browse, S::Off},
                        {R::View, S::Off},
                        {R::Exit, S::Off}})),
            plain(2, look("Add", "Edit", {{R::Delete, S::On}, {R::Browse, S::On}, {R::View, S::On}, {R::Exit, S::On}})),
            either(3, ModeCondition::TableHasRecord, look("Add", "Edit", allOn),
                   look("Add", "Edit",
                        {{R::Add, S::On},
                         {R::Exit, S::On},
                         {R::Edit, S::Off},
                         {R::Delete, S::Off},
                         {R::Browse, S::Off},
                         {R::View, S::Off}})),
            plain(5, look(kKeep, kKeep, allOn)),
        }};
}

// Mode 1 turns Add, Edit and Delete off; mode 2 turns Add and Edit on and leaves Delete off.
ModeTable expenseSlots() {
    return ModeTable{"frmsetupexp",
                     FieldNumbering::None,
                     false,
                     {
                         plain(1, look(kKeep, kKeep, {{R::Add, S::Off}, {R::Edit, S::Off}, {R::Delete, S::Off}})),
                         plain(2, look(kKeep, kKeep, {{R::Add, S::On}, {R::Edit, S::On}, {R::Delete, S::Off}})),
                     }};
}

// Mode 1 turns Add, Edit, Delete and Exit off, and mode 2 turns all four on.
ModeTable district() {
    return ModeTable{
        "frmDistt",
        FieldNumbering::None,
        false,
        {
            plain(1, look(kKeep, kKeep, {{R::Add, S::Off}, {R::Edit, S::Off}, {R::Delete, S::Off}, {R::Exit, S::Off}})),
            plain(2, look(kKeep, kKeep, {{R::Add, S::On}, {R::Edit, S::On}, {R::Delete, S::On}, {R::Exit, S::On}})),
        }};
}

// The voucher and bill screens: the rights guard their Edit and Delete whatever the buttons show.
ModeTable voucher(ModeTable table) {
    // Sets only guardsRights, whatever the table was built with, and leaves the looks untouched;
    // the four master tables never pass through here.
    table.guardsRights = true;
    return table;
}

}  // namespace

// Function-local statics are built once, on first call (initialization that C++11 makes
// thread-safe), and returned by reference, so a returned reference stays valid for the whole run.
const ModeTable& modeTable(ScreenFamily family) {
    static const ModeTable sale = voucher(saleBill());
    static const ModeTable saleRet = voucher(saleReturn());
    // The purchase bill's extra button is Product: Keep while entering in mode 1 and On in mode 7.
    // The return's extra is LineOk: On in mode 1 and Keep in mode 7.
    static const ModeTable purBill = voucher(purchase("frmpurentry", R::Product, S::Keep, S::On));
    static const ModeTable purRet = voucher(purchase("frmpurchasereturnentry", R::LineOk, S::On, S::Keep));
    static const ModeTable cash = voucher(cashVoucher());
    static const ModeTable rcpt = voucher(receipt());
    static const ModeTable jrnl = voucher(journal());
    static const ModeTable profile = companyProfile();
    static const ModeTable groups = groupMaster();
    static const ModeTable expense = expenseSlots();
    static const ModeTable distt = district();
    switch (family) {
    case ScreenFamily::SaleBill: return sale;
    case ScreenFamily::SaleReturn: return saleRet;
    case ScreenFamily::PurchaseBill: return purBill;
    case ScreenFamily::PurchaseReturn: return purRet;
    case ScreenFamily::CashVoucher: return cash;
    case ScreenFamily::Receipt: return rcpt;
    case ScreenFamily::Journal: return jrnl;
    case ScreenFamily::CompanyProfile: return profile;
    case ScreenFamily::GroupMaster: return groups;
    case ScreenFamily::ExpenseSlots: return expense;
    case ScreenFamily::District: return distt;
    }
    // Reached only for a value outside the listed enumerators, and it falls back to the sale
    // bill's table.
    return sale;
}

std::optional<ToolbarState> resolveMode(const ModeTable& table, int mode, bool editRight, bool deleteRight,
                                        const std::function<bool(ModeCondition)>& condition) {
    // A mode the table has no row for gives nullopt rather than a state.
    const ModeRow* row = table.row(mode);
    if (!row) return std::nullopt;
    bool holds = true;
    // A row without a condition always uses its look. A conditioned row with no callback counts
    // the condition as false. Example: purchase mode 5 with an empty table takes the empty look,
    // so Add and Exit are on and Edit is off.
    if (row->condition != ModeCondition::None) holds = condition ? condition(row->condition) : false;
    const ToolbarLook& l = holds ? row->look : row->otherwise;

    ToolbarState state;
    state.addCaption = l.addCaption;
    state.editCaption = l.editCaption;
    state.fields = l.fields;
    // Every role index up to kToolRoleCount is visited; Keep writes nothing, leaving what a
    // default-built ToolbarState holds there.
    for (int i = 0; i < kToolRoleCount; ++i) {
        switch (l.enabled[i]) {
        case Switch::Keep: break;
        case Switch::On: state.enabled[i] = true; break;
        case Switch::Off: state.enabled[i] = false; break;
        case Switch::ByRight:
            // ByRight follows deleteRight for the Delete role and editRight for any other role; in
            // these tables it appears only on Edit and Delete.
            state.enabled[i] = static_cast<ToolRole>(i) == ToolRole::Delete ? deleteRight : editRight;
            break;
        }
    }
    return state;
}

}  // namespace bahi
