#include "vouchers/screens/voucherscreens.h"

#include "common/runstate.h"
#include "masters/heads/screens/frmaccounthead.h"
#include "masters/heads/screens/headpicker.h"
#include "platform/screens/screens.h"
#include "shell/users.h"

#include <QComboBox>

namespace bahi {

std::optional<qint64> pickVoucherHead(QWidget* parent, const QString& searchText, bool groupSetOne) {
    HeadPickRequest request;
    request.searchText = searchText;
    if (!groupSetOne) request.groupSet = std::nullopt;
    return pickHead(parent, request);
}

void loadVoucherRights() {
    EditRight = QVariant();
    DeleteRight = false;
    LoadUserRights();
}

std::optional<qint64> chosenCode(const QComboBox* combo) {
    if (!combo || combo->currentIndex() < 0) return std::nullopt;
    return combo->currentData().toLongLong();
}

void setSingleItem(QComboBox* combo, const QString& text, qint64 code) {
    combo->clear();
    combo->addItem(text, code);
    combo->setCurrentIndex(0);
}

}  // namespace bahi
