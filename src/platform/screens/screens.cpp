/*
 * Runs modal screens with the focus handed back afterwards, and sets how Esc acts on a screen.
 * showModal calls the test hook or exec() inside a FocusReturn, then runs the closed-listeners;
 * the hook and listeners are process-wide statics. A filter on a screen swallows Esc. One filter
 * on the application, created once, closes screens marked with kClosesOnEscProperty through an
 * EscCloseAction child or reject().
 */
#include "platform/screens/screens.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <vector>

namespace bahi {

namespace {
ModalHook& hook() {
    static ModalHook h;
    return h;
}
std::vector<std::function<void()>>& listeners() {
    static std::vector<std::function<void()>> l;
    return l;
}
class KeepOpenOnEsc : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Installed on the screen, this filter sees the key presses sent to the screen and those
        // its children ignored. It takes every Escape, so QDialog's own Esc never rejects.
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape) return false;
        event->accept();
        return true;
    }
};

// What Esc runs on a screen that closes on it from everywhere, when it is more than reject().
class EscCloseAction : public QObject {
public:
    // Parented to the screen, so it is destroyed with it. The object name is how FormWideEsc and
    // closeOnEsc find it.
    EscCloseAction(QDialog& screen, std::function<void()> close) : QObject(&screen), close_(std::move(close)) {
        setObjectName(QStringLiteral("bahiEscCloseAction"));
    }
    void run() const { close_(); }

private:
    std::function<void()> close_;
};

// The form-wide Esc: one filter on the application sees every Esc before the control it is
// sent to, and closes the control's screen when the screen asked for it (closeOnEsc).
class FormWideEsc : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!isEscPress(event)) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        // A control in an open drop-down or in a message box has that window as window(). That
        // window is no QDialog or lacks the property, so Esc passes on to the control.
        auto* screen = widget ? qobject_cast<QDialog*>(widget->window()) : nullptr;
        if (!screen || !screen->property(kClosesOnEscProperty).toBool()) return false;
        event->accept();
        const auto* action = dynamic_cast<const EscCloseAction*>(
            screen->findChild<QObject*>(QStringLiteral("bahiEscCloseAction"), Qt::FindDirectChildrenOnly));
        if (action)
            action->run();
        else
            screen->reject();
        return true;
    }
};

// One filter serves every screen. The QPointer goes null if the application is destroyed, so a
// later application gets a new filter.
QPointer<FormWideEsc> formWideEsc;

}  // namespace

bool isEscPress(const QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    // Shift+Esc and Ctrl+Esc are not Esc presses; Esc on the keypad is.
    return key->key() == Qt::Key_Escape && !(key->modifiers() & ~Qt::KeypadModifier);
}

void keepOpenOnEsc(QDialog& screen) { screen.installEventFilter(new KeepOpenOnEsc(&screen)); }

void closeOnEsc(QDialog& screen) {
    screen.setProperty(kClosesOnEscProperty, true);
    // The application object as the QObject it is (a run without widgets has a core one).
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || formWideEsc) return;
    formWideEsc = new FormWideEsc(app);
    app->installEventFilter(formWideEsc);
}

void closeOnEscReachingScreen(QDialog& screen) { screen.setProperty(kClosesOnUnclaimedEscProperty, true); }

void closeOnEsc(QDialog& screen, std::function<void()> close) {
    // A screen has at most one action: the old one is deleted, and deleting none does nothing. An
    // empty close leaves plain reject().
    delete screen.findChild<QObject*>(QStringLiteral("bahiEscCloseAction"), Qt::FindDirectChildrenOnly);
    if (close) new EscCloseAction(screen, std::move(close));
    closeOnEsc(screen);
}

FocusReturn::FocusReturn(QWidget* opener) {
    widget_ = QApplication::focusWidget();
    if (!widget_) widget_ = QApplication::activeWindow();
    if (!widget_ && opener) widget_ = opener;
    if (widget_) window_ = widget_->window();
}

FocusReturn::~FocusReturn() {
    // Nothing is restored when the window has been destroyed or is hidden.
    if (!window_ || !window_->isVisible()) return;
    window_->activateWindow();
    // The widget gets the focus back only if it can still take it; the window itself was already
    // activated.
    if (widget_ && widget_->isVisible() && widget_->isEnabled() && widget_ != window_)
        widget_->setFocus(Qt::ActiveWindowFocusReason);
}

int showModal(QDialog& screen) {
    int result = 0;
    {
        const FocusReturn back(screen.parentWidget());
        result = hook() ? hook()(screen) : screen.exec();
    }
    // Listeners run after the focus is back. Because the list is copied, a listener added during
    // the loop runs only from the next screen on.
    const auto current = listeners();  // a listener may add another
    for (const auto& listener : current) listener();
    return result;
}

void setModalHook(ModalHook h) { hook() = std::move(h); }
void addModalClosedListener(std::function<void()> listener) { listeners().push_back(std::move(listener)); }
void clearModalClosedListeners() { listeners().clear(); }

void maximizeScreen(QWidget& screen) {
    if (QScreen* display = screen.screen() ? screen.screen() : QGuiApplication::primaryScreen())
        screen.setGeometry(display->availableGeometry());
    screen.setWindowState(screen.windowState() | Qt::WindowMaximized);
}

}  // namespace bahi
