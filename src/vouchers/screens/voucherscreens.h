#pragma once
// What the cash, journal and receipt screens share: the account-head picker called for a head,
// a head's balance shown, and the date FIND asks for.

#include "vouchers/voucherresults.h"

#include <QDate>
#include <QString>
#include <QWidget>

#include <optional>

class QComboBox;
class QLineEdit;

namespace bahi {

// Shows the account-head picker with the search text; the chosen head's code, or nothing when
// the picker was left without a choice. groupSetOne: a new head may join any group but 3.
std::optional<qint64> pickVoucherHead(QWidget* parent, const QString& searchText, bool groupSetOne);

// Empties the combo and gives it one item with the text and code, chosen.
void setSingleItem(QComboBox* combo, const QString& text, qint64 code);

// Shows the balance of the head chosen in the head box: unsigned in balance, with "DR" or "CR"
// in side (a zero balance leaves side as it was). Nothing changes when no head is chosen.
void showBalanceOf(const QComboBox* head, QLineEdit* balance, QLineEdit* side);

// FIND's question for a voucher date, today's date offered; invalid when the question was
// cancelled or the answer is no date.
QDate askVoucherDate(QWidget* parent);

}  // namespace bahi
