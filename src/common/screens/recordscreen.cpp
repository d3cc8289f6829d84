/*
 * Runs the record flow shared by the dialog screens. The set-up calls register toolbar widgets,
 * field groups, the Find texts and the delete confirmation, and each toolbar click reaches a
 * virtual handler through runReportingErrors. The handlers move the screen between browsing and
 * entering with beginEntry and endEntry, which keep entering_ and adding_ and re-mark the Edit
 * button. Every mode change goes through button_status, which lets ModeToolbar apply the mode and
 * then opens or shuts the field groups and item grid as it reports. Leaving an entry unsaved calls
 * the screen's abandon hook, and saving_ keeps a close made during a save from counting as
 * leaving.
 */
#include "common/screens/recordscreen.h"

#include "common/runstate.h"
#include "common/screens/fieldhelpers.h"
#include "common/screens/screenkit.h"
#include "platform/dates.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QTableWidget>

namespace bahi {

namespace {
const QString kWarningTitle = QStringLiteral("Warning ...");
const QString kFindTitle = QStringLiteral("Find ...");
}  // namespace

RecordScreen::RecordScreen(ScreenFamily family, QWidget* parent) : QDialog(parent), toolbar_(family) {}

RecordScreen::RecordScreen(const ModeTable& modes, QWidget* parent) : QDialog(parent), toolbar_(modes) {}

RecordScreen::~RecordScreen() = default;

// ---- set-up ----------------------------------------------------------------------

void RecordScreen::addToolbarButton(ToolRole role, QWidget* widget) {
    // A null widget is ignored, so a screen may pass a button it does not have.
    if (!widget) return;
    // Read before add, so only the first widget registered under a role is wired to that role's
    // handler.
    const bool firstOfRole = toolbar_.widgets(role).isEmpty();
    toolbar_.add(role, widget);
    // Esc on a toolbar button closes the screen, whatever is being entered.
    onKey(widget, Qt::Key_Escape, [this] { reject(); });
    auto* button = qobject_cast<QAbstractButton*>(widget);
    // Other widgets and any later button of the same role are only registered and given Esc.
    if (!button || !firstOfRole) return;
    void (RecordScreen::*handler)() = nullptr;
    switch (role) {
    case ToolRole::Add: handler = &RecordScreen::addClicked; break;
    case ToolRole::Edit: handler = &RecordScreen::editClicked; break;
    case ToolRole::Delete: handler = &RecordScreen::deleteClicked; break;
    case ToolRole::Find: handler = &RecordScreen::findClicked; break;
    case ToolRole::Exit: handler = &RecordScreen::exitClicked; break;
    // Browse and any other role get no handler here; setBrowseButtons connects the browse buttons
    // itself.
    default: break;
    }
    if (handler)
        connect(button, &QAbstractButton::clicked, this,
                [this, handler] { runReportingErrors(this, [this, handler] { (this->*handler)(); }); });
}

void RecordScreen::setBrowseButtons(QAbstractButton* first, QAbstractButton* previous, QAbstractButton* next,
                                    QAbstractButton* last) {
    // Pairs each browse button with its handler, so a screen can leave out any of them by passing
    // null.
    const std::pair<QAbstractButton*, void (RecordScreen::*)()> buttons[] = {
        {first, &RecordScreen::firstClicked},
        {previous, &RecordScreen::previousClicked},
        {next, &RecordScreen::nextClicked},
        {last, &RecordScreen::lastClicked},
    };
    for (const auto& [button, handler] : buttons) {
        if (!button) continue;
        // Registered under Browse, which addToolbarButton wires to nothing, so the click is
        // connected just below.
        addToolbarButton(ToolRole::Browse, button);
        connect(button, &QAbstractButton::clicked, this,
                [this, handler = handler] { runReportingErrors(this, [this, handler] { (this->*handler)(); }); });
    }
}

void RecordScreen::setFieldGroup(std::initializer_list<QWidget*> fields, Switch whenOpen, Switch whenShut) {
    setFieldGroup(QList<QWidget*>(fields), whenOpen, whenShut);
}

void RecordScreen::setFieldGroup(const QList<QWidget*>& fields, Switch whenOpen, Switch whenShut) {
    // Null widgets are dropped. The rest are kept as QPointer, so a widget destroyed later is
    // skipped when the modes are applied.
    FieldGroup group{{}, whenOpen, whenShut};
    for (QWidget* w : fields)
        if (w) group.widgets.append(w);
    fieldGroups_.append(group);
}

void RecordScreen::setFindByNumber(const QString& prompt, const QString& notFoundMessage) {
    // The last of setFindByNumber and setFindByDate called decides what findClicked asks for.
    findKind_ = FindKind::Number;
    findPrompt_ = prompt;
    notFoundMessage_ = notFoundMessage;
}

void RecordScreen::setFindByDate(const QString& prompt, const QString& notFoundMessage, bool unreadableMeansToday) {
    findKind_ = FindKind::Date;
    findPrompt_ = prompt;
    notFoundMessage_ = notFoundMessage;
    unreadableMeansToday_ = unreadableMeansToday;
}

void RecordScreen::setDeleteConfirm(const QString& title, MsgIcon icon, bool noIsDefault) {
    confirmTitle_ = title;
    confirmIcon_ = icon;
    confirmNoDefault_ = noIsDefault;
}

QList<QWidget*> RecordScreen::toolbarWidgets(ToolRole role) const { return toolbar_.widgets(role); }

// ---- modes ------------------------------------------------------------------------

void RecordScreen::button_status(int mode) {
    // apply answers each mode row's condition through modeCondition. It returns nothing when the
    // family lacks the mode, and then the fields stay as they are.
    const auto fields = toolbar_.apply(mode, [this](ModeCondition c) { return modeCondition(c); });
    if (!fields) return;
    switch (*fields) {
    case FieldsEffect::None: break;
    case FieldsEffect::ShutFieldsAndGrid:
        // Shutting also disables the item grid. Opening leaves the grid alone, because Add and
        // Edit enable it themselves.
        fieldsTo(FieldMode::Shut);
        if (itemGrid_) itemGrid_->setEnabled(false);
        break;
    case FieldsEffect::OpenFields: fieldsTo(FieldMode::Open); break;
    }
}

void RecordScreen::fieldsTo(FieldMode mode) {
    // Through txtStatus, so that a screen's own field procedure runs.
    if (modes().numbering != FieldNumbering::None)
        txtStatus(fieldModeNumber(modes().numbering, mode));
    else
        setFieldMode(mode);
}

void RecordScreen::txtStatus(int mode) {
    // A number that the numbering does not map to a field mode changes nothing.
    if (const auto fieldMode = fieldModeOf(modes().numbering, mode)) setFieldMode(*fieldMode);
}

void RecordScreen::setFieldMode(FieldMode mode) {
    for (const FieldGroup& g : fieldGroups_) {
        const Switch sw = mode == FieldMode::Open ? g.whenOpen : g.whenShut;
        // Keep leaves the group untouched. For example, a group set to (On, Off) is enabled when
        // opened and disabled when shut, and computed fields (Off, Off) are disabled in both.
        if (sw != Switch::On && sw != Switch::Off) continue;
        for (const auto& w : g.widgets)
            if (w) w->setEnabled(sw == Switch::On);
    }
}

bool RecordScreen::modeCondition(ModeCondition condition) {
    switch (condition) {
    // With no valid record keys, both record conditions count as unmet.
    case ModeCondition::ShownRecordStored: return keys_.isValid() && keys_.exists(shownKey());
    case ModeCondition::TableHasRecord: return keys_.isValid() && keys_.any();
    // Always met here; a screen that checks totals overrides modeCondition.
    case ModeCondition::TotalsAgree: return true;
    case ModeCondition::None: break;
    }
    // ModeCondition::None counts as met.
    return true;
}

int RecordScreen::editButtonMode() const {
    // && binds before ?:, so ModeSaveOnly is chosen only when FromLedger holds and the family has
    // that mode; otherwise Edit sets ModeEntering.
    return FromLedger && modes().hasMode(ModeSaveOnly) ? ModeSaveOnly : ModeEntering;
}

// A family using neither rights flag lets mayEdit and mayDelete always answer true.
bool RecordScreen::guardedByRights() const { return modes().usesRights || modes().guardsRights; }
bool RecordScreen::mayEdit() const { return !guardedByRights() || editRightGranted(); }
bool RecordScreen::mayDelete() const { return !guardedByRights() || deleteRightGranted(); }

void RecordScreen::setItemGridEnabled(bool enabled) {
    if (itemGrid_) itemGrid_->setEnabled(enabled);
}

void RecordScreen::focusFirstField() {
    // A shut or destroyed first field is left alone, so the focus never goes to a disabled field.
    if (firstField_ && firstField_->isEnabled()) firstField_->setFocus(Qt::OtherFocusReason);
}

// ---- the entry state ----------------------------------------------------------------

void RecordScreen::beginEntry(bool newRecord) {
    entering_ = true;
    // The flags are set before markEntryCancel, so the Edit button is marked by the new state.
    adding_ = newRecord;
    markEntryCancel();
}

void RecordScreen::endEntry() {
    entering_ = false;
    adding_ = false;
    markEntryCancel();
}

// While entering, the Edit button is the entry's Cancel, which leaves it without reading it.
void RecordScreen::markEntryCancel() {
    const QList<QWidget*> edit = toolbar_.widgets(ToolRole::Edit);
    if (!edit.isEmpty()) markLeaves(qobject_cast<QAbstractButton*>(edit.first()), entering_);
}

void RecordScreen::leaveEntry() {
    if (!entering_) return;
    // adding_ is read before endEntry clears it. endEntry runs before the hook, so a hook that
    // closes the screen reaches done() with entering_ false, and the hook runs once.
    const bool wasNew = adding_;
    endEntry();
    if (wasNew)
        abandonNewEntry();
    else
        abandonEdit();
}

void RecordScreen::showEvent(QShowEvent* event) {
    // No button presses itself on Enter (a default button set on purpose stays the default).
    for (QPushButton* b : findChildren<QPushButton*>())
        if (!b->isDefault()) b->setAutoDefault(false);
    // The base showEvent runs only after autoDefault has been cleared on the non-default buttons.
    QDialog::showEvent(event);
}

void RecordScreen::done(int result) {
    // A save that closes the screen (opened from a ledger line) has not abandoned anything.
    if (saving_)
        closedWhileSaving_ = true;
    else
        runReportingErrors(this, [this] { leaveEntry(); });
    // Called after leaveEntry, so the abandon hooks run while the record is still on screen.
    QDialog::done(result);
}

// ---- the toolbar ------------------------------------------------------------------

void RecordScreen::addClicked() {
    if (entering_)
        saveEntry();
    else
        startNew();
}

void RecordScreen::editClicked() {
    if (!entering_)
        startEdit();
    else if (adding_)
        cancelNew();
    else
        cancelEdit();
}

void RecordScreen::startNew() {
    // The number is taken before the entry begins; without valid record keys the new record is
    // numbered 0.
    const qint64 number = keys_.isValid() ? keys_.nextNumber() : 0;
    // The entry begins before prepareNew, so isAddingNew() is already true inside it.
    beginEntry(true);
    try {
        prepareNew(number);
    } catch (...) {
        // endEntry calls no abandon hook, and the rethrow lets runReportingErrors show the
        // refusal.
        endEntry();  // no entry was started (a refusal the caller shows)
        throw;
    }
    fieldsTo(FieldMode::Open);
    button_status(ModeEntering);
    setItemGridEnabled(true);
    // The focus comes last, because focusFirstField skips a field that is not yet enabled.
    focusFirstField();
}

void RecordScreen::saveEntry() {
    const bool isNew = adding_;
    bool saved = false;
    // saving_ is set around saveRecord only, and cleared on a throw, so that a later close leaves
    // the entry normally.
    saving_ = true;
    closedWhileSaving_ = false;
    try {
        saved = saveRecord(isNew);
    } catch (...) {
        saving_ = false;
        throw;
    }
    saving_ = false;
    // If the save fails and the screen is still open, the entry stays for correction. If it fails
    // and the screen was closed, the entry is left. If it succeeds, the entry ends even when the
    // screen closed.
    if (!saved) {
        // Closed without a save: the entry is left like any other.
        if (closedWhileSaving_) leaveEntry();
        return;
    }
    endEntry();
    afterSave();
}

void RecordScreen::afterSave() {
    fieldsTo(FieldMode::Shut);
    button_status(ModeBrowsing);
    setItemGridEnabled(false);
}

void RecordScreen::startEdit() {
    // Without the right, Edit does nothing, whatever state its button is in.
    if (!mayEdit()) return;
    beginEntry(false);
    fieldsTo(FieldMode::Open);
    button_status(editButtonMode());
    setItemGridEnabled(true);
    focusFirstField();
}

void RecordScreen::cancelNew() {
    // The key is read before leaveEntry, because the abandon hook still needs the new record on
    // screen.
    const QVariant key = shownKey();
    leaveEntry();
    const QVariant below = keys_.isValid() ? keys_.before(key) : QVariant();
    // With no key before the unsaved number, show_form is not called and the form keeps what it
    // shows.
    if (below.isValid()) show_form(below);
    // A family with ModeAfterShow lets that mode decide the fields; otherwise they are shut and
    // browsing is set.
    if (modes().hasMode(ModeAfterShow)) {
        button_status(ModeAfterShow);
    } else {
        fieldsTo(FieldMode::Shut);
        button_status(ModeBrowsing);
    }
    setItemGridEnabled(false);
    showDetails();
}

void RecordScreen::cancelEdit() {
    const QVariant key = shownKey();
    leaveEntry();
    // The record is reloaded only if it is still stored, which puts back the fields changed during
    // the edit.
    if (keys_.isValid() && keys_.exists(key)) show_form(key);
    fieldsTo(FieldMode::Shut);
    button_status(ModeBrowsing);
    setItemGridEnabled(false);
    showDetails();
}

void RecordScreen::deleteClicked() {
    // Delete is ignored during an entry and without the right.
    if (entering_ || !mayDelete()) return;
    const QVariant key = shownKey();
    // Without valid record keys the existence check is skipped, and the confirmation is still
    // asked.
    if (keys_.isValid() && !keys_.exists(key)) return;
    if (!askConfirm(confirmTitle_, confirmIcon_, confirmNoDefault_, this)) return;
    // When deleteRecord reports that nothing was deleted, the form stays as it is.
    if (!deleteRecord(key)) return;
    afterDelete(key);
}

void RecordScreen::afterDelete(const QVariant& deletedKey) {
    QVariant next = keys_.isValid() ? keys_.before(deletedKey) : QVariant();
    // When nothing comes before the deleted key, the last key is shown instead; with an empty
    // table show_form gets 0.
    if (!next.isValid() && keys_.isValid()) next = keys_.last();
    show_form(next.isValid() ? next : QVariant(0));
}

void RecordScreen::findClicked() {
    if (findKind_ == FindKind::None) return;
    bool cancelled = false;
    if (findKind_ == FindKind::Number) {
        const QString answer = inputBox(findPrompt_, kFindTitle, {}, &cancelled, this);
        // Cancelling or leaving the answer empty ends Find without a message.
        if (cancelled || answer.isEmpty()) return;
        const auto number = typedRecordNumber(answer);
        if (!number) {
            msgBox(QStringLiteral("Not a Numeric Number"), MsgButtons::Ok, MsgIcon::None, kWarningTitle, this);
            return;
        }
        if (!keys_.exists(*number)) {
            msgBox(notFoundMessage_, MsgButtons::Ok, MsgIcon::None, kWarningTitle, this);
            return;
        }
        showFound(*number);
        return;
    }
    const QDate today = QDate::currentDate();
    // Today's date is offered as the default answer, in dmyText form.
    const QString answer = inputBox(findPrompt_, kFindTitle, dmyText(today), &cancelled, this);
    // A cancel gives an invalid date, so it is handled the same way as an unreadable answer.
    QDate date = cancelled ? QDate() : parseDmy(answer);
    if (!date.isValid()) {
        if (!unreadableMeansToday_) return;
        // With unreadableMeansToday set, a cancel or an unreadable answer searches for today's
        // date.
        date = today;
    }
    if (!keys_.exists(date)) {
        msgBox(notFoundMessage_, MsgButtons::Ok, MsgIcon::None, kWarningTitle, this);
        return;
    }
    // showFound lets a screen re-confirm before the record is loaded; by default it calls
    // show_form.
    showFound(date);
}

// Browsing shows the record found (at either end nothing changes) and leaves the item grid disabled.
void RecordScreen::firstClicked() {
    const QVariant key = keys_.first();
    if (key.isValid()) show_form(key);
    setItemGridEnabled(false);
}

void RecordScreen::previousClicked() {
    // Steps from the key on screen, so a record reached by Find or a save becomes the starting
    // point.
    const QVariant key = keys_.before(shownKey());
    if (key.isValid()) show_form(key);
    setItemGridEnabled(false);
}

void RecordScreen::nextClicked() {
    const QVariant key = keys_.after(shownKey());
    if (key.isValid()) show_form(key);
    setItemGridEnabled(false);
}

void RecordScreen::lastClicked() {
    const QVariant key = keys_.last();
    if (key.isValid()) show_form(key);
    setItemGridEnabled(false);
}

}  // namespace bahi
