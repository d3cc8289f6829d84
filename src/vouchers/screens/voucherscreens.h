#pragma once
// What the cash, journal and receipt screens share: the account-head picker called for a head,
// the run's rights read afresh, and a refusal shown as its message box.

#include "common/result.h"
#include "platform/screens/dialogs.h"

#include <QString>

#include <optional>

class QComboBox;
class QWidget;

namespace bahi {

// Shows the account-head picker with the search text; the chosen head's code, or nothing when
// the picker was left without a choice. groupSetOne: a new head may join any group but 3.
std::optional<qint64> pickVoucherHead(QWidget* parent, const QString& searchText, bool groupSetOne);

// The logged-in user's rights, read again; a user without a rights row has none.
void loadVoucherRights();

// Shows a refusal (its own title, or the given one) and returns false; true when r is ok.
template <typename Field>
bool showRefusal(const SaveResult<Field>& r, QWidget* parent, const QString& title = QStringLiteral("Warning ...")) {
    if (r.ok()) return true;
    msgBox(r.message, MsgButtons::Ok, r.critical ? MsgIcon::Critical : MsgIcon::None,
           r.title.isEmpty() ? title : r.title, parent);
    return false;
}

// The combo's current item data as a code; nothing when no item is chosen.
std::optional<qint64> chosenCode(const QComboBox* combo);
// Empties the combo and gives it one item with the text and code, chosen.
void setSingleItem(QComboBox* combo, const QString& text, qint64 code);

}  // namespace bahi
