#include "common/screens/listmaster.h"

#include "common/screens/fieldhelpers.h"
#include "common/screens/screenkit.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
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
    if (firstField_) firstField_->installEventFilter(this);
    if (list_) {
        list_->installEventFilter(this);
        connect(list_, &QTableWidget::cellClicked, this, [this](int row, int) {
            if (pickTriggers_ & PickOnClick) pickRow(row);
        });
        connect(list_, &QTableWidget::currentCellChanged, this, [this](int row, int, int previousRow, int) {
            if ((pickTriggers_ & PickOnRowChange) && !settingFirstCell_ && row != previousRow) pickRow(row);
        });
    }
    if (okButton_) {
        noAutoDefault(okButton_);
        pressOnEnter(okButton_);
        okButton_->setText(addWord_);
        connect(okButton_, &QAbstractButton::clicked, this,
                [this] { runReportingErrors(this, [this] { okClicked(); }); });
    }
}

void ListMaster::setFindBox(QLineEdit* findBox) {
    findBox_ = findBox;
    if (findBox_) findBox_->installEventFilter(this);
}

QVariant ListMaster::keyOfRow(int row) const {
    if (!list_ || row < 0 || row >= list_->rowCount()) return {};
    const QTableWidgetItem* item = list_->item(row, keyColumn_);
    if (!item || item->text().isEmpty()) return {};
    return item->text();
}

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
    if (!saveEntry(editKey_)) return;
    setAddMode();
    showDetails();
    reset_form();
    if (firstField_) firstField_->setFocus(Qt::OtherFocusReason);
}

ListMaster::DeleteOutcome ListMaster::deleteRow(const QVariant& key, const DeleteQuestion& question, InUseCheck when) {
    if (!rowExists(key)) return DeleteOutcome::NoRow;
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
    showDetails();
    return outcome;
}

ListMaster::DeleteOutcome ListMaster::deleteRow(const QVariant& key) { return deleteRow(key, DeleteQuestion{}); }

bool ListMaster::rowExists(const QVariant& key) {
    return key.isValid() && !key.isNull() && (!rowDelete_.exists || rowDelete_.exists(rowNumber(key)));
}

std::optional<ListMaster::Refusal> ListMaster::inUseRefusal(const QVariant& key) {
    if (rowDelete_.inUse && rowDelete_.inUse(rowNumber(key))) return rowDelete_.inUseRefusal;
    return std::nullopt;
}

bool ListMaster::deleteEntry(const QVariant& key) {
    return rowDelete_.remove && acceptOrShow(rowDelete_.remove(rowNumber(key)), this);
}

void ListMaster::showEditedRow(int column) {
    if (!list_ || !isEditing()) return;
    const QSignalBlocker quiet(list_);
    for (int row = 0; row < list_->rowCount(); ++row)
        if (keyOfRow(row).toString() == editKey_.toString()) {
            list_->setCurrentCell(row, column);
            return;
        }
}

void ListMaster::showEvent(QShowEvent* event) {
    // No button presses itself on Enter (a default button set on purpose stays the default).
    for (QPushButton* b : findChildren<QPushButton*>())
        if (!b->isDefault()) b->setAutoDefault(false);
    QDialog::showEvent(event);
}

void ListMaster::makeFirstCellCurrent() {
    if (!list_ || list_->currentIndex().isValid() || list_->rowCount() == 0) return;
    int column = 0;
    while (column < list_->columnCount() && list_->isColumnHidden(column)) ++column;
    if (column >= list_->columnCount()) return;
    settingFirstCell_ = true;
    list_->selectionModel()->setCurrentIndex(list_->model()->index(0, column), QItemSelectionModel::NoUpdate);
    settingFirstCell_ = false;
}

bool ListMaster::eventFilter(QObject* watched, QEvent* event) {
    // The list's first cell is current before the list takes the focus by key, as a list shows it:
    // arriving in the list picks no row (Qt would make that cell current itself, as a change of row).
    if (list_ && watched == list_ && event->type() == QEvent::FocusIn
        && static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason)
        makeFirstCellCurrent();
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;

    if (watched == firstField_ && key == Qt::Key_Down) {
        // The first field may itself be the find box (the unit master).
        QWidget* target =
            findBox_ && findBox_ != firstField_ ? static_cast<QWidget*>(findBox_) : static_cast<QWidget*>(list_);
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
        if (pickOnListKeys_ && list_->currentRow() >= 0) pickRow(list_->currentRow());
        if (key == Qt::Key_Delete && listDelete_) {
            listDelete_();
            return true;
        }
        if (enter) {
            if (pickTriggers_ & PickOnEnter) pickRow(list_->currentRow());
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
    return QDialog::eventFilter(watched, event);
}

}  // namespace bahi
