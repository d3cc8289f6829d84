#include "common/screens/screenkeys.h"

#include "common/screens/fieldhelpers.h"
#include "common/screens/fillerwidgets.h"
#include "platform/screens/screens.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>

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

// A combo's open list with no item highlighted (nothing was chosen when it opened): Qt makes its
// first item current without showing it, so the first Down went to the second item and Enter
// took an item the user never saw. Here Down or Up highlights the first item and Enter takes
// only a highlighted one; with none highlighted it does nothing, and Alt+Down or F4 closes the
// list with nothing taken.
class ListFromTheFirstItem : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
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
        QComboBox* combo = comboOfList(watched);
        if (!combo) return false;
        auto* list = static_cast<QAbstractItemView*>(watched);
        const QModelIndex current = list->currentIndex();
        if (current.isValid() && list->selectionModel()->isSelected(current)) return false;  // one is highlighted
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

// The first control of a screen in its Tab order, as Tab from the screen itself would reach it.
QWidget* firstControl(QWidget* screen) {
    for (QWidget* w = screen->nextInFocusChain(); w && w != screen; w = w->nextInFocusChain()) {
        if (w->window() != screen || w->focusProxy()) continue;
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(screen)) return w;
    }
    return nullptr;
}

// A dialog asks for the keyboard as it opens, as a window manager would give it; on a display
// without one nothing else does. A screen whose own code gives no control the focus has it on its
// first control, so that its keys (Esc first) work at once, the window's own included.
class ScreensTakeTheKeyboard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show) return false;
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (!dialog || !dialog->isWindow()) return false;
        if (isProgramScreen(dialog) && !dialog->focusWidget())
            if (QWidget* first = firstControl(dialog)) first->setFocus(Qt::ActiveWindowFocusReason);
        dialog->activateWindow();
        return false;
    }
};

bool takesTheKitsFocusColour(const QObject* object) {
    const auto* button = qobject_cast<const QAbstractButton*>(object);
    return button && !qobject_cast<const QCheckBox*>(button) && !qobject_cast<const QRadioButton*>(button)
        && !button->property(kFocusBackColorProperty).toBool() && isProgramScreen(button->window());
}

// A focused button of a screen shows the focus colour (the colour the focus-coloured fields take),
// and its own look again when the focus leaves it; a button with its own focus colour keeps it.
class FocusedButtonsColoured : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut) return false;
        if (!takesTheKitsFocusColour(watched)) return false;
        auto* button = static_cast<QWidget*>(watched);
        constexpr char kLookBeforeFocus[] = "bahiLookBeforeFocus";
        const QVariant before = button->property(kLookBeforeFocus);
        if (event->type() == QEvent::FocusIn && button->hasFocus()) {
            if (!before.isValid()) button->setProperty(kLookBeforeFocus, QVariant::fromValue(button->palette()));
            setBackColor(button, kFocusBackColor);
        } else if (event->type() == QEvent::FocusOut && before.isValid()) {
            button->setProperty(kLookBeforeFocus, QVariant());
            button->setPalette(before.value<QPalette>());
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
    app->installEventFilter(new FocusedButtonsColoured(app));
}

}  // namespace bahi
