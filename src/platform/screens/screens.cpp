#include "platform/screens/screens.h"

#include <QDialog>
#include <QGuiApplication>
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
}  // namespace

int showModal(QDialog& screen) {
    const int result = hook() ? hook()(screen) : screen.exec();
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
