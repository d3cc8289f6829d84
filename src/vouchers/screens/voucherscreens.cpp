/*
 * Helpers shared by the voucher screens: a head chosen through the picker, a combo set to one
 * head, a head's balance with its side, and FIND's date question. They keep no state; each acts
 * only on the widgets it is given, and the balance is read from the current data file.
 */
#include "vouchers/screens/voucherscreens.h"

#include "common/databasefiles.h"
#include "common/lookups.h"
#include "common/runstate.h"
#include "common/screens/screenkit.h"
#include "masters/heads/screens/frmaccounthead.h"
#include "masters/heads/screens/headpicker.h"
#include "platform/dates.h"
#include "platform/numbers.h"
#include "platform/screens/dialogs.h"
#include "platform/screens/screens.h"

#include <QComboBox>
#include <QLineEdit>

#include <cmath>

namespace bahi {

std::optional<qint64> pickVoucherHead(QWidget* parent, const QString& searchText, bool groupSetOne) {
    HeadPickRequest request;
    request.searchText = searchText;
    // With groupSetOne false the request's group set is cleared; when it is true, the request
    // keeps its default.
    if (!groupSetOne) request.groupSet = std::nullopt;
    return pickHead(parent, request);
}

void setSingleItem(QComboBox* combo, const QString& text, qint64 code) {
    combo->clear();
    combo->addItem(text, code);
    combo->setCurrentIndex(0);
}

void showBalanceOf(const QComboBox* head, QLineEdit* balance, QLineEdit* side) {
    // Index -1 means no head is chosen, so there is no key to read.
    if (head->currentIndex() < 0) return;
    const double headBalance = GetHeadBalance(dataFile(), comboKey(head));
    balance->setText(plainNumber(std::abs(headBalance)));
    // The sign picks the side: a balance of -250 shows 250 and CR, while zero writes no side.
    if (headBalance > 0)
        side->setText(QStringLiteral("DR"));
    else if (headBalance < 0)
        side->setText(QStringLiteral("CR"));
}

QDate askVoucherDate(QWidget* parent) {
    bool cancelled = false;
    const QString answer = inputBox(QStringLiteral("Enter a Voucher Date(DD/MM/YYYY) "), QStringLiteral("Find ..."),
                                    dmyText(QDate::currentDate()), &cancelled, parent);
    // A cancelled question gives an invalid date without parsing the answer.
    return cancelled ? QDate() : parseDmy(answer);
}

}  // namespace bahi
