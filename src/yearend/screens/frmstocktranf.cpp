/*
 * A year-transfer screen that carries stock forward. The transfer button clears carried_ and then
 * runs transferStock on the data file under a busy cursor, which fills carried_. transferred reads
 * carried_ to list any batches left and to say whether anything was carried.
 */
#include "yearend/screens/frmstocktranf.h"

#include "common/databasefiles.h"
#include "common/screens/screenkit.h"
#include "shell/screens/screenregistry.h"

#include <QApplication>
#include <QPushButton>

BAHI_REGISTER_SCREEN("frmStockTranf", bahi::frmStockTranf)

namespace bahi {

frmStockTranf::frmStockTranf(QWidget* parent)
    : YearTransferScreen(
        {QStringLiteral("frmStockTranf"), QStringLiteral("STOCK TRANSFER"), QStringLiteral("&Transfer"),
         QStringLiteral("&Cancel"), QStringLiteral("ProBar"), kNoStockTransferRight},
        parent) {
    ProBar = progressBar();
    connect(cmdTranf, &QPushButton::clicked, this, [this] {
        // Cleared on each run, so the batches of an earlier run are not reported again.
        carried_ = {};
        runTransfer([this](const TransferProgress& p) {
            BusyCursor busy;
            return transferStock(dataFile(), p, &carried_);
        });
    });
}

void frmStockTranf::transferred() {
    if (!carried_.batchesLeft.isEmpty())
        msgBox(batchesLeftText(carried_.batchesLeft), MsgButtons::Ok, MsgIcon::Information, kTransferTitle, this);
    msgBox(carried_.anything() ? kStockTransferred : kNothingToCarry, MsgButtons::Ok, MsgIcon::Information,
           kTransferTitle, this);
}

}  // namespace bahi
