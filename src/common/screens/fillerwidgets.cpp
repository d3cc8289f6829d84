#include "common/screens/fillerwidgets.h"

#include "common/databasefiles.h"
#include "common/screens/screenkit.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPointer>

#include <algorithm>

namespace bahi {

namespace {

bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// While a combo's list is open, Qt gives the keyboard to the list: a letter would search the list
// (and in an editable combo never reach the box), Enter would choose the highlighted item and end
// there, and Tab would stay in the list. This keeps the typing in the box: the keys go on to the
// combo, Enter and Tab close the list (taking the item the user moved to with the arrows) and
// then do in the box what they do there (the field's Enter, the next field). Only while the list
// is open from typing: opened otherwise (Alt+Down, F4), it is a list like every other.
class TypingIntoOpenList : public QObject {
public:
    explicit TypingIntoOpenList(QComboBox& combo) : QObject(&combo), combo_(combo) {
        setObjectName(QStringLiteral("bahiTypingIntoOpenList"));
    }
    void watch(QAbstractItemView* view) {
        if (view_ == view) return;
        view_ = view;
        moved_ = false;
        // Installed after the list's own handler, so it sees the keys first.
        view->installEventFilter(this);
    }
    void opened() {
        moved_ = false;
        typing_ = true;
    }
    bool typing() const { return typing_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Keys first: the list also sees events while the combo is being destroyed, when the
        // combo may no longer be asked anything.
        const QEvent::Type type = event->type();
        if (type == QEvent::Hide && watched == view_) typing_ = false;  // the list closed
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride) return false;
        if (watched != view_ || !typing_ || !view_->isVisible()) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            if (type == QEvent::KeyPress) moved_ = true;
            return false;
        case Qt::Key_Escape: return false;
        default: break;
        }
        const bool leaves = isEnter(key->key()) || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (type == QEvent::ShortcutOverride) {
            // The list would take Enter as a shortcut and choose its highlighted item.
            if (!leaves) return false;
            event->accept();
            return true;
        }
        if (type == QEvent::KeyPress && leaves) {
            const QModelIndex current = view_->currentIndex();
            const bool take = moved_ && current.isValid();
            combo_.hidePopup();
            if (take) combo_.setCurrentIndex(current.row());
        }
        QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(), key->count());
        QCoreApplication::sendEvent(&combo_, &copy);
        return true;
    }

private:
    QComboBox& combo_;
    QAbstractItemView* view_ = nullptr;
    bool moved_ = false;
    bool typing_ = false;
};

// A list box's Click from the keyboard: the moves a key makes (while the list handles the key)
// and Enter on the highlighted item.
class ListChosenByKeyboard : public QObject {
public:
    ListChosenByKeyboard(QListWidget& list, QObject* context, std::function<void(int)> chosen, ListChoice choice)
        : QObject(&list), list_(list), chosen_(std::move(chosen)) {
        list.installEventFilter(this);
        QObject::connect(&list, &QListWidget::itemClicked, context,
                         [this](QListWidgetItem* item) { choose(list_.row(item)); });
        if (choice == ListChoice::MoveOrEnter)
            QObject::connect(&list, &QListWidget::currentRowChanged, context, [this](int row) {
                if (keyPressed_ && row >= 0) choose(row);
            });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || keyPressed_) return false;  // the copy below: the list's own
        const auto* key = static_cast<QKeyEvent*>(event);
        if (isEnter(key->key()) && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            const int row = list_.currentRow();
            if (row >= 0 && list_.currentItem()->isSelected()) choose(row);
            return true;
        }
        // The list moves by the key now; a move it makes is the user's choice.
        keyPressed_ = true;
        QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(), key->count());
        const QPointer<ListChosenByKeyboard> alive(this);
        QCoreApplication::sendEvent(&list_, &copy);
        if (alive) keyPressed_ = false;
        event->setAccepted(copy.isAccepted());
        return true;
    }

private:
    void choose(int row) {
        if (row >= 0 && row < list_.count()) chosen_(row);
    }

    QListWidget& list_;
    std::function<void(int)> chosen_;
    bool keyPressed_ = false;
};

class LettersOpenTheList : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyRelease)
            if (auto* combo = qobject_cast<QComboBox*>(watched))
                DropDownCombo(*combo, static_cast<QKeyEvent*>(event)->key());
        return false;
    }
};

}  // namespace

void DropDownCombo(QComboBox& combo, int keyCode) {
    if (keyCode < Qt::Key_A || keyCode > Qt::Key_Z) return;
    if (combo.view() && combo.view()->isVisible()) return;  // open already: the typing goes on
    if (combo.view()) {
        auto* typing =
            combo.findChild<TypingIntoOpenList*>(QStringLiteral("bahiTypingIntoOpenList"), Qt::FindDirectChildrenOnly);
        if (!typing) typing = new TypingIntoOpenList(combo);
        typing->watch(combo.view());
        typing->opened();
    }
    combo.showPopup();
}

void dropDownOnLetters(QComboBox& combo) {
    if (combo.isEditable()) {
        combo.setCompleter(nullptr);
        combo.setInsertPolicy(QComboBox::NoInsert);
    }
    combo.installEventFilter(new LettersOpenTheList(&combo));
}

bool typesIntoOpenList(const QComboBox& combo) {
    const auto* typing =
        combo.findChild<TypingIntoOpenList*>(QStringLiteral("bahiTypingIntoOpenList"), Qt::FindDirectChildrenOnly);
    return typing && typing->typing();
}

int FindItemIndex(const QComboBox& combo, qint64 value) { return std::max(indexOfKey(&combo, value), 0); }

void fillCombo(QComboBox& combo, const ListEntries& entries) {
    combo.clear();
    for (const ListEntry& e : entries) combo.addItem(e.text, e.key);
    combo.setCurrentIndex(-1);
}

void fillTaxCombo(QComboBox& combo) {
    combo.clear();
    fillCombo(combo, taxComboEntries(dataFile()));
}

void fillCompanyCombo(QComboBox& combo) {
    combo.clear();
    fillCombo(combo, companyComboEntries(dataFile()));
}

void fillProductCombo(QComboBox& combo, qint32 productCompany) {
    combo.clear();
    fillCombo(combo, productComboEntries(dataFile(), productCompany));
}

void fillStationCombo(QComboBox& combo) {
    combo.clear();
    fillCombo(combo, stationComboEntries(dataFile()));
}

void fillUnitCombo(QComboBox& combo) {
    combo.clear();
    fillCombo(combo, unitComboEntries(dataFile()));
}

void fillCategoryCombo(QComboBox& combo) {
    combo.clear();
    fillCombo(combo, categoryComboEntries(dataFile()));
}

void fillList(QListWidget& list, const ListQuery& query, const QString& displayField, const QString& idField,
              const QString& secondField) {
    list.clear();
    for (const ListEntry& e : listEntries(dataFile(), query, displayField, idField, secondField)) {
        auto* item = new QListWidgetItem(e.text, &list);
        item->setData(Qt::UserRole, e.key);
    }
}

void onListChosen(QListWidget& list, QObject* context, std::function<void(int row)> chosen, ListChoice choice) {
    new ListChosenByKeyboard(list, context, std::move(chosen), choice);
}

}  // namespace bahi
