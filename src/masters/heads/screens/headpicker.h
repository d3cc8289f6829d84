#pragma once
// The caller's side of the account-head picker, in one call. Every voucher and bill screen
// that chooses a head (party, seller, account) calls pickHead() where the user presses Enter in
// its account box, and showPickedHead() with the head it hands back:
//
//   HeadPickRequest request;
//   request.searchText = cboParty->currentText();   // what was typed, or the chosen head's name
//   request.vatFilter = true;                         // sale bills and sale returns only
//   if (const std::optional<qint64> head = pickHead(this, request))
//       showPickedHead(*cboParty, *head);
//
// pickHead clears PickedHeadCode, writes SearchText, HeadGroupSet, VATFilter and SaleType,
// shows a new picker modally (it loads when shown), puts VATFilter and SaleType back as they
// were, and hands back the head that became the picker's current row, or nothing when the
// user left it without choosing one.

#include <QString>

#include <optional>

class QComboBox;
class QWidget;

namespace bahi {

class frmAccountHead;

struct HeadPickRequest {
    QString searchText;               // SearchText: the text the picker searches for
    std::optional<int> groupSet = 1;  // HeadGroupSet for a head created from the picker;
                                      // nothing leaves it as it is (the receipt screen)
    bool vatFilter = false;           // list only the heads whose VatType is the sale type
    std::optional<int> saleType;      // the sale type while vatFilter is on; nothing: the
                                      // run's SaleType as it stands
};

// Shows a new picker for the request; the chosen HeadCode, or nothing.
std::optional<qint64> pickHead(QWidget* parent, const HeadPickRequest& request);
// The same with a picker the caller keeps (the receipt screen's shared picker), which is
// loaded again at every show.
std::optional<qint64> pickHead(frmAccountHead& picker, const HeadPickRequest& request);

// Empties the account box and adds the one item of the head, its name with its station
// (GetHeadNameStation), carrying the HeadCode as item data; selects it.
void showPickedHead(QComboBox& accountBox, qint64 headCode);

}  // namespace bahi
