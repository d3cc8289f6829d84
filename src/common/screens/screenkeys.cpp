#include "common/screens/screenkeys.h"

#include "common/screens/fieldhelpers.h"
#include "platform/screens/screens.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPointer>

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
}

}  // namespace bahi
