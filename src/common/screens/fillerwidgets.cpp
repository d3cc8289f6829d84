#include "common/screens/fillerwidgets.h"

#include "common/databasefiles.h"
#include "common/screens/screenkit.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QListWidget>
#include <QPointer>
#include <QTimer>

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

// A key by which a list moves its current row: the arrows, the Page keys, Home, End, and a typed
// character (the list finds its item by it).
bool movesTheList(const QKeyEvent& key) {
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    switch (key.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End: return !(modifiers & Qt::AltModifier);
    default: break;
    }
    return modifiers == Qt::NoModifier && !key.text().isEmpty() && key.text().at(0).isPrint();
}

constexpr char kListChosenName[] = "bahiListChosen";

// A list's choice by click and by keyboard. A change of the current row while the list handles a
// moving key is the user's move; the key itself goes on to the list untouched (an application's
// filter sees it once).
class ListChosen : public QObject {
public:
    ListChosen(QAbstractItemView& list, QObject* context, std::function<void(int)> chosen, ListChoice choice)
        : QObject(&list),
          list_(list),
          context_(context),
          chosen_(std::move(chosen)),
          movesChoose_(choice == ListChoice::MoveOrEnter || choice == ListChoice::Move),
          enterChooses_(choice == ListChoice::MoveOrEnter || choice == ListChoice::Enter) {
        setObjectName(QString::fromLatin1(kListChosenName));
        list.installEventFilter(this);
        connect(&list, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) { choose(index.row()); });
        if (movesChoose_)
            connect(list.selectionModel(), &QItemSelectionModel::currentChanged, this,
                    [this](const QModelIndex& now, const QModelIndex& before) {
                        if (!keyMoving_ || !now.isValid() || now.row() == before.row()) return;
                        keyMoving_ = false;  // one key, one choice; what the choice does is no move
                        choose(now.row());
                    });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (isEnter(key->key()) && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            if (!enterChooses_) return false;
            const int row = shownRow(&list_);
            if (row >= 0) choose(row);
            return true;
        }
        if (movesChoose_ && movesTheList(*key)) {
            // The list moves by the key as it handles it, after this filter; the move is over once
            // the key's handling is.
            keyMoving_ = true;
            QTimer::singleShot(0, this, [this] { keyMoving_ = false; });
        }
        return false;
    }

private:
    void choose(int row) {
        if (context_ && row >= 0 && row < list_.model()->rowCount()) chosen_(row);
    }

    QAbstractItemView& list_;
    QPointer<QObject> context_;  // the choice ends with it
    std::function<void(int)> chosen_;
    bool movesChoose_;
    bool enterChooses_;
    bool keyMoving_ = false;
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

void onListChosen(QAbstractItemView& list, QObject* context, std::function<void(int row)> chosen, ListChoice choice) {
    delete list.findChild<ListChosen*>(QString::fromLatin1(kListChosenName), Qt::FindDirectChildrenOnly);
    new ListChosen(list, context, std::move(chosen), choice);
}

int shownRow(const QAbstractItemView* list) {
    if (!list || !list->selectionModel()) return -1;
    const QModelIndex current = list->currentIndex();
    if (!current.isValid()) return -1;
    const QItemSelectionModel* selection = list->selectionModel();
    return selection->isSelected(current) || selection->isRowSelected(current.row(), current.parent()) ? current.row()
                                                                                                       : -1;
}

}  // namespace bahi
