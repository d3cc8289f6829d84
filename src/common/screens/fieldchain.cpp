/*
 * Turns Enter, Esc and Down in the chained fields into focus moves, per-field actions or a close
 * of the screen, all through one event filter that this object installs on each field. The list
 * keeps the chain's order, and the Tab order is rebuilt from it on each append. The map holds each
 * field's overrides. A key press goes from eventFilter through fieldOf to onEnter or onEsc. Those
 * read the field's link first and fall back to focusNext or focusPrevious, which pass over fields
 * that cannot take the focus.
 */
#include "common/screens/fieldchain.h"

#include "common/screens/fieldhelpers.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace bahi {

// Null entries are dropped by append. Each append re-applies the Tab order over the chain built so
// far.
FieldChain::FieldChain(QWidget* screen, std::initializer_list<QWidget*> fields) : QObject(screen), screen_(screen) {
    for (QWidget* f : fields) append(f);
}

FieldChain::~FieldChain() = default;

void FieldChain::append(QWidget* field) {
    if (!field) return;
    fields_.append(field);
    // Creates an empty link, so that fieldOf recognises the field by its key even before any set
    // call.
    links_[field];
    watch(field);
    applyTabOrder();
}

// The list holds QPointers, so a deleted field reads as null and is left out here. The Tab order
// is built only from live widgets.
QList<QWidget*> FieldChain::fields() const {
    QList<QWidget*> out;
    for (const auto& f : fields_)
        if (f) out << f;
    return out;
}

void FieldChain::watch(QWidget* field) {
    field->installEventFilter(this);
    // A chained button takes Enter from the chain, not as a press (pressOnEnter).
    field->setProperty(kChainedFieldProperty, true);
    // An editable combo's text box may hold the focus itself.
    if (auto* combo = qobject_cast<QComboBox*>(field); combo && combo->lineEdit())
        combo->lineEdit()->installEventFilter(this);
}

void FieldChain::applyTabOrder() {
    const QList<QWidget*> chain = fields();
    // For fields A, B, C this sets A→B, then B→C.
    for (int i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain.at(i - 1), chain.at(i));
}

void FieldChain::setEnterCheck(QWidget* field, std::function<bool()> check) {
    links_[field].enterCheck = std::move(check);
}
void FieldChain::setEnterTarget(QWidget* field, QWidget* target) { links_[field].enterTarget = target; }

void FieldChain::setEnterAction(QWidget* field, std::function<void()> action) {
    Link& l = links_[field];
    l.enterAction = std::move(action);
    l.hasEnterAction = true;
}

void FieldChain::setEscTarget(QWidget* field, QWidget* target) { links_[field].escTarget = target; }

void FieldChain::setEscAction(QWidget* field, std::function<void()> action) {
    Link& l = links_[field];
    l.escAction = std::move(action);
    l.hasEscAction = true;
}

void FieldChain::setEscCloses(QWidget* field) { links_[field].escCloses = true; }
void FieldChain::setDownTarget(QWidget* field, QWidget* target) { links_[field].downTarget = target; }

// Positions count dead entries too, matching fields_. A widget outside the chain (a plain target)
// gives -1.
int FieldChain::indexOf(QWidget* field) const {
    for (int i = 0; i < fields_.size(); ++i)
        if (fields_.at(i) == field) return i;
    return -1;
}

bool FieldChain::canTakeFocus(QWidget* w) const {
    // isVisibleTo the window rather than isVisible, so a field counts before its screen is first
    // shown.
    return w && w->isEnabled() && w->isVisibleTo(w->window()) && w->focusPolicy() != Qt::NoFocus;
}

QWidget* FieldChain::fieldOf(QObject* watched) const {
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w) return nullptr;
    if (links_.count(w)) return w;
    // The text box inside an editable combo stands for the combo.
    if (auto* combo = qobject_cast<QComboBox*>(w->parentWidget()); combo && links_.count(combo)) return combo;
    return nullptr;
}

void FieldChain::focusField(QWidget* field) {
    if (!field) return;
    if (canTakeFocus(field)) {
        field->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A target outside the chain that cannot take the focus is left alone; nothing gets the focus.
    const int i = indexOf(field);
    if (i < 0) return;
    for (int j = i + 1; j < fields_.size(); ++j)
        if (canTakeFocus(fields_.at(j))) {
            fields_.at(j)->setFocus(Qt::OtherFocusReason);
            return;
        }
}

void FieldChain::focusNext(QWidget* from) {
    const int i = indexOf(from);
    // After the last field, or from a widget outside the chain, the focus stays where it is.
    if (i < 0) return;
    for (int j = i + 1; j < fields_.size(); ++j)
        if (canTakeFocus(fields_.at(j))) {
            fields_.at(j)->setFocus(Qt::OtherFocusReason);
            return;
        }
}

void FieldChain::focusPrevious(QWidget* from) {
    const int i = indexOf(from);
    // From a widget outside the chain i is -1: the loop does not run and nothing closes.
    for (int j = i - 1; j >= 0; --j)
        if (canTakeFocus(fields_.at(j))) {
            fields_.at(j)->setFocus(Qt::OtherFocusReason);
            return;
        }
    // Nothing before it: Esc on the first field closes the screen.
    if (i >= 0) closeScreen();
}

void FieldChain::closeScreen() {
    if (auto* dialog = qobject_cast<QDialog*>(screen_))
        dialog->reject();
    else if (screen_)
        screen_->close();
}

bool FieldChain::onEnter(QWidget* field) {
    // Keep a handle on the link: a check or action may rebuild the chain.
    const Link link = links_[field];
    // A failing check still takes the key, so the focus stays in the field.
    if (link.enterCheck && !link.enterCheck()) return true;
    // The flag, not the function, decides, so setEnterAction with an empty action makes Enter do
    // nothing there.
    if (link.hasEnterAction) {
        if (link.enterAction) link.enterAction();
        return true;
    }
    // Enter on a focused button presses it.
    if (auto* button = qobject_cast<QAbstractButton*>(field)) {
        if (button->isEnabled()) button->click();
        return true;
    }
    if (link.enterTarget)
        focusField(link.enterTarget);
    else
        focusNext(field);
    return true;
}

bool FieldChain::onEsc(QWidget* field) {
    const Link link = links_[field];
    if (link.hasEscAction) {
        if (link.escAction) link.escAction();
        return true;
    }
    if (link.escCloses) {
        closeScreen();
        return true;
    }
    if (link.escTarget) {
        focusField(link.escTarget);
        return true;
    }
    // Esc is still taken here even when nothing happens, so a QDialog does not close on it.
    if (!escOnlyWhereSet_) focusPrevious(field);
    return true;
}

bool FieldChain::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    QWidget* field = fieldOf(watched);
    if (!field) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Key combinations pass to the widget, so Alt+Down stays the widget's own even where a Down
    // target is set.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    // An open drop-down list keeps its own keys.
    if (auto* combo = qobject_cast<QComboBox*>(field); combo && combo->view() && combo->view()->isVisible())
        return false;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (key->isAutoRepeat() && qobject_cast<QAbstractButton*>(field)) return true;  // pressed once
        // A spin box (a date box among them) reads its typed text now, so a check or action sees
        // the value just typed.
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(field)) spin->interpretText();
        return onEnter(field);
    case Qt::Key_Escape: return onEsc(field);
    case Qt::Key_Down: {
        const Link& link = links_[field];
        // Without a target, Down is left to the field, such as a spin box stepping.
        if (!link.downTarget) return false;
        focusField(link.downTarget);
        return true;
    }
    default: return false;
    }
}

}  // namespace bahi
