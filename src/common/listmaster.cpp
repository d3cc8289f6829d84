/*
 * A dialog base for master forms made of entry fields above a table of existing rows. setListParts
 * wires the first entry field, the table and the OK button, and setFindBox adds an optional find
 * box. Picking a row by click, row change or Enter, as pickTriggers_ allows, reads the key from
 * keyColumn_; when Editshow accepts that key, the form switches to edit mode and editKey_ holds
 * it. OK calls checkEntry, then saveEntry with editKey_ (invalid in add mode), then returns to add
 * mode and calls showDetails and reset_form. The event filter moves focus among the parts on Down,
 * Escape and Enter.
 */
#include "common/listmaster.h"

#include "common/fieldhelpers.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>

namespace bahi {

ListMaster::ListMaster(QWidget* parent) : QDialog(parent) {}

ListMaster::~ListMaster() = default;

void ListMaster::setListParts(QWidget* firstField, QTableWidget* list, QAbstractButton* okButton,
                              const QString& addWord, const QString& editWord) {
    firstField_ = firstField;
    list_ = list;
    okButton_ = okButton;
    addWord_ = addWord;
    editWord_ = editWord;
    // Installing the dialog as a filter sends this widget's key presses through eventFilter.
    if (firstField_) firstField_->installEventFilter(this);
    if (list_) {
        list_->installEventFilter(this);
        connect(list_, &QTableWidget::cellClicked, this, [this](int row, int) {
            if (pickTriggers_ & PickOnClick) pickRow(row);
        });
        // This signal also fires when the column changes within the same row; comparing the rows
        // keeps that from picking the row again.
        connect(list_, &QTableWidget::currentCellChanged, this, [this](int row, int, int previousRow, int) {
            if ((pickTriggers_ & PickOnRowChange) && row != previousRow) pickRow(row);
        });
    }
    if (okButton_) {
        noAutoDefault(okButton_);
        okButton_->setText(addWord_);
        // The check and the save run inside runReportingErrors with this dialog.
        connect(okButton_, &QAbstractButton::clicked, this, [this] { runReportingErrors(this, [this] { okClicked(); }); });
    }
}

void ListMaster::setFindBox(QLineEdit* findBox) {
    findBox_ = findBox;
    if (findBox_) findBox_->installEventFilter(this);
}

QVariant ListMaster::keyOfRow(int row) const {
    // An out-of-range row, a missing cell or an empty key cell gives an invalid key, which pickRow
    // treats as nothing to pick.
    if (!list_ || row < 0 || row >= list_->rowCount()) return {};
    const QTableWidgetItem* item = list_->item(row, keyColumn_);
    if (!item || item->text().isEmpty()) return {};
    return item->text();
}

void ListMaster::pickRow(int row) {
    runReportingErrors(this, [this, row] {
        const QVariant key = keyOfRow(row);
        if (!key.isValid()) return;
        // The form enters edit mode only when Editshow accepts the key; otherwise editKey_ and the
        // button's word stay as they were.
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

void ListMaster::okClicked() {
    if (const auto refusal = checkEntry()) {
        msgBox(refusal->message, MsgButtons::Ok, refusal->icon, refusal->title, this);
        if (refusal->focus) refusal->focus->setFocus(Qt::OtherFocusReason);
        return;
    }
    // When the save fails, the form keeps its mode and contents.
    if (!saveEntry(editKey_)) return;
    // Clearing editKey_ here makes the next OK add a new entry.
    setAddMode();
    showDetails();
    reset_form();
    if (firstField_) firstField_->setFocus(Qt::OtherFocusReason);
}

bool ListMaster::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses are handled; every other event goes to the base filter.
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;

    if (watched == firstField_ && key == Qt::Key_Down) {
        // The first field may itself be the find box (the unit master).
        QWidget* target = findBox_ && findBox_ != firstField_ ? static_cast<QWidget*>(findBox_)
                                                              : static_cast<QWidget*>(list_);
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
        if (enter) {
            if (pickTriggers_ & PickOnEnter) pickRow(list_->currentRow());
            if (firstField_) firstField_->setFocus(Qt::OtherFocusReason);
            // Enter is consumed even when PickOnEnter is off, so the table never receives it.
            return true;
        }
        if (key == Qt::Key_Escape) {
            if (listEscToEntry_ && firstField_) firstField_->setFocus(Qt::OtherFocusReason);
            else reject();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace bahi
