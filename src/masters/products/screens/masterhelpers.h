#pragma once
// Small pieces the product and list master screens share: showing a refused save or delete,
// choosing a combo item by its key, and the look of a master's title.

#include "common/result.h"
#include "platform/screens/dialogs.h"

#include <QComboBox>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;

namespace bahi {

// Shows the refusal (its title, the critical icon when it says so) and puts the focus on the
// field; true when the step went through.
template <typename Field>
bool acceptOrShow(const SaveResult<Field>& result, QWidget* parent, QWidget* focus = nullptr) {
    if (result.ok()) return true;
    msgBox(result.message, MsgButtons::Ok, result.critical ? MsgIcon::Critical : MsgIcon::None, result.title, parent);
    if (focus) focus->setFocus(Qt::OtherFocusReason);
    return false;
}

// Chooses the first item whose key is the id; with none, the combo keeps its state.
void chooseByKey(QComboBox* combo, qint32 id);
// The key of the chosen item; nothing when no item is chosen.
std::optional<qint32> chosenKey(const QComboBox* combo);
// A bold heading label.
QLabel* headingLabel(const QString& text, QWidget* parent);

}  // namespace bahi
