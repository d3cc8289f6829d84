/*
 * Opens the ledger screen for one head by its registered name. The account text goes in through
 * child widgets found by object name, and the codes, period and opening balance go through a
 * method called by name; the screen is then shown modally.
 */
#include "finals/screens/ledgerhandover.h"

#include "common/databasefiles.h"
#include "common/runstate.h"
#include "platform/db.h"
#include "platform/screens/screens.h"
#include "shell/screens/screenregistry.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QLabel>

namespace bahi {

void openHeadLedger(const LedgerHandOver& h, QWidget* parent) {
    // A missing row or a null balance is passed on as 0.
    const QVariant opening = dataFile().scalar(
        QStringLiteral("SELECT OpnBalance FROM AccountHeads WHERE HeadCode = ? AND GpCode = ?"), {h.headCode, h.groupCode});
    LedgerAccount = h.account;
    std::unique_ptr<QDialog> ledger = createScreen(QStringLiteral("LedgerReport"), parent);
    // Nothing is shown if no screen is registered under that name.
    if (!ledger) return;
    if (auto* label = ledger->findChild<QLabel*>(QStringLiteral("acLabel"))) label->setText(h.account);
    if (auto* button = ledger->findChild<QWidget*>(QStringLiteral("AcName"))) button->setVisible(false);
    if (auto* list = ledger->findChild<QComboBox*>(QStringLiteral("AcHead"))) {
        list->setVisible(false);
        list->setEditText(h.account);
    }
    // ShowLedDetails is found by name at run time, so its parameter types must match these Q_ARGs
    // exactly. A mismatch makes the call fail without a compile error.
    QMetaObject::invokeMethod(ledger.get(), "ShowLedDetails", Q_ARG(QVariant, h.groupCode), Q_ARG(int, h.headCode),
                              Q_ARG(QDate, h.from), Q_ARG(QDate, h.to),
                              Q_ARG(double, opening.isNull() ? 0.0 : opening.toDouble()));
    showModal(*ledger);
}

}  // namespace bahi
