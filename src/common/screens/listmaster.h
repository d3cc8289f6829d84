#pragma once
// ListMaster: the base of the single-table masters (tax classes, units, product companies, ...):
// entry fields above a list grid of every row, one OK button that inserts a new row or, after a
// row was picked from the list, updates that row, and optionally a FindBox over the list.
//
// A screen derived from it, in its constructor, builds its controls and calls
//   setListParts(mdesc, FlexRaw, btnok, "&Insert", "&Modify");   // first field, list, OK, its words
//   setKeyColumn(4);                       // the hidden column that holds the row's key
//   setPickTriggers(PickOnClick | PickOnRowChange);
//   setFindBox(mFind);                      // where the screen has one
// then fillgrid() and showDetails(). It provides showDetails (refill the list), Editshow (load
// one row by its key; false when the row is gone), checkEntry (the first refusal of the OK, with
// its message and the field to focus) and saveEntry (insert, or update the key it is given,
// through one logic function), and reset_form where the screen clears its fields after a save.
//
// Delete, on the screens that offer it, calls deleteRow(key, question, when): the screen's
// in-use refusal (inUseRefusal, asked before or after "Confirm ?" as the screen needs), "Confirm ?"
// with Yes and No, the delete (deleteEntry, one logic function) and the refill of the list; the
// outcome tells the screen what to do next (clear the fields, back to the add word). A screen
// whose rows are numbered gives the three steps as logic functions instead of overriding them:
//   setRowDelete([](qint32 id) { return loadUnit(id).has_value(); }, deleteUnit, unitInUse,
//                Refusal{QString::fromLatin1(kUnitInUse), nullptr, "Warning", MsgIcon::Critical});
//   setListDeleteAction([this] { deleteCurrentRow(); });       // the Del key in the list
//
// Keys: Down in the first field goes to the FindBox (or the list when there is none); Down in
// the FindBox goes to the list and Esc there back to the first field; Enter on a list row picks
// it (when PickOnEnter) and returns to the first field; Esc on the list closes the screen (or
// returns to the first field, setListEscReturnsToEntry). The list holds a current row, shown
// (holdCurrentRow below): the first after a fill, the row just saved after OK, the row asked
// about (or the one after a deleted row) after a delete. Reaching the list by a key picks no row;
// a row is picked when the user moves to it, clicks it or presses Enter on it (as the triggers
// say, through onListChosen). Enter and Esc in the entry fields belong to the screen's
// FieldChain; Enter on the focused OK button presses it once, unless the button is in the chain.
//
// The masters that keep their rows with a toolbar (the districts, the users, the expense slots)
// hold their grid's current row the same way: holdCurrentRow(grid) once, refillListGrid after a
// save or a delete, and Edit and Delete on shownRow(grid) (common/screens/fillerwidgets.h).

#include "common/result.h"
#include "platform/screens/dialogs.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <QTableWidget>
#include <QVariant>

#include <functional>
#include <optional>

namespace bahi {

// A master's list grid holds a current row while it has rows, shown highlighted: its first row
// after a fill that left none current (a row current before stays, shown again). Changes of row
// by the kit pick nothing: a row is picked only as onListChosen says.
void holdCurrentRow(QTableWidget* grid);
// Refills a master's list grid through `refill` and makes a row current and shown: the row whose
// key column holds `key` where the grid still has it (the row just changed, or asked about), else
// the first row of a key the grid did not hold before (the row just added), else the row now in
// the place of the one current before (the next after a delete), else the first.
void refillListGrid(QTableWidget* grid, int keyColumn, const std::function<void()>& refill, const QVariant& key = {});

class ListMaster : public QDialog {
    Q_OBJECT
public:
    explicit ListMaster(QWidget* parent = nullptr);
    ~ListMaster() override;

    // Refills the list from the table; lays the list out.
    virtual void showDetails() = 0;
    virtual void fillgrid() {}
    // Loads the row of that key into the entry fields; false when there is no such row.
    virtual bool Editshow(const QVariant& key) = 0;
    // Clears the entry fields after a save (on the screens that do so).
    virtual void reset_form() {}

    // A row picked from the list is being changed (the OK shows its edit word).
    bool isEditing() const { return editKey_.isValid(); }
    QVariant editKey() const { return editKey_; }

    enum PickTrigger { PickOnEnter = 1, PickOnClick = 2, PickOnRowChange = 4 };

protected:
    struct Refusal {
        QString message;
        QWidget* focus = nullptr;
        QString title = QStringLiteral("Warning ...");
        MsgIcon icon = MsgIcon::None;
    };

    void setListParts(QWidget* firstField, QTableWidget* list, QAbstractButton* okButton, const QString& addWord,
                      const QString& editWord);
    void setFindBox(QLineEdit* findBox);
    void setKeyColumn(int column) { keyColumn_ = column; }
    void setPickTriggers(int triggers);
    void setListEscReturnsToEntry(bool on) { listEscToEntry_ = on; }
    // Every key pressed in the list first picks the row that is current (before the key moves it).
    void setPickOnListKeys(bool on) { pickOnListKeys_ = on; }
    // The Del key in the list runs the action (after the pick, when picking on keys).
    void setListDeleteAction(std::function<void()> action) { listDelete_ = std::move(action); }

    // The number a key holds (the key column's text read as a number).
    static qint32 rowNumber(const QVariant& key) { return qint32(key.toString().toLongLong()); }
    // Makes the row of the key being changed current at that column, quietly (a narrowed list
    // keeps showing it).
    void showEditedRow(int column);

    // The first refusal of the entry, or nothing when it may be saved.
    virtual std::optional<Refusal> checkEntry() { return std::nullopt; }
    // Inserts (invalid key) or updates the row of the key; false when nothing was saved (the
    // screen has shown why).
    virtual bool saveEntry(const QVariant& editKey) = 0;
    // The OK button: check, save, back to the add word, refill, reset_form, focus the first field.
    virtual void okClicked();

    // ---- Delete ------------------------------------------------------------------------
    // The "Confirm ?" box of a delete: an empty title gives the program's title.
    struct DeleteQuestion {
        QString title;
        MsgIcon icon = MsgIcon::None;
        bool noIsDefault = false;
    };
    // When the in-use refusal is asked: before "Confirm ?" or only after a Yes.
    enum class InUseCheck { BeforeQuestion, AfterQuestion };
    enum class DeleteOutcome {
        NoRow,     // no row of that key: nothing asked, nothing refilled
        InUse,     // refused with the screen's in-use message: the list and the mode stay
        Declined,  // "Confirm ?" answered No: nothing deleted, the list refilled
        Deleted,   // deleted and the list refilled
    };
    // Deletes the row of the key after "Confirm ?" (see above). A deleted row that was being
    // changed takes the OK back to the add word, so that no later OK updates a row that is gone.
    DeleteOutcome deleteRow(const QVariant& key, const DeleteQuestion& question,
                            InUseCheck when = InUseCheck::BeforeQuestion);
    // The same with "Confirm ?" under the program's title, no icon, Yes as the default.
    DeleteOutcome deleteRow(const QVariant& key);
    // The three steps of a delete as logic functions of the row's number.
    struct RowDelete {
        std::function<bool(qint32)> exists;          // the row is stored
        std::function<SaveResult<>(qint32)> remove;  // deletes it; a refusal is shown
        std::function<bool(qint32)> inUse = {};      // none: a row is never in use
        Refusal inUseRefusal = {};                   // shown for a row in use
    };
    // The remove step may refuse with any field type.
    template <typename Remove>
    void setRowDelete(std::function<bool(qint32)> exists, Remove remove, std::function<bool(qint32)> inUse = {},
                      Refusal inUseRefusal = {}) {
        rowDelete_ = {std::move(exists), [remove](qint32 id) { return SaveResult<>::from(remove(id)); },
                      std::move(inUse), std::move(inUseRefusal)};
    }
    // The row of the key is stored (default: any valid key the screen's exists step knows).
    virtual bool rowExists(const QVariant& key);
    // The refusal of a row still in use (message, title, icon; the focus field is optional).
    virtual std::optional<Refusal> inUseRefusal(const QVariant& key);
    // Deletes the row through the logic; false when nothing was deleted.
    virtual bool deleteEntry(const QVariant& key);

    // Picks a data row of the list (0-based): Editshow with its key, then the edit word.
    void pickRow(int row);
    // The key held by a row's key column (invalid when the row or its key is missing).
    QVariant keyOfRow(int row) const;
    // The key of the list's row shown current (invalid when none is): what Delete acts on.
    QVariant shownKey() const;
    void setAddMode();
    void setEditMode(const QVariant& key);

    QWidget* firstField() const { return firstField_; }
    QTableWidget* list() const { return list_; }
    QAbstractButton* okButton() const { return okButton_; }

    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void showRefusal(const Refusal& refusal);
    void pickOnTheTriggers();
    // Refills the list (showDetails) as refillListGrid does.
    void refillList(const QVariant& key = {});

    QPointer<QWidget> firstField_;
    QPointer<QTableWidget> list_;
    QPointer<QAbstractButton> okButton_;
    QPointer<QLineEdit> findBox_;
    QString addWord_;
    QString editWord_;
    QVariant editKey_;
    int keyColumn_ = 0;
    int pickTriggers_ = PickOnEnter;
    bool listEscToEntry_ = false;
    bool pickOnListKeys_ = false;
    std::function<void()> listDelete_;
    RowDelete rowDelete_;
};

}  // namespace bahi
