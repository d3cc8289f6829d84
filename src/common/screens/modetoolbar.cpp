/*
 * Keeps a screen's toolbar widgets grouped by role and sets their captions and enabled states from
 * the state resolveMode gives for a mode. Widgets are held through QPointer, so a widget destroyed
 * later drops out of widgets() and is skipped by apply.
 */
#include "common/screens/modetoolbar.h"

#include "common/screens/fieldhelpers.h"
#include "common/screens/screenkit.h"

#include <QAbstractButton>

namespace bahi {

void ModeToolbar::add(ToolRole role, QWidget* widget) {
    if (!widget) return;
    // The role's enum value indexes the fixed array of kToolRoleCount lists.
    roles_[static_cast<int>(role)].append(widget);
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        noAutoDefault(button);
        pressOnEnter(button);
        // Exit closes the screen, reading none of its fields.
        if (role == ToolRole::Exit) markLeaves(button);
    }
}

QList<QWidget*> ModeToolbar::widgets(ToolRole role) const {
    QList<QWidget*> out;
    for (const auto& w : roles_[static_cast<int>(role)])
        if (w) out << w;
    return out;
}

std::optional<FieldsEffect> ModeToolbar::apply(int mode, const std::function<bool(ModeCondition)>& condition) {
    const auto state = resolveMode(table_, mode, editRightGranted(), deleteRightGranted(), condition);
    // A mode the table lacks changes nothing.
    if (!state) return std::nullopt;
    auto caption = [this](ToolRole role, const QString& text) {
        // A null caption keeps the current text; only a role's first widget is captioned, and only
        // when it is a button.
        if (text.isNull()) return;
        const auto list = widgets(role);
        if (list.isEmpty()) return;
        if (auto* b = qobject_cast<QAbstractButton*>(list.first())) b->setText(text);
    };
    caption(ToolRole::Add, state->addCaption);
    caption(ToolRole::Edit, state->editCaption);
    for (int i = 0; i < kToolRoleCount; ++i) {
        // A role with no enabled setting for this mode keeps its current state.
        if (!state->enabled[i]) continue;
        for (QWidget* w : widgets(static_cast<ToolRole>(i))) w->setEnabled(*state->enabled[i]);
    }
    return state->fields;
}

}  // namespace bahi
