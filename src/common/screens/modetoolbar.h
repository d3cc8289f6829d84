#pragma once
// ModeToolbar: a screen's toolbar buttons by role, switched by its family's ButtonMode table
// (screenmodes.h). RecordScreen holds one; a screen of another pattern that has a mode table of
// its own (the district master, the expense slots) holds one too:
//
//   toolbar_.add(ToolRole::Add, cmdAdd); toolbar_.add(ToolRole::Edit, Cmdeditcancel); ...
//   void button_status(int mode) { toolbar_.apply(mode); }
//
// The rights are read from the run's EditRight and DeleteRight at each apply.

#include "common/screenmodes.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

namespace bahi {

class ModeToolbar {
public:
    explicit ModeToolbar(ModeTable table) : table_(std::move(table)) {}
    explicit ModeToolbar(ScreenFamily family) : table_(modeTable(family)) {}

    // Registers a widget under its role; a button gets autoDefault off and is pressed once by
    // Enter while it has the focus. An Exit button is marked as leaving without reading
    // (markLeaves).
    void add(ToolRole role, QWidget* widget);
    QList<QWidget*> widgets(ToolRole role) const;
    const ModeTable& table() const { return table_; }

    // Applies a mode: captions of the first Add and Edit buttons and the Enabled state of every
    // role. Returns what the outcome asks of the fields, or nothing for a mode the table lacks
    // (which changes nothing). The condition is asked only for a mode that depends on one.
    std::optional<FieldsEffect> apply(int mode, const std::function<bool(ModeCondition)>& condition = {});

private:
    ModeTable table_;
    QList<QPointer<QWidget>> roles_[kToolRoleCount];
};

}  // namespace bahi
