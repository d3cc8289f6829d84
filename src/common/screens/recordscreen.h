#pragma once
// RecordScreen: the base of the voucher and bill screens (and, in part, of the group master and
// the company profile). It holds the toolbar and the entry fields, applies the family's button
// and field modes (screenmodes.h), and runs the common record flow: Add and its save, Edit and
// Cancel, Delete after "Confirm ?", Find by number or date, browsing first/previous/next/last.
//
// A screen derived from it, in its constructor:
//   - builds its controls, then registers them:
//       addToolbarButton(ToolRole::Add, btnadd); ... setBrowseButtons(btnfirst, btnprev, btnnext, btnlast);
//       setFieldGroup({mvrdt, mbillno}, Switch::On, Switch::Off);   // opened and shut by txtStatus
//       setComputedFields({mnetamt});                               // disabled in both modes
//       setItemGrid(FlexPurchase); setFirstField(mvrdt);
//   - names its records: setRecordKeys(RecordKeys("Purchase", "Vrno"));
//   - sets the Find texts: setFindByNumber("Enter a Voucher Pieces ", "Record Not found ...");
// and provides show_form (load one record, then set its modes), shownKey, saveRecord and
// deleteRecord, calling one logic function each. The toolbar's buttons are connected to the
// virtual handlers below; a screen that behaves otherwise overrides the handler or the step.
//
// Abandoned entries leave nothing behind: while a new record is being entered, leaving it
// unsaved by Cancel, Exit, Esc or the window's close box calls abandonNewEntry() once, where a
// bill screen removes the lines it stored for the new number; leaving an edit unsaved calls
// abandonEdit(), where it puts back the lines stored before the edit. A screen that leaves the
// entry in another way (its number spinner) calls leaveEntry() itself. Database errors of the
// toolbar's handlers are shown as messages (runReportingErrors).
//
// The item grid (setItemGrid) is enabled by Add and Edit and disabled by the save, by Cancel and
// by the browse buttons, so that stored lines are picked only while a record is entered. Edit
// and Delete of a voucher or bill screen are refused without the user's right, whatever state
// their buttons are in. Enter on a focused toolbar button presses it once. Exit, and the Edit
// button while it cancels an entry, leave without reading the fields (markLeaves).

#include "common/recordkeys.h"
#include "common/screenmodes.h"
#include "common/screens/modetoolbar.h"
#include "platform/screens/dialogs.h"

#include <QAbstractButton>
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTableWidget>
#include <QVariant>

#include <initializer_list>

namespace bahi {

class RecordScreen : public QDialog {
    Q_OBJECT
public:
    explicit RecordScreen(ScreenFamily family, QWidget* parent = nullptr);
    // For a screen with a table of its own (tests, one-off screens).
    explicit RecordScreen(const ModeTable& modes, QWidget* parent = nullptr);
    ~RecordScreen() override;

    // Sets captions and Enabled of the toolbar by ButtonMode; a mode the family lacks changes nothing.
    virtual void button_status(int mode);
    // Opens or shuts the entry fields by the family's FieldMode numbering; other values change nothing.
    virtual void txtStatus(int mode);
    // Applies the field groups for the mode directly (txtStatus without the numbering).
    void setFieldMode(FieldMode mode);

    // Loads one record by its key into the fields and sets its modes.
    virtual void show_form(const QVariant& key) { Q_UNUSED(key); }
    // Refills the item grid of the shown record; lays the grid out.
    virtual void showDetails() {}
    virtual void fillgrid() {}

    // Browsing (Add and Edit captions) or entering (the save word and Cancel).
    bool isEntering() const { return entering_; }
    // Entering a new record (begun by Add and not saved yet).
    bool isAddingNew() const { return entering_ && adding_; }
    // Leaves the entry in progress unsaved: abandonNewEntry() for a new record, abandonEdit()
    // for an edit; nothing while browsing.
    void leaveEntry();

    const ModeTable& modes() const { return toolbar_.table(); }
    QList<QWidget*> toolbarWidgets(ToolRole role) const;
    QTableWidget* itemGrid() const { return itemGrid_; }

protected:
    // ---- set-up ------------------------------------------------------------------
    // Registers a toolbar widget under its role (autoDefault off). The first button of Add,
    // Edit, Delete, Find and Exit is connected to the handler of that role.
    void addToolbarButton(ToolRole role, QWidget* widget);
    // The four browse buttons, registered under ToolRole::Browse and connected to browsing;
    // a screen may leave out any of them.
    void setBrowseButtons(QAbstractButton* first, QAbstractButton* previous, QAbstractButton* next,
                          QAbstractButton* last);
    // Fields whose Enabled state txtStatus sets: whenOpen/whenShut are On, Off or Keep.
    void setFieldGroup(std::initializer_list<QWidget*> fields, Switch whenOpen, Switch whenShut);
    void setFieldGroup(const QList<QWidget*>& fields, Switch whenOpen, Switch whenShut);
    void setEntryFields(std::initializer_list<QWidget*> fields) { setFieldGroup(fields, Switch::On, Switch::Off); }
    void setComputedFields(std::initializer_list<QWidget*> fields) { setFieldGroup(fields, Switch::Off, Switch::Off); }
    void setItemGrid(QTableWidget* grid) { itemGrid_ = grid; }
    void setFirstField(QWidget* field) { firstField_ = field; }
    void setRecordKeys(const RecordKeys& keys) { keys_ = keys; }
    const RecordKeys& recordKeys() const { return keys_; }
    // Find asks for a record number: "Find ..." with this prompt; "Not a Numeric Number" for a
    // text that is no number; the not-found message for a number without a record.
    void setFindByNumber(const QString& prompt, const QString& notFoundMessage);
    // Find asks for a date, with today as the default answer; an answer that is no date does
    // nothing, or stands for today when unreadableMeansToday.
    void setFindByDate(const QString& prompt, const QString& notFoundMessage, bool unreadableMeansToday);
    // The "Confirm ?" box of Delete (title "Warning ..." unless set).
    void setDeleteConfirm(const QString& title, MsgIcon icon = MsgIcon::None, bool noIsDefault = false);

    // ---- the steps a screen provides --------------------------------------------
    // The key of the record on screen (its number or date); invalid when there is none.
    virtual QVariant shownKey() const { return {}; }
    // Answers a mode row's condition. The default: ShownRecordStored and TableHasRecord from
    // the record keys; TotalsAgree true.
    virtual bool modeCondition(ModeCondition condition);
    // Add: puts the new record (numbered nextNumber()) on screen with its fields emptied.
    virtual void prepareNew(qint64 number) { Q_UNUSED(number); }
    // Save: validates (message and focus on the faulty field) and writes; false keeps the entry.
    virtual bool saveRecord(bool isNew) {
        Q_UNUSED(isNew);
        return false;
    }
    // Delete of the shown record after "Confirm ?"; false when nothing was deleted.
    virtual bool deleteRecord(const QVariant& key) {
        Q_UNUSED(key);
        return false;
    }
    // Abandoned-entry hooks: a new record, or an edit, is left unsaved (Cancel, Exit, Esc,
    // closing, leaveEntry()). The record is still on screen when they run.
    virtual void abandonNewEntry() {}
    virtual void abandonEdit() {}
    // Shows a record that Find found (a screen asks its re-confirmation here).
    virtual void showFound(const QVariant& key) { show_form(key); }
    // The mode Edit sets: ModeSaveOnly when opened from a ledger line and the family has it.
    virtual int editButtonMode() const;

    // ---- the toolbar's handlers (virtual: a screen that behaves otherwise overrides one) ----
    virtual void addClicked();   // Add, or the save while entering
    virtual void editClicked();  // Edit, or Cancel while entering
    virtual void deleteClicked();
    virtual void findClicked();
    virtual void exitClicked() { close(); }
    virtual void firstClicked();
    virtual void previousClicked();
    virtual void nextClicked();
    virtual void lastClicked();

    // The common steps behind them.
    virtual void startNew();    // Add
    virtual void saveEntry();   // the save: saveRecord, then afterSave
    virtual void afterSave();   // fields shut, ModeBrowsing
    virtual void startEdit();   // Edit
    virtual void cancelNew();   // Cancel of a new record: the record below it, then ModeAfterShow
    virtual void cancelEdit();  // Cancel of an edit: abandonEdit, the stored record again, fields shut, ModeBrowsing
    virtual void afterDelete(const QVariant& deletedKey);  // the record below, else the last, else 0

    // Marks the screen entering (a new record or an edit) or browsing.
    void beginEntry(bool newRecord);
    void endEntry();
    // The rights as this screen's commands read them: always true for a family whose buttons and
    // commands do not follow them (the masters); a voucher or bill screen reads the user's rights.
    bool mayEdit() const;
    bool mayDelete() const;
    void focusFirstField();
    // The item grid: enabled by Add and Edit, disabled by the save, Cancel and browsing.
    void setItemGridEnabled(bool enabled);

    void showEvent(QShowEvent* event) override;

    // Every way out (Exit, Esc, close box) passes here: a new entry is left first.
    void done(int result) override;

private:
    bool guardedByRights() const;
    void fieldsTo(FieldMode mode);
    void markEntryCancel();
    struct FieldGroup {
        QList<QPointer<QWidget>> widgets;
        Switch whenOpen;
        Switch whenShut;
    };
    enum class FindKind { None, Number, Date };

    ModeToolbar toolbar_;
    QList<FieldGroup> fieldGroups_;
    QPointer<QTableWidget> itemGrid_;
    QPointer<QWidget> firstField_;
    RecordKeys keys_;
    FindKind findKind_ = FindKind::None;
    QString findPrompt_;
    QString notFoundMessage_;
    bool unreadableMeansToday_ = false;
    QString confirmTitle_ = QStringLiteral("Warning ...");
    MsgIcon confirmIcon_ = MsgIcon::None;
    bool confirmNoDefault_ = false;
    bool entering_ = false;
    bool adding_ = false;
    bool saving_ = false;
    bool closedWhileSaving_ = false;
};

}  // namespace bahi
