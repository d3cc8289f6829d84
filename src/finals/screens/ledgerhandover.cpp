#include "finals/screens/ledgerhandover.h"

#include "common/databasefiles.h"
#include "common/runstate.h"
#include "ledgers/tmptrail.h"
#include "platform/db.h"
#include "platform/screens/screens.h"
#include "shell/screens/screenregistry.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QLabel>

namespace bahi {

void openHeadLedger(const LedgerHandOver& h, QWidget* parent) {
    Database& db = dataFile();
    const double opening = headOpeningBalance(db, h.groupCode, h.headCode);
    // The ledger's work table anew, holding the lines of this head's ledger.
    recreateTmpTrail(db);
    refillTmpTrail(db, tmpTrailLines(buildHeadLedger(db, h.groupCode, h.headCode, h.from, h.to, opening)));
    LedgerAccount = h.account;
    std::unique_ptr<QDialog> ledger = createScreen(QStringLiteral("LedgerReport"), parent);
    if (!ledger) return;
    if (auto* label = ledger->findChild<QLabel*>(QStringLiteral("acLabel"))) label->setText(h.account);
    if (auto* button = ledger->findChild<QWidget*>(QStringLiteral("AcName"))) button->setVisible(false);
    if (auto* list = ledger->findChild<QComboBox*>(QStringLiteral("AcHead"))) {
        list->setVisible(false);
        list->setEditText(h.account);
    }
    // The ledger screen builds its grid of the handed-over head when it offers ShowLedDetails.
    if (ledger->metaObject()->indexOfMethod("ShowLedDetails(QVariant,int,QDate,QDate,double)") >= 0)
        QMetaObject::invokeMethod(ledger.get(), "ShowLedDetails", Q_ARG(QVariant, h.groupCode), Q_ARG(int, h.headCode),
                                  Q_ARG(QDate, h.from), Q_ARG(QDate, h.to), Q_ARG(double, opening));
    showModal(*ledger);
}

}  // namespace bahi
