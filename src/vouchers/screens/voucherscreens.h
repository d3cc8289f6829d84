#pragma once
// What the cash, journal and receipt screens share: the account-head picker called for a head,
// a refusal shown as its message box with the focus on its field, a head's balance shown, the
// date FIND asks for, and the keys left to the field chains.

#include "common/result.h"
#include "platform/screens/dialogs.h"
#include "vouchers/voucherresults.h"

#include <QDate>
#include <QString>
#include <QWidget>

#include <initializer_list>
#include <optional>
#include <utility>

class QComboBox;
class QKeyEvent;
class QLineEdit;

namespace bahi {

// Shows the account-head picker with the search text; the chosen head's code, or nothing when
// the picker was left without a choice. groupSetOne: a new head may join any group but 3.
std::optional<qint64> pickVoucherHead(QWidget* parent, const QString& searchText, bool groupSetOne);

// Shows a refusal (its own title, or the given one) and returns false; true when r is ok.
template <typename Field>
bool showRefusal(const SaveResult<Field>& r, QWidget* parent, const QString& title = kVoucherWarningTitle) {
    if (r.ok()) return true;
    msgBox(r.message, MsgButtons::Ok, r.critical ? MsgIcon::Critical : MsgIcon::None,
           r.title.isEmpty() ? title : r.title, parent);
    return false;
}

// The same, and a refusal puts the focus on the widget paired with its field; a field paired
// with none leaves the focus where it is.
template <typename Field>
bool showRefusalAndFocus(const SaveResult<Field>& r, QWidget* parent,
                         std::initializer_list<std::pair<Field, QWidget*>> widgetOf) {
    if (showRefusal(r, parent)) return true;
    for (const auto& [field, widget] : widgetOf) {
        if (field != r.focus) continue;
        widget->setFocus();
        break;
    }
    return false;
}

// The combo's current item data as a code; nothing when no item is chosen.
std::optional<qint64> chosenCode(const QComboBox* combo);
// Empties the combo and gives it one item with the text and code, chosen.
void setSingleItem(QComboBox* combo, const QString& text, qint64 code);

// Shows the balance of the head chosen in the head box: unsigned in balance, with "DR" or "CR"
// in side (a zero balance leaves side as it was). Nothing changes when no head is chosen.
void showBalanceOf(const QComboBox* head, QLineEdit* balance, QLineEdit* side);

// FIND's question for a voucher date, today's date offered; invalid when the question was
// cancelled or the answer is no date.
QDate askVoucherDate(QWidget* parent);

// Enter, Return and Esc: the voucher screens give them a meaning only in their field chains.
bool isEnterOrEsc(const QKeyEvent* key);

}  // namespace bahi
