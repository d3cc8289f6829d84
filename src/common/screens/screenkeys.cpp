#include "common/screens/screenkeys.h"

#include "common/screens/fieldhelpers.h"
#include "common/screens/fillerwidgets.h"
#include "common/screens/gridfit.h"
#include "platform/screens/screens.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>

namespace bahi {

namespace {

// The program's own screens, not the toolkit's boxes (a message box still closes on Esc).
bool isProgramScreen(const QObject* object) {
    const auto* dialog = qobject_cast<const QDialog*>(object);
    return dialog && dialog->isWindow() && QByteArray(dialog->metaObject()->className()).startsWith("bahi::");
}

// The mark a passed-on Esc carries: with it the dialog's default no longer reads the key as
// Cancel, and a screen's handler, which asks for the key alone, still sees Esc.
constexpr Qt::KeyboardModifier kPassedOnEsc = Qt::MetaModifier;

class EscOnlyWhereBound : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!isEscPress(event)) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!isProgramScreen(watched) || watched->property(kClosesOnEscProperty).toBool()
            || watched->property(kClosesOnUnclaimedEscProperty).toBool())
            return false;
        QKeyEvent passedOn(QEvent::KeyPress, Qt::Key_Escape, key->modifiers() | kPassedOnEsc, key->text(),
                           key->isAutoRepeat(), key->count());
        QCoreApplication::sendEvent(watched, &passedOn);
        event->accept();
        return true;
    }
};

// An Alt and letter key that reached a field (no access key took it first, so the field would
// type the letter, or search its list by it) presses the screen's button with that access key,
// or focuses the field of the label with it; otherwise it does nothing.
class AccessKeysFromFields : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier) return false;
        const bool letterOrDigit = (key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z)
            || (key->key() >= Qt::Key_0 && key->key() <= Qt::Key_9);
        auto* field = qobject_cast<QWidget*>(watched);
        if (!letterOrDigit || !field || field->isWindow() || !isProgramScreen(field->window())) return false;
        const QKeySequence pressed(QKeyCombination(Qt::AltModifier, Qt::Key(key->key())));
        QWidget* screen = field->window();
        for (QAbstractButton* button : screen->findChildren<QAbstractButton*>()) {
            if (!button->isVisible() || !button->isEnabled()) continue;
            if (QKeySequence::mnemonic(button->text()) != pressed) continue;
            button->animateClick();  // as the access key itself presses it
            return true;
        }
        for (QLabel* label : screen->findChildren<QLabel*>()) {
            QWidget* buddy = label->buddy();
            if (!buddy || !label->isVisible() || !buddy->isVisible() || !buddy->isEnabled()) continue;
            if (QKeySequence::mnemonic(label->text()) != pressed) continue;
            buddy->setFocus(Qt::ShortcutFocusReason);
            return true;
        }
        return true;  // no access key of the screen: nothing is typed
    }
};

// The combo whose drop-down list the view is; null for any other view.
QComboBox* comboOfList(QObject* view) {
    auto* list = qobject_cast<QAbstractItemView*>(view);
    if (!list) return nullptr;
    for (QObject* up = list->parent(); up; up = up->parent())
        if (auto* combo = qobject_cast<QComboBox*>(up)) return combo->view() == list ? combo : nullptr;
    return nullptr;
}

// A list box of a screen (not a combo's drop-down list nor a grid).
QListView* listBoxOf(QObject* object) {
    auto* list = qobject_cast<QListView*>(object);
    if (!list || comboOfList(list) || list->isWindow() || !isProgramScreen(list->window())) return nullptr;
    return list;
}

bool isHighlighted(const QAbstractItemView* list) { return shownRow(list) >= 0; }

constexpr char kUnchosenCurrent[] = "bahiUnchosenCurrent";

// The item a list box makes current as it takes the keyboard with none current (as Qt would, but
// marked): nothing is chosen by it, and it is not shown.
void takeFirstItemUnchosen(QListView* list) {
    QAbstractItemModel* model = list->model();
    if (!model || !list->selectionModel() || list->currentIndex().isValid()) return;
    for (int row = 0; row < model->rowCount(list->rootIndex()); ++row) {
        const QModelIndex index = model->index(row, list->modelColumn(), list->rootIndex());
        if (list->isRowHidden(row) || !(model->flags(index) & Qt::ItemIsEnabled)) continue;
        list->setProperty(kUnchosenCurrent, QVariant::fromValue(QPersistentModelIndex(index)));
        list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        return;
    }
}

// Nothing is chosen in the list box: no item is current, or only the one it took with the keyboard.
bool nothingChosen(const QListView* list) {
    const QModelIndex current = list->currentIndex();
    if (!current.isValid()) return true;
    return !isHighlighted(list) && list->property(kUnchosenCurrent).value<QPersistentModelIndex>() == current;
}

// Any other current item of a list box of one choice is shown highlighted: one the screen made
// current without selecting it, or one a removal moved the current to.
void showCurrentItem(QListView* list) {
    if (list->selectionMode() != QAbstractItemView::SingleSelection || nothingChosen(list) || isHighlighted(list))
        return;
    list->selectionModel()->select(list->currentIndex(), QItemSelectionModel::ClearAndSelect);
}

void followCurrentItem(QListView* list) {
    constexpr char kFollowed[] = "bahiCurrentItemFollowed";
    QItemSelectionModel* selection = list->selectionModel();
    if (!selection || list->property(kFollowed).value<QObject*>() == selection) return;
    list->setProperty(kFollowed, QVariant::fromValue<QObject*>(selection));
    QPointer<QListView> watched(list);
    QObject::connect(selection, &QItemSelectionModel::currentChanged, list, [watched] {
        if (watched) showCurrentItem(watched);
    });
    showCurrentItem(list);
}

// A combo's open list, or a list box, with nothing chosen: Qt makes its first item current without
// showing it, so the first Down went to the second item and Enter took an item the user never saw.
// Here Down or Up highlights the first item; in a combo's list Enter takes only a highlighted item
// (with none highlighted it does nothing), and Alt+Down or F4 closes the list with nothing taken.
// A list box's item that the screen made current is chosen: it is shown highlighted, and Down
// moves on from it. A list box's Enter is its screen's (onListChosen).
class ListFromTheFirstItem : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show || event->type() == QEvent::FocusIn) {
            if (QListView* listBox = listBoxOf(watched)) {
                if (event->type() == QEvent::FocusIn
                    && static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason)
                    takeFirstItemUnchosen(listBox);
                followCurrentItem(listBox);
            }
            return false;
        }
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        const int k = key->key();
        const bool plain = modifiers == Qt::NoModifier;
        // Alt+Down and F4 close the list with its current item, which Qt takes even when unseen.
        const bool closes = (modifiers == Qt::AltModifier && k == Qt::Key_Down) || (plain && k == Qt::Key_F4);
        const bool takes = plain && (k == Qt::Key_Return || k == Qt::Key_Enter);
        const bool steps = plain && (k == Qt::Key_Down || k == Qt::Key_Up);
        if (!closes && !takes && !steps) return false;
        if (QListView* listBox = listBoxOf(watched)) {
            // With no current item the list's own step lands on its first item.
            if (steps && event->type() == QEvent::KeyPress && nothingChosen(listBox))
                listBox->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
            return false;
        }
        QComboBox* combo = comboOfList(watched);
        if (!combo) return false;
        auto* list = static_cast<QAbstractItemView*>(watched);
        const QModelIndex current = list->currentIndex();
        if (isHighlighted(list)) return false;  // one is highlighted
        if (steps) {
            // With no current item the list's own step lands on its first item.
            if (event->type() == QEvent::KeyPress && current.isValid())
                list->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
            return false;
        }
        // A list opened by typing hands Enter on to the box, taking no item the user did not move to.
        if (takes && typesIntoOpenList(*combo)) return false;
        if (closes && event->type() == QEvent::KeyPress) combo->hidePopup();
        event->accept();
        return true;
    }
};

bool canHoldTheFocus(const QWidget* w, const QWidget* screen) {
    return w->isEnabled() && w->isVisibleTo(screen) && w->focusPolicy() != Qt::NoFocus;
}

// The first control of a screen in its Tab order, as Tab from the screen itself would reach it.
QWidget* firstControl(QWidget* screen) {
    for (QWidget* w = screen->nextInFocusChain(); w && w != screen; w = w->nextInFocusChain()) {
        if (w->window() != screen || w->focusProxy()) continue;
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(screen)) return w;
    }
    return nullptr;
}

// A dialog asks for the keyboard as it opens, as a window manager would give it; on a display
// without one nothing else does. A screen whose own code gives no control the focus (or gives it
// to a hidden or disabled one) has it on its first control, so that its keys (Esc first) work at
// once, the window's own included.
class ScreensTakeTheKeyboard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show) return false;
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (!dialog || !dialog->isWindow()) return false;
        if (!isProgramScreen(dialog)) {
            dialog->activateWindow();
            return false;
        }
        if (!dialog->focusWidget() || !canHoldTheFocus(dialog->focusWidget(), dialog))
            if (QWidget* first = firstControl(dialog)) first->setFocus(Qt::ActiveWindowFocusReason);
        // The style draws the focus of check boxes and option buttons also where the focus was given
        // by the screen rather than by Tab.
        dialog->setAttribute(Qt::WA_KeyboardFocusChange);
        dialog->activateWindow();
        return false;
    }
};

// A control that shows no caret nor highlighted item of its own while it has the focus: a push
// button, a drop-down list, a list box, a read-only text. A grid, with rows or none, takes the focus
// colour from common/screens/gridfit.h.
bool showsNoFocusOfItsOwn(const QWidget* w) {
    if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        return !qobject_cast<const QCheckBox*>(button) && !qobject_cast<const QRadioButton*>(button);
    if (const auto* combo = qobject_cast<const QComboBox*>(w)) return !combo->isEditable();
    if (const auto* box = qobject_cast<const QLineEdit*>(w)) return box->isReadOnly();
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(w)) return text->isReadOnly();
    if (const auto* text = qobject_cast<const QTextEdit*>(w)) return text->isReadOnly();
    return listBoxOf(const_cast<QWidget*>(w)) != nullptr;
}

bool takesTheKitsFocusColour(const QWidget* w) {
    return !w->isWindow() && !w->property(kFocusBackColorProperty).toBool() && isProgramScreen(w->window())
        && showsNoFocusOfItsOwn(w);
}

constexpr char kLookBeforeFocus[] = "bahiLookBeforeFocus";

// The control's look as it stands now: the focus colour while it has the focus and shows no focus
// of its own, else its own look again.
void showFocusLook(QWidget* control) {
    const QVariant before = control->property(kLookBeforeFocus);
    const bool coloured = control->hasFocus() && takesTheKitsFocusColour(control);
    if (coloured && !before.isValid()) {
        control->setProperty(kLookBeforeFocus, QVariant::fromValue(control->palette()));
        setBackColor(control, kFocusBackColor);
    } else if (!coloured && before.isValid()) {
        control->setProperty(kLookBeforeFocus, QVariant());
        control->setPalette(before.value<QPalette>());
    }
}

// A focused control of a screen that shows no focus of its own shows the focus colour (the colour
// the focus-coloured fields take), and its own look again when the focus leaves it; a control
// with its own focus colour keeps it.
class FocusedControlsColoured : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut) return false;
        auto* control = qobject_cast<QWidget*>(watched);
        if (!control) return false;
        if (event->type() == QEvent::FocusOut || control->hasFocus()) showFocusLook(control);
        return false;
    }
};

constexpr char kFocusCheckPending[] = "bahiFocusCheckPending";

// Once the screen's own handling of the event is over: a focus left on a hidden or disabled control
// (or on none) goes to the screen's first control, unless the screen has given it by then.
void moveFocusOffHiddenControls(QWidget* screen) {
    screen->setProperty(kFocusCheckPending, QVariant());
    if (!screen->isVisible()) return;
    const QWidget* focused = screen->focusWidget();
    if (focused && canHoldTheFocus(focused, screen)) return;
    if (QWidget* first = firstControl(screen)) first->setFocus(Qt::OtherFocusReason);
}

// A hidden or disabled control never keeps the keyboard: when the control with the focus (or a
// frame around it) is hidden or disabled, and Qt finds it no other control at once (it moves the
// focus on where it can, but not while the rest of the screen is shut, nor out of a list grid),
// the focus goes to the screen's first control. A screen that names the control to go to gives it
// the focus itself, in the same handling.
class FocusLeavesHiddenControls : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Hide && event->type() != QEvent::EnabledChange) return false;
        auto* control = qobject_cast<QWidget*>(watched);
        if (!control || control->isWindow()) return false;
        if (event->type() == QEvent::EnabledChange && control->isEnabled()) return false;
        QWidget* screen = control->window();
        if (!screen->isVisible() || !isProgramScreen(screen)) return false;
        const QWidget* focused = screen->focusWidget();
        // Qt clears the focus of a control whose frame is disabled before the control hears of it.
        if (focused && focused != control && !control->isAncestorOf(focused)) return false;
        if (screen->property(kFocusCheckPending).toBool()) return false;
        screen->setProperty(kFocusCheckPending, true);
        QTimer::singleShot(0, screen, [screen] { moveFocusOffHiddenControls(screen); });
        return false;
    }
};

// Every grid of a screen keeps its first row in view as it opens and its current row shown and in
// view (common/screens/gridfit.h). The program's grids are lists, never typed into: Tab leaves a
// grid for the next control as from every other control, instead of walking its cells.
class GridsShowTheirCurrentRow : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show) return false;
        auto* grid = qobject_cast<QTableView*>(watched);
        if (grid && !grid->isWindow() && isProgramScreen(grid->window())) {
            grid->setTabKeyNavigation(false);
            keepCurrentRowInView(grid);
        }
        return false;
    }
};

QPointer<EscOnlyWhereBound> applicationEsc;
QPointer<AccessKeysFromFields> applicationAccessKeys;

}  // namespace

void installScreenKeys() {
    pressFocusedButtonsOnEnter();
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || applicationEsc) return;
    applicationEsc = new EscOnlyWhereBound(app);
    app->installEventFilter(applicationEsc);
    applicationAccessKeys = new AccessKeysFromFields(app);
    app->installEventFilter(applicationAccessKeys);
    app->installEventFilter(new ListFromTheFirstItem(app));
    app->installEventFilter(new ScreensTakeTheKeyboard(app));
    app->installEventFilter(new FocusedControlsColoured(app));
    app->installEventFilter(new FocusLeavesHiddenControls(app));
    app->installEventFilter(new GridsShowTheirCurrentRow(app));
}

}  // namespace bahi
