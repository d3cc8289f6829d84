/*
 * Builds the bill screens' named controls with makeWidget, sets up date boxes to open on today in
 * day/month/year form, puts captions beside their fields in a grid, and attaches key hooks. Each
 * hook is an event filter whose parent is the widget it watches, so it lives as long as that
 * widget and sees its key presses before the widget's own handling.
 */
#include "sales/screens/billwidgets.h"

#include "common/screens/screenkit.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace bahi {

namespace {

// An event filter that consumes one key's press and runs an action in its place; all other events
// go on to the base filter.
class KeyHook : public QObject {
public:
    KeyHook(QObject* parent, int key, std::function<void()> action)
        : QObject(parent), key_(key), action_(std::move(action)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(event);
            // Return also matches the keypad's Enter, so both keys run the same action.
            if (k->key() == key_ || (key_ == Qt::Key_Return && k->key() == Qt::Key_Enter)) {
                action_();
                // Returning true consumes the press, so the widget itself never sees it.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    int key_;
    std::function<void()> action_;
};

}  // namespace

QLineEdit* namedLineEdit(QWidget* parent, const char* name) { return makeWidget<QLineEdit>(parent, name); }

QComboBox* namedComboBox(QWidget* parent, const char* name) { return makeWidget<QComboBox>(parent, name); }

QPushButton* namedButton(QWidget* parent, const char* name, const QString& caption) {
    return makeWidget<QPushButton>(parent, name, caption);
}

QDateEdit* namedDateEdit(QWidget* parent, const char* name) {
    auto* d = makeWidget<QDateEdit>(parent, name);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setDate(QDate::currentDate());
    return d;
}

void addCaptioned(QGridLayout* grid, int row, int column, const QString& caption, QWidget* field) {
    grid->addWidget(new QLabel(caption), row, column);
    grid->addWidget(field, row, column + 1);
}

void onKey(QWidget* widget, int key, std::function<void()> action) {
    widget->installEventFilter(new KeyHook(widget, key, std::move(action)));
}

}  // namespace bahi
