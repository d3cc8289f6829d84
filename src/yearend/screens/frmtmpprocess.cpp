/*
 * A dialog with two batch repairs, one per button, each run through runRepair. runRepair checks
 * the delete right, asks for confirmation, then runs the repair on the data file and reports any
 * error or refusal. The product repair closes the dialog once it runs through; the purchase repair
 * leaves it open.
 */
#include "yearend/screens/frmtmpprocess.h"

#include "common/databasefiles.h"
#include "common/rights.h"
#include "common/screens/fieldhelpers.h"
#include "platform/screens/screens.h"
#include "shell/screens/screenregistry.h"
#include "yearend/batchrepairs.h"

#include <QHBoxLayout>
#include <QPushButton>

BAHI_REGISTER_SCREEN("frmTmpProcess", bahi::frmTmpProcess)

namespace bahi {

namespace {

// The delete right, then "Confirm ?", then the repair; true when it ran through.
bool runRepair(QWidget* screen, SaveResult<> (*repair)(Database&)) {
    // Each step that fails returns false before the next one, so a refused right or a declined
    // confirmation never reaches the repair.
    if (!acceptOrShow(requireDeleteRight(kNoBatchRepairRight), screen)) return false;
    if (!askConfirm(QStringLiteral("Warning ..."), MsgIcon::Question, true, screen)) return false;
    SaveResult<> outcome;
    // The result is true only when no error escaped the repair and acceptOrShow accepted its
    // outcome.
    return runReportingErrors(screen, [&] { outcome = repair(dataFile()); }) && acceptOrShow(outcome, screen);
}

}  // namespace

frmTmpProcess::frmTmpProcess(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmTmpProcess"));
    setWindowTitle(QString());
    cmdProduct = makeWidget<QPushButton>(this, "cmdProduct", QStringLiteral("Product Master "));
    cmdPurchase = makeWidget<QPushButton>(this, "cmdPurchase", QStringLiteral("&Purchase"));
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(cmdProduct);
    layout->addWidget(cmdPurchase);
    noAutoDefaultUnder(this);
    pressOnEnter(cmdProduct);
    pressOnEnter(cmdPurchase);
    connect(cmdProduct, &QPushButton::clicked, this, &frmTmpProcess::cmdProduct_Click);
    connect(cmdPurchase, &QPushButton::clicked, this, &frmTmpProcess::cmdPurchase_Click);
    // The screen has no close control: Esc closes it, as its window's close box would.
    closeOnEsc(*this);
}

void frmTmpProcess::cmdProduct_Click() {
    // Only a product repair that runs through closes the dialog.
    if (runRepair(this, repairOpeningQuantities)) accept();
}

void frmTmpProcess::cmdPurchase_Click() { runRepair(this, repairPackings); }

}  // namespace bahi
