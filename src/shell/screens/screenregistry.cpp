/*
 * Keeps a table from screen name to factory. createScreen builds a dialog by name, and openScreen
 * shows it modally.
 */
#include "shell/screens/screenregistry.h"

#include "platform/screens/screens.h"

#include <QDialog>
#include <QHash>
#include <QStringList>

namespace bahi {

namespace {
// A function-local table, so that screens may register during static initialisation.
QHash<QString, ScreenFactory>& factories() {
    // A function-local static is built on first use, so registrations made from other files'
    // static initialisers find it ready.
    static QHash<QString, ScreenFactory> table;
    return table;
}
}  // namespace

bool registerScreen(const QString& name, ScreenFactory factory) {
    // Registering a name again replaces its factory, so the last registration wins.
    factories().insert(name, std::move(factory));
    return true;
}

void unregisterScreen(const QString& name) { factories().remove(name); }

bool isScreenRegistered(const QString& name) { return factories().contains(name); }

QStringList registeredScreens() {
    QStringList names = factories().keys();
    names.sort();
    return names;
}

std::unique_ptr<QDialog> createScreen(const QString& name, QWidget* parent) {
    const auto it = factories().constFind(name);
    // A name registered with an empty factory still counts for isScreenRegistered but builds
    // nothing here.
    if (it == factories().constEnd() || !*it) return nullptr;
    return (*it)(parent);
}

bool openScreen(const QString& name, QWidget* parent) {
    std::unique_ptr<QDialog> screen = createScreen(name, parent);
    if (!screen) return false;
    // The dialog's result is dropped: true only says the screen was shown.
    showModal(*screen);
    return true;
}

}  // namespace bahi
