/*
 * Keeps a master's list grid holding a shown current row, and runs ListMaster's add-or-update
 * cycle on top of it. A CurrentRowHeld child of the grid listens to the grid's model and shows a
 * current row again after each insert, removal or reset. refillListGrid chooses that row after a
 * refill by comparing the key column before and after. ListMaster keeps the parts given by
 * setListParts and setFindBox, and filters their key presses to move the focus, pick rows or
 * close. OK and delete run through the screen's overridable steps, and each ends in refillList, so
 * the list shows the row acted on.
 */
#include "common/screens/listmaster.h"

#include "common/screens/fieldhelpers.h"
#include "common/screens/fillerwidgets.h"
#include "common/screens/gridfit.h"
#include "common/screens/screenkit.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSignalBlocker>
#include <QTableWidget>

#include <algorithm>

namespace bahi {

namespace {

// Parented to the grid, so it is deleted with it; its object name is how holdCurrentRow finds one
// already attached.
class CurrentRowHeld : public QObject {
public:
    explicit CurrentRowHeld(QTableWidget* grid) : QObject(grid), grid_(grid) {
        setObjectName(QStringLiteral("bahiCurrentRowHeld"));
        // At once, not later: a screen's next step (the focus to Edit, then Enter on it) reads
        // the current row.
        model_ = grid->model();
        connect(model_, &QAbstractItemModel::rowsInserted, this, [this] { hold(); });
        connect(model_, &QAbstractItemModel::rowsRemoved, this, [this] { hold(); });
        connect(model_, &QAbstractItemModel::modelReset, this, [this] { hold(); });
        // Also shows a row at once for a grid that is already filled when the holder is attached.
        hold();
    }

private:
    // Leaves an empty grid alone, and leaves a grid whose current row is already the one shown;
    // otherwise it shows the current row again, or row 0 when none is current.
    void hold() {
        // A grid being destroyed deletes its model (no longer among its children then), which
        // empties itself on the way.
        if (!static_cast<QObject*>(grid_)->children().contains(model_)) return;
        if (grid_->rowCount() == 0) return;
        const QModelIndex current = grid_->currentIndex();
        if (current.isValid() && shownRow(grid_) == current.row()) return;
        showRowAsCurrent(grid_, current.isValid() ? current.row() : 0);
    }

    QTableWidget* grid_;
    QAbstractItemModel* model_;
};

// Reads each row's key column text, which may be empty; refillListGrid compares two of these lists
// taken around a refill.
QStringList keysOf(const QTableWidget* grid, int keyColumn) {
    QStringList keys;
    for (int row = 0; row < grid->rowCount(); ++row) keys << gridText(grid, row, keyColumn);
    return keys;
}

}  // namespace

// A null grid, or one that already has a holder, is left alone, so repeated calls attach at most
// one holder.
void holdCurrentRow(QTableWidget* grid) {
    if (!grid || grid->findChild<CurrentRowHeld*>(QStringLiteral("bahiCurrentRowHeld"), Qt::FindDirectChildrenOnly))
        return;
    new CurrentRowHeld(grid);
}

// Example: keys 3,5,7 with row 1 current; deleting 5 refills to 3,7, the key is gone and no new
// key appears, so row 1 (key 7) becomes current. Inserting 9 into 3,5 with no key finds 9 as the
// first key not held before, which is row 2.
void refillListGrid(QTableWidget* grid, int keyColumn, const std::function<void()>& refill, const QVariant& key) {
    const QStringList before = keysOf(grid, keyColumn);
    // Is -1 when nothing was current; the clamp below then gives row 0.
    const int place = grid->currentRow();
    refill();
    // An empty grid is left with no current row.
    if (grid->rowCount() == 0) return;
    const QStringList after = keysOf(grid, keyColumn);
    int row = key.isValid() ? int(after.indexOf(key.toString())) : -1;
    if (row < 0) {
        // Keys that were present before the refill; empty keys are skipped below, so a blank row
        // never counts as new.
        const QSet<QString> held(before.begin(), before.end());
        for (int r = 0; r < after.size() && row < 0; ++r)
            if (!after.at(r).isEmpty() && !held.contains(after.at(r))) row = r;
    }
    // The clamp also covers rows removed from the end, e.g. place 2 in a grid now of 2 rows gives
    // row 1.
    if (row < 0) row = std::clamp(place, 0, grid->rowCount() - 1);
    showRowAsCurrent(grid, row);
}

ListMaster::ListMaster(QWidget* parent) : QDialog(parent) {}

ListMaster::~ListMaster() = default;

// At this point pickTriggers_ is still the default PickOnEnter, so click and move picking start
// only with a later setPickTriggers.
void ListMaster::setListParts(QWidget* firstField, QTableWidget* list, QAbstractButton* okButton,
                              const QString& addWord, const QString& editWord) {
    firstField_ = firstField;
    list_ = list;
    okButton_ = okButton;
    addWord_ = addWord;
    editWord_ = editWord;
    // These filters route Down, Esc, Enter and Del through eventFilter.
    if (firstField_) firstField_->installEventFilter(this);
    if (list_) {
        list_->installEventFilter(this);
        holdCurrentRow(list_);
        pickOnTheTriggers();
    }
    if (okButton_) {
        noAutoDefault(okButton_);
        pressOnEnter(okButton_);
        // The OK starts in add mode, and okClicked runs inside runReportingErrors, as pickRow
        // does.
        okButton_->setText(addWord_);
        connect(okButton_, &QAbstractButton::clicked, this,
                [this] { runReportingErrors(this, [this] { okClicked(); }); });
    }
}

void ListMaster::setPickTriggers(int triggers) {
    pickTriggers_ = triggers;
    pickOnTheTriggers();
}

// PickOnRowChange takes precedence over PickOnClick, so only one of them reaches onListChosen;
// PickOnEnter is handled in eventFilter.
void ListMaster::pickOnTheTriggers() {
    if (!list_) return;
    // A move by the keyboard picks where a change of row does; a click picks where either does.
    const auto pick = [this](int row) { pickRow(row); };
    if (pickTriggers_ & PickOnRowChange)
        onListChosen(*list_, this, pick, ListChoice::Move);
    else if (pickTriggers_ & PickOnClick)
        onListChosen(*list_, this, pick, ListChoice::Click);
}

void ListMaster::refillList(const QVariant& key) {
    // A screen without a list only runs showDetails.
    if (list_)
        refillListGrid(
            list_, keyColumn_, [this] { showDetails(); }, key);
    else
        showDetails();
}

void ListMaster::setFindBox(QLineEdit* findBox) {
    findBox_ = findBox;
    if (findBox_) findBox_->installEventFilter(this);
}

// Returns an invalid key for a row out of range, a missing item or empty text, so callers can
// treat all three the same.
QVariant ListMaster::keyOfRow(int row) const {
    if (!list_ || row < 0 || row >= list_->rowCount()) return {};
    const QTableWidgetItem* item = list_->item(row, keyColumn_);
    if (!item || item->text().isEmpty()) return {};
    return item->text();
}

QVariant ListMaster::shownKey() const { return keyOfRow(shownRow(list_)); }

// A row without a key, or one whose Editshow returns false, leaves the mode as it was.
void ListMaster::pickRow(int row) {
    runReportingErrors(this, [this, row] {
        const QVariant key = keyOfRow(row);
        if (!key.isValid()) return;
        if (Editshow(key)) setEditMode(key);
    });
}

void ListMaster::setAddMode() {
    editKey_ = QVariant();
    if (okButton_) okButton_->setText(addWord_);
}

void ListMaster::setEditMode(const QVariant& key) {
    editKey_ = key;
    if (okButton_) okButton_->setText(editWord_);
}

// Builds a refused result so that acceptOrShow shows the message and focuses the refusal's field.
void ListMaster::showRefusal(const Refusal& refusal) {
    SaveResult<QWidget*> refused = SaveResult<QWidget*>::refused(refusal.message, refusal.focus);
    refused.title = refusal.title;
    acceptOrShow(refused, this, refusal.focus, {}, refusal.icon);
}

void ListMaster::okClicked() {
    if (const auto refusal = checkEntry()) {
        showRefusal(*refusal);
        return;
    }
    // On false the screen has already shown why; the mode and the fields stay as they are.
    if (!saveEntry(editKey_)) return;
    // Copied before setAddMode clears editKey_, so the refill makes the updated row current; for
    // an insert the key is invalid, and refillListGrid falls back to the newly appeared key.
    const QVariant saved = editKey_;
    setAddMode();
    refillList(saved);
    reset_form();
    if (firstField_) firstField_->setFocus(Qt::OtherFocusReason);
}

// A remove step that fails leaves the outcome Declined and still refills the list; an in-use
// refusal returns before any refill.
ListMaster::DeleteOutcome ListMaster::deleteRow(const QVariant& key, const DeleteQuestion& question, InUseCheck when) {
    if (!rowExists(key)) return DeleteOutcome::NoRow;
    // Shows the refusal when there is one, and reports whether it did.
    auto refusedInUse = [this, &key] {
        const auto refusal = inUseRefusal(key);
        if (refusal) showRefusal(*refusal);
        return refusal.has_value();
    };
    if (when == InUseCheck::BeforeQuestion && refusedInUse()) return DeleteOutcome::InUse;
    DeleteOutcome outcome = DeleteOutcome::Declined;
    if (askConfirm(question.title, question.icon, question.noIsDefault, this)) {
        if (when == InUseCheck::AfterQuestion && refusedInUse()) return DeleteOutcome::InUse;
        if (deleteEntry(key)) outcome = DeleteOutcome::Deleted;
    }
    if (outcome == DeleteOutcome::Deleted && isEditing() && editKey_.toString() == key.toString()) setAddMode();
    // The key selects the row again when it survives; when it was deleted, refillListGrid falls
    // back to the row now in its place.
    refillList(key);
    return outcome;
}

ListMaster::DeleteOutcome ListMaster::deleteRow(const QVariant& key) { return deleteRow(key, DeleteQuestion{}); }

// With no exists step, any valid non-null key counts; rowNumber reads the key's text, so a
// non-numeric key gives 0.
bool ListMaster::rowExists(const QVariant& key) {
    return key.isValid() && !key.isNull() && (!rowDelete_.exists || rowDelete_.exists(rowNumber(key)));
}

std::optional<ListMaster::Refusal> ListMaster::inUseRefusal(const QVariant& key) {
    if (rowDelete_.inUse && rowDelete_.inUse(rowNumber(key))) return rowDelete_.inUseRefusal;
    return std::nullopt;
}

// Without a remove step nothing is deleted and the result is false.
bool ListMaster::deleteEntry(const QVariant& key) {
    return rowDelete_.remove && acceptOrShow(rowDelete_.remove(rowNumber(key)), this);
}

void ListMaster::showEditedRow(int column) {
    if (!list_ || !isEditing()) return;
    // The row change emits none of the grid's own signals while the blocker lives.
    const QSignalBlocker quiet(list_);
    for (int row = 0; row < list_->rowCount(); ++row)
        if (keyOfRow(row).toString() == editKey_.toString()) {
            list_->setCurrentCell(row, column);
            return;
        }
}

// Runs on every show, so buttons added after setListParts are covered too.
void ListMaster::showEvent(QShowEvent* event) {
    // No button presses itself on Enter (a default button set on purpose stays the default).
    for (QPushButton* b : findChildren<QPushButton*>())
        if (!b->isDefault()) b->setAutoDefault(false);
    QDialog::showEvent(event);
}

bool ListMaster::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses are handled here; everything else goes to QDialog.
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;

    if (watched == firstField_ && key == Qt::Key_Down) {
        // The first field may itself be the find box (the unit master).
        QWidget* target =
            findBox_ && findBox_ != firstField_ ? static_cast<QWidget*>(findBox_) : static_cast<QWidget*>(list_);
        // Returning false lets Down reach the first field when there is neither a find box nor a
        // list.
        if (!target) return false;
        target->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (findBox_ && watched == findBox_ && findBox_ != firstField_) {
        if (key == Qt::Key_Down && list_) {
            list_->setFocus(Qt::OtherFocusReason);
            return true;
        }
        if (key == Qt::Key_Escape && firstField_) {
            firstField_->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    if (list_ && watched == list_) {
        // Runs for every key, Del and Enter included, and before the list moves its current row.
        if (pickOnListKeys_ && shownRow(list_) >= 0) pickRow(shownRow(list_));
        if (key == Qt::Key_Delete && listDelete_) {
            listDelete_();
            return true;
        }
        if (enter) {
            // With no row shown, pickRow gets a negative row, and keyOfRow's invalid key makes it
            // pick nothing; Enter still moves the focus and is consumed.
            if (pickTriggers_ & PickOnEnter) pickRow(shownRow(list_));
            if (firstField_) firstField_->setFocus(Qt::OtherFocusReason);
            return true;
        }
        if (key == Qt::Key_Escape) {
            if (listEscToEntry_ && firstField_)
                firstField_->setFocus(Qt::OtherFocusReason);
            else
                reject();
            return true;
        }
    }
    // Other list keys go on to the grid, which moves its current row.
    return QDialog::eventFilter(watched, event);
}

}  // namespace bahi
