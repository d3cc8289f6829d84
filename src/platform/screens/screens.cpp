#include "platform/screens/screens.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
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
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape) return false;
        event->accept();
        return true;
    }
};

}  // namespace

void keepOpenOnEsc(QDialog& screen) { screen.installEventFilter(new KeepOpenOnEsc(&screen)); }

void closeOnEsc(QDialog& screen) { screen.setProperty(kClosesOnEscProperty, true); }

FocusReturn::FocusReturn(QWidget* opener) {
    widget_ = QApplication::focusWidget();
    if (!widget_) widget_ = QApplication::activeWindow();
    if (!widget_ && opener) widget_ = opener;
    if (widget_) window_ = widget_->window();
}

FocusReturn::~FocusReturn() {
    if (!window_ || !window_->isVisible()) return;
    window_->activateWindow();
    if (widget_ && widget_->isVisible() && widget_->isEnabled() && widget_ != window_)
        widget_->setFocus(Qt::ActiveWindowFocusReason);
}

int showModal(QDialog& screen) {
    int result = 0;
    {
        const FocusReturn back(screen.parentWidget());
        result = hook() ? hook()(screen) : screen.exec();
    }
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
